// The palette windows' entry operations: cut and insert as a move (also across the common and
// the stage palette), the clipboard and selection frames following inserts and deletes, entry 0
// never touched, the 1000-entry limit, the number of entries, the parent of new entries, the
// brush; the chip grid's arithmetic and the character groups.
#include "data/inherit.h"
#include "data/palette_lists.h"
#include "editor/shell/chara_groups.h"
#include "editor/shell/palette_edit.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {

// Gives each entry its chip number as a name too, "b" plus the number, so a stage entry that
// copies its name from common entry 1 can be seen to read "b101".
cEdBlock Block(int chip) {
    cEdBlock b;
    b.m_nGraphic = (int16_t)chip;
    b.m_szName = "b" + std::to_string(chip);
    return b;
}

// Each test starts from a common block list with chips 0, 101..105 and a stage block list with
// chips 0, 11..15. g_Stage and g_CommonPaletteLists are globals, so SetUp and TearDown reset both
// to keep one test's edits out of the next.
class PaletteEditTest : public ::testing::Test {
protected:
    cEdState st;
    cEdCommonPalette common;
    cEdPrjOption opt;

    void SetUp() override {
        g_Stage = cEdStage();
        // The global list table must point at this fixture's common palette. TearDown empties it
        // so that no pointer into a destroyed fixture outlives the test.
        g_CommonPaletteLists = {&common.m_vBlock, &common.m_vChara, &common.m_vItem};
        // Common entries 1.. have chips 101.., stage entries 1.. chips 11..
        Fill(common.m_vBlock, 6, 100);
        Fill(g_Stage.m_vPltBlock, 6, 10);
        // The default record's name "new" marks entries made by InsertNew, AppendNew or SetCount,
        // as opposed to the numbered entries Fill makes.
        opt.m_DefBlock.m_szName = "new";
    }
    void TearDown() override {
        g_CommonPaletteLists = {};
        g_Stage = cEdStage();
    }
    // Entry 0 is a default record with chip 0, followed by n - 1 entries with chips base + 1 up to
    // base + n - 1. For example, n = 6 and base = 10 give 0, 11, 12, 13, 14, 15.
    static void Fill(cVector<cEdBlock>& v, int n, int base) {
        v.assign(1, cEdBlock());
        for (int i = 1; i < n; i++) v.push_back(Block(base + i));
    }
    // The fifth argument picks the palette being edited: 1 for the stage list, 0 for the common
    // list. Each call builds a fresh editor, so anything carried from one call to the next
    // (clipboard, selection, brush) has to live in the cEdState.
    cPaletteEdit Stage() { return cPaletteEdit(st, g_Stage, common, opt, 1, 0); }
    cPaletteEdit Common() { return cPaletteEdit(st, g_Stage, common, opt, 0, 0); }
    static std::vector<int> Chips(const cVector<cEdBlock>& v) {
        std::vector<int> out;
        for (auto& b : v) out.push_back(b.m_nGraphic);
        return out;
    }
};

}  // namespace

// Positions are read before the cut entry leaves the list. Cutting 1 and inserting at 4 puts chip
// 11 in front of chip 14, the entry that sat at position 4, giving 0, 12, 13, 11, 14, 15. Cutting
// 4 and inserting at 1 puts chip 14 in front of 11.
TEST_F(PaletteEditTest, CutFollowedByInsertMovesTheEntry) {
    struct Case { int cut, at; std::vector<int> chips; } cases[] = {
        {4, 1, {0, 14, 11, 12, 13, 15}},
        {1, 4, {0, 12, 13, 11, 14, 15}},
        {2, 9, {0, 11, 13, 14, 15, 12}},  // beyond the list: to the end
    };
    for (const Case& c : cases) {
        // The trace value cut * 10 + at names the case: 41 for cutting entry 4 and inserting at 1.
        SCOPED_TRACE(c.cut * 10 + c.at);
        // The previous case reordered the list, so each case refills it first.
        Fill(g_Stage.m_vPltBlock, 6, 10);
        ASSERT_TRUE(Stage().ClipEntry(c.cut, true));
        ASSERT_TRUE(Stage().InsertCopied(c.at));
        EXPECT_EQ(Chips(g_Stage.m_vPltBlock), c.chips);
        EXPECT_FALSE(st.m_bPltClip);
        EXPECT_FALSE(st.m_bPltClipCut);
    }
}

