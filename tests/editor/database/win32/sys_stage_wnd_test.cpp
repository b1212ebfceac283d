// The stage window's commands that open the system settings, the project options and the
// bitmap conversion tool: the other windows wait while a sheet is open and come back when it
// closes, and the window's slot for the sheet is cleared.
#include "editor/database/bmp_convert_dlg.h"
#include "editor/core/globals.h"
#include "editor/database/system_frame.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/stage_wnd.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/test_platform.h"

namespace {

using cTestPlatform = cMainWndPlatform;

class SysStageWndTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    cEdStageWnd* wnd = nullptr;
    HWND main = nullptr;
    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        plat = new cTestPlatform;
        plat->main = main;
        // The scroll bar ids are set before ShowStageWnd creates the stage window below.
        DLG_CLASS::SetDialogScrollIds(IDC_STAGE_HSCROLL, IDC_STAGE_VSCROLL);
        PutToolBarStrips();
        // Both sheets would write their files into this folder; the test checks at its end that
        // nothing was written there.
        CreateDirectoryA("data", nullptr);
        g_Stage = cEdStage();
        g_EdState.Reset();
        g_System = cEdSystem();
        g_PrjOption = cEdPrjOption();
        wnd = ShowStageWnd();
        ASSERT_NE(wnd->m_hWnd, nullptr);
    }
    void TearDown() override {
        delete wnd;
        wnd = nullptr;
        g_EdState.Reset();
        g_Stage = cEdStage();
        g_System = cEdSystem();
        g_PrjOption = cEdPrjOption();
        // The stage window was deleted just above, so every window the test opened must have left
        // the global list by now.
        EXPECT_TRUE(g_WndList.m_lWnd.empty());
        DestroyWindow(main);
        delete plat;
        PumpMessages(false);
        ScratchTest::TearDown();
    }
    // An open sheet disables the stage window, so this tells whether the sheet is still holding
    // it.
    bool Enabled() { return IsWindowEnabled(wnd->m_hWnd) != 0; }
};

TEST_F(SysStageWndTest, SheetsHoldTheOtherWindowsUntilTheyClose) {
    // Each row keeps its own source line so that a failure is reported at that row; the caption is
    // the sheet's expected title.
    struct { int line; UINT command; const char* caption; } rows[] = {
        {__LINE__, IDM_SYSTEM, "システムの設定"}, {__LINE__, IDM_PROJECT_OPTION, "プロジェクトオプション"}};
    for (auto& r : rows) {
        SCOPED_ROW_AT(r.line, r.caption);
        SendMessageA(wnd->m_hWnd, WM_COMMAND, r.command, 0);
        // The command decides which frame slot is filled, and both slots are read through the
        // cPropSheet base.
        cPropSheet* sheet = r.command == IDM_SYSTEM ? (cPropSheet*)wnd->m_lpSystemFrame
                                                    : (cPropSheet*)wnd->m_lpProjectOptionFrame;
        ASSERT_NE(sheet, nullptr);
        // The sheet's window is created and shown only while messages are pumped, so the test
        // waits for it.
        ASSERT_TRUE(PumpUntil([&] { return sheet->m_hSheet && IsWindowVisible(sheet->m_hSheet); }, false));
        char caption[64] = "";
        GetWindowTextA(sheet->m_hSheet, caption, sizeof caption);
        EXPECT_STREQ(caption, r.caption);
        EXPECT_FALSE(Enabled());
        SendMessageA(sheet->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        // The sheet closes while messages are pumped, and the wait only ends once both slots are
        // null again, which shows the slot was cleared.
        EXPECT_TRUE(PumpUntil([&] { return !wnd->m_lpSystemFrame && !wnd->m_lpProjectOptionFrame; }, false));
        EXPECT_TRUE(Enabled());
    }
    // Only cancel was pressed, so neither sheet may have written its file.
    EXPECT_FALSE(FileExists("data\\System.dat"));
    EXPECT_FALSE(FileExists("data\\PrjOption.dat"));
}

TEST_F(SysStageWndTest, ConversionToolRunsModally) {
    bool listed = false;
    // The driver finds the tool by its caption, records whether control 1328 exists, and then
    // posts WM_CLOSE to end the dialog.
    cDialogDriver d("ビットマップ変換ツール", [&](HWND dlg) {
        listed = GetDlgItem(dlg, 1328) != nullptr;
        PostMessageA(dlg, WM_CLOSE, 0, 0);
        return true;
    });
    // SendMessage returns once the modal tool has ended; Join then collects the driver's result.
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_BMP_CONVERT, 0);
    d.Join();
    EXPECT_TRUE(d.found) << d.missed;
    EXPECT_TRUE(listed);
    EXPECT_EQ(wnd->m_lpBmpConvertDlg, nullptr);
}

}  // namespace
