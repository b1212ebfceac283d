// The message dialog under Wine: a new message's form, the parallel flag from 一時停止, Cancel,
// erasing, and renaming a common variable.
#include "data/var_name.h"
#include "editor/commands/cmd_msg.h"
#include "editor/controls/app/controls_res.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"
#include "tests/support/win32/process_windows.h"

namespace {

// Gives the common-variable list known names and removes them afterwards, so that rename tests see
// a fixed starting point.
class CmdMessageDlgTest : public CmdKindTest {
protected:
    void SetUp() override {
        CmdKindTest::SetUp();
        // The list shows entry n as "00n name": list position 2 is g_GValInfo[3], shown as "003
        // 得点".
        g_GValInfo.assign(kCommonVarCount, cEdVarName());
        g_GValInfo[3].m_strName = "得点";
    }
    void TearDown() override {
        // g_GValInfo is global; clearing it keeps these names out of later tests.
        g_GValInfo.clear();
        CmdKindTest::TearDown();
    }
    int Run(cEdCommand& c, int bNew, cDialogDriver::Act act) {
        // Kind 19 is always the message, so the tests give only the record, the new flag and the
        // steps.
        return CmdKindTest::Run(c, bNew, 19, "メッセージ", std::move(act));
    }
};

// An existing message with all kMsgParams parameters zero, opened directly on its dialog.
cEdCommand Message() {
    cEdCommand c;
    c.m_nKind = 19;
    c.m_Params.assign(kMsgParams, 0);
    return c;
}

}  // namespace