TEST_F(PaletteEditTest, CutAndInsertMovesBetweenTheCommonAndTheStagePalette) {
    // This selects stage entry 4, chip 14. Cutting entry 2 from the same list shifts chip 14 down
    // to position 3.
    st.m_nEditPalette = 1;
    st.m_nEditIndex = 4;
    ASSERT_TRUE(Stage().ClipEntry(2, true));
    ASSERT_TRUE(Common().InsertCopied(1));
    // The common list grows from 6 to 7 entries with chip 12 in front of its old entry 1, and the
    // stage list shrinks to 5.
    EXPECT_EQ(Chips(common.m_vBlock), (std::vector<int>{0, 12, 101, 102, 103, 104, 105}));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), (std::vector<int>{0, 11, 13, 14, 15}));
    EXPECT_EQ(common.m_vBlock[1].m_nInheritKind, kInheritNone);  // a common entry has no parent
    // The stage palette's selection moved with its entry.
    EXPECT_EQ(st.m_nEditIndex, 3);
    EXPECT_FALSE(st.m_bPltClip);

    // A copy (not a cut) leaves the source and is used once.
    ASSERT_TRUE(Common().ClipEntry(3, false));
    ASSERT_TRUE(Stage().InsertCopied(1));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), (std::vector<int>{0, 102, 11, 13, 14, 15}));
    EXPECT_EQ(common.m_vBlock.size(), 7u);
    EXPECT_FALSE(st.m_bPltClip);
    // The copied entry was used by the insert before, so the clipboard is empty and a second
    // insert has nothing to put in.
    EXPECT_FALSE(Stage().InsertCopied(1));
}

TEST_F(PaletteEditTest, ClipboardAndSelectionFollowInsertsAndDeletes) {
    // This copies stage entry 3, chip 13. The clip index must move whenever an insert or delete
    // lands in front of it on the same list.
    ASSERT_TRUE(Stage().ClipEntry(3, false));
    ASSERT_TRUE(Stage().InsertNew(2));
    EXPECT_EQ(st.m_nPltClipIndex, 4);  // the dotted frame stays on the same entry
    EXPECT_EQ(g_Stage.m_vPltBlock[4].m_nGraphic, 13);
    // Position 5 lies behind the clipped entry at 4, so the clip index keeps its value.
    ASSERT_TRUE(Stage().InsertNew(5));
    EXPECT_EQ(st.m_nPltClipIndex, 4);
    ASSERT_TRUE(Common().InsertNew(1));  // the other side's inserts do not move it
    EXPECT_EQ(st.m_nPltClipIndex, 4);
    // Deleting entry 1, in front of the clipped entry, moves the clip index from 4 to 3. Deleting
    // entry 3 afterwards removes the clipped entry itself.
    ASSERT_TRUE(Stage().DeleteEntry(1));
    EXPECT_EQ(st.m_nPltClipIndex, 3);
    ASSERT_TRUE(Stage().DeleteEntry(3));
    EXPECT_FALSE(st.m_bPltClip);  // the clipped entry is gone

    Fill(g_Stage.m_vPltBlock, 6, 10);
    // This selects chip 14 at position 4. Deleting entry 2 shifts it to 3, and the brush still
    // holds chip 14.
    ASSERT_TRUE(Stage().Select(4));
    ASSERT_TRUE(Stage().DeleteEntry(2));
    EXPECT_EQ(st.m_nEditIndex, 3);
    EXPECT_EQ(st.m_vCopyBlock[0].m_nGraphic, 14);  // the brush is the same entry
    // The list is now 0, 11, 13, 14, 15, so entry 4 is chip 15. It lies behind the selection, and
    // the selection stays at 3.
    ASSERT_TRUE(Stage().DeleteEntry(5 - 1));
    EXPECT_EQ(st.m_nEditIndex, 3);
    ASSERT_TRUE(Stage().DeleteEntry(3));
    EXPECT_EQ(st.m_nEditIndex, 0);  // the selected entry went: entry 0 is selected
    EXPECT_EQ(st.m_vCopyBlock[0].m_nGraphic, 0);
}

