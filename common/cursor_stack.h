// Menu cursors, one per nested menu level: a sub-menu pushes a cursor, leaving it pops back to
// the cursor of the menu below.
#pragma once
#include <cstdint>
#include <vector>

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

    CURSOR* m_pCur = nullptr;   // the current level
    CURSOR* m_pPrev = nullptr;  // the level below it, null with fewer than two levels
    std::vector<CURSOR> m_vStack;

private:
    // The vector may have moved its elements: point at them again.
    void Relink();
};
