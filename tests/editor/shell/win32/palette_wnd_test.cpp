// The palette windows and the chara group window inside a stage window, under Wine: captions,
// menus and tool bars, real clicks that pick the brush, open the entry editor and the entry
// menu, cut and insert through that menu, the number of entries, the group buttons, and the
// placements stored on destruction and used again after a reload.
#include "data/palette_lists.h"
#include "editor/controls/app/controls_res.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"
#include "editor/palettes/data_frames.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/group_wnd.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/test_platform.h"
#include "tests/editor/shell/win32/editor_wnd_test.h"
#include "tests/editor/shell/win32/wnd_input.h"

#include <functional>
#include <string>
#include <vector>

namespace {

void Pump() { PumpMessages(false); }

void Mouse(DWORD flags) { EXPECT_TRUE(SendMouse(flags, false)) << "mouse " << flags; }

// The real cursor is at the point (given in screen coordinates) and the moves it made have run.
bool CursorAt(POINT pt) {
    SetCursorPos(pt.x, pt.y);
    const bool at = PumpUntil([&] {
        POINT c = {};
        GetCursorPos(&c);
        return c.x == pt.x && c.y == pt.y;
    }, false);
    return PumpSettled(false) && at;
}

// The window is in front and active, where the mouse's clicks go.
bool InFront(HWND w) { return TakeFocus(w, nullptr, WndListMsg); }

// The window's client area has become h high (a size change runs on), and what it queued has run.
bool ClientHeight(HWND w, int h) {
    const bool sized = PumpUntil([&] {
        RECT c = {};
        GetClientRect(w, &c);
        return c.bottom == h;
    }, false);
    return PumpSettled(false) && sized;
}

std::string Text(HWND w) {
    char buf[256] = "";
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

// What a test does while a modal loop (a pop-up menu, an input dialog) runs: a timer of that
// loop calls the script once its window is up; a second timer ends a loop left open.
std::function<bool()> s_Script;  // true once it has acted
bool s_bRan = false;

void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (!s_Script || !s_Script()) return;
    KillTimer(nullptr, id);
    s_bRan = true;
}

void CALLBACK SafetyTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
    if (g_lpInputValueDlg && g_lpInputValueDlg->m_hWnd) EndDialog(g_lpInputValueDlg->m_hWnd, 99);
}


cEdBlock Block(int chip) {
    cEdBlock b;
    b.m_nGraphic = (int16_t)chip;
    b.m_szName = "b" + std::to_string(chip);
    return b;
}

class PaletteWndTest : public EditorWndTest {
protected:
    cEdStageWnd* wnd = nullptr;

