// The entry editors' rules without windows: stepping through a palette, the write-back by where
// the edit came from, and the block page's tables.
#include "editor/palettes/entry_edit.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {

// Builds a block with a name and graphic 1 and every other field at its default; the tests below
// compare only names.
cEdBlock Named(const std::string& name) {
    cEdBlock b;
    b.m_szName = name;
    b.m_nGraphic = 1;
    return b;
}

// Collects the name of every record, entry 0 included, which is why each expected list starts with
// "" for the default-constructed entry 0.
std::vector<std::string> Names(const cVector<cEdBlock>& v) {
    std::vector<std::string> out;
    for (const cEdBlock& b : v) out.push_back(b.m_szName);
    return out;
}

// A common palette, a stage whose palette entry 1 inherits its name from common entry 2, and a
// placed block that inherits its name from stage entry 1.
class EntryEditTest : public ::testing::Test {
protected:
    // The common palette here is a plain block list, not a whole common palette object; Reset
    // registers it as the common block list. undo receives each flags value the commit passes to
    // the undo callback.
    cVector<cEdBlock> common;
    cEdStage stage;
    cEdState st;
    PALETTE_LISTS oldCommon, oldStage;
    std::vector<int> undo;

    // The global lists are saved before Reset replaces them, so TearDown can put them back
    // whatever a test did.
    void SetUp() override {
        oldCommon = g_CommonPaletteLists;
        oldStage = g_StagePaletteLists;
        Reset();
    }
    // Rebuilds the whole chain from scratch, so each row of a table test starts from the same
    // state: the placed block at (3, 4) links to stage entry 1, which links to common entry 2. No
    // inheritance is applied here, so entry 1 still reads "s1" until a commit applies it again.
    void Reset() {
        common = {cEdBlock(), Named("c1"), Named("c2"), Named("c3")};
        ASSERT_TRUE(stage.SetSize(20, 15, 0, 0));
        stage.m_vPltBlock = {cEdBlock(), Named("s1"), Named("s2"), Named("s3"), Named("s4")};
        cEdBlock& s1 = stage.m_vPltBlock[1];
        s1.m_nInheritKind = kInheritCommon;
        s1.m_nInheritIndex = 2;
        // Group 0 of the inherit flags is the one these tests set and clear to tie or untie the
        // name.
        s1.m_bbInherit[0] = 1;
        cEdBlock placed = Named("p");
        placed.m_nInheritKind = kInheritStage;
        placed.m_nInheritIndex = 1;
        placed.m_bbInherit[0] = 1;
        stage.m_vBlock[(size_t)stage.CellIndex(3, 4)] = placed;
        // Only the block lists are registered; the chara and item slots stay null, so these tests
        // exercise blocks only.
        g_CommonPaletteLists = {&common, nullptr, nullptr};
        g_StagePaletteLists = {&stage.m_vPltBlock, nullptr, nullptr};
    }
    void TearDown() override {
        g_CommonPaletteLists = oldCommon;
        g_StagePaletteLists = oldStage;
    }
    // The callback just records its flags; a commit that wants an undo snapshot calls it, so an
    // empty undo vector means no snapshot was asked for.
    std::function<void(int)> Undo() {
        return [this](int flags) { undo.push_back(flags); };
    }
    // Returns the stage cell by reference, so Reset's assignment and any commit to a placed record
    // land in the stage itself.
    cEdBlock& Placed() { return stage.m_vBlock[(size_t)stage.CellIndex(3, 4)]; }
};

}  // namespace

// Steps stay within 1..count-1 and wrap, so entry 0 is never reached: index 4, step +1, count 5
// gives 1; index 1, step -1, count 5 gives 4. With count 2, entry 1 is the only one, and count 1
// still yields 1.
TEST(EntryStep, WrapsWithinEntriesOneToLast) {
    struct Case {
        int line, index, step, count, expect;
    } cases[] = {
        {__LINE__, 1, 1, 5, 2}, {__LINE__, 4, 1, 5, 1}, {__LINE__, 1, -1, 5, 4}, {__LINE__, 3, -1, 5, 2},
        {__LINE__, 1, 1, 2, 1}, {__LINE__, 1, -1, 2, 1},
        {__LINE__, 1, 1, 1, 1},  // only the defaults entry: nothing to step to
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.index);
        EXPECT_EQ(StepEntryIndex(c.index, c.step, c.count), c.expect);
    }
}