TEST_F(PaletteEditTest, EntryZeroIsNeverEditedCutOverwrittenInsertedBeforeOrDeleted) {
    const auto before = Chips(g_Stage.m_vPltBlock);
    EXPECT_FALSE(Stage().ClipEntry(0, true));
    EXPECT_FALSE(Stage().ClipEntry(0, false));
    EXPECT_FALSE(Stage().DeleteEntry(0));
    EXPECT_FALSE(Stage().InsertNew(0));
    // A valid copy is put on the clipboard first, so the paste and insert calls on position 0
    // below fail because of position 0, not because the clipboard is empty.
    ASSERT_TRUE(Stage().ClipEntry(2, false));
    EXPECT_FALSE(Stage().PasteEntry(0));
    EXPECT_FALSE(Stage().InsertCopied(0));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), before);
    // Out of range: nothing.
    EXPECT_FALSE(Stage().DeleteEntry(6));
    EXPECT_FALSE(Stage().DeleteEntry(-1));
    EXPECT_FALSE(Stage().ClipEntry(6, false));
    EXPECT_FALSE(Stage().PrepareEntryEditor(6));
    EXPECT_FALSE(Stage().PrepareEntryEditor(-1));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), before);
}

TEST_F(PaletteEditTest, PastedEntryKeepsOnlyAParentInTheCommonPalette) {
    // Each case lists the side, the held entry's inherit kind, and the kind expected after the
    // paste. Only kind 1 pasted into the stage list survives. Kind 2 on the stage side, and any
    // kind on the common side, becomes 0.
    struct Case { int side, parent, kept; } cases[] = {{1, 2, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side * 10 + c.parent);
        cEdBlock held = Block(77);
        held.m_nInheritKind = (int8_t)c.parent;
        held.m_nInheritIndex = 1;
        // The clipboard is filled directly as a copy, not a cut, so that the held entry can carry
        // any inherit kind and index without going through ClipEntry.
        st.m_spClipBlock = std::make_shared<cEdBlock>(held);
        st.m_bPltClip = 1;
        st.m_bPltClipCut = 0;
        cPaletteEdit e(st, g_Stage, common, opt, c.side, 0);
        // The paste overwrites the last entry and adds none, so the list keeps its 6 entries.
        ASSERT_TRUE(e.PasteEntry(99));  // beyond the list: the last entry
        const cVector<cEdBlock>& v = c.side ? g_Stage.m_vPltBlock : common.m_vBlock;
        EXPECT_EQ(v.back().m_nGraphic, 77);
        EXPECT_EQ(v.back().m_nInheritKind, c.kept);
        EXPECT_EQ(v.size(), 6u);
    }
}

