// The palette data move: the new order of the entries, the references whose entry changes, and
// the follow-up on inheritance, selection, brushes and the modified flag.
#include "editor/palettes/data_move.h"
#include "data/palette_lists.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

cEdBlock Named(const char* name, int graphic = 1) {
    cEdBlock b;
    b.m_szName.Set(name);
    b.m_nGraphic = (int16_t)graphic;
    return b;
}

// Entry 0 and then one entry per letter.
cVector<cEdBlock> Letters(const char* letters) {
    cVector<cEdBlock> v;
    v.push_back(cEdBlock());
    for (const char* p = letters; *p; p++) v.push_back(Named(std::string(1, *p).c_str()));
    return v;
}

std::string Names(const cVector<cEdBlock>& v) {
    std::string s;
    for (size_t i = 1; i < v.size(); i++) s += v[i].m_szName.c_str();
    return s;
}

TEST(DataMove, OrderOfTheEntries) {
    struct Case {
        int line, mode, first, last, target;
        const char* after;
    } cases[] = {
        {__LINE__, kDataMoveMove, 2, 3, 5, "ADBCE"},
        {__LINE__, kDataMoveMove, 4, 5, 1, "DEABC"},
        {__LINE__, kDataMoveMove, 2, 2, 3, "ABCDE"},  // just after itself
        {__LINE__, kDataMoveMove, 2, 2, 2, "ABCDE"},
        {__LINE__, kDataMoveMove, 2, 4, 4, "ABCDE"},  // into its own range
        {__LINE__, kDataMoveMove, 2, 4, 5, "ABCDE"},  // just after itself
        {__LINE__, kDataMoveMove, 1, 1, 6, "BCDEA"},  // to the end
        {__LINE__, kDataMoveMove, 3, 2, 1, "ABCDE"},  // last before first
        {__LINE__, kDataMoveCopy, 1, 2, 6, "ABCDEAB"},
        {__LINE__, kDataMoveCopy, 2, 3, 1, "BCABCDE"},
        {__LINE__, kDataMoveCopy, 5, 5, 5, "ABCDEE"},
        {__LINE__, kDataMoveDelete, 3, 5, 1, "AB"},
        {__LINE__, kDataMoveDelete, 1, 1, 1, "BCDE"},
        {__LINE__, kDataMoveDelete, 4, 3, 1, "ABCDE"},
        {__LINE__, kDataMoveMove, 0, 2, 4, "ABCDE"},  // entry 0 never moves
        {__LINE__, kDataMoveCopy, 1, 6, 1, "ABCDE"},  // beyond the list
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.after);
        cVector<cEdBlock> list = Letters("ABCDE");
        const DATA_MOVE op{c.mode, c.first, c.last, c.target};
        const std::vector<int> order = DataMoveOrder((int)list.size(), op);
        ReorderList(list, order);
        EXPECT_EQ(Names(list), c.after);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order[0], 0);
    }
}

class DataMoveRefsTest : public ::testing::Test {
protected:
    cEdStage stage;
    cEdCommonPalette common;
    cEdState st;
    PALETTE_LISTS oldCommon, oldStage;

    void SetUp() override {
        oldCommon = g_CommonPaletteLists;
        oldStage = g_StagePaletteLists;
        g_CommonPaletteLists = {&common.m_vBlock, &common.m_vChara, &common.m_vItem};
        g_StagePaletteLists = {&stage.m_vPltBlock, &stage.m_vPltChara, &stage.m_vPltItem};
        ASSERT_TRUE(stage.SetSize(20, 15, 0, 0));
        common.m_vBlock = Letters("ABCDEFGH");  // entries 1..8
        stage.m_vPltBlock = Letters("pqr");
    }
    void TearDown() override {
        g_CommonPaletteLists = oldCommon;
        g_StagePaletteLists = oldStage;
    }
    // A record that takes its name from entry index of palette kind.
    static void Link(cEdBlock& b, int kind, int index) {
        b.m_nInheritKind = (int8_t)kind;
        b.m_nInheritIndex = (int16_t)index;
        b.m_bbInherit.assign(kBlockInheritGroups, 0);
        b.m_bbInherit[0] = 1;
        b.ApplyInherit();
    }
    cEdBlock& Cell(int x, int y) { return stage.m_vBlock[(size_t)stage.CellIndex(x, y)]; }
};

