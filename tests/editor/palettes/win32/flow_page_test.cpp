// The character editor's flow page inside a stage window, under Wine, driven with the real
// mouse and keys: a flowless character, deleting every flow, insert, cut and paste between two
// characters, Cancel undoing the whole editor, the flow controls with no flow selected, and the
// kind dialogs the command palette opens as the screen shows them.
#include "data/palette_lists.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/core/globals.h"
#include "editor/palettes/data_frames.h"
#include "editor/palettes/win32/flow_page.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "tests/editor/shell/win32/editor_wnd_test.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/test_support.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

// A pop-up menu's loop runs the script from a timer once the menu is up; a second timer ends
// a menu left open.
std::function<bool()> s_Script;
bool s_bRan = false;

// Runs the script on each tick. A false return, or no script, leaves the timer running so the next
// tick tries again; only a true return kills the timer and sets s_bRan.
void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (!s_Script || !s_Script()) return;
    KillTimer(nullptr, id);
    s_bRan = true;
}

// Kills itself and then ends whatever menu is tracking. A script that never succeeds therefore
// cannot keep the test inside the menu's modal loop.
void CALLBACK SafetyTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
}

// Clicks the item at pos of an open pop-up menu with the real mouse.
std::function<bool()> ClickMenuItem(HMENU menu, int pos) {
    // Captures menu and pos by value, so the lambda stays valid after ClickMenuItem returns and
    // ScriptTimer can call it many times.
    return [=]() {
        RECT r = {};
        // Before the menu is on screen, GetMenuItemRect fails or gives an empty rectangle.
        // Returning false makes ScriptTimer retry on its next tick instead of clicking nowhere.
        if (!GetMenuItemRect(nullptr, menu, (UINT)pos, &r) || r.right <= r.left) return false;
        // Aims at the item's centre: a rectangle of (100,40)-(180,58) gives the point (140,49).
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        // Button down and up go in one SendInput call, so no other input is queued between them.
        SendInput(2, in, sizeof *in);
        return true;
    };
}

// Positions of a list menu's items (separators at 3 and 5).
enum { kPosCut = 0, kPosCopy = 1, kPosPaste = 2, kPosInsert = 4, kPosDelete = 6 };

// Builds a flow with the given id and count of commands, each command of kind 1; the id is
// narrowed to int8_t. The tests show Flow(1, 2) in the list as "×2", since the line counts its
// commands.
cEdFlow Flow(int id, int commands) {
    cEdFlow f;
    f.m_nID = (int8_t)id;
    f.m_Commands.resize((size_t)commands);
    for (cEdCommand& c : f.m_Commands) c.m_nKind = 1;
    return f;
}

// The screen's colours at a grid of points of a window's rectangle (its client area when
// client), read as the screenshot driver reads them. The display is read, not an xwd picture of
// it: with the colour maps of Wine's windows, xwd -root shows a window lying wholly inside a
// lower one black.
std::vector<COLORREF> ScreenSample(HWND w, bool client) {
    RECT r = {};
    if (client) {
        GetClientRect(w, &r);
        // Treats the RECT as two POINTs so both corners become screen coordinates, which GetPixel
        // on the screen DC needs.
        MapWindowPoints(w, nullptr, (POINT*)&r, 2);
    } else {
        GetWindowRect(w, &r);
    }
    std::vector<COLORREF> px;
    HDC dc = GetDC(nullptr);
    // Takes 15 by 15 points at sixteenths of the width and height, with i and j from 1 to 15, so
    // the edges are skipped and there are 225 samples. For a rectangle starting at x=100 and 320
    // wide, column i=8 is x=260.
    for (int j = 1; j < 16; j++)
        for (int i = 1; i < 16; i++)
            px.push_back(GetPixel(dc, r.left + (r.right - r.left) * i / 16, r.top + (r.bottom - r.top) * j / 16));
    ReleaseDC(nullptr, dc);
    return px;
}

// A dialog drawn on the screen: its face colour fills much of it, and its OK button shows more
// than one colour (its frame and caption). An undrawn window is one colour (black under Wine).
bool DialogDrawn(HWND dlg) {
    const std::vector<COLORREF> face = ScreenSample(dlg, true);
    // Counts the samples that exactly match the system button-face colour.
    const auto faced = std::count(face.begin(), face.end(), GetSysColor(COLOR_BTNFACE));
    // Samples the control with id 1000 over its whole window rectangle, frame included. It counts
    // as drawn when any sample differs from the first one.
    const std::vector<COLORREF> ok = ScreenSample(GetDlgItem(dlg, 1000), false);
    const bool okDrawn = std::any_of(ok.begin(), ok.end(), [&](COLORREF c) { return c != ok[0]; });
    // At least a third of the client samples must be face-coloured: 75 or more of the 225.
    return faced * 3 >= (long)face.size() && okDrawn;
}