    void SetUp() override {
        EditorWndTest::SetUp();
        if (HasFatalFailure()) return;
        g_CommonPalette.m_vBlock.assign(1, cEdBlock());
        for (int i = 1; i < 6; i++) g_CommonPalette.m_vBlock.push_back(Block(100 + i));
    }
    void TearDown() override {
        Close();
        EditorWndTest::TearDown();
    }
    void OpenStage() {
        ASSERT_TRUE(g_Stage.SetSize(30, 20, 0, 0));
        g_Stage.m_nUndoLevels = 4;
        g_Stage.m_vPltBlock.assign(1, cEdBlock());
        for (int i = 1; i < 6; i++) g_Stage.m_vPltBlock.push_back(Block(10 + i));
        g_EdState.m_bStageOpen = 1;
        g_EdState.m_strStagePath = "data\\stg4\\test.stg4_646";
        g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    }
    void Show() {
        wnd = ShowStageWnd();
        ASSERT_NE(wnd->m_hWnd, nullptr);
    }
    void Close() {
        if (!wnd) return;
        delete wnd;
        wnd = nullptr;
        Pump();
    }
    cEdPaletteWnd* Plt(int stage, int kind) {
        cEdPaletteWnd* p[3][2] = {{wnd->m_lpCommonBlockPlt, wnd->m_lpStageBlockPlt},
                                  {wnd->m_lpCommonCharaPlt, wnd->m_lpStageCharaPlt},
                                  {wnd->m_lpCommonItemPlt, wnd->m_lpStageItemPlt}};
        return p[kind][stage];
    }
    static bool Checked(cEdPaletteWnd* p, UINT id) {
        return SendMessageA(p->m_hToolBar, TB_ISBUTTONCHECKED, id, 0) != 0;
    }
    static bool Enabled(HMENU m, UINT id) { return !(GetMenuState(m, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)); }
    static std::vector<int> Chips(const cVector<cEdBlock>& v) {
        std::vector<int> out;
        for (auto& b : v) out.push_back(b.m_nGraphic);
        return out;
    }
    // Puts the real cursor over the centre of entry n's chip, the window in front.
    void MoveToEntry(cEdPaletteWnd* p, int n) {
        EXPECT_TRUE(InFront(p->m_hWnd));
        POINT pt = {p->m_nViewX + (n % 8) * 32 + 16, p->m_nViewY + (n / 8 - p->m_nTopRow) * 32 + 16};
        ClientToScreen(p->m_hWnd, &pt);
        EXPECT_TRUE(CursorAt(pt));
    }
    bool ButtonStateWorks() {
        CursorAt({1270, 1010});  // away from every window
        const bool held = SendMouse(MOUSEEVENTF_LEFTDOWN, false);
        SendMouse(MOUSEEVENTF_LEFTUP, false);
        return held;
    }
    // A right click on entry n with the entry menu answered by script (which returns true once
    // it has acted); false when the menu never opened.
    bool RightClickMenu(cEdPaletteWnd* p, int n, std::function<bool()> script) {
        s_Script = std::move(script);
        s_bRan = false;
        const UINT_PTR t = SetTimer(nullptr, 0, 30, ScriptTimer);
        const UINT_PTR safety = SetTimer(nullptr, 0, 4000, SafetyTimer);
        MoveToEntry(p, n);
        Mouse(MOUSEEVENTF_RIGHTDOWN);
        Mouse(MOUSEEVENTF_RIGHTUP);
        // The menu's loop has run the script (or the safety timer ended it), then what the
        // choice queued.
        PumpUntil([] { return s_bRan; }, false);
        PumpSettled(false);
        KillTimer(nullptr, t);
        KillTimer(nullptr, safety);
        s_Script = nullptr;
        return s_bRan;
    }
};

// The entry menu's commands in menu order.
const UINT kEntryItems[] = {IDM_ENTRY_EDIT,   IDM_ENTRY_CUT,           IDM_ENTRY_COPY,
                            IDM_ENTRY_PASTE,  IDM_ENTRY_INSERT_COPIED, IDM_ENTRY_INSERT_NEW,
                            IDM_ENTRY_DELETE, IDM_ENTRY_APPEND_COPIED, IDM_ENTRY_APPEND_NEW};

// A script that clicks the entry menu's item at a position with the real mouse, noting first
// which commands the menu offers.
std::function<bool()> ClickItem(HMENU menu, int pos, std::vector<bool>* states = nullptr) {
    return [=]() {
        RECT r = {};
        if (!GetMenuItemRect(nullptr, menu, (UINT)pos, &r) || r.right <= r.left) return false;
        if (states) {
            states->clear();
            for (UINT id : kEntryItems)
                states->push_back(!(GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)));
        }
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof *in);
        return true;
    };
}

// Positions of the entry menu's items (separators at 1 and 5).
enum { kPosEdit = 0, kPosCut = 2, kPosCopy = 3, kPosPaste = 4, kPosInsertCopied = 6, kPosInsertNew = 7,
       kPosDelete = 8, kPosAppendCopied = 9, kPosAppendNew = 10 };

}  // namespace