TEST_F(CmdMessageDlgTest, ANewMessageWaitsForAKeyAndIsNotParallel) {
    cEdCommand c;
    // Set beforehand so the test shows that OK on a new message writes 0 over it.
    c.m_bParallel = 1;
    const int r = Run(c, 1, [](HWND d) {
        EXPECT_EQ(Selected(d, IDC_MSG_TIME_MODE), 0);
        // A key-wait message must pause, so the box is checked and locked.
        EXPECT_TRUE(Checked(d, IDC_MSG_PAUSE));
        EXPECT_FALSE(Enabled(d, IDC_MSG_PAUSE));
        EXPECT_EQ(Text(d, IDC_MSG_TIME), "30");
        EXPECT_FALSE(Enabled(d, IDC_MSG_TIME));
        EXPECT_TRUE(Checked(d, IDC_MSG_WINDOW));
        EXPECT_TRUE(Checked(d, IDC_MSG_KEEP_ON));
        EXPECT_FALSE(Enabled(d, IDC_MSG_X));
        // The stored text is read from the edit at OK, as the last check shows.
        Type(d, IDC_MSG_TEXT, "こんにちは");
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_nKind, 19);
    EXPECT_EQ(c.m_bParallel, 0);
    EXPECT_EQ(c.m_Params[kMsgPause], 1);
    EXPECT_EQ(c.m_strText, "こんにちは");
}

TEST_F(CmdMessageDlgTest, ATimedMessageWithoutPauseRunsInParallel) {
    cEdCommand c = Message();
    const int r = Run(c, 0, [](HWND d) {
        Choose(d, IDC_MSG_TIME_MODE, 2);
        EXPECT_TRUE(Enabled(d, IDC_MSG_PAUSE));
        EXPECT_TRUE(Enabled(d, IDC_MSG_TIME));
        // Tick toggles, so it is pressed only when the box is checked, to leave pause off.
        if (Checked(d, IDC_MSG_PAUSE)) Tick(d, IDC_MSG_PAUSE);
        // Position 8 is the one that opens the X edit.
        Choose(d, IDC_MSG_POS, 8);
        EXPECT_TRUE(Enabled(d, IDC_MSG_X));
        Type(d, IDC_MSG_X, "25");  // 0..20
        // Losing focus clamps 25 to 20 on screen, and that 20 is what OK stores.
        Leave(d, IDC_MSG_X);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    // Timed and without pause, so OK sets the command to run in parallel.
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(c.m_Params[kMsgTimeMode], 2);
    EXPECT_EQ(c.m_Params[kMsgPause], 0);
    EXPECT_EQ(c.m_Params[kMsgX], 20);
}

TEST_F(CmdMessageDlgTest, CancelChangesNothing) {
    cEdCommand c = Message();
    c.m_strText = "元";
    // A timed mode beforehand, so that erasing has a mode control to grey out.
    c.m_Params[kMsgTimeMode] = 2;
    const cEdCommand before = c;
    const int r = Run(c, 0, [](HWND d) {
        Type(d, IDC_MSG_TEXT, "新");
        // Erasing greys the text and the time mode, but leaves the ID and common-variable controls
        // open.
        Tick(d, IDC_MSG_ERASE);
        EXPECT_FALSE(Enabled(d, IDC_MSG_TEXT));
        EXPECT_FALSE(Enabled(d, IDC_MSG_TIME_MODE));
        EXPECT_TRUE(Enabled(d, IDC_MSG_USE_ID));
        EXPECT_TRUE(Enabled(d, IDC_MSG_COMMON_VAR));
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}

TEST_F(CmdMessageDlgTest, RenamingACommonVariableSavesTheNamesAtOnce) {
    // A data folder lets the save succeed; the failure test below runs without one.
    CreateDirectoryA("data", nullptr);
    // Cleared first so the check at the end shows the rename did not set it.
    g_EdState.m_bStageModified = 0;
    cEdCommand c = Message();
    std::string listed;
    // The name is asked for on the dialogs' own thread, inside the message dialog.
    cDialogDriver ask = AnswerVarName("ハイスコア");
    const int r = Run(c, 0, [&](HWND d) {
        Choose(d, IDC_MSG_COMMON_VAR, 2);  // variable 3
        PressButton(d, IDC_MSG_COMMON_RENAME);
        // The rename and its name dialog run on the dialogs' thread, so the driving thread polls
        // for the line to change rather than reading it at once.
        WaitFor([&] { return Item(d, IDC_MSG_COMMON_VAR, 2) != "003 得点"; }, 20000);
        listed = Item(d, IDC_MSG_COMMON_VAR, 2);
        // Cancelled on purpose: the saved file is checked afterwards, so the rename must not wait
        // for OK.
        PressButton(d, 1001);
        return true;
    });
    ask.Join();
    EXPECT_TRUE(ask.found) << ask.missed;
    EXPECT_EQ(r, 0);
    EXPECT_EQ(listed, "003 ハイスコア");
    cVector<cEdVarName> saved;
    ASSERT_TRUE(LoadGValInfo(saved, "data\\GValInfo.dat"));
    // Checked before indexing [3], so a short file fails here and not on a bad read.
    ASSERT_GT(saved.size(), 3u);
    EXPECT_EQ(saved[3].m_strName, "ハイスコア");
    EXPECT_EQ(g_EdState.m_bStageModified, 0);  // a common name is no change of the stage
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(CmdMessageDlgTest, AFailedSaveNamesTheFile) {
    cEdCommand c = Message();  // no data folder: the save fails
    cDialogDriver ask = AnswerVarName("x");
    Run(c, 0, [&](HWND d) {
        // Position 0 is variable 1, hence "001 x" and g_GValInfo[1].
        Choose(d, IDC_MSG_COMMON_VAR, 0);
        PressButton(d, IDC_MSG_COMMON_RENAME);
        WaitFor([&] { return Item(d, IDC_MSG_COMMON_VAR, 0) == "001 x"; }, 20000);
        PressButton(d, 1000);
        return true;
    });
    ask.Join();
    EXPECT_TRUE(ask.found) << ask.missed;
    // The failed save still leaves the new name in memory.
    EXPECT_EQ(g_GValInfo[1].m_strName, "x");
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_NE(plat->boxes[0].text.find("GValInfo.dat"), std::string::npos) << plat->boxes[0].text;
}

TEST_F(CmdMessageDlgTest, TheTextKeepsItsLineLimits) {
    cEdCommand c = Message();
    std::string a45, a39, a6, lines30;
    for (int i = 0; i < 45; i++) a45 += "あ";
    for (int i = 0; i < 39; i++) a39 += "あ";
    for (int i = 0; i < 6; i++) a6 += "あ";
    for (int i = 0; i < 30; i++) lines30 += "\r\nい";
    // Pasted, as a user would (a multi-line edit reports no change for a set text).
    auto paste = [](HWND d, const std::string& text) {
        // Inserts at the caret, so the second paste adds to the first one's text.
        SendDlgItemMessageA(d, IDC_MSG_TEXT, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
    };
    const int r = Run(c, 0, [&](HWND d) {
        // 45 = 39 + 6, so a line holds 39 of these characters.
        paste(d, a45);  // a long line goes on on the next one
        EXPECT_EQ(Text(d, IDC_MSG_TEXT), a39 + "\r\n" + a6);
        // The 2 lines already there plus 30 more make 32; the edit keeps its earlier text.
        paste(d, lines30);  // 32 lines: refused
        EXPECT_EQ(Text(d, IDC_MSG_TEXT), a39 + "\r\n" + a6);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_strText, a39 + "\r\n" + a6);
}