// Stage palette characters 1 (flows A and B) and 2 and 3 (no flows).
class FlowPageTest : public EditorWndTest {
protected:
    // Owned by the fixture: ShowStageWnd creates it in SetUp and TearDown deletes it.
    cEdStageWnd* wnd = nullptr;

    void SetUp() override {
        EditorWndTest::SetUp();
        // After a fatal failure in the base SetUp, the stage setup below is skipped.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(g_Stage.SetSize(30, 20, 0, 0));
        g_Stage.m_nUndoLevels = 4;
        g_Stage.m_vPltBlock.assign(1, cEdBlock());
        g_Stage.m_vPltChara.assign(4, cEdChara());
        // Character 1 gets two flows, the first with two commands and the second with none.
        // Characters 2 and 3 keep empty flow lists.
        g_Stage.m_vPltChara[1].m_vFlow.push_back(Flow(1, 2));
        g_Stage.m_vPltChara[1].m_vFlow.push_back(Flow(2, 0));
        g_EdState.m_bStageOpen = 1;
        g_EdState.m_strStagePath = "data\\stg4\\test.stg4_646";
        // InitUndo takes the undo level count and the stage's pitch and height, so it must come
        // after SetSize and the m_nUndoLevels assignment.
        g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
        wnd = ShowStageWnd();
        ASSERT_NE(wnd->m_hWnd, nullptr);
    }
    void TearDown() override {
        // The window is deleted before pumping, so the messages its destruction posts are handled
        // before the base TearDown runs.
        delete wnd;
        wnd = nullptr;
        PumpMessages(false);
        EditorWndTest::TearDown();
    }

    // Null while no character editor is open. Close waits for exactly this to know the sheet has
    // been freed.
    cEdCharaDataFrame* Frame() { return wnd->m_lpStageCharaPlt ? wnd->m_lpStageCharaPlt->m_lpCharaFrame : nullptr; }
    cEdFlowPage* Page() {
        cEdCharaDataFrame* f = Frame();
        // The fourth page of the sheet is taken as the flow page, and the static_cast depends on
        // that position. With fewer than four pages, Page() is null.
        return f && f->m_vEntryPage.size() > 3 ? static_cast<cEdFlowPage*>(f->m_vEntryPage[3]) : nullptr;
    }
    // With no page this gives null. Click refuses a null window, so a missing page fails the step
    // instead of clicking elsewhere.
    HWND Item(int id) { return Page() ? GetDlgItem(Page()->m_hWnd, id) : nullptr; }
    HWND Flows() { return Item(IDC_FP_FLOW_LIST); }

