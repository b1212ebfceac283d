// Menu cursors, one per nested menu level: a sub-menu pushes a cursor, leaving it pops back to
// the cursor of the menu below.
#pragma once
#include <cstdint>
#include <vector>

class cInput;  // the game's input record (game/shell/input.h)

struct CURSOR {
    int32_t nX;      // x index
    int32_t nY;      // y index (the list index)
    int32_t nDrawX;  // drawing position
    int32_t nDrawY;
};

class cCursorStack {
public:
    cCursorStack() {}
    cCursorStack(const cCursorStack& o) : m_vStack(o.m_vStack) { Relink(); }
    cCursorStack& operator=(const cCursorStack& o) {
        m_vStack = o.m_vStack;
        Relink();
        return *this;
    }

    // Adds a level; mode 1 starts it as a copy of the level below, any other mode zeroed.
    void Push(int mode);
    // Removes the top level unless it is the bottom one. The level below then is zeroed
    // (mode 0), kept (mode 1) or given the removed cursor (mode 2).
    void Pop(int mode);
    // One zeroed level, no previous one.
    void Reset();

    // The game's menu movements, defined by the game (game/shell/menu_cursor.cpp): a grid of
    // columns x rows with wrap-around (left wins over right, up over down; negative sizes
    // leave the cursor untouched), and a list of nCount entries of which nVisible show from
    // nTop on (axis 0 moves the column and draw x, axis 1 the row and draw y; with page keys
    // right and left turn a page; no wrap-around). Both set the draw position.
    void MoveGrid(const cInput& in, int32_t nX, int32_t nY, int32_t nStepX, int32_t nStepY, int32_t nColumns,
                  int32_t nRows);
    void MoveList(const cInput& in, int nAxis, int& nTop, int32_t nOrigin, int32_t nStep, int32_t nOther,
                  int32_t nVisible, int32_t nCount, int bPageKeys);

    CURSOR* m_pCur = nullptr;   // the current level
    CURSOR* m_pPrev = nullptr;  // the level below it, null with fewer than two levels
    std::vector<CURSOR> m_vStack;

private:
    // The vector may have moved its elements: point at them again.
    void Relink();
};
