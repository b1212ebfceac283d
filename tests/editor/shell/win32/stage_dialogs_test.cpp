// The stage's dialogs under Wine: the new-stage dialog, the stage settings sheet with its three
// pages opened from the stage window, and the stage options, each driven through its controls.
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/stage_dialogs.h"
#include "editor/shell/stage_wnd.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/test_platform.h"
#include "tests/editor/shell/win32/wnd_input.h"

#include <functional>
#include <string>

namespace {

// Drains this thread's queued messages; TearDown calls it after deleting the stage window and
// after destroying the owner, so their destruction messages are handled before the next test
// starts.
void Pump() { PumpMessages(false); }

// The free-memory figure FakeFree reports. SetUp sets it to 1<<40 so every undo buffer fits, and a
// test lowers it (to 0, or to two undo sizes) to make the dialogs refuse or cut undo levels.
uint64_t s_nFree = 0;
// Installed as g_EdState.m_pfnFreeMem in SetUp and removed in TearDown; it reads s_nFree on each
// call, so a test can change the figure between steps.
uint64_t FakeFree() { return s_nFree; }

using cTestPlatform = cMainWndPlatform;

// A modal dialog that runs the test's steps once it is up.
template <class D>
class cDriven : public D {
public:
    // Run at most once: MsgProc copies and clears it before calling it, so a WM_APP that arrives
    // while the steps run goes to the base dialog instead of starting them again.
    std::function<void(cDriven*)> steps;
    using D::D;
    // The steps are posted rather than run here, so they start from the modal loop after the base
    // initialisation has finished and the dialog is up.
    void OnInit(WPARAM wParam, LPARAM lParam) override {
        D::OnInit(wParam, lParam);
        PostMessageA(this->m_hWnd, WM_APP, 0, 0);
    }
    // Returning 1 claims the WM_APP only when steps are pending; otherwise every message, WM_APP
    // included, goes to the wrapped dialog.
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_APP && steps) {
            auto run = steps;
            steps = nullptr;
            run(this);
            return 1;
        }
        return D::MsgProc(hwnd, msg, wParam, lParam);
    }
    // Sends WM_COMMAND the way a control's own notification arrives, with the control's handle in
    // lParam, so the dialog cannot tell it from a real click.
    void Command(WORD id, WORD code = 0) {
        SendMessageA(this->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(this->m_hWnd, id));
    }
    // CB_SETCURSEL does not notify the dialog by itself, so CBN_SELCHANGE is sent afterwards to
    // let it react, for example by enabling or greying controls.
    void Choose(WORD id, int pos) {
        SendDlgItemMessageA(this->m_hWnd, id, CB_SETCURSEL, pos, 0);
        Command(id, CBN_SELCHANGE);
    }
};

// Reads at most 511 characters; for a missing control the buffer stays empty and "" is returned.
std::string Text(HWND dlg, int id) {
    char buf[512] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}
bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
void Click(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }
// BM_SETCHECK does not notify either, so the click follows and the dialog sees BN_CLICKED with the
// new state already set.
void Check(HWND dlg, int id, bool on) {
    SendDlgItemMessageA(dlg, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    Click(dlg, id);
}
// No notification follows this call; the tests rely on the dialogs reacting to the text change by
// themselves, as the hidden-width label and the clamped undo count below show.
void Type(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }
// The same as cDriven::Choose, for sheet pages, which are not cDriven dialogs.
void Choose(HWND dlg, int id, int pos) {
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}

// Each test gets an owner window and a platform that records every message box and answers Yes
// unless the test changes that.
class StageDialogsTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    cEdStageWnd* wnd = nullptr;
    HWND main = nullptr;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        plat = new cTestPlatform;
        plat->main = main;
        plat->answer = mb::IdYes;
        // The first test expects the editor configuration to be written into this folder.
        CreateDirectoryA("e_data", nullptr);
        PutToolBarStrips();
        g_Stage = cEdStage();
        g_EdState.Reset();
        s_nFree = 1ull << 40;
        g_EdState.m_pfnFreeMem = FakeFree;
        EditConfig.Init();
        // Taken after the configuration is initialised, so TearDown can check that every window
        // the test opened has left the list again.
        m_nWindowsBefore = g_WndList.m_lWnd.size();
    }
    // The stage window is deleted and its messages are handled before the undo state and the stage
    // are reset; the owner window is destroyed only after the window-list check.
    void TearDown() override {
        delete wnd;
        wnd = nullptr;
        Pump();
        g_EdState.ClearUndo();
        g_EdState.Reset();
        g_EdState.m_pfnFreeMem = nullptr;
        g_Stage = cEdStage();
        EditConfig.Init();
        // Every window these tests open has left the list again.
        EXPECT_EQ(g_WndList.m_lWnd.size(), m_nWindowsBefore);
        DestroyWindow(main);
        delete plat;
        Pump();
        ScratchTest::TearDown();
    }
    size_t m_nWindowsBefore = 0;
    // Marks a stage of w by h as open under a saved-looking path, with an undo history sized for
    // the given number of levels. An ASSERT failing here leaves only this helper, not the test.
    void OpenStage(int w, int h, int levels) {
        ASSERT_TRUE(g_Stage.SetSize(w, h, 0, 0));
        g_Stage.m_nUndoLevels = levels;
        g_Stage.m_strName = "open";
        g_EdState.m_bStageOpen = 1;
        g_EdState.m_strStagePath = "data\\stg4\\open.stg4_646";
        g_EdState.InitUndo(levels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    }
    // Shows the stage window modeless with its tool windows, then pumps until nothing more is
    // queued.
    void ShowStageWnd() {
        wnd = new cEdStageWnd(IDD_STAGE_WND, nullptr, 1, &g_WndList);
        wnd->DoModeless(0, TRUE);
        ASSERT_NE(wnd->m_hWnd, nullptr);
        wnd->CreateToolWnds();
        EXPECT_TRUE(PumpSettled(false));
    }
    // Opens the settings sheet from the stage window's menu.
    cEdStageSettingFrame* OpenSheet() {
        // The sheet may only appear after messages that are posted, so the loop runs until the
        // frame exists and has created a current page.
        SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_STAGE_SETTING, 0);
        EXPECT_TRUE(PumpUntil([&] { return wnd->m_lpSettingFrame && CurrentPage(wnd->m_lpSettingFrame); }, false));
        return wnd->m_lpSettingFrame;
    }
    static HWND CurrentPage(cEdStageSettingFrame* f) {
        // Null until the sheet has created a page.
        return (HWND)SendMessageA(f->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    }
    // Turns to page n; its window once the sheet shows it.
    HWND Page(cEdStageSettingFrame* f, int n) {
        // The page may be created only later, so the wait lasts until the current page's index is
        // n.
        SendMessageA(f->m_hSheet, PSM_SETCURSEL, n, 0);
        EXPECT_TRUE(PumpUntil([&] {
            HWND p = CurrentPage(f);
            return p && SendMessageA(f->m_hSheet, PSM_HWNDTOINDEX, (WPARAM)p, 0) == n;
        }, false)) << "page " << n;
        return CurrentPage(f);
    }
    // Presses a button of the sheet; what it queued has run (a closed sheet is gone once the
    // loop has handled that).
    void Press(cEdStageSettingFrame* f, int button) {
        // A pressed button may queue work, closing the sheet among it; PumpSettled lets that run
        // before the test checks anything.
        SendMessageA(f->m_hSheet, PSM_PRESSBUTTON, button, 0);
        EXPECT_TRUE(PumpSettled(false));
    }
    // True once the stage window has cleared its pointer, which happens when it handles the
    // sheet's end.
    bool SheetClosed() { return PumpUntil([&] { return wnd->m_lpSettingFrame == nullptr; }, false); }
    int RunNewStage(std::function<void(cDriven<cEdNewStageDlg>*)> steps) {
        // The dialog lives on the stack; DoModal returns when the steps press a button, with IDOK
        // or 0 as the tests show.
        cDriven<cEdNewStageDlg> dlg(IDD_NEW_STAGE, nullptr, 1, &g_WndList);
        dlg.steps = steps;
        return dlg.DoModal(0);
    }
    bool Asked(const char* caption) {
        // Compares captions exactly, over every box recorded since SetUp.
        for (auto& b : plat->boxes)
            if (b.caption == caption) return true;
        return false;
    }
    std::string LastBox() { return plat->boxes.empty() ? "" : plat->boxes.back().text; }
};

void WriteStage(const char* path, const char* name, int w, int h) {
    cEdStage s;
    // Keeps s as the live stage while it is sized and saved.
    cLiveStageScope live(&s);
    s.SetSize(w, h, 0, 0);
    s.m_strName = name;
    ASSERT_TRUE(s.Save(path));
}

}  // namespace