    // Opens stage palette character n on its flow page, with a click on tab "4".
    bool OpenFlows(int n) {
        wnd->m_lpStageCharaPlt->OpenEntryEditor(n);
        // The first wait is for the sheet to exist and its first page to finish initialising. Only
        // then can the tab strip be asked for tab 4.
        if (!PumpUntil([&] { return Frame() && Frame()->m_hSheet && !Frame()->m_vEntryPage.empty() &&
                                    Frame()->m_vEntryPage[0]->m_bInit; }, false))
            return false;
        PumpSettled(false);
        // PSM_GETTABCONTROL gives the sheet's tab strip. TCM_GETITEMRECT for index 3 returns tab
        // "4" in tab coordinates, which are then mapped to the screen.
        HWND tab = (HWND)SendMessageA(Frame()->m_hSheet, PSM_GETTABCONTROL, 0, 0);
        RECT r = {};
        SendMessageA(tab, TCM_GETITEMRECT, 3, (LPARAM)&r);
        MapWindowPoints(tab, nullptr, (POINT*)&r, 2);
        // After the click, waits until the flow page is initialised and visible, then lets
        // messages settle.
        return Click(tab, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) &&
               PumpUntil([&] { return Page() && Page()->m_bInit && IsWindowVisible(Page()->m_hWnd); }, false) &&
               PumpSettled(false);
    }
    bool Close(int id) {
        // Clicks the sheet's button with this id (IDOK or IDCANCEL in these tests). The result
        // depends on Frame() becoming null afterwards.
        if (!Frame() || !Click(GetDlgItem(Frame()->m_hSheet, id))) return false;
        PumpSettled(false);  // the editor's loop frees a closed sheet right after the message
        return PumpUntil([&] { return Frame() == nullptr; }, false) && PumpSettled(false);
    }
    bool Click(HWND w) {
        RECT r = {};
        if (w) GetWindowRect(w, &r);
        return Click(w, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    bool Click(HWND w, POINT pt) {
        // Focus goes first to the root window that holds w, so the synthetic input reaches this
        // application.
        if (!w || !TakeFocus(GetAncestor(w, GA_ROOT), nullptr, WndListMsg)) return false;
        SetCursorPos(pt.x, pt.y);
        // Waits until the cursor really sits at pt and the window under it is w. If w is covered
        // or the cursor did not move, no click is sent and the result is false.
        const bool at = PumpUntil([&] {
            POINT c = {};
            GetCursorPos(&c);
            return c.x == pt.x && c.y == pt.y && WindowFromPoint(c) == w;
        }, false);
        return at && PumpSettled(false) && SendMouse(MOUSEEVENTF_LEFTDOWN, false) && SendMouse(MOUSEEVENTF_LEFTUP, false) &&
               PumpSettled(false);
    }
    // A click on line i of a list box.
    bool ClickLine(HWND list, int i) {
        RECT r = {};
        // An index past the list gives LB_ERR and false. Otherwise the item's client rectangle is
        // mapped to the screen, and the click lands 8 pixels in from its left edge.
        if (SendMessageA(list, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r) == LB_ERR) return false;
        MapWindowPoints(list, nullptr, (POINT*)&r, 2);
        return Click(list, {r.left + 8, (r.top + r.bottom) / 2});
    }
    bool Key(WORD vk, bool ctrl = false, bool shift = false) {
        // Presses in the order Ctrl, Shift, key down, key up, Shift up, Ctrl up. For example,
        // Key('X', true) sends Ctrl+X.
        bool ok = true;
        if (ctrl) ok = ok && PressKey(VK_CONTROL, false, false);
        if (shift) ok = ok && PressKey(VK_SHIFT, false, false);
        ok = ok && PressKey(vk, false, false) && PressKey(vk, true, false);
        if (shift) ok = ok && PressKey(VK_SHIFT, true, false);
        if (ctrl) ok = ok && PressKey(VK_CONTROL, true, false);
        return ok && PumpSettled(false);
    }
    std::string Line(HWND list, int i) {
        char text[256] = "";
        // LB_GETTEXTLEN leaves out the terminator, so up to 255 characters fit. A longer line, or
        // an index that gives LB_ERR and then fails LB_GETTEXT, returns an empty string.
        if (SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof text)
            SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        return text;
    }
    int Lines(HWND list) { return (int)SendMessageA(list, LB_GETCOUNT, 0, 0); }
    // A right click on line i of a list, its menu answered by a click on the item at pos.
    bool RightClickMenu(HWND list, HMENU menu, int i, int pos) {
        RECT r = {};
        if (SendMessageA(list, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r) == LB_ERR) return false;
        MapWindowPoints(list, nullptr, (POINT*)&r, 2);
        const POINT pt = {r.left + 8, (r.top + r.bottom) / 2};
        // The sheet takes focus before the cursor moves, as Click does for its root window.
        if (!TakeFocus(Frame()->m_hSheet, nullptr, WndListMsg)) return false;
        SetCursorPos(pt.x, pt.y);
        if (!PumpUntil([&] {
                POINT c = {};
                GetCursorPos(&c);
                return c.x == pt.x && c.y == pt.y && WindowFromPoint(c) == list;
            }, false))
            return false;
        // When the menu's first item is a pop-up, the visible items are in that pop-up, so pos is
        // looked up there.
        s_Script = ClickMenuItem(GetSubMenu(menu, 0) ? GetSubMenu(menu, 0) : menu, pos);
        s_bRan = false;
        // Thread timers with no window fire from the menu's own modal loop. The 30 ms timer
        // retries the click, and the 4000 ms one ends the menu if the click never works.
        const UINT_PTR t = SetTimer(nullptr, 0, 30, ScriptTimer);
        const UINT_PTR safety = SetTimer(nullptr, 0, 4000, SafetyTimer);
        SendMouse(MOUSEEVENTF_RIGHTDOWN, false);
        SendMouse(MOUSEEVENTF_RIGHTUP, false);
        // The wait's own result is ignored; s_bRan is what tells whether the item was clicked.
        PumpUntil([] { return s_bRan; }, false);
        PumpSettled(false);
        // Both timers are killed and the script cleared, so a later menu starts with none of them.
        KillTimer(nullptr, t);
        KillTimer(nullptr, safety);
        s_Script = nullptr;
        return s_bRan;
    }
    // Chooses the item at pos of a combo box with the keyboard (Home, then Down).
    bool Choose(HWND combo, int pos) {
        // Home selects item 0, then pos presses of Down move to the target. Choose(combo, 3) needs
        // three Downs and then checks that CB_GETCURSEL is 3.
        if (!TakeFocus(Frame()->m_hSheet, combo, WndListMsg) || !Key(VK_HOME)) return false;
        for (int i = 0; i < pos; i++)
            if (!Key(VK_DOWN)) return false;
        return SendMessageA(combo, CB_GETCURSEL, 0, 0) == pos;
    }
};

}  // namespace

TEST_F(FlowPageTest, AFlowlessCharaShowsOneNewFlowWrittenOnlyOnOk) {
    // Cancel runs first, so character 2 still has no flows when the OK pass opens it again.
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_ROW(button);
        ASSERT_TRUE(OpenFlows(2));
        ASSERT_EQ(Lines(Flows()), 2);  // the flow and the end line
        EXPECT_EQ(Line(Flows(), 0), "1 ×0 - -");
        // The end line is 64 dashes.
        EXPECT_EQ(Line(Flows(), 1), std::string(64, '-'));
        EXPECT_TRUE(g_Stage.m_vPltChara[2].m_vFlow.empty());  // not before OK
        char ease[8] = "";
        GetWindowTextA(Item(IDC_FP_EASE), ease, sizeof ease);
        EXPECT_STREQ(ease, "3");
        ASSERT_TRUE(Close(button));
        EXPECT_EQ(g_Stage.m_vPltChara[2].m_vFlow.size(), button == IDOK ? 1u : 0u);
    }
}

