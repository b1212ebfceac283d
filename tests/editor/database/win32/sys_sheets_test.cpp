// The system settings and project options sheets under Wine, driven through their controls as
// a user drives them: the enable rules, apply and cancel, the pages that were never shown, a
// failed save, the defaults shown, and the project's default records and game program.
#include "common/win32/dib_surface.h"
#include "data/file_name.h"
#include "data/prj_option.h"
#include "data/system.h"
#include "data/system_tables.h"
#include "editor/core/globals.h"
#include "editor/database/app/sys_dialogs_res.h"
#include "editor/database/system_frame.h"
#include "editor/palettes/app/entry_pages_res.h"
#include "editor/palettes/data_frames.h"
#include "editor/shell/win32/game_program.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <string>

namespace {

// A recording platform whose main window is the test's owner window, so anything the code under
// test parents to the main window lands on a window the fixture controls; main stays null until
// SetUp fills it.
class cTestPlatform : public cRecordingPlatform {
public:
    HWND main = nullptr;
    WndHandle MainWindow() override { return main; }
};

// Reads at most 511 bytes of the control's text plus the terminator; longer text comes back cut
// short.
std::string Text(HWND dlg, int id) {
    char buf[512] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}
bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
// Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
bool IsChecked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
// A click: a check box turns over and the dialog hears BN_CLICKED, as from the mouse.
void Click(HWND dlg, int id) {
    HWND b = GetDlgItem(dlg, id);
    // A WM_COMMAND sent by hand does not turn a check box over by itself, so only auto check boxes
    // are toggled here; other button styles get the notification alone and must change their own
    // state.
    if ((GetWindowLongPtrA(b, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
        SendMessageA(b, BM_SETCHECK, SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)b);
}
void Type(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }
void Choose(HWND dlg, int id, int pos) {
    // CB_SETCURSEL does not notify the owner, so the CBN_SELCHANGE a user's choice would send is
    // sent here by hand.
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}

// A real click of the left button in the middle of a window, through the system's input queue.
bool MouseClick(HWND w) {
    // GetWindowRect gives screen coordinates, the same space SetCursorPos uses; a rect from 100 to
    // 200 puts the click at 150.
    RECT r;
    GetWindowRect(w, &r);
    const POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SetCursorPos(pt.x, pt.y);
    // The cursor move may not be seen at once, so the buttons are pressed only after GetCursorPos
    // reports the target; false if it never arrives or either button event fails.
    const bool at = PumpUntil([&] {
        POINT c = {};
        GetCursorPos(&c);
        return c.x == pt.x && c.y == pt.y;
    }, false);
    return at && SendMouse(MOUSEEVENTF_LEFTDOWN, false) && SendMouse(MOUSEEVENTF_LEFTUP, false);
}

// Each test opens a sheet owned by main through owner, and the sheet count taken in SetUp lets
// TearDown and Closed tell when every sheet opened here is gone.
class SysSheetsTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    HWND main = nullptr;
    WND_CLASS owner;
    size_t m_nSheetsBefore = 0;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        owner.m_hWnd = main;
        plat = new cTestPlatform;
        plat->main = main;
        // Saves go to relative paths under data, so the folder must exist in the scratch directory
        // before any sheet writes.
        CreateDirectoryA("data", nullptr);
        // The globals are reset before each test so presets from one test never reach the next,
        // and the sheet count is taken only after that reset.
        g_System = cEdSystem();
        g_PrjOption = cEdPrjOption();
        g_EdState.Reset();
        m_nSheetsBefore = g_WndList.m_lSheet.size();
    }
    void TearDown() override {
        // Every sheet these tests open is closed and deleted by the window list.
        EXPECT_EQ(g_WndList.m_lSheet.size(), m_nSheetsBefore);
        // The globals are reset again, then owner is detached from main before main is destroyed,
        // and the platform is freed before the queue is drained of what the teardown posted.
        g_System = cEdSystem();
        g_PrjOption = cEdPrjOption();
        g_EdState.Reset();
        owner.m_hWnd = nullptr;
        DestroyWindow(main);
        delete plat;
        PumpSettled(false);
        ScratchTest::TearDown();
    }
    template <class F>
    F* Open() {
        // The window list owns the frame: it deletes the frame once the sheet closes, so callers
        // must not delete it.
        F* f = new F(1, &owner, &g_WndList);
        f->Create();
        // The frame is returned even if the wait times out; the failure is only recorded, so later
        // steps may run against a sheet with no page.
        EXPECT_TRUE(PumpUntil([&] { return f->m_hSheet && CurrentPage(f); }, false));
        return f;
    }
    static HWND CurrentPage(cPropSheet* f) { return (HWND)SendMessageA(f->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0); }
    // Selects page n by its zero-based index and waits until the sheet reports that page as
    // current, since a page's window exists only from the first time it is shown.
    HWND Page(cPropSheet* f, int n) {
        SendMessageA(f->m_hSheet, PSM_SETCURSEL, n, 0);
        EXPECT_TRUE(PumpUntil([&] {
            HWND p = CurrentPage(f);
            return p && SendMessageA(f->m_hSheet, PSM_HWNDTOINDEX, (WPARAM)p, 0) == n;
        }, false)) << "page " << n;
        return CurrentPage(f);
    }
    void Press(cPropSheet* f, int button) {
        SendMessageA(f->m_hSheet, PSM_PRESSBUTTON, button, 0);
        // The press is followed by draining the queue so the page handlers and any save have run
        // before the test checks results.
        EXPECT_TRUE(PumpSettled(false));
    }
    // OK or Cancel ended the sheet: the window list deletes it once the loop has handled that.
    bool Closed() {
        return PumpUntil([&] { return g_WndList.m_lSheet.size() == m_nSheetsBefore; }, false);
    }
    bool Boxed(const std::string& part) {
        // True if any message box the platform recorded contains part anywhere in its text.
        for (auto& b : plat->boxes)
            if (b.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SysSheetsTest, UncheckingSharedLivesClearsBothFlagsItGoverns) {
    // Shared lives starts on with both flags it governs on, so the click below turns the rule off
    // and the test watches both flags follow.
    g_System.m_bShareLives = 1;
    g_System.m_bDeathToMap = 1;
    g_System.m_bLivesOnMap = 1;
    g_System.m_vInfiniteLives[0] = 0;
    auto* f = Open<cEdSystemFrame>();
    HWND p2 = Page(f, 1);
    EXPECT_TRUE(IsChecked(p2, IDC_SYS_DEATH_TO_MAP));
    EXPECT_TRUE(Enabled(p2, IDC_SYS_LIVES_ON_MAP));
    Click(p2, IDC_SYS_SHARE_LIVES);
    EXPECT_FALSE(IsChecked(p2, IDC_SYS_DEATH_TO_MAP));
    EXPECT_FALSE(IsChecked(p2, IDC_SYS_LIVES_ON_MAP));
    EXPECT_FALSE(Enabled(p2, IDC_SYS_DEATH_TO_MAP));
    EXPECT_FALSE(Enabled(p2, IDC_SYS_LIVES_ON_MAP));
    // "∞" greys the lives but keeps them.
    Type(p2, 1321, "7");
    Click(p2, 1327);
    EXPECT_FALSE(Enabled(p2, 1321));
    EXPECT_EQ(Text(p2, 1321), "7");
    Press(f, PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_System.m_bShareLives, 0);
    EXPECT_EQ(g_System.m_bDeathToMap, 0);
    EXPECT_EQ(g_System.m_bLivesOnMap, 0);
    EXPECT_EQ(g_System.m_vLives[0], 7);
    EXPECT_EQ(g_System.m_vInfiniteLives[0], 1);
    // A fresh object read from the file shows that OK wrote to disk as well as to the globals.
    cEdSystem read;
    ASSERT_TRUE(read.Load(g_FileName[FN_SYSTEM].c_str()));
    EXPECT_EQ(read.m_bDeathToMap, 0);
    EXPECT_EQ(read.m_vLives[0], 7);
}

TEST_F(SysSheetsTest, SheetDrivenWithTheMouse) {
    g_System.m_bShareLives = 1;
    g_System.m_bDeathToMap = 1;
    auto* f = Open<cEdSystemFrame>();
    // The sheet is brought to the foreground first so input sent through the system queue reaches
    // it rather than another window.
    ASSERT_TRUE(TakeFocus(f->m_hSheet, nullptr, WndListMsg));
    HWND p2 = Page(f, 1);
    ASSERT_TRUE(MouseClick(GetDlgItem(p2, IDC_SYS_SHARE_LIVES)));
    // A real click reaches the box through the message queue, so its state changes only after
    // pumping.
    EXPECT_TRUE(PumpUntil([&] { return !IsChecked(p2, IDC_SYS_SHARE_LIVES); }, false));
    EXPECT_FALSE(Enabled(p2, IDC_SYS_DEATH_TO_MAP));
    ASSERT_TRUE(MouseClick(GetDlgItem(f->m_hSheet, IDOK)));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_System.m_bShareLives, 0);
    EXPECT_EQ(g_System.m_bDeathToMap, 0);
    EXPECT_TRUE(FileExists("data\\System.dat"));
}

TEST_F(SysSheetsTest, EachRuleGreysWhatItGovernsAndKeepsItsValue) {
    auto* f = Open<cEdSystemFrame>();
    // Each row gives the page index, the check box clicked and the control it governs, with the
    // row's own source position for failure messages.
    struct { int line, page, box, governed; } rows[] = {
        {__LINE__, 0, 1357, 1327}, {__LINE__, 0, 1361, 1329}, {__LINE__, 1, 1328, 1330}, {__LINE__, 1, 1344, 1337},
        {__LINE__, 1, 1325, 1326}, {__LINE__, 1, 1342, 1355}, {__LINE__, 2, 1327, 1457}, {__LINE__, 2, 1417, 1481},
        {__LINE__, 3, 1374, 1007}, {__LINE__, 3, 1390, 1023}, {__LINE__, 3, 1359, 1002}, {__LINE__, 3, 1370, 1372},
    };
    for (auto& r : rows) {
        SCOPED_ROW_AT(r.line, r.governed);
        HWND p = Page(f, r.page);
        const std::string value = Text(p, r.governed);
        const bool before = Enabled(p, r.governed);
        // The first click must flip the governed control's enabled state without touching its
        // text, and the second must restore it, so the row holds whatever state the page starts
        // in.
        Click(p, r.box);
        EXPECT_NE(Enabled(p, r.governed), before);
        EXPECT_EQ(Text(p, r.governed), value);
        Click(p, r.box);
        EXPECT_EQ(Enabled(p, r.governed), before);
    }
    // The transparent colour of 24-bit bitmaps only with 24-bit bitmaps.
    HWND p3 = Page(f, 2);
    // Both directions are checked: position 1 enables all three controls and position 0 greys all
    // three.
    Choose(p3, 1409, 1);
    EXPECT_TRUE(Enabled(p3, 1410) && Enabled(p3, 1412) && Enabled(p3, 1414));
    Choose(p3, 1409, 0);
    EXPECT_FALSE(Enabled(p3, 1410) || Enabled(p3, 1412) || Enabled(p3, 1414));
    // A music row on "なし" and an empty sound path play nothing and say nothing.
    Choose(p3, 1349, 0);
    Click(p3, 1350);
    Type(p3, 1355, "");
    Click(p3, 1357);
    // Nothing was recorded, so neither action produced a message box.
    EXPECT_TRUE(plat->boxes.empty());
    // A sound that cannot be played says so.
    Type(p3, 1358, "wave\\none.wav");
    Click(p3, 1360);
    EXPECT_TRUE(Boxed("読み込み失敗！"));
    Press(f, PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
}

TEST_F(SysSheetsTest, SoundFileChosenByBrowsingIsRelative) {
    // The file only has to exist for the browse to accept it; its content is a bare header.
    CreateDirectoryA("wave", nullptr);
    PutFile("wave\\jump.wav", {'R', 'I', 'F', 'F'});
    auto* f = Open<cEdSystemFrame>();
    HWND p3 = Page(f, 2);
    const std::string full = m_pDir->Path() + "\\wave\\jump.wav";
    {
        // The driver is armed before the click that opens the modal file dialog, answers it with
        // the absolute path and OK, and Join waits for it to finish; found and missed say whether
        // the dialog was seen.
        cDialogDriver d = AnswerFileDialog("効果音の選択", full.c_str(), IDOK);
        Click(p3, 1362);  // 参照 of キャンセル
        d.Join();
        EXPECT_TRUE(d.found) << d.missed;
    }
    // The absolute path under the scratch directory comes back as a path relative to it, such as
    // .\wave\jump.wav.
    EXPECT_EQ(Text(p3, 1361), ".\\wave\\jump.wav");
    Press(f, PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_System.m_vSoundFile[kSeCancel], ".\\wave\\jump.wav");
}

TEST_F(SysSheetsTest, CancelWritesNothing) {
    // A copy of the globals is taken before the sheet opens so cancel can be checked field by
    // field.
    const cEdSystem before = g_System;
    auto* f = Open<cEdSystemFrame>();
    HWND p1 = CurrentPage(f);
    Type(p1, 1317, "別の題");
    Click(p1, 1318);
    HWND p2 = Page(f, 1);
    Click(p2, IDC_SYS_SHARE_LIVES);
    Press(f, PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_System.m_strTitle, before.m_strTitle);
    EXPECT_EQ(g_System.m_bHideObjectsOnPause, before.m_bHideObjectsOnPause);
    EXPECT_EQ(g_System.m_bShareLives, before.m_bShareLives);
    // SetUp created the data folder but nothing may be written into it on cancel.
    EXPECT_FALSE(FileExists("data\\System.dat"));
}

TEST_F(SysSheetsTest, TheNineSystemIniKeysShowTheirDefaults) {
    auto* f = Open<cEdSystemFrame>();
    HWND p6 = Page(f, 5);
    // Each row gives the key label control, the value control, the key name expected and the
    // default shown; FreeStage shows an empty value.
    struct { int line; int key, value; const char* id; const char* shown; } rows[] = {
        {__LINE__, 1418, 1423, "Direct3D", "2"},      {__LINE__, 1419, 1426, "WindowMode", "0"},
        {__LINE__, 1420, 1428, "Bpp", "0"},           {__LINE__, 1421, 1430, "VSync", "2"},
        {__LINE__, 1422, 1425, "D3D_FontCache", "0"}, {__LINE__, 1432, 1433, "DD_FontCache", "1"},
        {__LINE__, 1435, 1436, "DD_VideoStretch", "0"}, {__LINE__, 1438, 1439, "ShowFps", "1"},
        {__LINE__, 1441, 1442, "FreeStage", ""},
    };
    for (auto& r : rows) {
        SCOPED_ROW_AT(r.line, r.id);
        EXPECT_EQ(Text(p6, r.key), r.id);
        EXPECT_EQ(Text(p6, r.value), r.shown);
    }
    Press(f, PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
}

TEST_F(SysSheetsTest, ApplyStoresOnlyThePagesThatWereShown) {
    // The term and the ini default are set in the globals only; the pages that show them are never
    // opened, so apply must leave both values as they are.
    g_System.m_vTerm[kTermWorld] = "せかい";
    g_System.m_vIniKey[kIniDirect3D].m_nDefault = 1;
    auto* f = Open<cEdSystemFrame>();
    Type(CurrentPage(f), 1317, "題名");
    // Page 4: the greyed symbol box and text keep their values.
    HWND p4 = Page(f, 3);
    const std::string label = Text(p4, 1003);
    Click(p4, 1361);
    EXPECT_FALSE(Enabled(p4, 1362));
    EXPECT_FALSE(Enabled(p4, 1003));
    EXPECT_EQ(Text(p4, 1003), label);
    // Apply keeps the sheet open, which is why Cancel is still needed to close it afterwards.
    Press(f, PSBTN_APPLYNOW);
    EXPECT_EQ(g_System.m_strTitle, "題名");
    EXPECT_EQ(g_System.m_vStatusItem[kStatusScore].m_bShow, 0);
    EXPECT_EQ(g_System.m_vStatusItem[kStatusScore].m_strLabel, label);
    EXPECT_EQ(g_System.m_vTerm[kTermWorld], "せかい");
    EXPECT_EQ(g_System.m_vIniKey[kIniDirect3D].m_nDefault, 1);
    cEdSystem read;
    // The file read back holds both the edited title and the term from a page never shown.
    ASSERT_TRUE(read.Load(g_FileName[FN_SYSTEM].c_str()));
    EXPECT_EQ(read.m_strTitle, "題名");
    EXPECT_EQ(read.m_vTerm[kTermWorld], "せかい");
    Press(f, PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
}

TEST_F(SysSheetsTest, AFailedSaveNamesTheFileAndKeepsTheSheetAndTheChanges) {
    // A folder where the file should be: the write cannot replace it.
    CreateDirectoryA("data\\System.dat", nullptr);
    auto* f = Open<cEdSystemFrame>();
    Type(CurrentPage(f), 1317, "残す題");
    Press(f, PSBTN_OK);
    EXPECT_TRUE(Boxed("data\\System.dat"));
    EXPECT_EQ(g_System.m_strTitle, "残す題");
    // After the failed write the globals already hold the new title, and the sheet stays open so
    // the user can retry or cancel.
    ASSERT_TRUE(f->m_hSheet && CurrentPage(f));  // still open
    Press(f, PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
}

TEST_F(SysSheetsTest, StagePaletteParentStoresTwoAndShowsAgain) {
    // A stored parent of 2 must show as position 1 of the combo box and be stored as 2 again when
    // position 1 is chosen.
    g_PrjOption.DefParent(kRoleStageToPlaced, kKindChara) = 2;
    g_PrjOption.DefInherit(kRoleStageToPlaced, kKindChara)[9] = 0;
    auto* f = Open<cEdProjectOptionFrame>();
    HWND p = Page(f, 1);
    EXPECT_EQ(SendDlgItemMessageA(p, 1267, CB_GETCURSEL, 0, 0), 1);
    Choose(p, 1256, 1);  // block, stage to placed: ステージパレット
    // Flag controls are numbered from 1197 by flag index, so flag 9, preset to 0, is control 1206.
    Click(p, 1197 + 9);  // chara, stage to placed, グラフィック
    Press(f, PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_PrjOption.DefParent(kRoleStageToPlaced, kKindBlock), 2);
    EXPECT_EQ(g_PrjOption.DefParent(kRoleStageToPlaced, kKindChara), 2);
    EXPECT_EQ(g_PrjOption.DefInherit(kRoleStageToPlaced, kKindChara)[9], 1);
    cEdPrjOption read;
    ASSERT_TRUE(read.Load(g_FileName[FN_PRJ_OPTION].c_str()));
    EXPECT_EQ(read.DefParent(kRoleStageToPlaced, kKindBlock), 2);
    EXPECT_EQ(read.DefInherit(kRoleStageToPlaced, kKindChara)[9], 1);
}

TEST_F(SysSheetsTest, CancelledProjectOptionsLeaveTheFlagsAlone) {
    // A copy of the item flags is taken before the sheet opens to compare after cancel.
    const cByteVector before = g_PrjOption.DefInherit(kRoleStage, kKindItem);
    auto* f = Open<cEdProjectOptionFrame>();
    HWND p = Page(f, 1);
    Click(p, 1229);
    Choose(p, 1230, 1);
    Press(f, PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_PrjOption.DefInherit(kRoleStage, kKindItem), before);
    EXPECT_EQ(g_PrjOption.DefParent(kRoleStage, kKindItem), 0);
    // Cancel leaves the parent at its default of 0 and writes no file.
    EXPECT_FALSE(FileExists("data\\PrjOption.dat"));
}

TEST_F(SysSheetsTest, GamePathChosenHereIsTheOneATestPlayStarts) {
    CreateDirectoryA("tools", nullptr);
    PutFile("tools\\mygame.exe", {'M', 'Z'});
    g_PrjOption.m_bAutoGameProgram = 0;
    auto* f = Open<cEdProjectOptionFrame>();
    HWND p = CurrentPage(f);
    // The first click turns automatic mode on, greying the path but leaving the browse button
    // usable; the second turns it off and enables the path again.
    Click(p, IDC_PRJ_AUTO_GAME);
    EXPECT_FALSE(Enabled(p, IDC_PRJ_GAME_PATH));
    EXPECT_TRUE(Enabled(p, IDC_PRJ_GAME_BROWSE));
    Click(p, IDC_PRJ_AUTO_GAME);
    EXPECT_TRUE(Enabled(p, IDC_PRJ_GAME_PATH));
    const std::string full = m_pDir->Path() + "\\tools\\mygame.exe";
    {
        cDialogDriver d = AnswerFileDialog("ゲームプログラムの選択", full.c_str(), IDOK);
        Click(p, IDC_PRJ_GAME_BROWSE);
        d.Join();
        EXPECT_TRUE(d.found) << d.missed;
    }
    // The absolute path picked in the dialog is shown relative to the scratch directory.
    EXPECT_EQ(Text(p, IDC_PRJ_GAME_PATH), ".\\tools\\mygame.exe");
    Press(f, PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_PrjOption.m_szGameProgram, ".\\tools\\mygame.exe");
    std::string program;
    // On failure the text of the last message box is printed to show why no program was found.
    ASSERT_EQ(FindGameProgram(program), 1) << (plat->boxes.empty() ? "" : plat->boxes.back().text);
    char expected[MAX_PATH];
    GetFullPathNameA("tools\\mygame.exe", MAX_PATH, expected, nullptr);
    // The stored relative path must resolve against the current directory to the same absolute
    // path GetFullPathNameA gives.
    EXPECT_EQ(program, expected);
}

TEST_F(SysSheetsTest, DefaultEntryButtonsOpenTheEditorOnTheDefaultRecord) {
    auto* f = Open<cEdProjectOptionFrame>();
    HWND p = CurrentPage(f);
    struct { int line; int button; void* edited; void* record; } rows[] = {
        {__LINE__, IDC_PRJ_DEF_BLOCK, &g_EdState.m_lpEditBlock, &g_PrjOption.m_DefBlock},
        {__LINE__, IDC_PRJ_DEF_CHARA, &g_EdState.m_lpEditChara, &g_PrjOption.m_DefChara},
        {__LINE__, IDC_PRJ_DEF_ITEM, &g_EdState.m_lpEditItem, &g_PrjOption.m_DefItem}};
    for (auto& r : rows) {
        SCOPED_ROW_AT(r.line, r.button);
        // Each click leaves every registered window disabled, so the edit source is cleared and
        // all windows re-enabled before the next button is tried.
        g_EdState.m_nEditFrom = 0;
        g_WndList.EnableAll(TRUE);
        Click(p, r.button);
        EXPECT_EQ(g_EdState.m_nEditFrom, 3);
        // The edit pointer must hold the address of the project's default record for that kind,
        // not a copy.
        EXPECT_EQ(*(void**)r.edited, r.record);
        // Every registered window waits while the entry editor is open, the sheet too.
        EXPECT_FALSE(IsWindowEnabled(f->m_hSheet));
    }
    cEdProjectGeneralPage* g = f->m_lpGeneralPage;
    // The three entry frames are still open here; they are left for the window list to remove once
    // the sheet closes.
    EXPECT_NE(g->m_lpBlockFrame, nullptr);
    EXPECT_NE(g->m_lpCharaFrame, nullptr);
    EXPECT_NE(g->m_lpItemFrame, nullptr);
    // Windows are re-enabled so the sheet can take the Cancel press.
    g_WndList.EnableAll(TRUE);
    Press(f, PSBTN_CANCEL);
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(FileExists("data\\PrjOption.dat"));
}

TEST_F(SysSheetsTest, DefaultBlockEditedWithTheMouseOkThenCancel) {
    g_PrjOption.m_DefBlock.m_szName = "d";
    const size_t windowsBefore = g_WndList.m_lWnd.size();
    auto* f = Open<cEdProjectOptionFrame>();
    cEdProjectGeneralPage* g = f->m_lpGeneralPage;
    HWND p = CurrentPage(f);
    // The block editor is opened and closed twice, once with OK and once with Cancel, on the same
    // sheet.
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_ROW(button);
        ASSERT_TRUE(TakeFocus(f->m_hSheet, nullptr, WndListMsg));
        ASSERT_TRUE(MouseClick(GetDlgItem(p, IDC_PRJ_DEF_BLOCK)));
        // The editor is ready only once its sheet exists and its first entry page has finished its
        // setup.
        ASSERT_TRUE(PumpUntil([&] {
            cEdBlockDataFrame* b = g->m_lpBlockFrame;
            return b && b->m_hSheet && !b->m_vEntryPage.empty() && b->m_vEntryPage[0]->m_bInit;
        }, false));
        ASSERT_TRUE(PumpSettled(false));
        cEdBlockDataFrame* b = g->m_lpBlockFrame;
        EXPECT_FALSE(IsWindowEnabled(f->m_hSheet));
        HWND name = GetDlgItem(b->m_vEntryPage[0]->m_hWnd, IDC_EP_NAME);
        ASSERT_TRUE(TakeFocus(b->m_hSheet, name, WndListMsg));
        // A selection starting past the end of the text puts the caret after the last character,
        // so the typed key is appended: d becomes dx.
        SendMessageA(name, EM_SETSEL, 100, 100);
        ASSERT_TRUE(PressKey('X', false, false) && PressKey('X', true, false));
        // The expected text is the stored name plus x: dx in the OK round, and dxx in the Cancel
        // round because the name already reads dx.
        const std::string typed = std::string(g_PrjOption.m_DefBlock.m_szName.c_str()) + "x";
        ASSERT_TRUE(PumpUntil([&] { return Text(b->m_vEntryPage[0]->m_hWnd, IDC_EP_NAME) == typed; }, false));
        ASSERT_TRUE(MouseClick(GetDlgItem(b->m_hSheet, button)));
        // The window list frees the closed frame and clears the page's pointer to it.
        ASSERT_TRUE(PumpUntil([&] { return g->m_lpBlockFrame == nullptr; }, false));
        ASSERT_TRUE(PumpSettled(false));
        EXPECT_EQ(g_PrjOption.m_DefBlock.m_szName, "dx");  // changed by the first OK only
        // Closing the editor must enable the project sheet and its page again.
        EXPECT_TRUE(IsWindowEnabled(f->m_hSheet));
        EXPECT_TRUE(IsWindowEnabled(p));
    }
    // Cancel in the sheet: the default block keeps what its editor wrote, the file is not written.
    ASSERT_TRUE(MouseClick(GetDlgItem(f->m_hSheet, IDCANCEL)));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(g_PrjOption.m_DefBlock.m_szName, "dx");
    EXPECT_FALSE(FileExists("data\\PrjOption.dat"));
    // The block editor frames opened here are gone from the window list once the sheet closes.
    EXPECT_EQ(g_WndList.m_lWnd.size(), windowsBefore);
    // No message box may have appeared during the whole sequence.
    EXPECT_TRUE(plat->boxes.empty()) << plat->boxes.front().text;
}

}  // namespace
