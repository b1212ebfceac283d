// The status-operation dialog under Wine: a new operation's form, operand ranges by the left
// item, the variable lists, OK and Cancel.
#include "data/stage.h"
#include "data/var_name.h"
#include "editor/commands/cmd_status.h"
#include "editor/controls/app/controls_res.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"
#include "tests/support/win32/process_windows.h"

namespace {

// Tests the status-operation dialog (command kind 22) through a Run wrapper that fixes the kind
// and the caption. SetUp installs common and stage variable names so that each variable list has a
// known entry for variable 1. StatusOp builds an existing operation, with both variable operands
// at 1, as the starting point for most tests. The tests check which controls the left item and
// subject enable and how the constant is clamped. They also check that 1000 stores the controls,
// while 1001 returns 0 and leaves the command unchanged.
class CmdStatusOpDlgTest : public CmdKindTest {
protected:
    void SetUp() override {
        CmdKindTest::SetUp();
        // Only common variable 1 is named, so the right-hand common list starts with "001 コモン一".
        g_GValInfo.assign(kCommonVarCount, cEdVarName());
        g_GValInfo[1].m_strName = "コモン一";
        // Keeps the stage's own names for TearDown; g_GValInfo is only cleared there, not
        // restored.
        m_vOldStageNames = g_Stage.m_vVarName;
        g_Stage.m_vVarName.assign(kCommonVarCount, cEdVarName());
        g_Stage.m_vVarName[1].m_strName = "ステージ一";
    }
    void TearDown() override {
        g_GValInfo.clear();
        g_Stage.m_vVarName = m_vOldStageNames;
        CmdKindTest::TearDown();
    }
    int Run(cEdCommand& c, int bNew, cDialogDriver::Act act) {
        return CmdKindTest::Run(c, bNew, 22, "ステータスの操作", std::move(act));
    }
    cVector<cEdVarName> m_vOldStageNames;
};

cEdCommand StatusOp() {
    cEdCommand c;
    c.m_nKind = 22;
    // All kSoParams operands start at 0, with both variable operands pointing at variable 1, the
    // first line of each list.
    c.m_Params.assign(kSoParams, 0);
    c.m_Params[kSoLeftVar] = c.m_Params[kSoRightVar] = 1;
    return c;
}

}  // namespace