// The session starts on stage entry 3; each Step hands the edited copy back to the session and
// moves on, 3 to 4, then 4 wraps to 1. The three edits are held in the session and written
// together by Commit.
TEST_F(EntryEditTest, SteppedEntriesReachThePaletteTogetherOnCommit) {
    cEntrySession<cEdBlock> s(kEditStagePalette, &stage.m_vPltBlock[3], 3, &stage.m_vPltBlock);
    cEdBlock work = *s.Current();
    work.m_szName = "x3";
    ASSERT_TRUE(s.Step(work, 1));
    EXPECT_EQ(s.m_nIndex, 4);
    work = *s.Current();
    work.m_szName = "x4";
    ASSERT_TRUE(s.Step(work, 1));
    EXPECT_EQ(s.m_nIndex, 1);  // past the last entry: the first one
    work = *s.Current();
    work.m_szName = "x1";
    // Entry 1 drops its name link to common entry 2, so its own name "x1" is what the placed
    // block, which still inherits from entry 1, should show after the commit.
    work.m_bbInherit[0] = 0;
    // Nothing reaches the palette before the commit.
    EXPECT_EQ(Names(stage.m_vPltBlock), (std::vector<std::string>{"", "s1", "s2", "s3", "s4"}));
    // A stage palette commit marks only the stage modified and asks for no undo snapshot.
    s.Commit(work, stage, st, Undo());
    EXPECT_EQ(Names(stage.m_vPltBlock), (std::vector<std::string>{"", "x1", "s2", "x3", "x4"}));
    EXPECT_TRUE(st.m_bStageModified);
    EXPECT_FALSE(st.m_bCommonModified);
    EXPECT_TRUE(undo.empty());
    // The placed block inheriting from stage entry 1 takes its new name.
    EXPECT_EQ(Placed().m_szName, "x1");
}

// The session is destroyed at the end of the block without Commit, so the stepped-away edit it
// held must never reach the palette.
TEST_F(EntryEditTest, AnUncommittedSessionLeavesThePaletteAlone) {
    {
        cEntrySession<cEdBlock> s(kEditStagePalette, &stage.m_vPltBlock[1], 1, &stage.m_vPltBlock);
        cEdBlock work = *s.Current();
        work.m_szName = "changed";
        s.Step(work, -1);
    }
    EXPECT_EQ(Names(stage.m_vPltBlock), (std::vector<std::string>{"", "s1", "s2", "s3", "s4"}));
}

