// Menu cursor stack.
#include "common/cursor_stack.h"
#include "tests/support/test_support.h"

namespace {

// Equality over the grid position and the draw position, the four fields the stack copies between
// levels.
bool Same(const CURSOR& a, const CURSOR& b) {
    return a.nX == b.nX && a.nY == b.nY && a.nDrawX == b.nDrawX && a.nDrawY == b.nDrawY;
}

TEST(CursorStack, PushLinksLevels) {
    cCursorStack cs;
    EXPECT_EQ(cs.m_pCur, nullptr);
    // Push(1) copies the level below into the new level; with no level below, the new level stays
    // zeroed.
    cs.Push(1);  // no level below: zeroed
    ASSERT_EQ(cs.m_vStack.size(), 1u);
    EXPECT_EQ(cs.m_pCur, &cs.m_vStack[0]);
    EXPECT_EQ(cs.m_pPrev, nullptr);
    EXPECT_TRUE(Same(*cs.m_pCur, CURSOR{}));
    *cs.m_pCur = {1, 2, 30, 40};
    // Twenty more pushes make the vector reallocate, so m_pCur and m_pPrev must be relinked to the
    // new storage, and mode 1 carries the cursor up through every level.
    for (int i = 0; i < 20; i++) cs.Push(1);  // the vector moves its elements meanwhile
    EXPECT_EQ(cs.m_pCur, &cs.m_vStack.back());
    EXPECT_EQ(cs.m_pPrev, &cs.m_vStack[cs.m_vStack.size() - 2]);
    EXPECT_TRUE(Same(*cs.m_pCur, CURSOR{1, 2, 30, 40}));
    // Push(0) starts the new level zeroed while the previous level keeps its cursor.
    cs.Push(0);
    EXPECT_TRUE(Same(*cs.m_pCur, CURSOR{}));
    EXPECT_TRUE(Same(*cs.m_pPrev, CURSOR{1, 2, 30, 40}));
}

TEST(CursorStack, PopModes) {
    const CURSOR lower = {2, 5, 100, 200}, moved = {3, 7, 150, 260};
    struct Case { int pushMode, popMode; CURSOR want; };
    // Pop mode 0 zeroes the level below, 1 leaves it, 2 copies the popped cursor into it; an
    // unknown mode such as 5 acts like 1. The push mode cannot matter here because the top level
    // is overwritten before popping.
    Case cases[] = {
        {1, 0, CURSOR{}}, {1, 1, lower}, {1, 2, moved},
        {0, 0, CURSOR{}}, {0, 1, lower}, {0, 2, moved}, {1, 5, lower},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.pushMode) + "/" + std::to_string(c.popMode));
        cCursorStack cs;
        cs.Push(0);
        *cs.m_pCur = lower;
        cs.Push(c.pushMode);
        *cs.m_pCur = moved;
        cs.Pop(c.popMode);
        ASSERT_EQ(cs.m_vStack.size(), 1u);
        EXPECT_EQ(cs.m_pCur, &cs.m_vStack[0]);
        EXPECT_EQ(cs.m_pPrev, nullptr);
        EXPECT_TRUE(Same(*cs.m_pCur, c.want));
    }
}

// Pop on an empty stack does nothing, and the last level stays in place under every mode.
TEST(CursorStack, BottomLevelIsNeverPopped) {
    cCursorStack cs;
    cs.Pop(0);
    EXPECT_TRUE(cs.m_vStack.empty());
    EXPECT_EQ(cs.m_pCur, nullptr);
    cs.Push(0);
    *cs.m_pCur = {4, 4, 4, 4};
    for (int mode = 0; mode < 3; mode++) cs.Pop(mode);
    ASSERT_EQ(cs.m_vStack.size(), 1u);
    EXPECT_TRUE(Same(*cs.m_pCur, CURSOR{4, 4, 4, 4}));
}

TEST(CursorStack, ThreeLevelsPopRelinks) {
    cCursorStack cs;
    cs.Push(0);
    *cs.m_pCur = {1, 1, 1, 1};
    cs.Push(0);
    *cs.m_pCur = {2, 2, 2, 2};
    cs.Push(1);
    // Mode 2 copies the popped third level's cursor into the second, which itself was zeroed by
    // Push(0); the bottom level keeps its own cursor.
    cs.Pop(2);
    ASSERT_EQ(cs.m_vStack.size(), 2u);
    EXPECT_EQ(cs.m_pCur, &cs.m_vStack[1]);
    EXPECT_EQ(cs.m_pPrev, &cs.m_vStack[0]);
    EXPECT_TRUE(Same(*cs.m_pPrev, CURSOR{1, 1, 1, 1}));
}

TEST(CursorStack, CopyPointsAtItsOwnLevels) {
    cCursorStack a;
    a.Push(0);
    a.Push(0);
    // A copy must point into its own vector, not into the source's, for both construction and
    // assignment.
    cCursorStack b(a);
    EXPECT_EQ(b.m_pCur, &b.m_vStack[1]);
    EXPECT_EQ(b.m_pPrev, &b.m_vStack[0]);
    cCursorStack c;
    c = a;
    EXPECT_EQ(c.m_pCur, &c.m_vStack[1]);
}

}  // namespace