TEST_F(DataMoveRefsTest, DeletingCommonEntriesCountsAndRelinksTheirReferences) {
    Link(stage.m_vPltBlock[1], kInheritCommon, 7);  // G: becomes the entry now at 7, or none
    Link(stage.m_vPltBlock[2], kInheritCommon, 2);  // B: before the range, unchanged
    Link(stage.m_vPltBlock[3], kInheritCommon, 4);  // D: deleted, 4 is now G
    Cell(0, 0) = Named("x");
    Link(Cell(0, 0), kInheritCommon, 5);  // E: deleted
    Cell(1, 0) = Named("y");
    Link(Cell(1, 0), kInheritStage, 2);  // a stage link: through stage entry 2, still B
    EXPECT_EQ(stage.m_vPltBlock[1].m_szName, cString("G"));

    const DATA_MOVE del{kDataMoveDelete, 3, 5, 1};
    const DATA_MOVE_REFS refs = DataMoveChangedRefs(stage, common, 0, 0, del);
    EXPECT_EQ(refs.nPlaced, 1);
    EXPECT_EQ(refs.nEntries, 2);
    EXPECT_TRUE(refs.Any());

    st.m_nEditPalette = 0;
    st.m_nEditIndex = 8;
    st.m_vCopyBlock.assign(2, Named("brush"));
    st.m_nSelW = 2;
    st.m_bPltClip = 1;
    ApplyDataMove(st, stage, common, 0, 0, del);
    EXPECT_EQ(Names(common.m_vBlock), "ABFGH");
    // Numbers stay; what they name now is taken again, or nothing beyond the end.
    EXPECT_EQ(stage.m_vPltBlock[1].m_nInheritKind, kInheritNone);
    EXPECT_EQ(stage.m_vPltBlock[2].m_szName, cString("B"));
    EXPECT_EQ(stage.m_vPltBlock[3].m_nInheritIndex, 4);
    EXPECT_EQ(stage.m_vPltBlock[3].m_szName, cString("G"));
    EXPECT_EQ(Cell(0, 0).m_szName, cString("H"));
    EXPECT_EQ(Cell(1, 0).m_szName, cString("B"));
    // The selection stays inside the list; no brush or held entry is left over.
    EXPECT_EQ(st.m_nEditIndex, 5);
    EXPECT_TRUE(st.m_vCopyBlock.empty());
    EXPECT_EQ(st.m_nSelW, 1);
    EXPECT_EQ(st.m_bPltClip, 0);
    EXPECT_EQ(st.m_bCommonModified, 1);
    EXPECT_EQ(st.m_bStageModified, 0);
}

TEST_F(DataMoveRefsTest, StagePaletteChangesCountOnlyPlacedObjectsThatNameAMovedEntry) {
    struct Case {
        int line;
        DATA_MOVE op;
        int placed;
    } cases[] = {
        {__LINE__, {kDataMoveMove, 1, 1, 4}, 2},    // p to the end: q and r shift down, p's number names q
        {__LINE__, {kDataMoveMove, 2, 2, 3}, 0},    // onto itself
        {__LINE__, {kDataMoveCopy, 1, 3, 4}, 0},    // appended: nothing shifts
        {__LINE__, {kDataMoveCopy, 1, 1, 3}, 1},    // before r: r's number names the copy
        {__LINE__, {kDataMoveDelete, 3, 3, 1}, 1},  // r goes
    };
    Cell(0, 0) = Named("x");
    Link(Cell(0, 0), kInheritStage, 1);
    Cell(0, 1) = Named("y");
    Link(Cell(0, 1), kInheritStage, 3);
    Cell(0, 2) = Named("z");
    Link(Cell(0, 2), kInheritCommon, 1);  // the common palette is not changed
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.placed);
        const DATA_MOVE_REFS refs = DataMoveChangedRefs(stage, common, 1, 0, c.op);
        EXPECT_EQ(refs.nPlaced, c.placed);
        EXPECT_EQ(refs.nEntries, 0);
    }
    ApplyDataMove(st, stage, common, 1, 0, {kDataMoveMove, 1, 1, 4});
    EXPECT_EQ(Names(stage.m_vPltBlock), "qrp");
    EXPECT_EQ(Cell(0, 0).m_szName, cString("q"));
    EXPECT_EQ(Cell(0, 1).m_szName, cString("p"));
    EXPECT_EQ(st.m_bStageModified, 1);
    EXPECT_EQ(st.m_bCommonModified, 0);
}

}  // namespace