TEST_F(StageDialogsTest, NewStageWithoutAnOpenStageAsksNothing) {
    int r = RunNewStage([](cDriven<cEdNewStageDlg>* d) {
        // An empty template gives the default 20 by 15 stage; since it has no path yet,
        // m_strStagePath stays empty.
        Type(d->m_hWnd, IDC_NS_TEMPLATE, "");
        d->Command(IDC_DLG_OK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(plat->boxes.empty());
    EXPECT_EQ(g_Stage.m_nWidth, 20);
    EXPECT_EQ(g_Stage.m_nHeight, 15);
    EXPECT_EQ(g_EdState.m_bStageOpen, 1);
    EXPECT_TRUE(g_EdState.m_strStagePath.empty());
    EXPECT_TRUE(FileExists("e_data\\EditConfig.dat"));
}

TEST_F(StageDialogsTest, NewStageFromTheNewestTemplateVariant) {
    OpenStage(40, 30, 2);
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    // Two versions of the same name: the dialog is given _001, but the stage named "new" (from
    // _007) is the one loaded, while the configuration keeps the name as typed.
    WriteStage("data\\stg4\\T.stg4_001", "old", 25, 20);
    WriteStage("data\\stg4\\T.stg4_007", "new", 30, 22);
    int r = RunNewStage([](cDriven<cEdNewStageDlg>* d) {
        Type(d->m_hWnd, IDC_NS_TEMPLATE, "data\\stg4\\T.stg4_001");
        d->Command(IDC_DLG_OK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(Asked("新規作成の確認"));
    EXPECT_EQ(g_Stage.m_strName, "new");
    EXPECT_EQ(g_Stage.m_nWidth, 30);
    EXPECT_EQ(EditConfig.m_szNewStageTemplate, "data\\stg4\\T.stg4_001");
    EXPECT_EQ(g_EdState.UndoLevels(), 0);
}

TEST_F(StageDialogsTest, NewStageRefusalsKeepTheOpenStage) {
    OpenStage(40, 30, 2);
    // A No to the confirmation ends the dialog with 0 before any template is read.
    plat->answer = mb::IdNo;
    EXPECT_EQ(RunNewStage([](cDriven<cEdNewStageDlg>* d) { d->Command(IDC_DLG_OK); }), 0);
    EXPECT_EQ(g_Stage.m_nWidth, 40);
    plat->answer = mb::IdYes;
    EXPECT_EQ(RunNewStage([](cDriven<cEdNewStageDlg>* d) {
                  Type(d->m_hWnd, IDC_NS_TEMPLATE, "data\\stg4\\Missing.stg4_001");
                  d->Command(IDC_DLG_OK);
              }),
              0);
    EXPECT_EQ(LastBox(), "ステージファイル data\\stg4\\Missing.stg4_001 が見つかりません！");
    EXPECT_EQ(g_Stage.m_strName, "open");
    EXPECT_EQ(g_Stage.m_nWidth, 40);
    EXPECT_EQ(g_EdState.UndoLevels(), 2);  // nothing was replaced, so the history stays
    // Neither refusal closes a window.
    EXPECT_EQ(plat->destroys, 0);
}

TEST_F(StageDialogsTest, ThePaletteFileIsEnabledOnlyForItsChoice) {
    RunNewStage([](cDriven<cEdNewStageDlg>* d) {
        HWND h = d->m_hWnd;
        // Choice 3 enables the palette file and its browse button, and choice 1 greys them again.
        d->Choose(IDC_NS_PALETTE, 3);
        EXPECT_TRUE(Enabled(h, IDC_NS_PALETTE_FILE));
        EXPECT_TRUE(Enabled(h, IDC_NS_PALETTE_BROWSE));
        d->Choose(IDC_NS_PALETTE, 1);
        EXPECT_FALSE(Enabled(h, IDC_NS_PALETTE_FILE));
        EXPECT_FALSE(Enabled(h, IDC_NS_PALETTE_BROWSE));
        d->Choose(IDC_NS_PALETTE, 3);
        Type(h, IDC_NS_PALETTE_FILE, "data\\plt4\\none.plt4");
        d->Command(IDC_DLG_OK);
    });
    EXPECT_EQ(LastBox(), "ステージパレットファイル data\\plt4\\none.plt4 が見つかりません！");
    // The choice is stored even though the missing file is reported.
    EXPECT_EQ(EditConfig.m_nNewStagePalette, 3);
}

TEST_F(StageDialogsTest, BasicPageShowsAndAppliesTheSize) {
    OpenStage(30, 20, 3);
    g_Stage.m_vBack.assign(1, cEdStageBack());
    g_Stage.m_vBack[0].m_bUseColour = 1;
    g_Stage.m_vBack[0].m_nColour = 16;
    g_Stage.m_vBack[0].m_bShowAtStart = 1;
    // Room for the two copies of the entered size and one level.
    s_nFree = 2 * cEdState::UndoSize(g_Stage.m_nPitch, g_Stage.m_nHeight);
    ShowStageWnd();
    cEdStageSettingFrame* f = OpenSheet();
    ASSERT_NE(f, nullptr);
    HWND p = Page(f, 0);
    ASSERT_NE(p, nullptr);
    // The note compares the stage's 3 levels with what the reduced free memory allows.
    EXPECT_EQ(Text(p, IDC_SB_UNDO_NOTE), "※元に戻せる回数 3 → 1");
    char line[64] = "";
    SendDlgItemMessageA(p, IDC_SB_BACK_LIST, LB_GETTEXT, 0, (LPARAM)line);
    EXPECT_STREQ(line, "○ 色番号16");

    Check(p, IDC_SB_MINX_ON, true);
    Type(p, IDC_SB_MINX, "25");
    EXPECT_EQ(Text(p, IDC_SB_HIDDEN), "隠れる幅 10(bl)");
    EXPECT_TRUE(Enabled(p, IDC_SB_MINX));
    Check(p, IDC_SB_MINX_ON, false);
    EXPECT_FALSE(Enabled(p, IDC_SB_MINX));
    EXPECT_FALSE(Enabled(p, IDC_SB_HIDDEN));
    Check(p, IDC_SB_NO_CLEAR_WAIT, true);
    // The five rank controls are greyed while no-clear-wait is checked.
    for (int i = 0; i < 5; i++) EXPECT_FALSE(Enabled(p, IDC_SB_RANK + i)) << i;
    Check(p, IDC_SB_NO_CLEAR_WAIT, false);
    for (int i = 0; i < 5; i++) EXPECT_TRUE(Enabled(p, IDC_SB_RANK + i)) << i;

    // The 10 by 5 entered is applied as 20 by 15, and the field then shows the applied width.
    Type(p, IDC_SB_WIDTH, "10");
    Type(p, IDC_SB_HEIGHT, "5");
    Type(p, IDC_SB_NAME, "renamed");
    Press(f, PSBTN_APPLYNOW);
    EXPECT_EQ(g_Stage.m_nWidth, 20);
    EXPECT_EQ(g_Stage.m_nHeight, 15);
    EXPECT_EQ(g_Stage.m_strName, "renamed");
    EXPECT_EQ(g_EdState.m_bStageModified, 1);
    EXPECT_EQ(Text(p, IDC_SB_WIDTH), "20");

    // Cancel writes nothing back; closing hands the stage back to the stage window.
    Type(p, IDC_SB_NAME, "cancelled");
    // Memory is restored before Cancel, so the stage window can rebuild all 3 undo levels when the
    // sheet closes.
    s_nFree = 1ull << 40;
    Press(f, PSBTN_CANCEL);
    EXPECT_TRUE(SheetClosed());
    EXPECT_EQ(g_Stage.m_strName, "renamed");
    EXPECT_EQ(g_EdState.UndoLevels(), 3);  // rebuilt by the stage window
}

TEST_F(StageDialogsTest, AdvancedPagesApplyTheirFields) {
    OpenStage(30, 20, 1);
    ShowStageWnd();
    cEdStageSettingFrame* f = OpenSheet();
    ASSERT_NE(f, nullptr);
    HWND a = Page(f, 1);
    ASSERT_NE(a, nullptr);
    // The hit level is the item index plus one: item 0 is applied as 1 and item 9 as 10.
    Choose(a, IDC_SA_HIT_LEVEL, 0);
    Choose(a, IDC_SA_SHOT_PRECISION, 0);
    Check(a, IDC_SA_VANISH_ON + 8, true);  // the items' left edge
    EXPECT_TRUE(Enabled(a, IDC_SA_VANISH + 8));
    Check(a, IDC_SA_VANISH_ON + 8, false);
    EXPECT_FALSE(Enabled(a, IDC_SA_VANISH + 8));
    EXPECT_EQ(IDC_SA_VANISH + 8, 11231);

    HWND b = Page(f, 2);
    ASSERT_NE(b, nullptr);
    std::string label = Text(b, IDC_SH_LABEL + 8);
    EXPECT_EQ(label.substr(label.size() - 11), " (12,24,下)");
    Type(b, 1312, "40");   // the hero's walking box against blocks
    Type(b, 1284, "40");   // the hero's shot against charas
    // Choice 0 greys the colour control and choice 2 enables it; 2 is what m_aHeroBoxShow[0] holds
    // after OK.
    Choose(b, IDC_SH_SHOW_BLOCK, 0);
    EXPECT_FALSE(Enabled(b, IDC_SH_COLOUR_BLOCK));
    Choose(b, IDC_SH_SHOW_BLOCK, 2);
    EXPECT_TRUE(Enabled(b, IDC_SH_COLOUR_BLOCK));
    // OK is pressed from the first page, yet the fields of the other pages are applied as well.
    Page(f, 0);
    Press(f, PSBTN_OK);
    EXPECT_TRUE(SheetClosed());
    EXPECT_EQ(g_Stage.m_nHitLevel, 1);
    EXPECT_EQ(g_Stage.m_nShotHitPrecision, 0);
    EXPECT_EQ(g_Stage.m_VanishArea[2].m_bLeft, 0);
    EXPECT_EQ(g_Stage.m_aHeroBox[0][0], 32);
    EXPECT_EQ(g_Stage.m_aOtherBox[1][0], 16);
    EXPECT_EQ(g_Stage.m_aHeroBoxShow[0], 2);

    // Level 10 is the tenth item.
    f = OpenSheet();
    ASSERT_NE(f, nullptr);
    Choose(Page(f, 1), IDC_SA_HIT_LEVEL, 9);
    Press(f, PSBTN_OK);
    EXPECT_TRUE(SheetClosed());
    EXPECT_EQ(g_Stage.m_nHitLevel, 10);
}

TEST_F(StageDialogsTest, StageOptionsRefuseMoreUndoLevelsOnLowMemory) {
    OpenStage(40, 30, 3);
    // With no free memory, a rise in undo levels cannot be granted.
    s_nFree = 0;
    cDriven<cEdStageOptionDlg> dlg(IDD_STAGE_OPTION, nullptr, 1, &g_WndList);
    dlg.steps = [](cDriven<cEdStageOptionDlg>* d) {
        Type(d->m_hWnd, IDC_SO_UNDO, "15");  // beyond the range: 9
        EXPECT_EQ(Text(d->m_hWnd, IDC_SO_UNDO), "9");
        d->Choose(IDC_SO_WHEEL, 1);
        d->Command(IDC_DLG_OK);
    };
    // OK still returns IDOK: the wheel direction is applied and the stage marked modified, while
    // the levels stay at 3 and a box says why.
    EXPECT_EQ(dlg.DoModal(0), IDOK);
    EXPECT_EQ(g_Stage.m_nUndoLevels, 3);
    EXPECT_EQ(g_EdState.UndoLevels(), 3);
    EXPECT_EQ(g_Stage.m_nWheelDir, 1);
    EXPECT_EQ(LastBox(), "メモリ不足により、「元に戻せる回数」が変更できませんでした！");
    EXPECT_EQ(g_EdState.m_bStageModified, 1);

    cDriven<cEdStageOptionDlg> lower(IDD_STAGE_OPTION, nullptr, 1, &g_WndList);
    // Lowering the levels needs no memory, so 0 is granted although s_nFree is still 0.
    lower.steps = [](cDriven<cEdStageOptionDlg>* d) {
        Type(d->m_hWnd, IDC_SO_UNDO, "0");
        d->Command(IDC_DLG_OK);
    };
    EXPECT_EQ(lower.DoModal(0), IDOK);
    EXPECT_EQ(g_Stage.m_nUndoLevels, 0);
    EXPECT_EQ(g_EdState.UndoLevels(), 0);

    cDriven<cEdStageOptionDlg> cancel(IDD_STAGE_OPTION, nullptr, 1, &g_WndList);
    // Cancel returns 0 and applies neither the levels nor the wheel direction.
    cancel.steps = [](cDriven<cEdStageOptionDlg>* d) {
        Type(d->m_hWnd, IDC_SO_UNDO, "5");
        d->Choose(IDC_SO_WHEEL, 0);
        d->Command(IDC_DLG_CANCEL);
    };
    EXPECT_EQ(cancel.DoModal(0), 0);
    EXPECT_EQ(g_Stage.m_nUndoLevels, 0);
    EXPECT_EQ(g_Stage.m_nWheelDir, 1);
}