TEST_F(PaletteWndTest, SixCaptionsMenusToolBarsAndPlaces) {
    OpenStage();
    Show();
    const char* captions[3][2] = {{"[コモン]ブロックパレット", "[ステージ]ブロックパレット"},
                                  {"[コモン]キャラパレット", "[ステージ]キャラパレット"},
                                  {"[コモン]アイテムパレット", "[ステージ]アイテムパレット"}};
    for (int kind = 0; kind < 3; kind++) {
        for (int stage = 0; stage < 2; stage++) {
            SCOPED_TRACE(kind * 10 + stage);
            cEdPaletteWnd* p = Plt(stage, kind);
            ASSERT_TRUE(p && p->m_hWnd);
            EXPECT_EQ(Text(p->m_hWnd), captions[kind][stage]);
            EXPECT_EQ(IsWindowVisible(p->m_hWnd) != 0, kind == 0);  // only the current layer's
            HMENU menu = GetMenu(p->m_hWnd);
            EXPECT_TRUE(Enabled(menu, IDM_PLT_COUNT));
            EXPECT_TRUE(Enabled(menu, IDM_PLT_MOVE));
            EXPECT_EQ(SendMessageA(p->m_hToolBar, TB_BUTTONCOUNT, 0, 0), 8);
            EXPECT_TRUE(Checked(p, IDM_PLT_PEN));
            EXPECT_TRUE(Checked(p, IDM_PLT_RCLICK_EDIT));
            EXPECT_FALSE(Checked(p, IDM_PLT_RCLICK_MENU));
        }
    }
    // Six entries fill one row: the window is no taller than that row and its bars.
    cEdPaletteWnd* common = Plt(0, 0);
    cEdPaletteWnd* stage = Plt(1, 0);
    RECT c = {};
    GetClientRect(common->m_hWnd, &c);
    EXPECT_EQ(c.bottom, 32 + g_nToolBarHeight + g_nStatusBarHeight);
    EXPECT_EQ(common->m_nViewW, 256);
    // Beside the stage window, the stage palette just below the common one.
    RECT s = {}, rc = {}, rs = {};
    GetWindowRect(wnd->m_hWnd, &s);
    GetWindowRect(common->m_hWnd, &rc);
    GetWindowRect(stage->m_hWnd, &rs);
    EXPECT_EQ(rc.left, s.left + wnd->m_rcClient.right + 8);
    EXPECT_EQ(rc.top, s.top + 8);
    EXPECT_EQ(rs.left, rc.left);
    EXPECT_GT(rs.top, rc.top);

    // A pen button sets the state's tool and the counterpart's button; so does the layer.
    SendMessageA(common->m_hWnd, WM_COMMAND, IDM_PLT_RECT, 0);
    EXPECT_EQ(g_EdState.m_nTool, 2);
    EXPECT_TRUE(Checked(stage, IDM_PLT_RECT));
    EXPECT_FALSE(Checked(stage, IDM_PLT_PEN));
    SendMessageA(stage->m_hWnd, WM_COMMAND, IDM_PLT_RCLICK_MENU, 0);
    EXPECT_EQ(g_EdState.m_nRightClickMode, 1);
    EXPECT_TRUE(Checked(common, IDM_PLT_RCLICK_MENU));
    g_EdState.SetTool(3);
    g_EdState.SetLayer(1);
    EXPECT_TRUE(Checked(Plt(0, 1), IDM_PLT_FILL));
    EXPECT_TRUE(Checked(Plt(1, 1), IDM_PLT_FILL));
    EXPECT_TRUE(IsWindowVisible(Plt(0, 1)->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(common->m_hWnd));

    // Closing a palette window by its system menu does nothing; commands of the stage editor
    // typed there reach the stage window.
    SendMessageA(Plt(0, 1)->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpSettled(false));
    EXPECT_TRUE(IsWindow(Plt(0, 1)->m_hWnd));
    wnd->PushUndo(kLayerBlock);
    ASSERT_EQ(g_EdState.m_nUndoCount, 1);
    SendMessageA(Plt(0, 1)->m_hWnd, WM_COMMAND, IDK_UNDO, 0);
    EXPECT_EQ(g_EdState.m_nUndoCount, 0);
}

TEST_F(PaletteWndTest, RealClicksPickTheBrushAndOpenTheEntryEditor) {
    OpenStage();
    Show();
    if (!ButtonStateWorks()) GTEST_SKIP() << "no button state from SendInput here";
    cEdPaletteWnd* common = Plt(0, 0);

    MoveToEntry(common, 3);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(g_EdState.m_nEditPalette, 0);
    EXPECT_EQ(g_EdState.m_nEditIndex, 3);
    EXPECT_EQ(g_EdState.m_vCopyBlock[0].m_nGraphic, 103);
    EXPECT_EQ(g_EdState.m_vCopyBlock[0].m_nInheritKind, 1);  // placed from the common palette

    // Mode 0: a right click opens the entry's editor; the palette waits until it is closed.
    MoveToEntry(common, 2);
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    Mouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(g_EdState.m_lpEditBlock, &g_CommonPalette.m_vBlock[2]);
    EXPECT_EQ(g_EdState.m_nEditFrom, 2);
    EXPECT_EQ(g_EdState.m_nEditIndex, 2);
    EXPECT_TRUE(g_EdState.m_bStageModified);
    ASSERT_TRUE(common->m_lpBlockFrame && common->m_lpBlockFrame->m_hSheet);
    EXPECT_FALSE(IsWindowEnabled(common->m_hWnd));
    PostMessageA(common->m_lpBlockFrame->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    PumpSettled(false);  // the editor's loop frees the closed sheet right after the message
    EXPECT_TRUE(PumpUntil([&] { return common->m_lpBlockFrame == nullptr; }, false));
    EXPECT_TRUE(IsWindowEnabled(common->m_hWnd));  // enabled again as the editor closed

    // Entry 0 opens nothing; nor does the empty space after the last entry.
    g_EdState.m_lpEditBlock = nullptr;
    for (int n : {0, 7}) {
        MoveToEntry(common, n);
        Mouse(MOUSEEVENTF_RIGHTDOWN);
        Mouse(MOUSEEVENTF_RIGHTUP);
        EXPECT_EQ(g_EdState.m_lpEditBlock, nullptr) << n;
    }
}

TEST_F(PaletteWndTest, EntryMenuCutThenInsertMovesTheEntry) {
    OpenStage();
    Show();
    if (!ButtonStateWorks()) GTEST_SKIP() << "no button state from SendInput here";
    cEdPaletteWnd* stage = Plt(1, 0);
    cEdPaletteWnd* common = Plt(0, 0);
    SendMessageA(stage->m_hWnd, WM_COMMAND, IDM_PLT_RCLICK_MENU, 0);
    HMENU menu = stage->m_hEntryMenu;
    ASSERT_NE(menu, nullptr);

    // Entry 0 offers only the "to the end" items (the copy one while an entry is held).
    std::vector<bool> states;
    ASSERT_TRUE(RightClickMenu(stage, 0, ClickItem(menu, kPosAppendNew, &states)));
    EXPECT_EQ(states, (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), (std::vector<int>{0, 11, 12, 13, 14, 15, 1}));  // appended
    EXPECT_TRUE(g_EdState.m_bStageModified);

    // Cut entry 4: then paste is greyed, and inserting the cut entry before entry 1 moves it.
    ASSERT_TRUE(RightClickMenu(stage, 4, ClickItem(menu, kPosCut)));
    EXPECT_TRUE(g_EdState.m_bPltClip);
    EXPECT_TRUE(g_EdState.m_bPltClipCut);
    EXPECT_EQ(g_EdState.m_nPltClipIndex, 4);
    ASSERT_TRUE(RightClickMenu(stage, 1, ClickItem(menu, kPosInsertCopied, &states)));
    EXPECT_EQ(states, (std::vector<bool>{true, true, true, false, true, true, true, true, true}));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), (std::vector<int>{0, 14, 11, 12, 13, 15, 1}));
    EXPECT_FALSE(g_EdState.m_bPltClip);
    EXPECT_EQ(g_EdState.m_nEditIndex, 1);
    EXPECT_EQ(g_EdState.m_vCopyBlock[0].m_nGraphic, 14);

    // Across the two palettes of one kind: cut in the common palette, insert in the stage one.
    SendMessageA(common->m_hWnd, WM_COMMAND, IDM_PLT_RCLICK_MENU, 0);
    ASSERT_TRUE(RightClickMenu(common, 5, ClickItem(common->m_hEntryMenu, kPosCut)));
    ASSERT_TRUE(RightClickMenu(stage, 2, ClickItem(menu, kPosInsertCopied)));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), (std::vector<int>{0, 14, 105, 11, 12, 13, 15, 1}));
    EXPECT_EQ(Chips(g_CommonPalette.m_vBlock), (std::vector<int>{0, 101, 102, 103, 104}));
    EXPECT_FALSE(g_EdState.m_bPltClip);

    // Delete removes the selected entry and selects entry 0.
    ASSERT_TRUE(RightClickMenu(stage, 3, ClickItem(menu, kPosDelete)));
    EXPECT_EQ(Chips(g_Stage.m_vPltBlock), (std::vector<int>{0, 14, 105, 12, 13, 15, 1}));
    EXPECT_EQ(g_EdState.m_nEditIndex, 0);
}