TEST_F(FlowPageTest, DeletingEveryFlowKeepsTheLast) {
    // A third flow makes three flow lines plus the end line.
    g_Stage.m_vPltChara[1].m_vFlow.push_back(Flow(3, 0));
    ASSERT_TRUE(OpenFlows(1));
    ASSERT_EQ(Lines(Flows()), 4);
    ASSERT_TRUE(ClickLine(Flows(), 0));
    ASSERT_TRUE(Key(VK_DOWN, false, true));
    ASSERT_TRUE(Key(VK_DOWN, false, true));
    ASSERT_EQ(SendMessageA(Flows(), LB_GETSELCOUNT, 0, 0), 3);
    ASSERT_TRUE(Key(VK_DELETE));
    ASSERT_EQ(Lines(Flows()), 2);
    EXPECT_EQ(Line(Flows(), 0), "1 ×0 - C");
    ASSERT_TRUE(ClickLine(Flows(), 0));
    ASSERT_TRUE(Key(VK_DELETE));  // the only flow stays
    EXPECT_EQ(Lines(Flows()), 2);
    ASSERT_TRUE(Close(IDCANCEL));
    // Cancel throws away the deletions: all three flows remain on the stage.
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_vFlow.size(), 3u);
}

TEST_F(FlowPageTest, InsertCutAndPasteIntoAnotherCharaCancelUndoesTheEditor) {
    ASSERT_TRUE(OpenFlows(1));
    ASSERT_TRUE(ClickLine(Flows(), 0));
    EXPECT_EQ(Line(Flows(), 0), "1 ×2 - A");
    // Insert puts a new empty flow above the selected line, and the old first flow's line moves
    // down with a new number.
    ASSERT_TRUE(Click(Item(IDC_FP_FLOW_INSERT)));
    ASSERT_EQ(Lines(Flows()), 4);
    EXPECT_EQ(Line(Flows(), 0), "1 ×0 - -");
    EXPECT_EQ(Line(Flows(), 1), "2 ×2 - A");
    // Flow A to the clipboard; then Cancel: the character is as before the editor opened.
    ASSERT_TRUE(ClickLine(Flows(), 1));
    // Ctrl+X removes the selected flow A from the list and puts it on the flow clipboard.
    ASSERT_TRUE(Key('X', true));
    ASSERT_EQ(Lines(Flows()), 3);
    EXPECT_EQ(Line(Flows(), 1), "2 ×0 - B");
    ASSERT_TRUE(Close(IDCANCEL));
    ASSERT_EQ(g_Stage.m_vPltChara[1].m_vFlow.size(), 2u);
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_vFlow[0].m_nID, 1);
    ASSERT_EQ(g_EdState.m_vClipFlow.size(), 1u);  // the clipboard outlives the editor

    ASSERT_TRUE(OpenFlows(3));
    ASSERT_TRUE(ClickLine(Flows(), 1));  // the end line: paste appends
    ASSERT_TRUE(Key('V', true));
    ASSERT_EQ(Lines(Flows()), 3);
    EXPECT_EQ(Line(Flows(), 1), "2 ×2 - A");
    // No message box is expected, because the paste fits.
    EXPECT_TRUE(plat->boxes.empty());
    ASSERT_TRUE(Close(IDOK));
    ASSERT_EQ(g_Stage.m_vPltChara[3].m_vFlow.size(), 2u);
    // The pasted flow keeps flow A's id of 1 and its two commands, after the new flow made when
    // the editor opened.
    EXPECT_EQ(g_Stage.m_vPltChara[3].m_vFlow[1].m_nID, 1);
    EXPECT_EQ(g_Stage.m_vPltChara[3].m_vFlow[1].m_Commands.size(), 2u);
}

