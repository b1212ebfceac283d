// The graphic and animation commands: new values and the graphic dialog's ranges by sheet.
#include "editor/commands/cmd_graphic.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

// GraphicNewDefaults chooses the values from m_bEventCmd and m_nKind. It overwrites the preset 9s
// and the time of 4, and marks the command parallel. Item-set kind 10 gets the same values as
// event-set kind 25.
TEST(CmdGraphic, NewCommandsOfEachKind) {
    struct Row {
        int line;
        int set, kind, count;
        std::vector<int> want;
    } rows[] = {
        {__LINE__, 0, 25, 3, {1, 1, 0}},
        {__LINE__, 0, 26, 1, {0}},
        {__LINE__, 0, 27, 1, {1}},
        {__LINE__, 1, 10, 3, {1, 1, 0}},  // the item set's グラフィックの変更
        {__LINE__, 1, 12, 1, {1}},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.kind);
        cEdCommand c;
        c.m_bEventCmd = (int8_t)r.set;
        c.m_nKind = (int8_t)r.kind;
        c.m_Params.assign((size_t)r.count, 9);
        c.m_nTime = 4;
        GraphicNewDefaults(c);
        EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), r.want);
        EXPECT_EQ(c.m_bParallel, 1);
        EXPECT_EQ(c.m_nTime, 0);
    }
}

// Sheet 1 allows a shift of -19 to 19. Sheet 4 allows -239 to 239 with numbers 1 to exc - 1 and no
// list, so exc 1 leaves a maximum of 0, below the minimum. Every other sheet, 9 included, has no
// shift, numbers 1 to 119 and a list. The shift bounds are checked only when bShiftRange is set.
TEST(CmdGraphic, SheetKindGivesTheRanges) {
    struct Row {
        int line;
        int sheet, exc;
        bool shift, shiftRange;
        int shiftMin, shiftMax, noMin, noMax;
        bool list;
    } rows[] = {
        {__LINE__, 0, 5, false, false, 0, 0, 1, 119, true},
        {__LINE__, 1, 5, true, true, -19, 19, 1, 119, true},
        {__LINE__, 2, 5, false, false, 0, 0, 1, 119, true},
        {__LINE__, 3, 5, false, false, 0, 0, 1, 119, true},
        {__LINE__, 4, 5, true, true, -239, 239, 1, 4, false},
        {__LINE__, 4, 1, true, true, -239, 239, 1, 0, false},  // only record 0: nothing to choose
        {__LINE__, 9, 5, false, false, 0, 0, 1, 119, true},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.sheet);
        const GRAPHIC_RULE g = GraphicRule(r.sheet, r.exc);
        EXPECT_EQ(g.bShift, r.shift);
        EXPECT_EQ(g.bShiftRange, r.shiftRange);
        if (g.bShiftRange) {
            EXPECT_EQ(g.nShiftMin, r.shiftMin);
            EXPECT_EQ(g.nShiftMax, r.shiftMax);
        }
        EXPECT_EQ(g.nNoMin, r.noMin);
        EXPECT_EQ(g.nNoMax, r.noMax);
        EXPECT_EQ(g.bList, r.list);
    }
}