TEST_F(PaletteWndTest, EntryCountDialogAcceptsOneTo999) {
    OpenStage();
    Show();
    cEdPaletteWnd* stage = Plt(1, 0);
    struct Case { const char* typed; int button; size_t count; std::string shown; } cases[] = {
        {"1000", IDC_INPUT_OK, 1000, "5"},  // above the range: 999 more than entry 0
        {"1", IDC_INPUT_OK, 2, "999"},
        {"12", IDC_INPUT_CANCEL, 2, "1"},
        {"12", IDC_INPUT_OK, 13, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown, caption;
        s_Script = [&]() {
            if (!g_lpInputValueDlg || !g_lpInputValueDlg->m_bInit) return false;
            HWND dlg = g_lpInputValueDlg->m_hWnd;
            caption = Text(dlg);
            HWND edit = GetDlgItem(dlg, IDC_INPUT_EDIT);
            shown = Text(edit);
            SendMessageA(edit, EM_SETSEL, 0, 99);
            SendMessageA(edit, WM_CHAR, VK_BACK, 1);
            for (const char* p = c.typed; *p; p++) SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*p, 1);
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), (LPARAM)GetDlgItem(dlg, c.button));
            return true;
        };
        s_bRan = false;
        const UINT_PTR t = SetTimer(nullptr, 0, 20, ScriptTimer);
        const UINT_PTR safety = SetTimer(nullptr, 0, 4000, SafetyTimer);
        SendMessageA(stage->m_hWnd, WM_COMMAND, IDM_PLT_COUNT, 0);
        KillTimer(nullptr, t);
        KillTimer(nullptr, safety);
        EXPECT_TRUE(s_bRan);
        EXPECT_EQ(caption, "データ数");
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(g_Stage.m_vPltBlock.size(), c.count);
        EXPECT_TRUE(IsWindowEnabled(stage->m_hWnd));
    }
    s_Script = nullptr;
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_nGraphic, 11);
    // The scroll bar spans the rows.
    SCROLLINFO si = {sizeof si, SIF_RANGE};
    GetScrollInfo(stage->m_cgVScroll.m_Ctrl.m_hWnd, SB_CTL, &si);
    EXPECT_EQ(si.nMax, 1);
}