TEST_F(FlowPageTest, WithTheEndLineSelectedNothingOfAFlowCanBeEdited) {
    ASSERT_TRUE(OpenFlows(1));
    // On opening, the first flow is selected, so its controls start enabled.
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FP_TIMING)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FP_CMD_INSERT)));
    ASSERT_TRUE(ClickLine(Flows(), 2));
    for (int id : {IDC_FP_ID, IDC_FP_TIMING, IDC_FP_GROUP, IDC_FP_EASE, IDC_FP_COND_INSERT, IDC_FP_KEY_INSERT,
                   IDC_FP_CMD_INSERT, IDC_FP_CMD_DELETE})
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FP_FLOW_INSERT)));
    ASSERT_TRUE(ClickLine(Flows(), 0));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FP_CMD_INSERT)));
    ASSERT_TRUE(Close(IDCANCEL));
}

TEST_F(FlowPageTest, TimingThreeShowsItsNoteAndTakesTheGroup) {
    // Group 3 on flow A shows as "c" in its line.
    g_Stage.m_vPltChara[1].m_vFlow[0].m_nGroup = 3;
    ASSERT_TRUE(OpenFlows(1));
    EXPECT_EQ(Line(Flows(), 0), "1 ×2 c A");
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FP_GROUP)));
    // Timing 3 fills the note, disables the group box and removes the "c" from the line.
    ASSERT_TRUE(Choose(Item(IDC_FP_TIMING), 3));
    char note[128] = "";
    GetWindowTextA(Item(IDC_FP_NOTE), note, sizeof note);
    EXPECT_STREQ(note, "※実行時間0の並列実行コマンド（P-0）のみ実行可");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_FP_GROUP)));
    EXPECT_EQ(Line(Flows(), 0), "1 ×2 - A");
    ASSERT_TRUE(Choose(Item(IDC_FP_TIMING), 0));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FP_GROUP)));
    GetWindowTextA(Item(IDC_FP_NOTE), note, sizeof note);
    EXPECT_STREQ(note, " ");
    // Group stays 0 after timing 3 cleared it, and the last timing chosen, 18, is the one saved on
    // OK.
    ASSERT_TRUE(Choose(Item(IDC_FP_TIMING), 18));
    ASSERT_TRUE(Close(IDOK));
    const cEdFlow& f = g_Stage.m_vPltChara[1].m_vFlow[0];
    EXPECT_EQ(f.m_nTiming, 18);
    EXPECT_EQ(f.m_nGroup, 0);
}

