// Menu cursors: the wrapping grid and the scrolling list.
#include "game/shell/input.h"
#include "game/shell/menu_cursor.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

// Builds an input whose only state is the given direction bits.
cInput Dir(int bits) {
    cInput in;
    in.m_nDir = (int16_t)bits;
    return in;
}

TEST(MenuCursor, ResetLeavesOneZeroedCursor) {
    cCursorStack c;
    cInput none;
    // MoveGrid on a stack that was never reset still finds one level and sets its draw X to the
    // origin, 5.
    c.MoveGrid(none, 5, 6, 0, 16, 1, 3);  // an empty stack gets its level back
    ASSERT_EQ(c.m_vStack.size(), 1u);
    EXPECT_EQ(c.m_pCur->nDrawX, 5);
    c.Push(0);
    c.m_pCur->nY = 3;
    // Reset drops the pushed level, zeroes the one left and clears m_pPrev.
    c.Reset();
    ASSERT_EQ(c.m_vStack.size(), 1u);
    EXPECT_EQ(c.m_pCur->nY, 0);
    EXPECT_EQ(c.m_pPrev, nullptr);
}

TEST(MenuCursor, MoveGridWrapsAndSetsTheDrawPosition) {
    struct Case {
        const char* name;
        CURSOR start;
        int dir, cols, rows;
        CURSOR want;
    };
    // Origin (100, 200), steps (40, 16).
    Case cases[] = {
        {"up from the first row", {0, 0, 1, 1}, kDirUp, 1, 5, {0, 4, 100, 264}},
        {"down from the last row", {0, 4, 1, 1}, kDirDown, 1, 5, {0, 0, 100, 200}},
        {"down in the middle", {0, 1, 1, 1}, kDirDown, 1, 5, {0, 2, 100, 232}},
        {"no key still sets the position", {0, 3, 1, 1}, 0, 1, 5, {0, 3, 100, 248}},
        {"up and down: up only", {0, 2, 1, 1}, kDirUp | kDirDown, 1, 5, {0, 1, 100, 216}},
        {"left and right: left only", {1, 0, 1, 1}, kDirLeft | kDirRight, 3, 1, {0, 0, 100, 200}},
        {"left wraps the column", {0, 0, 1, 1}, kDirLeft, 3, 2, {2, 0, 180, 200}},
        {"both axes in one call", {2, 1, 1, 1}, kDirRight | kDirDown, 3, 2, {0, 0, 100, 200}},
        {"negative rows: untouched", {0, 2, 7, 9}, kDirDown, 1, -1, {0, 2, 7, 9}},
        {"negative columns: untouched", {0, 2, 7, 9}, kDirLeft, -1, 3, {0, 2, 7, 9}},
        {"zero rows", {0, 0, 1, 1}, kDirUp, 1, 0, {0, -1, 100, 184}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cCursorStack mc;
        mc.Reset();
        *mc.m_pCur = c.start;
        // The draw position is the origin plus the step times the index after the move: wrapping
        // up from row 0 over 5 rows gives 200 + 16 * 4 = 264, and zero rows sends up to row -1 at
        // 184. A negative row or column count leaves the whole cursor as it was.
        mc.MoveGrid(Dir(c.dir), 100, 200, 40, 16, c.cols, c.rows);
        EXPECT_EQ(mc.m_pCur->nX, c.want.nX);
        EXPECT_EQ(mc.m_pCur->nY, c.want.nY);
        EXPECT_EQ(mc.m_pCur->nDrawX, c.want.nDrawX);
        EXPECT_EQ(mc.m_pCur->nDrawY, c.want.nDrawY);
    }
}

TEST(MenuCursor, MoveListScrollsAndTurnsPages) {
    struct Case {
        const char* name;
        int index, top, dir, count, visible, pages;
        int wantIndex, wantTop;
    };
    // Page keys move the index and top by visible - 1, here 9, so 3 at top 0 goes to 12 at top 9.
    // Top is then held within 0 to count - visible and the index within 0 to count - 1, so 16 at
    // top 16 ends at 25 with top 20, and 22 at top 20 ends at 29. A zero page count ignores left
    // and right.
    Case cases[] = {
        {"down at the bottom row scrolls", 9, 0, kDirDown, 30, 10, 1, 10, 1},
        {"down inside the window", 3, 0, kDirDown, 30, 10, 1, 4, 0},
        {"up at the top row scrolls", 5, 5, kDirUp, 30, 10, 1, 4, 4},
        {"up on the first entry stays", 0, 0, kDirUp, 30, 10, 1, 0, 0},
        {"down on the last entry stays", 29, 20, kDirDown, 30, 10, 1, 29, 20},
        {"page forward", 3, 0, kDirRight, 30, 10, 1, 12, 9},
        {"page forward at the last page", 22, 20, kDirRight, 30, 10, 1, 29, 20},
        {"page forward past the end is clamped", 16, 16, kDirRight, 30, 10, 1, 25, 20},
        {"page back", 14, 10, kDirLeft, 30, 10, 1, 5, 1},
        {"page back at the first page", 6, 0, kDirLeft, 30, 10, 1, 0, 0},
        {"page back below 0 is clamped", 5, 3, kDirLeft, 30, 10, 1, 0, 0},
        {"no page keys", 3, 0, kDirRight, 30, 10, 0, 3, 0},
        {"count 0", 0, 0, kDirDown, 0, 10, 1, 0, 0},
        {"count below the window: down", 4, 0, kDirDown, 5, 10, 1, 4, 0},
        {"count below the window: page forward", 1, 0, kDirRight, 5, 10, 1, 4, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        for (int axis = 0; axis < 2; axis++) {
            SCOPED_ROW(axis);
            cCursorStack mc;
            mc.Reset();
            (axis ? mc.m_pCur->nY : mc.m_pCur->nX) = c.index;
            int top = c.top;
            mc.MoveList(Dir(c.dir), axis, top, 160, 16, 152, c.visible, c.count, c.pages);
            EXPECT_EQ(axis ? mc.m_pCur->nY : mc.m_pCur->nX, c.wantIndex);
            EXPECT_EQ(top, c.wantTop);
            EXPECT_EQ(axis ? mc.m_pCur->nDrawY : mc.m_pCur->nDrawX, 160 + 16 * (c.wantIndex - c.wantTop));
            EXPECT_EQ(axis ? mc.m_pCur->nDrawX : mc.m_pCur->nDrawY, 152);
        }
    }
}

TEST(MenuCursor, HeldDirectionMovesOnceThenRepeats) {
    // The menus pass the auto-repeated input: a list held down for 30 frames moves 4 rows.
    cCursorStack mc;
    mc.Reset();
    cInput in;
    in.SetRepeat(18, 6);
    // With delay 18 and interval 6, frames 0, 18, 24 and 30 get through, which makes four moves
    // down.
    for (int f = 0; f <= 30; f++) {
        in.m_nDir = kDirDown;
        in.AutoRepeat();
        mc.MoveGrid(in, 0, 0, 0, 16, 1, 10);
    }
    EXPECT_EQ(mc.m_pCur->nY, 4);
    // A sub-menu keeps the parent's row.
    mc.Push(0);
    // In the pushed level, up over two rows lands on row 1, and Pop(1) brings back row 4 of the
    // level below.
    mc.MoveGrid(Dir(kDirUp), 0, 0, 0, 16, 1, 2);
    EXPECT_EQ(mc.m_pCur->nY, 1);
    mc.Pop(1);
    EXPECT_EQ(mc.m_pCur->nY, 4);
}

}  // namespace