// Each row commits the name "new" from one origin and checks how far it spreads. A common palette
// change travels two links, common entry 2 to stage entry 1 to the placed block; a placed change
// asks for a block layer snapshot first; a default record change touches nothing else.
TEST_F(EntryEditTest, WriteBackByWhereTheEditCameFrom) {
    struct Case {
        int line, from;
        bool stageModified, commonModified;
        std::vector<int> undo;
        std::string placedName, stageEntry1, commonEntry2, defaultName;
    } cases[] = {
        // A placed object: an undo snapshot of the block layer, then the cell.
        {__LINE__, kEditPlaced, true, false, {kLayerBlock}, "new", "s1", "c2", "d"},
        // The stage palette: inheritance of placed objects from it is applied again.
        {__LINE__, kEditStagePalette, true, false, {}, "new", "new", "c2", "d"},
        // The common palette: stage entries and placed objects that inherit take the change.
        {__LINE__, kEditCommonPalette, false, true, {}, "new", "new", "new", "d"},
        // The project's default record only.
        {__LINE__, kEditDefault, false, false, {}, "p", "s1", "c2", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.from);
        // Reset, the cleared flags and the cleared undo list keep one row's commit from showing up
        // in the next row's checks.
        Reset();
        st.m_bStageModified = st.m_bCommonModified = 0;
        undo.clear();
        cEdBlock def = Named("d");
        // The record follows the origin; index and palette are 1 and the stage list for a stage
        // palette edit, and 2 and the common list for every other origin.
        cEdBlock* record = c.from == kEditPlaced         ? &Placed()
                           : c.from == kEditDefault       ? &def
                           : c.from == kEditStagePalette ? &stage.m_vPltBlock[1]
                                                          : &common[2];
        const int index = c.from == kEditStagePalette ? 1 : 2;
        cVector<cEdBlock>* palette = c.from == kEditStagePalette ? &stage.m_vPltBlock : &common;
        cEntrySession<cEdBlock> s(c.from, record, index, palette);
        cEdBlock work = *s.Current();
        work.m_szName = "new";
        if (c.from == kEditPlaced) work.m_bbInherit[0] = 0;  // the name is its own now
        s.Commit(work, stage, st, Undo());
        EXPECT_EQ(st.m_bStageModified != 0, c.stageModified);
        EXPECT_EQ(st.m_bCommonModified != 0, c.commonModified);
        EXPECT_EQ(undo, c.undo);
        EXPECT_EQ(Placed().m_szName, c.placedName);
        EXPECT_EQ(stage.m_vPltBlock[1].m_szName, c.stageEntry1);
        EXPECT_EQ(common[2].m_szName, c.commonEntry2);
        EXPECT_EQ(def.m_szName, c.defaultName);
    }
}

TEST(BlockAction, ParameterRangeAndDefault) {
    struct Case {
        int line, action, min, max, def;
        bool has;
    } cases[] = {
        {__LINE__, 0, 0, 0, 0, false},   {__LINE__, 1, 1, 20, 7, true},   {__LINE__, 2, 0, 0, 0, false},
        {__LINE__, 3, 0, 500, 200, true}, {__LINE__, 4, 1, 200, 30, true}, {__LINE__, 5, 1, 200, 30, true},
        {__LINE__, 6, 0, 0, 0, false},   {__LINE__, -1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.action);
        const BLOCK_ACTION_PARAM& p = BlockActionParam(c.action);
        EXPECT_EQ(p.nMin, c.min);
        EXPECT_EQ(p.nMax, c.max);
        if (c.has) {
            EXPECT_EQ(p.nDefault, c.def);
        }
        EXPECT_EQ(BlockActionHasParam(c.action), c.has);
    }
}

// Kinds 0 to 3 give graphics 1..119 whatever the second argument is; kind 4 takes its maximum from
// it, 5 giving 4. With 1 or 0 the maximum stays 1 and the field is off. Frames are on for kind 1
// (up to 39) and kind 4 (up to 239), and only kind 4 turns the list off.
TEST(BlockGraphic, RangesFollowTheSheetKind) {
    struct Case {
        int line, kind, charaExc;
        bool graphic;
        int gMax;
        bool frame;
        int fMax;
        bool list;
    } cases[] = {
        {__LINE__, 0, 5, true, 119, false, 999, true},
        {__LINE__, 1, 5, true, 119, true, 39, true},
        {__LINE__, 2, 5, true, 119, false, 999, true},
        {__LINE__, 3, 5, true, 119, false, 999, true},
        {__LINE__, 4, 5, true, 4, true, 239, false},
        // Only the table's entry 0: no range 1..0, the field is off.
        {__LINE__, 4, 1, false, 1, true, 239, false},
        {__LINE__, 4, 0, false, 1, true, 239, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.kind);
        const GRAPHIC_RANGES r = GraphicRangesFor(c.kind, c.charaExc);
        EXPECT_EQ(r.bGraphicEnabled, c.graphic);
        EXPECT_EQ(r.nGraphicMin, 1);
        EXPECT_EQ(r.nGraphicMax, c.gMax);
        EXPECT_EQ(r.bFrameEnabled, c.frame);
        if (c.frame) {
            EXPECT_EQ(r.nFrameMax, c.fMax);
        }
        EXPECT_EQ(r.bListEnabled, c.list);
    }
}