TEST_F(PaletteEditTest, ListsStopAtOneThousandEntries) {
    // This fills 999 entries with chip k at position k. The copy made next has to outlive the
    // append.
    Fill(g_Stage.m_vPltBlock, 999, 0);
    ASSERT_TRUE(Stage().ClipEntry(5, false));
    ASSERT_TRUE(Stage().AppendNew());
    ASSERT_EQ(g_Stage.m_vPltBlock.size(), 1000u);
    // AppendNew adds the 1000th entry at the end, and entry 998 keeps chip 998.
    EXPECT_EQ(g_Stage.m_vPltBlock[999].m_szName, "new");  // appended, not put before entry 999
    EXPECT_EQ(g_Stage.m_vPltBlock[998].m_nGraphic, 998);
    EXPECT_TRUE(st.m_bPltClip);

    const auto full = Chips(g_Stage.m_vPltBlock);
    EXPECT_FALSE(Stage().AppendNew());
    EXPECT_FALSE(Stage().AppendCopied());
    EXPECT_FALSE(Stage().InsertNew(3));
    EXPECT_FALSE(Stage().InsertCopied(3));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), full);
    // A cut entry still moves within the full list.
    ASSERT_TRUE(Stage().ClipEntry(5, true));
    ASSERT_TRUE(Stage().InsertCopied(2));
    EXPECT_EQ(g_Stage.m_vPltBlock.size(), 1000u);
    EXPECT_EQ(g_Stage.m_vPltBlock[2].m_nGraphic, 5);
    // But not from the other side into it.
    ASSERT_TRUE(Common().ClipEntry(1, true));
    // A cut from the common list would add a stage entry past 1000, so the insert fails and the
    // cut entry stays in the common list, which keeps its 6 entries.
    EXPECT_FALSE(Stage().InsertCopied(2));
    EXPECT_EQ(common.m_vBlock.size(), 6u);
}

TEST_F(PaletteEditTest, NumberOfEntriesTakesTwoToOneThousand) {
    // Counts below 2 or above 1000 fail and leave the size as it was: 6 before the first valid
    // call, 1000 after the last. Shrinking to 2 keeps entries 0 and 1. Growing again appends "new"
    // entries.
    struct Case { int count; bool ok; size_t size; } cases[] = {
        {1, false, 6}, {2, true, 2}, {9, true, 9}, {1000, true, 1000}, {1001, false, 1000}};
    ASSERT_TRUE(Stage().ClipEntry(2, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Stage().SetCount(c.count), c.ok);
        EXPECT_EQ(g_Stage.m_vPltBlock.size(), c.size);
    }
    EXPECT_FALSE(st.m_bPltClip);  // emptied by the change
    // Only the modified flag of the palette being edited is set. The common flag is set only by
    // the SetCount on the common list.
    EXPECT_TRUE(st.m_bStageModified);
    EXPECT_FALSE(st.m_bCommonModified);
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_nGraphic, 11);  // kept
    EXPECT_EQ(g_Stage.m_vPltBlock[500].m_szName, "new");
    ASSERT_TRUE(Common().SetCount(3));
    EXPECT_EQ(Chips(common.m_vBlock), (std::vector<int>{0, 101, 102}));
    EXPECT_TRUE(st.m_bCommonModified);
}

TEST_F(PaletteEditTest, NewStageEntriesTakeTheirParentAndAnInvalidParentClearsTheFlags) {
    // Stage block entries get the common palette as parent by default, with every inherit flag set
    // to 1. The common list is cut down to 3 entries (chips 0, 101, 102).
    opt.DefParent(kRoleStage, kKindBlock) = kInheritCommon;
    opt.DefInherit(kRoleStage, kKindBlock).Fill(1);
    Fill(common.m_vBlock, 3, 100);
    // Position 1 names common entry 1, which exists: parent and flags, and its name inherited.
    ASSERT_TRUE(Stage().InsertNew(1));
    const cEdBlock& valid = g_Stage.m_vPltBlock[1];
    EXPECT_EQ(valid.m_nInheritKind, kInheritCommon);
    EXPECT_EQ(valid.m_nInheritIndex, 1);
    EXPECT_EQ(valid.m_bbInherit, opt.DefInherit(kRoleStage, kKindBlock));
    EXPECT_EQ(valid.m_szName, "b101");
    // Positions 3 and beyond name no common entry: no parent and every flag cleared.
    ASSERT_TRUE(Stage().SetCount(10));
    for (int i = 7; i < 10; i++) {
        const cEdBlock& b = g_Stage.m_vPltBlock[(size_t)i];
        EXPECT_EQ(b.m_nInheritKind, kInheritNone) << i;
        EXPECT_EQ(b.m_nInheritIndex, 0) << i;
        // A cleared flag set keeps its length, so the size of m_bbInherit still equals the
        // default's size.
        EXPECT_EQ(b.m_bbInherit.size(), opt.DefInherit(kRoleStage, kKindBlock).size()) << i;
        for (int8_t f : b.m_bbInherit) EXPECT_EQ(f, 0) << i;
    }
    // A common entry keeps the default record's parent.
    ASSERT_TRUE(Common().InsertNew(1));
    EXPECT_EQ(common.m_vBlock[1].m_nInheritKind, kInheritNone);
}