TEST_F(PaletteWndTest, GroupWindowChecksOnlyTheUsedGroups) {
    OpenStage();
    auto put = [](int x, int y, int group) {
        cEdChara c;
        c.m_nGraphic = 3;
        c.m_nControl = 1;
        c.m_bGrouped = 1;
        c.m_nGroupNo = (int16_t)group;
        g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(x, y)) = c;
    };
    Show();
    cEdGroupWnd* g = wnd->m_lpGroupWnd;
    ASSERT_TRUE(g && g->m_hWnd);
    EXPECT_EQ(Text(g->m_hWnd), "キャラのグループ情報");
    EXPECT_FALSE(IsWindowVisible(g->m_hWnd));
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_LAYER_CHARA, 0);
    EXPECT_TRUE(IsWindowVisible(g->m_hWnd));
    auto checked = [&](int group) { return IsDlgButtonChecked(g->m_hWnd, CharaGroupButtonId(group)) == BST_CHECKED; };
    for (int k = 0; k < kCharaGroups; k++) {
        EXPECT_FALSE(checked(k)) << k;
        EXPECT_EQ(Text(GetDlgItem(g->m_hWnd, CharaGroupButtonId(k))), std::to_string(k));
    }
    put(1, 1, 5);
    put(2, 1, 5);
    put(3, 1, 59);
    wnd->RedrawPalettes();
    for (int k = 0; k < kCharaGroups; k++) EXPECT_EQ(checked(k), k == 5 || k == 59) << k;

    // The buttons cannot be toggled; closing from the system menu does nothing.
    if (ButtonStateWorks()) {
        EXPECT_TRUE(InFront(g->m_hWnd));
        RECT r = {};
        GetWindowRect(GetDlgItem(g->m_hWnd, CharaGroupButtonId(7)), &r);
        EXPECT_TRUE(CursorAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Mouse(MOUSEEVENTF_LEFTUP);
        EXPECT_FALSE(checked(7));
        EXPECT_TRUE(checked(5));
    }
    SendMessageA(g->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpSettled(false));
    EXPECT_TRUE(IsWindowVisible(g->m_hWnd));
}