TEST_F(CmdStatusOpDlgTest, ANewOperationShowsCharaVariableOneEqualsZero) {
    cEdCommand c;
    const int r = Run(c, 1, [](HWND d) {
        EXPECT_EQ(Selected(d, IDC_SO_LEFT_KIND), 0);
        EXPECT_EQ(Selected(d, IDC_SO_LEFT_SUBJECT), 0);
        EXPECT_EQ(Selected(d, IDC_SO_LEFT_ITEM), 0);
        EXPECT_TRUE(Enabled(d, IDC_SO_LEFT_VAR));
        EXPECT_EQ(Item(d, IDC_SO_LEFT_VAR, Selected(d, IDC_SO_LEFT_VAR)), "1 キャラ変数-1");
        EXPECT_FALSE(Enabled(d, IDC_SO_LEFT_RENAME));
        EXPECT_EQ(Item(d, IDC_SO_OP, Selected(d, IDC_SO_OP)), "＝");
        EXPECT_EQ(Text(d, IDC_SO_CONST), "0");
        // The bar box is checked but greyed for the default left item, and OK still stores it as
        // 1.
        EXPECT_TRUE(Checked(d, IDC_SO_BAR));
        EXPECT_FALSE(Enabled(d, IDC_SO_BAR));
        EXPECT_TRUE(Enabled(d, IDC_SO_PERCENT));
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_nKind, 22);
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(c.m_Params[kSoLeftVar], 1);
    EXPECT_EQ(c.m_Params[kSoBar], 1);
}

TEST_F(CmdStatusOpDlgTest, CharaIdClampsTheConstantTo99) {
    cEdCommand c = StatusOp();
    // 500 is shown unchanged at first; only choosing item 5 clamps it, and OK keeps the clamped
    // 99.
    c.m_Params[kSoConst] = 500;
    const int r = Run(c, 0, [](HWND d) {
        EXPECT_EQ(Text(d, IDC_SO_CONST), "500");
        Choose(d, IDC_SO_LEFT_ITEM, 1);  // HP
        EXPECT_FALSE(Enabled(d, IDC_SO_PERCENT));
        EXPECT_TRUE(Enabled(d, IDC_SO_CALC));
        EXPECT_TRUE(Enabled(d, IDC_SO_BAR));
        Choose(d, IDC_SO_LEFT_ITEM, 5);  // キャラID
        EXPECT_FALSE(Enabled(d, IDC_SO_PERCENT));
        EXPECT_FALSE(Enabled(d, IDC_SO_LEFT_VAR));
        EXPECT_EQ(Text(d, IDC_SO_CONST), "99");
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[kSoLeftItem], 5);
    EXPECT_EQ(c.m_Params[kSoConst], 99);
}

TEST_F(CmdStatusOpDlgTest, SystemItemsAndVariableLists) {
    cEdCommand c = StatusOp();
    const cEdCommand before = c;
    const int r = Run(c, 0, [](HWND d) {
        // The system subject swaps in five items and greys the character variable and
        // invincibility controls.
        Choose(d, IDC_SO_LEFT_SUBJECT, 2);  // システム
        EXPECT_EQ(Items(d, IDC_SO_LEFT_ITEM), 5);
        EXPECT_EQ(Item(d, IDC_SO_LEFT_ITEM, 0), "時間");
        EXPECT_FALSE(Enabled(d, IDC_SO_LEFT_VAR));  // no character variable
        EXPECT_FALSE(Enabled(d, IDC_SO_INVINCIBLE));
        Choose(d, IDC_SO_LEFT_KIND, 1);      // 変数
        Choose(d, IDC_SO_LEFT_VAR_KIND, 1);  // ステージ変数
        // Stage names can be renamed; the list shows variable 1 at position 0 with a three-digit
        // number.
        EXPECT_TRUE(Enabled(d, IDC_SO_LEFT_RENAME));
        EXPECT_EQ(Item(d, IDC_SO_LEFT_VAR, 0), "001 ステージ一");
        // Right kind 3 replaces the constant with a variable operand, listed from the common
        // names.
        Choose(d, IDC_SO_RIGHT_KIND, 3);  // 変数
        EXPECT_TRUE(Enabled(d, IDC_SO_RIGHT_VAR_KIND));
        EXPECT_FALSE(Enabled(d, IDC_SO_CONST));
        EXPECT_EQ(Item(d, IDC_SO_RIGHT_VAR, 0), "001 コモン一");
        PressButton(d, 1001);
        return true;
    });
    // Every change was made only in the dialog, and 1001 discards it.
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}

// The new name lives only in the open stage, so the stage counts as modified.
TEST_F(CmdStatusOpDlgTest, RenamingAStageVariableKeepsItInTheStage) {
    // Cleared first, so that the check below shows the rename is what set it.
    g_EdState.m_bStageModified = 0;
    cEdCommand c = StatusOp();
    c.m_Params[kSoLeftKind] = 1;
    c.m_Params[kSoLeftVarKind] = 1;
    // Started before Run so that it is already waiting when the rename button opens the name
    // prompt.
    cDialogDriver ask = AnswerVarName("残り時間");
    const int r = Run(c, 0, [](HWND d) {
        EXPECT_EQ(Item(d, IDC_SO_LEFT_VAR, 0), "001 ステージ一");
        PressButton(d, IDC_SO_LEFT_RENAME);
        // The list refreshes only after the prompt is answered, so the check waits for it.
        WaitFor([&] { return Item(d, IDC_SO_LEFT_VAR, 0) == "001 残り時間"; }, 20000);
        EXPECT_EQ(Item(d, IDC_SO_LEFT_VAR, 0), "001 残り時間");
        // Cancels the operation itself; the new name is already in g_Stage and stays there.
        PressButton(d, 1001);
        return true;
    });
    ask.Join();
    EXPECT_TRUE(ask.found) << ask.missed;
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g_Stage.m_vVarName[1].m_strName, "残り時間");
    EXPECT_EQ(g_EdState.m_bStageModified, 1);
    EXPECT_TRUE(plat->boxes.empty());
}