TEST_F(PaletteEditTest, BrushIsTheSelectedEntryWithThePlacementParent) {
    // A 3 x 3 selection is set up to show that picking a palette entry shrinks it to a single
    // cell.
    st.m_nSelW = st.m_nSelH = 3;
    ASSERT_TRUE(Stage().Select(3));
    EXPECT_EQ(st.m_nEditPalette, 1);
    EXPECT_EQ(st.m_vCopyBlock[0].m_nGraphic, 13);
    // The brush entry points back at the palette it came from: the stage kind with the entry's
    // index (3), or the common kind for a common entry.
    EXPECT_EQ(st.m_vCopyBlock[0].m_nInheritKind, kInheritStage);  // the default for stage entries
    EXPECT_EQ(st.m_vCopyBlock[0].m_nInheritIndex, 3);
    EXPECT_EQ(st.m_nSelW, 1);
    EXPECT_EQ(st.m_nSelH, 1);
    ASSERT_TRUE(Common().Select(2));
    EXPECT_EQ(st.m_vCopyBlock[0].m_nInheritKind, kInheritCommon);
    // Index 6 is past the end of the 6-entry common list. The call fails and the selection stays
    // at entry 2.
    EXPECT_FALSE(Common().Select(6));
    EXPECT_EQ(st.m_nEditIndex, 2);
    // A selection beyond the list falls back to entry 0.
    st.m_nEditIndex = 40;
    Common().MakeBrush();
    EXPECT_EQ(st.m_nEditIndex, 0);
    EXPECT_EQ(st.m_vCopyBlock[0].m_nGraphic, 0);
    // -1: no selection, nothing changes.
    st.m_nEditIndex = -1;
    st.m_nSelW = 4;
    Common().MakeBrush();
    EXPECT_EQ(st.m_nSelW, 4);

    // m_lpEditBlock points into the stage vector itself, so any resize of that list can leave it
    // pointing at freed storage. m_nEditFrom is 1 for the stage list and 2 for the common list.
    ASSERT_TRUE(Stage().PrepareEntryEditor(5));
    EXPECT_EQ(st.m_lpEditBlock, &g_Stage.m_vPltBlock[5]);
    EXPECT_EQ(st.m_nEditFrom, 1);
    EXPECT_EQ(st.m_nEditIndex, 5);
    ASSERT_TRUE(Common().PrepareEntryEditor(1));
    EXPECT_EQ(st.m_nEditFrom, 2);
    // Opening the entry editor on common entry 1 also makes that entry the brush, chip 101.
    EXPECT_EQ(st.m_vCopyBlock[0].m_nGraphic, 101);
}