TEST_F(PaletteWndTest, PlacementsSurviveSaveAndReload) {
    OpenStage();
    for (int i = 0; i < 40; i++) g_Stage.m_vPltBlock.push_back(Block(20 + i));  // 6 rows
    Show();
    cEdPaletteWnd* stage = Plt(1, 0);
    cEdGroupWnd* group = wnd->m_lpGroupWnd;
    SetWindowPos(stage->m_hWnd, nullptr, 420, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    stage->SetClientSize(stage->m_rcClient.right, 32 * 3 + g_nToolBarHeight + g_nStatusBarHeight);
    SetWindowPos(group->m_hWnd, nullptr, 90, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(ClientHeight(stage->m_hWnd, 32 * 3 + g_nToolBarHeight + g_nStatusBarHeight));
    RECT before = {}, client = {};
    GetWindowRect(stage->m_hWnd, &before);
    GetClientRect(stage->m_hWnd, &client);
    Close();

    // Written at once to the editor's configuration file, and read from it again.
    EditConfig.Init();
    ASSERT_TRUE(EditConfig.Load(g_FileName[FN_EDIT_CONFIG].c_str()));
    const cEdWindowPos& p = EditConfig.m_WindowPos[WP_STAGE_BLOCK];
    EXPECT_TRUE(p.m_bValid);
    EXPECT_EQ(p.m_nX, 420);
    EXPECT_EQ(p.m_nY, 150);
    EXPECT_EQ(p.m_nH, 32 * 3);
    EXPECT_TRUE(EditConfig.m_WindowPos[WP_COMMON_ITEM].m_bValid);
    EXPECT_EQ(EditConfig.m_WindowPos[WP_GROUP].m_nX, 90);
    EXPECT_EQ(EditConfig.m_WindowPos[WP_GROUP].m_nY, 600);

    Show();
    RECT after = {}, client2 = {}, g = {};
    GetWindowRect(Plt(1, 0)->m_hWnd, &after);
    GetClientRect(Plt(1, 0)->m_hWnd, &client2);
    GetWindowRect(wnd->m_lpGroupWnd->m_hWnd, &g);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(client2.bottom, client.bottom);
    EXPECT_EQ(g.left, 90);
    EXPECT_EQ(g.top, 600);
}

TEST_F(PaletteWndTest, ScrollingKeepsTheLastRowAtTheBottomAndKeysReachTheStageWindow) {
    OpenStage();
    for (int i = 0; i < 40; i++) g_Stage.m_vPltBlock.push_back(Block(20 + i));  // 46 entries, 6 rows
    Show();
    cEdPaletteWnd* stage = Plt(1, 0);
    const int bars = g_nToolBarHeight + g_nStatusBarHeight;
    stage->SetClientSize(stage->m_rcClient.right, 32 * 3 + bars);
    EXPECT_TRUE(ClientHeight(stage->m_hWnd, 32 * 3 + bars));
    HWND bar = stage->m_cgVScroll.m_Ctrl.m_hWnd;
    ASSERT_NE(bar, nullptr);
    SendMessageA(stage->m_hWnd, WM_VSCROLL, SB_BOTTOM, (LPARAM)bar);
    EXPECT_EQ(stage->m_nTopRow, 3);  // rows 3 to 5 fill the window
    EXPECT_EQ(stage->m_cgVScroll.m_Ctrl.GetPos(), 3);
    // Taller: the top row moves back so that the last row ends at the bottom.
    stage->SetClientSize(stage->m_rcClient.right, 32 * 5 + bars);
    EXPECT_TRUE(ClientHeight(stage->m_hWnd, 32 * 5 + bars));
    EXPECT_EQ(stage->m_nTopRow, 1);
    // Never taller than the rows.
    stage->SetClientSize(stage->m_rcClient.right, 32 * 9 + bars);
    EXPECT_TRUE(ClientHeight(stage->m_hWnd, 32 * 6 + bars));  // never taller than the rows
    RECT c = {};
    GetClientRect(stage->m_hWnd, &c);
    EXPECT_EQ(c.bottom, 32 * 6 + bars);
    EXPECT_EQ(stage->m_nTopRow, 0);

    // Space is the stage window's next layer.
    SendMessageA(stage->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(g_EdState.m_nLayer, 1);
}