// A single entry of kind 7 anywhere in the list is enough; a list of only kind 1 has none.
TEST(AppearConditions, DistanceConditionIsFound) {
    cVector<cEdCondition> v(3);
    for (auto& c : v) c.m_nKind = 1;
    EXPECT_FALSE(HasDistanceCondition(v));
    v[1].m_nKind = 7;
    EXPECT_TRUE(HasDistanceCondition(v));
}

// The number of choices falls with the origin: 3 for a placed record, 2 for a stage palette entry,
// 1 for common and default records, which also cannot change the choice and get 2 item choices
// instead of 3.
TEST(InheritSource, ChoicesByWhereTheRecordLives) {
    struct Case {
        int line, from, choices;
        bool editable;
        int items;
    } cases[] = {
        {__LINE__, kEditPlaced, 3, true, 3},
        {__LINE__, kEditStagePalette, 2, true, 3},
        {__LINE__, kEditCommonPalette, 1, false, 2},
        {__LINE__, kEditDefault, 1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.from);
        EXPECT_EQ(InheritSourceChoices(c.from), c.choices);
        EXPECT_EQ(InheritSourceEditable(c.from), c.editable);
        EXPECT_EQ(ObtainItemChoices(c.from), c.items);
    }
}

// Each inherited flag turns off only its own group, and a missing parent turns off the operation
// box. A player (control 0) loses conditions and clones even when nothing is inherited, and a
// default player has every control off.
TEST(CharaBasic, PlayerRulesAndOpeningKinds) {
    struct Case {
        int line, control, from;
        bool controlInherited, condInherited, clonesInherited, parent;
        bool eControl, eControlBox, eConditions, eClones;
    } cases[] = {
        // A computer character: everything open that no 継承 box ties.
        {__LINE__, 1, kEditStagePalette, false, false, false, true, true, true, true, true},
        // A player: no appearance conditions, no clones.
        {__LINE__, 0, kEditStagePalette, false, false, false, true, true, true, false, false},
        // Inherited groups stay disabled whatever the operation.
        {__LINE__, 1, kEditStagePalette, true, true, true, true, false, true, false, false},
        // No parent: the 操作 box has nothing to take from.
        {__LINE__, 1, kEditCommonPalette, false, false, false, false, true, false, true, true},
        // A placed object and a default record keep their operation.
        {__LINE__, 1, kEditPlaced, false, false, false, true, false, false, true, true},
        {__LINE__, 0, kEditDefault, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.from);
        const CHARA_BASIC_ENABLES e =
            CharaBasicEnables(c.control, c.from, c.controlInherited, c.condInherited, c.clonesInherited, c.parent);
        EXPECT_EQ(e.bControl, c.eControl);
        EXPECT_EQ(e.bControlBox, c.eControlBox);
        EXPECT_EQ(e.bConditions, c.eConditions);
        EXPECT_EQ(e.bClones, c.eClones);
    }
}