TEST_F(PaletteEditTest, EntryMenuOffersWhatTheEntryAndTheClipboardAllow) {
    // The nine flags are, in order: edit, cut, copy, paste, insert copied, insert new, delete,
    // append copied, append new. Entry 0 allows only the append items, and append copied only
    // while something is held. A cut entry cannot be pasted over an entry, but it can be inserted.
    struct Case { const char* name; int entry, clip, cut; PALETTE_MENU_STATE s; } cases[] = {
        {"entry 0, empty clipboard", 0, 0, 0, {false, false, false, false, false, false, false, false, true}},
        {"entry 0, held entry", 0, 1, 0, {false, false, false, false, false, false, false, true, true}},
        {"entry, empty clipboard", 3, 0, 0, {true, true, true, false, false, true, true, false, true}},
        {"entry, copied entry", 3, 1, 0, {true, true, true, true, true, true, true, true, true}},
        {"entry, cut entry", 3, 1, 1, {true, true, true, false, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.m_bPltClip = c.clip;
        st.m_bPltClipCut = c.cut;
        const PALETTE_MENU_STATE s = Stage().MenuState(c.entry);
        const bool got[] = {s.bEdit, s.bCut, s.bCopy, s.bPaste, s.bInsertCopied, s.bInsertNew, s.bDelete,
                            s.bAppendCopied, s.bAppendNew};
        const bool want[] = {c.s.bEdit, c.s.bCut, c.s.bCopy, c.s.bPaste, c.s.bInsertCopied, c.s.bInsertNew,
                             c.s.bDelete, c.s.bAppendCopied, c.s.bAppendNew};
        // Comparing the flags by position makes a failure name the menu item's index.
        for (int i = 0; i < 9; i++) EXPECT_EQ(got[i], want[i]) << "item " << i;
    }
}

TEST(PaletteGrid, IndexRowsAndTheTopRowAfterASize) {
    // Chips are 32 dots square, 8 per row, and the top row scrolls the grid. For (40, 70) with top
    // 3: column 40 / 32 = 1, row 70 / 32 + 3 = 5, index 5 * 8 + 1 = 41. A negative x gives -1.
    struct Pt { int x, y, top, index; } pts[] = {
        {0, 0, 0, 0}, {31, 31, 0, 0}, {32, 0, 0, 1}, {255, 0, 0, 7}, {0, 32, 0, 8}, {40, 70, 3, 41}, {-1, 5, 0, -1}};
    for (const Pt& p : pts) EXPECT_EQ(PaletteIndexAt(p.x, p.y, p.top), p.index) << p.x << "," << p.y;
    // The row count is the entry count divided by 8, rounded up, with at least 1 row. 9 entries
    // need 2 rows, 1000 need 125, and 0 still gets 1.
    struct Rows { int count, rows; } rows[] = {{1, 1}, {2, 1}, {8, 1}, {9, 2}, {1000, 125}, {0, 1}};
    for (const Rows& r : rows) EXPECT_EQ(PaletteRows(r.count), r.rows) << r.count;
    // Ten rows (320 dots) plus 48 dots of bars: a 148-dot window scrolled to the end goes back
    // to row 6.
    struct Size { int top, height, result; } sizes[] = {
        {0, 148, 0}, {7, 148, 6}, {6, 148, 6}, {9, 148, 6}, {3, 368, 0}, {2, 400, 0}};
    for (const Size& s : sizes) EXPECT_EQ(PaletteTopRowAfterSize(s.top, s.height, 368), s.result) << s.top;
}

TEST(CharaGroups, UsedGroupsAndTheirButtons) {
    // A cell counts toward a group only with a nonzero chip, its group flag set, and a group
    // number in range. 59 is counted. 60, -1 and the unflagged 12 are not.
    cVector<cEdChara> layer(20);
    auto put = [&](int cell, int grouped, int group) {
        layer[(size_t)cell].m_nGraphic = 3;
        layer[(size_t)cell].m_bGrouped = (int8_t)grouped;
        layer[(size_t)cell].m_nGroupNo = (int16_t)group;
    };
    EXPECT_EQ(UsedCharaGroups(layer), (std::array<bool, kCharaGroups>{}));
    put(1, 1, 5);
    put(7, 1, 5);
    put(9, 1, 59);
    put(10, 0, 12);  // without its group flag
    put(11, 1, 60);  // no such group
    put(12, 1, -1);
    const auto used = UsedCharaGroups(layer);
    for (int g = 0; g < kCharaGroups; g++) EXPECT_EQ(used[(size_t)g], g == 5 || g == 59) << g;

    // The ids run 1412 + g for groups 1..40 and 1413 + g for groups 41..59. Group 0 gets 1453, the
    // id between groups 40 and 41.
    struct Id { int group, id; } ids[] = {{0, 1453}, {1, 1413}, {40, 1452}, {41, 1454}, {59, 1472}};
    for (const Id& i : ids) EXPECT_EQ(CharaGroupButtonId(i.group), i.id) << i.group;
}
