// Movement of the menu cursors: the game's part of the library's cursor stack.
#include "game/shell/menu_cursor.h"

#include "game/shell/input.h"

// A stack emptied by hand gets its zeroed level back.
static CURSOR& Current(cCursorStack& s) {
    // Stands in for a level after the stack has been emptied by hand.
    if (!s.m_pCur) s.Reset();
    return *s.m_pCur;
}

void cCursorStack::MoveGrid(const cInput& in, int32_t nX, int32_t nY, int32_t nStepX, int32_t nStepY,
                           int32_t nColumns, int32_t nRows) {
    // A negative size leaves the cursor and its drawing position untouched.
    if (nColumns < 0 || nRows < 0) return;
    CURSOR& c = Current(*this);
    int dir = in.m_nDir;
    if (dir & kDirLeft) c.nX--;
    else if (dir & kDirRight) c.nX++;
    if (dir & kDirUp) c.nY--;
    else if (dir & kDirDown) c.nY++;
    // Both axes wrap: moving down from row 3 of 4 rows gives row 4, which becomes 0, and moving up
    // from row 0 gives row 3.
    if (c.nY < 0) c.nY = nRows - 1;
    else if (c.nY >= nRows) c.nY = 0;
    if (c.nX < 0) c.nX = nColumns - 1;
    else if (c.nX >= nColumns) c.nX = 0;
    c.nDrawX = nX + nStepX * c.nX;
    c.nDrawY = nY + nStepY * c.nY;
}

void cCursorStack::MoveList(const cInput& in, int nAxis, int& nTop, int32_t nOrigin, int32_t nStep, int32_t nOther,
                           int32_t nVisible, int32_t nCount, int bPageKeys) {
    CURSOR& c = Current(*this);
    // References select the axis: nAxis 0 moves nX and nDrawX across, any other value moves nY and
    // nDrawY down.
    int32_t& idx = nAxis == 0 ? c.nX : c.nY;
    int32_t& pos = nAxis == 0 ? c.nDrawX : c.nDrawY;
    int32_t& other = nAxis == 0 ? c.nDrawY : c.nDrawX;
    int dir = in.m_nDir;
    if (dir & kDirUp) {
        // Stepping past the first or last visible row scrolls the list by one, so the cursor stays
        // inside the view.
        if (idx - nTop <= 0) nTop--;
        idx--;
    } else if (dir & kDirDown) {
        if (idx - nTop >= nVisible - 1) nTop++;
        idx++;
    }
    if (bPageKeys) {
        // Right pages forward by nVisible - 1 rows, keeping one row of overlap: 30 items, 10
        // visible, top 0 and index 3 give top 9 and index 12. On the last page, it jumps to the
        // last item.
        if (dir & kDirRight) {
            if (nTop == nCount - nVisible) {
                idx = nCount - 1;
            } else {
                nTop += nVisible - 1;
                idx += nVisible - 1;
            }
        } else if (dir & kDirLeft) {
            if (nTop == 0) {
                idx = 0;
            } else {
                nTop -= nVisible - 1;
                idx -= nVisible - 1;
            }
        }
    }
    // The clamps run after every move, so a list shorter than its view keeps the top at 0 and the
    // index within the items.
    if (idx > nCount - 1) idx = nCount - 1;
    if (idx < 0) idx = 0;
    int32_t maxTop = nCount - nVisible > 0 ? nCount - nVisible : 0;
    if (nTop < 0) nTop = 0;
    else if (nTop > maxTop) nTop = maxTop;
    // The row is drawn relative to the top: origin 160, step 16, index 12 and top 9 give 208.
    pos = nOrigin + nStep * (idx - nTop);
    other = nOther;
}