TEST_F(FlowPageTest, InnerListsInsertThroughTheirDialogsAndCancelledInsertsLeave) {
    ASSERT_TRUE(OpenFlows(1));
    HWND keys = Item(IDC_FP_KEY_LIST), cmds = Item(IDC_FP_CMD_LIST);
    // Only the end line, since flow A has no key conditions.
    ASSERT_EQ(Lines(keys), 1);
    ASSERT_TRUE(ClickLine(keys, 0));
    {
        // Made before the keystroke so it is already looking when the modal dialog opens. Join
        // waits for it, and found tells whether the caption appeared.
        cDialogDriver ok("キー条件", [](HWND dlg) {
            PressButton(dlg, IDOK);
            return true;
        });
        ASSERT_TRUE(Key('I', true));
        ok.Join();
        EXPECT_TRUE(ok.found) << ok.missed;
    }
    EXPECT_EQ(Lines(keys), 2);
    // Flow A's two commands plus the end line.
    ASSERT_EQ(Lines(cmds), 3);
    ASSERT_TRUE(ClickLine(cmds, 2));  // the end line: an insert would append
    {
        cDialogDriver cancel("コマンド", [](HWND dlg) {
            PressButton(dlg, IDCANCEL);
            return true;
        });
        ASSERT_TRUE(Click(Item(IDC_FP_CMD_INSERT)));
        cancel.Join();
        EXPECT_TRUE(cancel.found) << cancel.missed;
    }
    EXPECT_EQ(Lines(cmds), 3);
    ASSERT_TRUE(Close(IDOK));
    const cEdFlow& f = g_Stage.m_vPltChara[1].m_vFlow[0];
    EXPECT_EQ(f.m_KeyConds.size(), 1u);
    EXPECT_EQ(f.m_Commands.size(), 2u);
}

TEST_F(FlowPageTest, PopUpMenusInsertAFlowAndCutACommand) {
    ASSERT_TRUE(OpenFlows(1));
    ASSERT_TRUE(RightClickMenu(Flows(), Page()->m_cgFlowList.m_Ctrl.m_hMenu, 1, kPosInsert));
    ASSERT_EQ(Lines(Flows()), 4);
    EXPECT_EQ(Line(Flows(), 0), "1 ×2 - A");
    EXPECT_EQ(Line(Flows(), 1), "2 ×0 - -");
    EXPECT_EQ(Line(Flows(), 2), "3 ×0 - B");
    ASSERT_TRUE(ClickLine(Flows(), 0));
    HWND cmds = Item(IDC_FP_CMD_LIST);
    // Cuts command 1 of flow A through the command list's own menu. The command goes to the
    // command clipboard and flow A keeps one command.
    ASSERT_TRUE(RightClickMenu(cmds, Page()->m_cgCmdList.m_Ctrl.m_hMenu, 1, kPosCut));
    EXPECT_EQ(Lines(cmds), 2);
    EXPECT_EQ(Line(Flows(), 0), "1 ×1 - A");  // the flow's line follows its commands
    ASSERT_TRUE(Close(IDOK));
    ASSERT_EQ(g_Stage.m_vPltChara[1].m_vFlow.size(), 3u);
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_vFlow[0].m_Commands.size(), 1u);
    EXPECT_EQ(g_EdState.m_vClipCommand.size(), 1u);
}

TEST_F(FlowPageTest, AFlowPastePastTheMaximumTakesWhatFitsAndSaysSo) {
    // The 998 flows and 3 clipboard flows leave room for only one more, for 999. The list then
    // shows 999 flows plus the end line, 1000 lines.
    g_Stage.m_vPltChara[1].m_vFlow.resize(998);
    g_EdState.m_vClipFlow.assign(3, Flow(4, 1));
    ASSERT_TRUE(OpenFlows(1));
    ASSERT_TRUE(ClickLine(Flows(), 0));
    Key('V', true);  // a thousand lines refill slowly: wait for the message instead
    ASSERT_TRUE(PumpUntil([&] { return !plat->boxes.empty(); }, false));
    EXPECT_EQ(Lines(Flows()), 1000);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "フローは999個までです。3個のうち1個を貼り付けました。");
    ASSERT_TRUE(Close(IDOK));
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_vFlow.size(), 999u);
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_vFlow[0].m_nID, 4);
}

