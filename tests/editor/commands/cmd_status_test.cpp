// The status-operation command: new values, operand ranges by the left item and the enable
// rules of its dialog.
#include "editor/commands/cmd_status.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// The arguments come in a different order from STATUS_FORM's fields, which are left kind, left
// variable kind, left subject, left item, then the same four for the right. Every field not given
// is 0.
STATUS_FORM Form(int leftKind, int leftSubject, int leftItem, int rightKind, int leftVarKind = 0,
                 int rightSubject = 0, int rightItem = 0, int rightVarKind = 0) {
    return {leftKind, leftVarKind, leftSubject, leftItem, rightKind, rightVarKind, rightSubject, rightItem};
}

}  // namespace

TEST(CmdStatusOp, ANewOperationSetsCharaVariableOneToZero) {
    cEdCommand c;
    // Every slot starts at 5, so a slot the defaults skipped would show up in the comparison.
    c.m_Params.assign(kSoParams, 5);
    StatusOpNewDefaults(c);
    std::vector<int> want(kSoParams, 0);
    // All other slots become 0. Only the left variable, the right variable and the bar slot are 1.
    want[kSoLeftVar] = want[kSoRightVar] = want[kSoBar] = 1;
    EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), want);
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(c.m_nTime, 0);
}

TEST(CmdStatusOp, LeftItemGivesTheOperandRangeAndPercent) {
    struct Row {
        int line;
        STATUS_FORM f;
        bool constRange, randRange;
        int min, max;
        int percent, calc, bar;  // enabled states, -1 untouched
    } rows[] = {
        {__LINE__, Form(0, 0, 0, 0), true, false, -999999, 999999, 1, 0, 0},   // キャラ変数
        {__LINE__, Form(0, 0, 1, 0), true, false, -999999, 999999, 0, 1, 1},   // HP
        {__LINE__, Form(0, 1, 2, 1), false, true, -999999, 999999, 0, 1, 1},   // ターゲットの SP, 乱数
        {__LINE__, Form(0, 0, 5, 0), true, false, -99, 99, 0, 0, 0},           // キャラID
        {__LINE__, Form(0, 1, 7, 1), false, true, -121, 119, 0, 0, 0},         // マーク番号
        {__LINE__, Form(0, 2, 0, 0), true, false, -999, 999, 1, 0, 0},         // システムの時間
        {__LINE__, Form(0, 2, 1, 2), false, false, -480, 480, 1, 0, 0},        // 横スクロール, ステータス
        {__LINE__, Form(0, 0, 13, 0), true, false, -200, 200, 1, 0, 0},        // 止まりやすさ
        {__LINE__, Form(1, 0, 5, 0), false, false, 0, 0, -1, 0, 0},            // 変数: nothing more
        {__LINE__, Form(0, 2, 9, 0), false, false, 0, 0, 0, 0, 0},             // an item from a file
    };
    // Each row checks which range kind the left item sets, its bounds, and the enabled states of
    // the percent, calc and bar controls.
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.min);
        const LEFT_ITEM_CHANGE c = StatusLeftItemChange(r.f);
        EXPECT_EQ(c.bConst, r.constRange);
        EXPECT_EQ(c.bRandom, r.randRange);
        // The bounds are checked only when a constant or random range is set. With neither, nMin
        // and nMax are not compared.
        if (c.bConst || c.bRandom) {
            EXPECT_EQ(c.nMin, r.min);
            EXPECT_EQ(c.nMax, r.max);
        }
        // An EnabledState of -1 means the change leaves that control as it is, as with the
        // variable row's percent control.
        EXPECT_EQ(c.rules.EnabledState(IDC_SO_PERCENT), r.percent);
        EXPECT_EQ(c.rules.EnabledState(IDC_SO_CALC), r.calc);
        EXPECT_EQ(c.rules.EnabledState(IDC_SO_BAR), r.bar);
    }
}

// The right side's kinds 2 and 3 behave like the left side's 0 and 1. Variable kind 1 picks the
// stage list, 0 the common list, and any other kind keeps the list while still allowing a rename.
TEST(CmdStatusOp, VariableListsBySide) {
    struct Row {
        int line;
        bool left;
        int kind, subject, item, varKind;
        VAR_RULE want;
    } rows[] = {
        {__LINE__, true, 0, 0, 0, 0, {true, false, kVarListChara}},
        {__LINE__, true, 0, 2, 0, 0, {false, false, kVarListKeep}},  // システム has no character variable
        {__LINE__, true, 0, 1, 3, 0, {false, false, kVarListKeep}},
        {__LINE__, true, 1, 0, 0, 1, {true, true, kVarListStage}},
        {__LINE__, true, 1, 0, 0, 0, {true, true, kVarListCommon}},
        {__LINE__, true, 1, 0, 0, 7, {true, true, kVarListKeep}},
        {__LINE__, false, 2, 1, 0, 0, {true, false, kVarListChara}},
        {__LINE__, false, 3, 0, 0, 0, {true, true, kVarListCommon}},
        {__LINE__, false, 0, 0, 0, 0, {false, false, kVarListKeep}},
        {__LINE__, false, 1, 0, 0, 0, {false, false, kVarListKeep}},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.kind);
        // StatusVarRule gets the side flag, then the kind, subject, item and variable kind. The
        // result's list flag, rename flag and list id are compared one by one.
        const VAR_RULE v = StatusVarRule(r.left, r.kind, r.subject, r.item, r.varKind);
        EXPECT_EQ(v.bList, r.want.bList);
        EXPECT_EQ(v.bRename, r.want.bRename);
        EXPECT_EQ(v.nList, r.want.nList);
    }
}

TEST(CmdStatusOp, RightKindEnablesItsOperand) {
    // Columns: const, random min, random max, right subject, right item, right var kind, invincible.
    const uint16_t ids[] = {IDC_SO_CONST,      IDC_SO_RAND_MIN,       IDC_SO_RAND_MAX,  IDC_SO_RIGHT_SUBJECT,
                            IDC_SO_RIGHT_ITEM, IDC_SO_RIGHT_VAR_KIND, IDC_SO_INVINCIBLE};
    struct Row {
        int line;
        STATUS_FORM f;
        const char* states;
    } rows[] = {
        {__LINE__, Form(0, 0, 0, 0), "EDDDDDE"},
        {__LINE__, Form(0, 1, 0, 1), "DEEDDDE"},
        {__LINE__, Form(0, 2, 0, 2), "DDDEEDD"},
        {__LINE__, Form(1, 0, 0, 3), "DDDDDED"},
        {__LINE__, Form(0, 0, 0, 9), "------E"},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.states);
        // Right kind 0 enables the constant, 1 the random bounds, 2 the subject and item, and 3
        // the variable kind. An unknown kind 9 leaves those six untouched. The invincible box is
        // enabled for right kinds 0, 1 and 9.
        const CTRL_RULES rules = StatusRules(r.f);
        std::string got;
        for (uint16_t id : ids) {
            const int e = rules.EnabledState(id);
            got += e < 0 ? '-' : e ? 'E' : 'D';
        }
        EXPECT_EQ(got, r.states);
    }
}
