// The window-free choices of the condition dialogs, as tables.
#include "editor/commands/cond_rules.h"
#include "editor/commands/cond_vocab.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {
// Frame pointers only need to be set: the rules never call through them.
cPropSheet* const kFrame = reinterpret_cast<cPropSheet*>(uintptr_t{0x1000});

// Which of the three edit frames is open. kNone leaves all three closed.
enum Open { kNone, kBlock, kChara, kItem };
// Sets exactly one frame pointer and clears the other two, so a row sees only the frame it names.
void OpenFrame(cEdState& st, Open which) {
    st.m_lpBlockDataFrame = which == kBlock ? kFrame : nullptr;
    st.m_lpCharaDataFrame = which == kChara ? kFrame : nullptr;
    st.m_lpItemDataFrame = which == kItem ? kFrame : nullptr;
}
}  // namespace

// A character frame always offers distance, even when distanceOk is 0. A block or item frame never
// offers it, even when distanceOk is 1. The layer changes nothing. Only with no frame open, or no
// state at all, does distanceOk decide.
TEST(CondRules, DistanceIsOfferedByTheEntryBeingEditedNotByTheLayer) {
    struct Row { int line; Open frame; int layer; int distanceOk; bool offered; };
    const Row rows[] = {
        {__LINE__, kBlock, 0, 0, false},
        {__LINE__, kBlock, 1, 0, false},  // the character layer current while a block is edited
        {__LINE__, kBlock, 1, 1, false},
        {__LINE__, kItem, 1, 0, false},
        {__LINE__, kItem, 2, 1, false},   // an item's flows
        {__LINE__, kChara, 0, 0, true},   // appearance conditions, another layer current
        {__LINE__, kChara, 1, 1, true},   // its flows
        {__LINE__, kNone, 1, 0, false},
        {__LINE__, kNone, 0, 1, true},
    };
    for (const Row& r : rows) {
        // The row's index, found from its address in the array, is traced along with its source
        // line.
        SCOPED_ROW_AT(r.line, &r - rows);
        cEdState st;
        OpenFrame(st, r.frame);
        st.m_nLayer = r.layer;
        EXPECT_EQ(CondDistanceOffered(r.distanceOk, &st), r.offered);
    }
    EXPECT_TRUE(CondDistanceOffered(1, nullptr));
    EXPECT_FALSE(CondDistanceOffered(0, nullptr));
}

// On the left, kind 0 picks by subject: 0 and 1 give character variables, 2 gives none, and any
// non-zero item gives none; the scope is ignored. Kind 1 picks by scope: 0 gives Common, 1 gives
// Stage and 7 gives none; the subject and item are ignored. On the right, kinds 0 and 1 have no
// list, kind 2 follows the left's kind 0 rules, and kind 3 follows the left's kind 1 rules.
TEST(CondRules, VariableListsFollowTheSidesKindSubjectItemAndScope) {
    struct Row { int line; bool right; int kind, subject, item, scope; CondVarList list; };
    const Row rows[] = {
        {__LINE__, false, 0, 0, 0, 0, CondVarList::CharaVars},
        {__LINE__, false, 0, 1, 0, 1, CondVarList::CharaVars},
        {__LINE__, false, 0, 2, 0, 0, CondVarList::None},  // システム has no character variables
        {__LINE__, false, 0, 0, 1, 0, CondVarList::None},  // HP
        {__LINE__, false, 1, 0, 0, 0, CondVarList::Common},
        {__LINE__, false, 1, 2, 5, 1, CondVarList::Stage},
        {__LINE__, false, 1, 0, 0, 7, CondVarList::None},
        {__LINE__, false, 9, 0, 0, 0, CondVarList::None},
        {__LINE__, true, 0, 0, 0, 0, CondVarList::None},  // 定数
        {__LINE__, true, 1, 0, 0, 0, CondVarList::None},  // 乱数
        {__LINE__, true, 2, 1, 0, 0, CondVarList::CharaVars},
        {__LINE__, true, 2, 2, 0, 0, CondVarList::None},
        {__LINE__, true, 2, 0, 3, 0, CondVarList::None},
        {__LINE__, true, 3, 0, 0, 0, CondVarList::Common},
        {__LINE__, true, 3, 0, 0, 1, CondVarList::Stage},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, &r - rows);
        // The side picks which of the two functions is called with the same four numbers.
        EXPECT_EQ(r.right ? CondRightVarList(r.kind, r.subject, r.item, r.scope)
                          : CondLeftVarList(r.kind, r.subject, r.item, r.scope),
                  r.list);
    }
}

// Each status record carries its display name, the operand range allowed for it and the percent
// flag nB. HP and SP allow percent, and the rest shown do not.
TEST(CondRules, StatusTablesAndRangesBySubject) {
    struct Row { int line; int subject, item; const char* name; int32_t min, max; int32_t percent; };
    const Row rows[] = {
        {__LINE__, 0, 1, "HP", -999999, 999999, 1},
        {__LINE__, 1, 2, "SP", -999999, 999999, 1},
        {__LINE__, 0, 5, "キャラID", -99, 99, 0},
        {__LINE__, 0, 7, "マーク番号", -121, 119, 0},
        {__LINE__, 2, 0, "時間", -999, 999, 0},
        {__LINE__, 2, 1, "横スクロール速度", -480, 480, 0},
        {__LINE__, 2, 4, "残り人数", -99, 99, 0},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, &r - rows);
        const STATUS_DEF* d = CondStatusAt(r.subject, r.item);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->strName, r.name);
        EXPECT_EQ(d->nOperandMin, r.min);
        EXPECT_EQ(d->nOperandMax, r.max);
        EXPECT_EQ(d->nB, r.percent);
        // The name list and the record table share indexes, so a list position is the item number.
        EXPECT_EQ(CondStatusNames(r.subject)[r.item], r.name);
    }
    // Each refused item is one past its subject's table (5 entries for subject 2, 15 for subject
    // 0) or negative, and each gives a null record.
    EXPECT_EQ(CondStatusAt(2, 5), nullptr);
    EXPECT_EQ(CondStatusAt(0, 15), nullptr);
    EXPECT_EQ(CondStatusAt(0, -1), nullptr);
    EXPECT_EQ(OptionCount(CondStatusNames(0)), 15);
    EXPECT_EQ(OptionCount(CondStatusNames(2)), 5);
}