TEST_F(FlowPageTest, APastedShotLosesTheItemThisPaletteDoesNotHave) {
    const PaletteSizeFn oldSize = g_pfnPaletteSize;
    // PaletteListSize makes the common palette's two items the limit for item references. The old
    // function is put back only after Close.
    g_pfnPaletteSize = PaletteListSize;
    g_CommonPalette.m_vItem.assign(2, cEdItem());
    cEdCommand shot;
    shot.m_nKind = 11;
    shot.m_pShot = std::make_shared<cEdShot>();
    shot.m_pShot->m_nItemPalette = 1;  // common item 50, which is not there
    shot.m_pShot->m_nItemIndex = 50;
    g_EdState.m_vClipCommand.assign(1, shot);
    ASSERT_TRUE(OpenFlows(1));
    HWND cmds = Item(IDC_FP_CMD_LIST);
    ASSERT_TRUE(ClickLine(cmds, 0));
    ASSERT_TRUE(Key('V', true));
    EXPECT_EQ(Lines(cmds), 4);
    EXPECT_EQ(Line(Flows(), 0), "1 ×3 - A");
    ASSERT_TRUE(Close(IDOK));
    g_pfnPaletteSize = oldSize;
    const cEdFlow& f = g_Stage.m_vPltChara[1].m_vFlow[0];
    ASSERT_EQ(f.m_Commands.size(), 3u);
    ASSERT_TRUE(f.m_Commands[0].m_pShot);
    EXPECT_EQ(f.m_Commands[0].m_pShot->m_nItemPalette, 0);
    // In the pasted copy, the item reference is reset to palette 0, index 0.
    EXPECT_EQ(f.m_Commands[0].m_pShot->m_nItemIndex, 0);
    EXPECT_EQ(g_EdState.m_vClipCommand[0].m_pShot->m_nItemIndex, 50);  // the clipboard keeps it
}

TEST_F(FlowPageTest, SteppingShowsTheNextCharasFlowsAndCancelKeepsBoth) {
    ASSERT_TRUE(OpenFlows(1));
    // Character 2 has no flows, so stepping to it shows one new flow, already selected.
    ASSERT_TRUE(Click(Item(IDC_EP_NEXT)));
    ASSERT_EQ(Lines(Flows()), 2);
    EXPECT_EQ(Line(Flows(), 0), "1 ×0 - -");
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_FP_TIMING)));  // its one new flow is selected
    // Stepping back shows character 1's own flows again with flow A selected.
    ASSERT_TRUE(Click(Item(IDC_EP_PREV)));
    ASSERT_EQ(Lines(Flows()), 3);
    EXPECT_EQ(Line(Flows(), 0), "1 ×2 - A");
    EXPECT_EQ(Lines(Item(IDC_FP_CMD_LIST)), 3);  // flow A's commands
    ASSERT_TRUE(Close(IDCANCEL));
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_vFlow.size(), 2u);
    // Cancel leaves character 2 without the flow that was shown for it.
    EXPECT_TRUE(g_Stage.m_vPltChara[2].m_vFlow.empty());
}

TEST_F(FlowPageTest, InheritingTakesTheParentsFlowsAndLocksTheirControls) {
    g_CommonPalette.m_vChara.assign(2, cEdChara());
    // The common palette's character 1 has one flow with id 5 and one command.
    g_CommonPalette.m_vChara[1].m_vFlow.assign(1, Flow(5, 1));
    cEdChara& c = g_Stage.m_vPltChara[1];
    c.m_nInheritKind = kInheritCommon;
    c.m_nInheritIndex = 1;
    ASSERT_TRUE(OpenFlows(1));
    ASSERT_TRUE(IsWindowEnabled(Item(IDC_EP_INHERIT0)));
    // The inherit button swaps the shown flows for the parent's and disables the flow controls.
    ASSERT_TRUE(Click(Item(IDC_EP_INHERIT0)));
    ASSERT_EQ(Lines(Flows()), 2);
    EXPECT_EQ(Line(Flows(), 0), "1 ×1 - E");
    for (int id : {IDC_FP_FLOW_LIST, IDC_FP_FLOW_INSERT, IDC_FP_TIMING, IDC_FP_GROUP, IDC_FP_CMD_LIST})
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    ASSERT_TRUE(Close(IDOK));
    ASSERT_EQ(c.m_vFlow.size(), 1u);
    EXPECT_EQ(c.m_vFlow[0].m_nID, 5);
    // After OK, the character holds the parent's flow, and entry 36 of m_bbInherit is set.
    ASSERT_GT(c.m_bbInherit.size(), 36u);
    EXPECT_EQ(c.m_bbInherit[36], 1);
}