// The frame shift range is symmetric around 0: kind 1 gives -19..19 and kind 4 gives -239..239,
// while kind 0 switches the frame off and keeps -999..999.
TEST(CharaDisplay, FrameShiftRangesAndStateRules) {
    struct Range {
        int line, kind;
        bool frame;
        int min, max;
    } ranges[] = {
        {__LINE__, 1, true, -19, 19}, {__LINE__, 4, true, -239, 239}, {__LINE__, 0, false, -999, 999},
    };
    for (const Range& r : ranges) {
        SCOPED_ROW_AT(r.line, r.kind);
        const GRAPHIC_RANGES g = CharaGraphicRangesFor(r.kind, 5);
        EXPECT_EQ(g.bFrameEnabled, r.frame);
        EXPECT_EQ(g.nFrameMin, r.min);
        EXPECT_EQ(g.nFrameMax, r.max);
    }
    // The block option is open only to a computer character (control 1) and the sight only to the
    // player, each only when not inherited; the sight range also needs a non-zero shape.
    struct Case {
        int line, control, shape;
        bool blockInherited, sightInherited;
        bool block, sight, range;
    } cases[] = {
        {__LINE__, 1, 2, false, false, true, false, false},  // a computer acts as a block, has no sight
        {__LINE__, 0, 2, false, false, false, true, true},   // the player looks around
        {__LINE__, 0, 0, false, false, false, true, false},  // the whole screen needs no range
        {__LINE__, 1, 0, true, false, false, false, false},  // an inherited ブロック stays off
        {__LINE__, 0, 3, false, true, false, false, false},  // an inherited sight stays off
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.control);
        const CHARA_DISPLAY_ENABLES e = CharaDisplayEnables(c.control, c.shape, c.blockInherited, c.sightInherited);
        EXPECT_EQ(e.bBlock, c.block);
        EXPECT_EQ(e.bSight, c.sight);
        EXPECT_EQ(e.bSightRange, c.range);
    }
}

// With a label, entry 0 is replaced by it and the others are numbered in 3 digits; a stored index
// that names a record returns false and leaves values empty. An unknown index such as 40 appends
// "?" and fills values with each index plus the stored one. Without a label and with 1 as the
// sixth argument, numbering starts at 01 and entry 0 shows as "01 ".
TEST(RecordCombo, AnUnknownStoredIndexIsKeptAsQuestionMark) {
    cVector<cEdBlock> records(3);
    records[1].m_szName = "one";
    records[2].m_szName = "two";
    cVector<cString> names;
    cVector<int16_t> values;
    EXPECT_FALSE(NamesKeepingUnknown(names, values, records, "なし", 3, 0, 2));
    EXPECT_EQ(names, (cVector<cString>{"なし", "001 one", "002 two"}));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(NamesKeepingUnknown(names, values, records, "なし", 3, 0, 40));
    EXPECT_EQ(names.back(), "?");
    EXPECT_EQ(values, (cVector<int16_t>{0, 1, 2, 40}));
    EXPECT_TRUE(NamesKeepingUnknown(names, values, records, nullptr, 2, 1, -3));
    // The names list is rebuilt on each call, not appended to.
    EXPECT_EQ(names, (cVector<cString>{"01 ", "02 one", "03 two", "?"}));
    EXPECT_EQ(values.back(), -3);
}

// Area 3 with grouping on asks to clear the group and closes both the group box and its number. An
// inherited area leaves the group alone, an inherited group closes its box without clearing, and
// the player gets none of the controls. The held item control follows the score control in every
// row.
TEST(CharaAbility, ActivityGroupScoreAndItemRules) {
    struct Case {
        int line, control, area;
        bool grouped, areaInh, groupInh;
        bool eArea, eGroupBox, eGroupNo, eScore, eClear;
    } cases[] = {
        {__LINE__, 1, 0, true, false, false, true, true, true, true, false},
        {__LINE__, 1, 0, false, false, false, true, true, false, true, false},
        // 全範囲 clears グループあり and closes the group.
        {__LINE__, 1, 3, true, false, false, true, false, false, true, true},
        // An inherited area does not decide about the group.
        {__LINE__, 1, 3, true, true, false, false, true, true, true, false},
        // An inherited group is left alone.
        {__LINE__, 1, 3, true, false, true, true, false, false, true, false},
        // The player has none of them.
        {__LINE__, 0, 0, true, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.area);
        const CHARA_ABILITY_ENABLES e =
            CharaAbilityEnables(c.control, c.area, c.grouped, c.areaInh, c.groupInh, false, false);
        EXPECT_EQ(e.bArea, c.eArea);
        EXPECT_EQ(e.bGroupBox, c.eGroupBox);
        EXPECT_EQ(e.bGroupNo, c.eGroupNo);
        EXPECT_EQ(e.bScore, c.eScore);
        EXPECT_EQ(e.bHoldItem, c.eScore);
        EXPECT_EQ(e.bClearGroup, c.eClear);
    }
}