// For the character subject, the first state offered is numbered 1, so chara[0] is state 1 and
// chara[5] is state 6. The system subject starts at 0.
TEST(CondRules, StatesAreNumberedWithTheirListAndValuesFromTheirMinimum) {
    const cString scroll[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
    // The system states' values come from this scroll table, whose last entry is empty; it must be
    // set before those states are read.
    InitScrollKindTable(scroll);
    int first = -1;
    const cString* chara = CondStateNames(0, &first);
    EXPECT_EQ(first, 1);  // 消滅 is not offered
    EXPECT_EQ(chara[0], "透明");
    EXPECT_EQ(chara[5], "オートスクロールとシンクロ");
    EXPECT_EQ(OptionCount(chara), 6);
    const cString* system = CondStateNames(2, &first);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(system[1], "縦スクロール");
    EXPECT_EQ(OptionCount(system), 2);

    // first is the number given to values[0]. For 巨大化 it is 1, so its 10 values are numbered 1 to
    // 10.
    struct Row { int line; int subject, state; int first; size_t count; const char* firstName; };
    const Row rows[] = {
        {__LINE__, 0, 1, 0, 2, "OFF"},
        {__LINE__, 1, 3, 0, 4, "OFF"},
        {__LINE__, 0, 5, 1, 10, "しない"},  // 巨大化 names its values from 1
        {__LINE__, 2, 0, 0, 2, "主人公の位置に合わせてスクロール"},
        {__LINE__, 2, 1, 0, 2, "主人公の位置に合わせてスクロール"},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, &r - rows);
        cVector<cString> values;
        int f = -1;
        CondStateValues(CondStateAt(r.subject, r.state), values, &f);
        EXPECT_EQ(f, r.first);
        ASSERT_EQ(values.size(), r.count);
        EXPECT_EQ(values[0], r.firstName);
    }
    // Each pair is outside its subject's state list. A null state still clears values, pre-filled
    // with "x", and resets first from 5 to 0, so no stale choice survives.
    for (auto [subject, state] : {std::pair{0, 0}, {0, 7}, {1, -1}, {2, 2}, {2, -1}}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(CondStateAt(subject, state), nullptr);
        cVector<cString> values{cString("x")};
        int f = 5;
        CondStateValues(CondStateAt(subject, state), values, &f);
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(f, 0);
    }
}

// Kinds 1 to 3 start at variable 1, kind 4 at variable 1 on both sides, kind 5 at status 1, kind 6
// at all zeros and kind 7 at value 10.
TEST(CondRules, NewConditionsTakeTheirKindsDefaults) {
    struct Row { int line; int kind; int16_t var, rightVar; int8_t status; int32_t value; };
    const Row rows[] = {
        {__LINE__, 1, 1, 0, 0, 0}, {__LINE__, 2, 1, 0, 0, 0}, {__LINE__, 3, 1, 0, 0, 0},
        {__LINE__, 4, 1, 1, 0, 0}, {__LINE__, 5, 0, 0, 1, 0}, {__LINE__, 6, 0, 0, 0, 0},
        {__LINE__, 7, 0, 0, 0, 10},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, &r - rows);
        cEdCondition c;
        c.m_nKind = (int8_t)r.kind;
        ApplyCondDefaults(c);
        // The expected condition starts from a default one, so any other field ApplyCondDefaults
        // touched would fail the equality.
        cEdCondition expected;
        expected.m_nKind = (int8_t)r.kind;
        expected.m_nVarIndex = r.var;
        expected.m_nRightVarIndex = r.rightVar;
        expected.m_nStatus = r.status;
        expected.m_nValue = r.value;
        EXPECT_TRUE(c == expected);
    }
}

// A block frame, or an item frame while item commands are off, makes the first subject 主人公. A
// character frame, or an item with item commands on, makes it 自分. The system flag adds a third
// entry, and with no frame the list is empty.
TEST(CondRules, SubjectsNameTheHeroForABlockOrAnItemsAppearance) {
    struct Row { int line; Open frame; int itemCommands; bool system; const char* first; int count; };
    const Row rows[] = {
        {__LINE__, kBlock, 0, true, "主人公", 3},  {__LINE__, kBlock, 0, false, "主人公", 2},
        {__LINE__, kChara, 0, true, "自分", 3},    {__LINE__, kChara, 0, false, "自分", 2},
        {__LINE__, kItem, 0, true, "主人公", 3},   {__LINE__, kItem, 1, true, "自分", 3},
        {__LINE__, kNone, 0, true, "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, &r - rows);
        cEdState st;
        OpenFrame(st, r.frame);
        st.m_bItemCommands = r.itemCommands;
        const cString* list = CondSubjectList(&st, r.system);
        EXPECT_EQ(list[0], r.first);
        EXPECT_EQ(OptionCount(list), r.count);
    }
    // Without a state the list begins with an empty entry.
    EXPECT_EQ(CondSubjectList(nullptr, true)[0], "");
}