TEST_F(FlowPageTest, InnerPastesPastTheMaximumTakeWhatFitsAndSaySo) {
    struct Row {
        int line, list;
        size_t had;
        const char* message;
    };
    const Row rows[] = {
        {__LINE__, IDC_FP_COND_LIST, 98, "基本条件は99個までです。3個のうち1個を貼り付けました。"},
        {__LINE__, IDC_FP_KEY_LIST, 98, "キー条件は99個までです。3個のうち1個を貼り付けました。"},
        {__LINE__, IDC_FP_CMD_LIST, 998, "コマンドは999個までです。3個のうち1個を貼り付けました。"},
    };
    for (const Row& r : rows) {
        // Ties failures to the row's own source line, taken by __LINE__.
        SCOPED_ROW_AT(r.line, r.list);
        // Only the list under test is near its maximum: a thousand lines refill slowly.
        cEdFlow& f = g_Stage.m_vPltChara[1].m_vFlow[0];
        // The other two lists are emptied, so each row makes only one list large.
        f.m_Conditions.assign(r.list == IDC_FP_COND_LIST ? r.had : 0, cEdCondition());
        f.m_KeyConds.assign(r.list == IDC_FP_KEY_LIST ? r.had : 0, cEdKeyCond());
        f.m_Commands.assign(r.list == IDC_FP_CMD_LIST ? r.had : 0, cEdCommand());
        // Each clipboard holds three entries, so every row's paste has three to offer.
        g_EdState.m_vClipFlowCondition.assign(3, cEdCondition());
        g_EdState.m_vClipKeyCond.assign(3, cEdKeyCond());
        g_EdState.m_vClipCommand.assign(3, cEdCommand());
        // Cleared so the wait below sees only this row's message box.
        plat->boxes.clear();
        ASSERT_TRUE(OpenFlows(1));
        ASSERT_TRUE(ClickLine(Item(r.list), 0));
        Key('V', true);
        ASSERT_TRUE(PumpUntil([&] { return !plat->boxes.empty(); }, false));
        EXPECT_EQ(plat->boxes[0].text, r.message);
        ASSERT_TRUE(Close(IDOK));
        // Exactly one entry is pasted into the full list: 98 becomes 99, or 998 becomes 999.
        EXPECT_EQ(f.m_Conditions.size() + f.m_KeyConds.size() + f.m_Commands.size(), r.had + 1);
    }
}

TEST_F(FlowPageTest, KindDialogsOpenedFromThePaletteAreDrawn) {
    struct Row {
        int line, kind;
        const char* caption;
    };
    const Row rows[] = {
        {__LINE__, 1, "ウエイト"},
        {__LINE__, 18, "ゲームウエイト"},
    };
    // Read here, on the test's thread, so FindThreadDialog inside the callback looks for dialogs
    // of this thread.
    const DWORD thread = GetCurrentThreadId();
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.kind);
        ASSERT_TRUE(OpenFlows(1));
        HWND cmds = Item(IDC_FP_CMD_LIST);
        ASSERT_TRUE(ClickLine(cmds, 0));
        // Set inside the driver's callback and read only after Join.
        std::atomic<bool> drawn{false};
        std::string kindMissed;
        {
            cDialogDriver palette("コマンド", [&](HWND dlg) {
                // Clicks the button for the row's kind in the command palette, then waits up to 10
                // seconds for the kind's dialog by caption.
                if (!ClickControl(GetDlgItem(dlg, CmdButtonId(r.kind)))) return false;
                HWND kind = nullptr;
                if (!WaitFor([&] { return (kind = FindThreadDialog(thread, r.caption)) != nullptr; }, 10000)) {
                    kindMissed = "the kind dialog";
                    return false;
                }
                // As the screenshot driver takes a window: once it has looked the same a while.
                std::vector<COLORREF> last;
                int same = 0;
                WaitFor([&] {
                    std::vector<COLORREF> now = ScreenSample(kind, true);
                    // Counts samples in a row that match the last one, and resets to 0 on any
                    // change. The first sample, compared with an empty vector, starts the count at
                    // 0.
                    same = now == last ? same + 1 : 0;
                    last = std::move(now);
                    return same >= 5 && DialogSettled(kind) && DialogDrawn(kind);
                }, 5000);
                // Checked again after the wait, because WaitFor may have timed out. drawn keeps
                // the result at the moment the dialog is closed.
                drawn = DialogDrawn(kind);
                PressButton(kind, 1001);
                return true;
            });
            ASSERT_TRUE(Click(Item(IDC_FP_CMD_INSERT)));
            palette.Join();
            // kindMissed tells whether the kind dialog itself never appeared.
            EXPECT_TRUE(palette.found) << palette.missed << kindMissed;
        }
        EXPECT_TRUE(drawn);
        // The kind dialog was closed without choosing, so the list still shows two commands plus
        // the end line.
        EXPECT_EQ(Lines(cmds), 3);  // cancelled: nothing inserted
        ASSERT_TRUE(Close(IDCANCEL));
    }
}
