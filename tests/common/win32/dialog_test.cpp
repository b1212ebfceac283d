// Dialog base: modal and modeless runs, resources, command routing, keyboard hook, own scroll bars.
#include "tests/common/win32/win_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Reads up to 255 characters into a zeroed buffer, so a window with no text or a failed call gives
// an empty string, and a longer title comes back cut short.
std::string WindowText(HWND h) {
    char buf[256] = "";
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

// Each test builds cTestDlg instances owned by m_Main and given g_WndList, then reads back the
// messages, commands and init snapshots they record.
class DialogTest : public WinTest {
protected:
    // Activates the dialog and puts the focus in its IDC_SINGLE edit, pumping with WndListMsg. The
    // key and accelerator tests rely on this because the hook ignores windows that are not its
    // active owner.
    void MakeActive(cTestDlg& d) {
        EXPECT_TRUE(TakeFocus(d.m_hWnd, GetDlgItem(d.m_hWnd, IDC_SINGLE), WndListMsg));
    }
    // Feeds the hook one key as the system would (repeat count 1; bit 31 for a release).
    static void Hook(WPARAM key, bool up) { cHook::HookProc(HC_ACTION, key, up ? 0xC0000001 : 1); }
};

}  // namespace

// A modeless run shows the dialog in mode 1 and converts its resource texts. It registers the
// dialog in g_WndList exactly once, even when DoModeless is called again on the live window;
// Destroy clears m_hWnd and removes the registration.
TEST_F(DialogTest, ModelessDialogWithJapaneseResourceTexts) {
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    d.DoModeless(0, TRUE);
    ASSERT_NE(d.m_hWnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(d.m_hWnd));
    EXPECT_EQ(d.m_nMode, 1);
    ASSERT_FALSE(d.msgs.empty());
    // Win32 sends WM_SETFONT ahead of WM_INITDIALOG when the template names a font, so either may
    // be the first message recorded.
    EXPECT_TRUE(d.msgs[0].msg == WM_SETFONT || d.msgs[0].msg == WM_INITDIALOG) << d.msgs[0].msg;
    // initListSize is the control-list size seen at init; 0 means the run started with no leftover
    // controls.
    EXPECT_EQ(d.initListSize, 0);
    // The UTF-8 resource texts arrive as Shift-JIS.
    EXPECT_EQ(WindowText(d.m_hWnd), std::string("テスト用ダイアログ"));
    EXPECT_EQ(WindowText(GetDlgItem(d.m_hWnd, IDC_LABEL)), std::string("日本語の表示"));
    // Registered once, even when run again.
    ASSERT_EQ(g_WndList.m_lWnd.size(), 1u);
    EXPECT_EQ(g_WndList.m_lWnd.front(), &d);
    EXPECT_EQ(d.m_lpRegist, &d);
    // A second call on the open dialog keeps the same registration, and the window still carries a
    // "cHook" property pointing at the dialog's own m_Hook.
    d.DoModeless(0, TRUE);
    ASSERT_NE(d.m_hWnd, nullptr);
    EXPECT_EQ(g_WndList.m_lWnd.size(), 1u);
    EXPECT_EQ(GetPropA(d.m_hWnd, "cHook"), &d.m_Hook);
    d.Destroy();
    EXPECT_EQ(d.m_hWnd, nullptr);
    EXPECT_TRUE(g_WndList.m_lWnd.empty());
}

// End called from inside the init callback makes DoModal return that value, 7, straight away. The
// control added by AddCtrl is gone after the run.
TEST_F(DialogTest, ModalDialogEndedDuringInitialisation) {
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    int runs = 0;
    d.onInit = [&](cTestDlg* p) {
        runs++;
        CTRL_GROUP<CTRL_BUTTON_CLASS> g;
        g.m_Data.Set(IDC_BUTTON);
        p->AddCtrl(g);
        EXPECT_EQ(p->m_vCtrl.size(), 1u);
        p->End(7);
    };
    EXPECT_EQ(d.DoModal(0), 7);
    EXPECT_EQ(d.initListSize, 0);
    // Set to -1 so the next check proves init ran again and recorded 0 afresh, rather than passing
    // on the stale value.
    d.initListSize = -1;
    EXPECT_EQ(d.DoModal(0), 7);  // a second run starts with an empty control list again
    EXPECT_EQ(d.initListSize, 0);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(d.m_vCtrl.empty());
    EXPECT_EQ(d.m_hWnd, nullptr);
    EXPECT_TRUE(g_WndList.m_lWnd.empty());  // modal dialogs are not registered
}

// With the flags 2 | 4, a modal run hides and disables the modeless owner registered in g_WndList
// while it is up. The init callback samples both states, and once DoModal returns the owner is
// visible and enabled again.
TEST_F(DialogTest, ModalRunHidesAndDisablesTheOwnerList) {
    cTestDlg owner(IDD_EMPTY, &m_Main, 1, &g_WndList);
    owner.DoModeless(0, TRUE);
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    bool hidden = false, disabled = false;
    d.onInit = [&](cTestDlg* p) {
        hidden = !IsWindowVisible(owner.m_hWnd);
        disabled = (GetWindowLongPtrA(owner.m_hWnd, GWL_STYLE) & WS_DISABLED) != 0;
        p->End(1);
    };
    d.DoModal(2 | 4);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(IsWindowVisible(owner.m_hWnd));
    EXPECT_FALSE(GetWindowLongPtrA(owner.m_hWnd, GWL_STYLE) & WS_DISABLED);
    owner.Destroy();
}

// A WM_COMMAND sent while another is being handled returns 0 and is not recorded. The same command
// sent on its own afterwards is handled, so only re-entry is dropped.
TEST_F(DialogTest, NestedCommandIsDroppedInADialog) {
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    LRESULT nested = -1;
    d.onCommand = [&](cTestDlg* p) {
        if (LOWORD(p->commands.back()) == IDC_BUTTON) nested = SendMessageA(p->m_hWnd, WM_COMMAND, IDC_OTHER, 0);
    };
    d.DoModeless(0, TRUE);
    // Lets the focus notifications from showing the dialog arrive before the command list is
    // cleared.
    Pump();
    d.commands.clear();  // focus notifications of the edits
    SendMessageA(d.m_hWnd, WM_COMMAND, IDC_BUTTON, 0);
    ASSERT_EQ(d.commands.size(), 1u);
    EXPECT_EQ(nested, 0);
    SendMessageA(d.m_hWnd, WM_COMMAND, IDC_OTHER, 0);
    EXPECT_EQ(d.commands.size(), 2u);
    d.Destroy();
}

// Real key presses go through SendKey. The edit receives "a " (no Shift, so lower case), Tab never
// reaches the dialog as key messages, and Space is delivered both as WM_HOOKKEY and as WM_KEYDOWN.
TEST_F(DialogTest, KeysReachTheActiveDialogThroughTheHook) {
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    d.DoModeless(0, TRUE);
    MakeActive(d);
    ASSERT_EQ(GetActiveWindow(), d.m_hWnd);
    d.msgs.clear();
    for (WORD vk : {(WORD)'A', (WORD)VK_SPACE, (WORD)VK_TAB}) {
        SendKey(vk, false);
        SendKey(vk, true);
    }
    // The last key is up and the edit shows what was typed; then what those keys queued runs.
    EXPECT_TRUE(PumpUntil([&] {
        // The high bit 0x8000 of GetAsyncKeyState is set while a key is down, so this waits until
        // Tab has been released and the typed text has landed.
        return !(GetAsyncKeyState(VK_TAB) & 0x8000) && WindowText(GetDlgItem(d.m_hWnd, IDC_SINGLE)) == "a ";
    }));
    // Waits until the queue is idle, so the messages posted by the hook have been handled before
    // they are counted.
    EXPECT_TRUE(PumpIdle(WndListMsg));
    EXPECT_EQ(d.Count(WM_KEYDOWN, 'A'), 1);
    EXPECT_EQ(d.Count(WM_KEYUP, 'A'), 1);
    EXPECT_EQ(d.Count(WM_KEYDOWN, VK_TAB), 0);
    EXPECT_EQ(d.Count(WM_KEYUP, VK_TAB), 0);
    EXPECT_EQ(d.Count(WM_HOOKKEY, VK_SPACE), 1);
    EXPECT_EQ(d.Count(WM_KEYDOWN, VK_SPACE), 1);  // sent by the dialog to itself for 2024
    // The focused control still had the key.
    char text[16] = "";
    GetDlgItemTextA(d.m_hWnd, IDC_SINGLE, text, sizeof text);
    EXPECT_STREQ(text, "a ");
    d.Destroy();
}

// Each row feeds keys straight into cHook::HookProc with the row's m_bCtrlSuppress and a cleared
// s_bCtrl, then counts what the dialog's queue holds by message kind.
TEST_F(DialogTest, HookCopiesByKind) {
    // What the hook posts to the dialog, read from the queue before anything handles it.
    struct Case { const char* name; int suppress; std::vector<std::pair<WPARAM, bool>> keys; int keyDowns, keyUps, hookKeys; };
    // In the hook-key row, the four presses yield one WM_KEYDOWN and three WM_HOOKKEY; the
    // IsHookKey checks at the end show F9 is not a hook key. With Ctrl down, suppress 1 ends with
    // no WM_KEYDOWN, one WM_KEYUP and one WM_HOOKKEY, while suppress 0 lets two WM_KEYDOWN through
    // and no hook key.
    Case cases[] = {
        {"plain key", 1, {{'X', false}, {'X', true}}, 1, 1, 0},
        {"Tab never", 1, {{VK_TAB, false}, {VK_TAB, true}}, 0, 0, 0},
        {"hook keys", 1, {{VK_LEFT, false}, {VK_DELETE, false}, {VK_F8, false}, {VK_F9, false}}, 1, 0, 3},
        {"Enter without composition", 1, {{VK_RETURN, false}}, 1, 0, 0},
        {"Ctrl held in a modeless dialog", 1,
         {{VK_CONTROL, false}, {'X', false}, {'X', true}, {VK_SPACE, false}, {VK_CONTROL, true}}, 0, 1, 1},
        {"Ctrl held in a modal dialog", 0, {{VK_CONTROL, false}, {'X', false}, {VK_CONTROL, true}}, 2, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
        d.DoModeless(0, TRUE);
        MakeActive(d);
        d.m_Hook.m_bCtrlSuppress = c.suppress;
        // s_bCtrl is static and shared by every hook, so each row resets it; the check after the
        // loop shows a released Ctrl leaves it at 0 again.
        cHook::s_bCtrl = 0;
        for (auto& k : c.keys) Hook(k.first, k.second);
        int downs = 0, ups = 0, hooks = 0;
        MSG m;
        // PM_REMOVE takes the posted messages off the queue without dispatching them, so no
        // handler can add or consume messages before they are counted.
        while (PeekMessageA(&m, d.m_hWnd, 0, 0, PM_REMOVE)) {
            downs += m.message == WM_KEYDOWN;
            ups += m.message == WM_KEYUP;
            hooks += m.message == WM_HOOKKEY;
        }
        EXPECT_EQ(downs, c.keyDowns);
        EXPECT_EQ(ups, c.keyUps);
        EXPECT_EQ(hooks, c.hookKeys);
        EXPECT_EQ(cHook::s_bCtrl, 0);
        d.Destroy();
    }
    EXPECT_TRUE(cHook::IsHookKey(VK_SPACE));
    EXPECT_TRUE(cHook::IsHookKey(VK_F1));
    EXPECT_FALSE(cHook::IsHookKey(VK_F9));
    EXPECT_FALSE(cHook::IsHookKey(VK_RETURN));
}

// With g_hwnd active instead of the dialog, a key fed to the hook produces no WM_KEYDOWN for the
// dialog or for m_Main.
TEST_F(DialogTest, HookIgnoresWindowsThatAreNotItsOwner) {
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    d.DoModeless(0, TRUE);
    SetActiveWindow(g_hwnd);
    Pump();
    d.msgs.clear();
    m_Main.msgs.clear();
    Hook('Q', false);
    Pump();  // what the hook posted
    EXPECT_EQ(d.Count(WM_KEYDOWN, 'Q'), 0);
    for (auto& m : m_Main.msgs) EXPECT_NE(m.msg, (UINT)WM_KEYDOWN);
    d.Destroy();
}

// SetDialogScrollIds is static state that gives dialogs their own scroll bars under these ids. It
// is reset to 0, 0 at the end so later tests get no bars.
TEST_F(DialogTest, ScrollKeysAndOwnScrollBars) {
    DLG_CLASS::SetDialogScrollIds(IDC_HSCROLL, IDC_VSCROLL);
    // Without bars the keys still reach the controls; a missing bar reads position 0.
    struct Case { int line; const char* name; int bars; size_t ctrls; int pageDownPos, upPos; };
    Case cases[] = {
        {__LINE__, "no bars", 0, 1, 0, 0},
        {__LINE__, "both bars", 3, 3, 10, 9},
    };
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.name);
        cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
        // The last argument is the row's bar mask: 3 creates both bars and 0 creates none. When
        // its 2 bit is set, the client area grows by the system width of a vertical scroll bar.
        d.SetWindowInfo(300, 200, 0, 0, 1000, 1000, WS_POPUP | WS_CAPTION, 0, 0, 0, 0, c.bars);
        int scrolled = 0;
        // Counts every OnScroll call the dialog passes on to this control in its list.
        struct cProbe : CTRL_CLASS {
            int* n;
            BOOL OnScroll(WPARAM, LPARAM) override { (*n)++; return FALSE; }
        } probe;
        probe.n = &scrolled;
        // The probe goes straight into m_vCtrl, so it is the only control in the no-bar row and
        // one of three with both bars.
        d.onInit = [&](cTestDlg* p) { p->m_vCtrl.push_back(&probe); };
        d.DoModeless(0, TRUE);
        ASSERT_NE(d.m_hWnd, nullptr);
        CTRL_SCROLL_CLASS& v = d.m_cgVScroll.m_Ctrl;
        EXPECT_EQ(v.m_hWnd != nullptr, c.bars != 0);
        EXPECT_EQ(d.m_cgHScroll.m_Ctrl.m_hWnd != nullptr, c.bars != 0);
        EXPECT_EQ(d.m_vCtrl.size(), c.ctrls);
        RECT rc;
        ::GetClientRect(d.m_hWnd, &rc);
        EXPECT_EQ(rc.right, 300 + (c.bars & 2 ? GetSystemMetrics(SM_CXVSCROLL) : 0));
        // With a range of 0 to 50 and a page of 10, Page Down moves the bar from 0 to 10, and Up
        // then moves it from 10 to 9. In the no-bar row the bar has no window, and every read
        // gives 0.
        v.SetRange(0, 50);
        v.SetPage(10);
        EXPECT_EQ(v.m_nType, CTRL_TYPE_SCROLL);
        d.msgs.clear();
        // Page Down arrives as WM_VSCROLL SB_PAGEDOWN whose lParam is the vertical bar's handle
        // (null in the no-bar row), and the probe sees it once.
        SendMessageA(d.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
        Pump();
        ASSERT_EQ(d.Count(WM_VSCROLL, SB_PAGEDOWN), 1);
        std::vector<HWND> from;
        for (auto& m : d.msgs)
            if (m.msg == WM_VSCROLL) from.push_back((HWND)m.lParam);
        EXPECT_EQ(from, std::vector<HWND>{v.m_hWnd});
        EXPECT_EQ(scrolled, 1);
        EXPECT_EQ(v.GetPos(), c.pageDownPos);
        SendMessageA(d.m_hWnd, WM_KEYDOWN, VK_UP, 0);
        // End is turned into WM_HSCROLL SB_PAGERIGHT; together with Up, this brings the probe's
        // count to 3.
        SendMessageA(d.m_hWnd, WM_KEYDOWN, VK_END, 0);
        Pump();
        EXPECT_EQ(v.GetPos(), c.upPos);
        EXPECT_EQ(d.Count(WM_HSCROLL, SB_PAGERIGHT), 1);
        EXPECT_EQ(scrolled, 3);
        d.Destroy();
    }
    DLG_CLASS::SetDialogScrollIds(0, 0);
}

// The vertical bar runs from the top down to m_nViewH, starting at the view width. The horizontal
// bar starts at m_nViewH and stops at m_nViewW, so the two leave the corner square free.
TEST_F(DialogTest, OwnScrollBarsSitAlongTheViewEdges) {
    DLG_CLASS::SetDialogScrollIds(IDC_HSCROLL, IDC_VSCROLL);
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    d.SetWindowInfo(300, 200, 0, 0, 1000, 1000, WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 3);
    d.DoModeless(0, TRUE);
    ASSERT_NE(d.m_hWnd, nullptr);
    HWND v = d.m_cgVScroll.m_Ctrl.m_hWnd, h = d.m_cgHScroll.m_Ctrl.m_hWnd;
    ASSERT_NE(v, nullptr);
    ASSERT_NE(h, nullptr);
    RECT vr, hr;
    GetWindowRect(v, &vr);
    GetWindowRect(h, &hr);
    // A null source maps screen coordinates into the dialog's client coordinates; the RECT is
    // passed as its two corner POINTs.
    MapWindowPoints(nullptr, d.m_hWnd, (POINT*)&vr, 2);
    MapWindowPoints(nullptr, d.m_hWnd, (POINT*)&hr, 2);
    EXPECT_EQ(vr.left, d.m_nViewW);
    EXPECT_EQ(vr.top, 0);
    EXPECT_EQ(vr.bottom, d.m_nViewH);
    EXPECT_EQ(hr.top, d.m_nViewH);
    EXPECT_EQ(hr.right, d.m_nViewW);
    d.Destroy();
    DLG_CLASS::SetDialogScrollIds(0, 0);
}

// A scroll control added through AddCtrl tags its window with a "CTRL_SCROLL_CLASS" property
// pointing at itself, which is removed on Destroy. It also keeps right clicks from becoming
// WM_CONTEXTMENU at the dialog.
TEST_F(DialogTest, ScrollBarControlSwallowsRightClicks) {
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    CTRL_GROUP<CTRL_SCROLL_CLASS> bar;
    bar.m_Data = {IDC_HSCROLL, nullptr, SB_HORZ, 0, 0, 20, 5, TRUE};
    d.onInit = [&](cTestDlg* p) { p->AddCtrl(bar); };
    d.DoModeless(0, TRUE);
    HWND h = bar.m_Ctrl.m_hWnd;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetPropA(h, "CTRL_SCROLL_CLASS"), &bar.m_Ctrl);
    EXPECT_EQ(bar.m_Ctrl.Scroll(30), 16);  // clamped to max - page + 1
    // The other end clamps to the minimum, 0.
    EXPECT_EQ(bar.m_Ctrl.Scroll(-100), 0);
    d.msgs.clear();
    EXPECT_EQ(SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(3, 3)), 0);
    Pump();
    for (auto& m : d.msgs) EXPECT_NE(m.msg, (UINT)WM_CONTEXTMENU);
    // Edges of the control count as inside.
    RECT r;
    GetWindowRect(h, &r);
    // HitTest takes screen coordinates, as GetWindowRect gives; the point one past the right edge
    // is the first outside.
    POINT corner = {r.right, r.bottom}, out = {r.right + 1, r.top};
    EXPECT_TRUE(bar.m_Ctrl.HitTest(&corner));
    EXPECT_FALSE(bar.m_Ctrl.HitTest(&out));
    d.Destroy();
    EXPECT_EQ(GetPropA(h, "CTRL_SCROLL_CLASS"), nullptr);
}

// OnCommand and IsDataChange are driven directly on hand-built recorders with no windows. Each
// recorder appends "name event" to a shared log, so the order of callbacks can be compared.
TEST_F(DialogTest, CommandRoutingAndDataChanges) {
    struct cRec : CTRL_CLASS {
        std::vector<std::string>* log;
        const char* name;
        void OnChange() override { log->push_back(std::string(name) + " change"); }
        void OnKillFocus() override { log->push_back(std::string(name) + " kill"); }
        void AfterCommand() override { log->push_back(std::string(name) + " after"); }
        void Redraw() override { log->push_back(std::string(name) + " redraw"); }
        void DataToCtrl() override { log->push_back(std::string(name) + " data"); }
    };
    std::vector<std::string> log;
    cRec edit, edit2, combo, list, check, button;
    // The two edits share id 10 with different edit types; no row ever logs edit2.
    struct { cRec* c; const char* n; int type; WORD id; } ctrls[] = {
        {&edit, "edit", CTRL_TYPE_EDITSTR, 10}, {&edit2, "edit2", CTRL_TYPE_EDITVAL, 10},
        {&combo, "combo", CTRL_TYPE_COMBO, 11}, {&list, "list", CTRL_TYPE_LIST, 12},
        {&check, "check", CTRL_TYPE_CHECK, 13}, {&button, "button", CTRL_TYPE_BUTTON, 14}};
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    for (auto& c : ctrls) {
        c.c->log = &log;
        c.c->name = c.n;
        c.c->m_nType = c.type;
        c.c->m_wID = c.id;
        d.m_vCtrl.push_back(c.c);
    }
    // want is the log after OnCommand, and change is what IsDataChange returns. It returns the id
    // for EN_UPDATE on an edit, for CBN_SELCHANGE, for any code on the check box (BN_CLICKED and
    // 77 alike) and for BN_CLICKED on the button. It returns 0 for list selection, kill focus,
    // EN_CHANGE and button code 1. Every row ends with the list's AfterCommand, the only
    // AfterCommand logged in this set.
    struct Case { WORD id, code; std::vector<std::string> want; WORD change; };
    Case cases[] = {
        {10, EN_UPDATE, {"edit change", "list after"}, 10},  // only the first match
        {10, EN_KILLFOCUS, {"edit kill", "list after"}, 0},
        {10, EN_CHANGE, {"list after"}, 0},
        {11, CBN_SELCHANGE, {"combo change", "list after"}, 11},
        {12, LBN_SELCHANGE, {"list change", "list after"}, 0},
        {12, LBN_KILLFOCUS, {"list kill", "list after"}, 0},
        {13, BN_CLICKED, {"list after"}, 13},
        {13, 77, {"list after"}, 13},
        {14, BN_CLICKED, {"list after"}, 14},
        {14, 1, {"list after"}, 0},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.id) + "/" + std::to_string(c.code));
        log.clear();
        d.OnCommand(MAKEWPARAM(c.id, c.code), 0);
        EXPECT_EQ(log, c.want);
        EXPECT_EQ(d.IsDataChange(MAKEWPARAM(c.id, c.code)), c.change);
    }
    log.clear();
    // Only the list-type control is redrawn.
    d.RedrawList();
    EXPECT_EQ(log, (std::vector<std::string>{"list redraw"}));
    log.clear();
    // Both controls with id 10 are skipped, not just the one passed, and the rest receive
    // DataToCtrl in list order.
    d.OtherDataToCtrl(&edit);
    EXPECT_EQ(log, (std::vector<std::string>{"combo data", "list data", "check data", "button data"}));
    // The list holds pointers to the local recorders and is emptied before the dialog goes out of
    // scope.
    d.m_vCtrl.clear();
}

// An accelerator table added for the edit (AddAccelerator returns 1) turns F9 into IDM_ACCEL
// through g_WndList.PreTranslate, which reports the message as handled. This happens only while
// that edit has the focus.
TEST_F(DialogTest, AcceleratorsOfTheActiveDialog) {
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    d.DoModeless(0, TRUE);
    MakeActive(d);
    HWND edit = GetDlgItem(d.m_hWnd, IDC_SINGLE);
    EXPECT_EQ(d.AddAccelerator(edit, IDR_TESTACCEL), 1);
    // A WM_KEYDOWN for F9 aimed at the edit, with a repeat count of 1 in lParam.
    MSG m = {edit, WM_KEYDOWN, VK_F9, 1};
    SetFocus(edit);
    EXPECT_TRUE(g_WndList.PreTranslate(&m));
    ASSERT_FALSE(d.commands.empty());
    EXPECT_EQ(LOWORD(d.commands.back()), IDM_ACCEL);
    // Not while the target lacks the focus.
    SetFocus(GetDlgItem(d.m_hWnd, IDC_MULTI));
    size_t n = d.commands.size();
    m.hwnd = GetFocus();
    g_WndList.PreTranslate(&m);
    EXPECT_EQ(d.commands.size(), n);
    d.Destroy();
}

// Destroying a dialog whose registration is no longer in g_WndList shows one error box through the
// recording platform. A dialog that was never shown is destroyed without any box.
TEST_F(DialogTest, DestroyReportsALostRegistration) {
    cRecordingPlatform plat;
    {
        cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
        d.DoModeless(0, TRUE);
        g_WndList.m_lWnd.clear();  // lost from the registry
        d.Destroy();
    }
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, std::string("ウインドウの破棄に失敗！"));
    EXPECT_EQ(plat.boxes[0].caption, std::string("エラー"));
    cTestDlg never(IDD_TEST, &m_Main, 1, &g_WndList);
    never.Destroy();
    EXPECT_EQ(plat.boxes.size(), 1u);
}

// Both bars are set to a range of 0 to 100 with a page of 10 and start at 50. ScrollDialog writes
// a new position to x or y only when a bar moves, so -1 marks an untouched output.
TEST_F(DialogTest, AutoScrollWhileTheMouseIsOutside) {
    DLG_CLASS::SetDialogScrollIds(IDC_HSCROLL, IDC_VSCROLL);
    cTestDlg d(IDD_TEST, &m_Main, 1, &g_WndList);
    d.SetWindowInfo(300, 200, 0, 0, 1000, 1000, WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 3);
    d.DoModeless(0, TRUE);
    CTRL_SCROLL_CLASS& h = d.m_cgHScroll.m_Ctrl;
    CTRL_SCROLL_CLASS& v = d.m_cgVScroll.m_Ctrl;
    for (CTRL_SCROLL_CLASS* b : {&h, &v}) {
        b->SetRange(0, 100);
        b->SetPage(10);
        b->Scroll(50);
    }
    struct Case { const char* name; int mx, my, calls; int wantX, wantY; };
    // The rows share one dialog and run in order. A mouse far outside moves a bar one step per
    // call, while one just outside moves it only on every eighth call, counted across rows: the
    // seven calls of one row and the single call of the next take x from 49 to 48. Eight near
    // calls below always include one step, taking y from 49 back to 50.
    Case cases[] = {
        {"far left moves at once", -40, 10, 1, 49, -1},
        {"near the left edge: every eighth call", -5, 10, 7, -1, -1},
        {"the eighth", -5, 10, 1, 48, -1},
        {"far right", d.m_nViewW + 40, 10, 1, 49, -1},
        {"far above", 10, -33, 1, -1, 49},
        {"below, near", 10, d.m_nViewH, 8, -1, 50},
        {"inside: nothing", 10, 10, 20, -1, -1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        int x = -1, y = -1;
        d.m_Mouse.x = c.mx;
        d.m_Mouse.y = c.my;
        for (int i = 0; i < c.calls; i++) d.ScrollDialog(&x, &y);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
    }
    h.Scroll(-100);
    int x = -1, y = -1;
    d.m_Mouse.x = -100;
    d.m_Mouse.y = 10;
    d.ScrollDialog(&x, &y);
    EXPECT_EQ(x, -1);  // at the start already: the bar did not move, nothing is written
    d.Destroy();
    DLG_CLASS::SetDialogScrollIds(0, 0);
}

// A dialog given a point opens with its window's top-left at that screen point and stores the x in
// m_nStoreX. One given a control and TRUE is centred over that control using the client sizes of
// both.
TEST_F(DialogTest, PlacementAtAPointAndOverAControl) {
    RECT wa;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &wa, 0);
    cTestDlg at(IDD_EMPTY, &m_Main, 1, &g_WndList, 40, 60);
    at.DoModeless(0, TRUE);
    RECT r;
    GetWindowRect(at.m_hWnd, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(at.m_nStoreX, 40);

    cTestDlg host(IDD_TEST, &m_Main, 1, &g_WndList);
    CTRL_GROUP<CTRL_BUTTON_CLASS> anchor;
    anchor.m_Data.Set(IDC_BUTTON);
    host.onInit = [&](cTestDlg* p) { p->AddCtrl(anchor); };
    host.DoModeless(0, TRUE);
    cTestDlg over(IDD_EMPTY, &m_Main, 1, &g_WndList, &anchor.m_Ctrl, TRUE);
    over.DoModeless(0, TRUE);
    RECT a, ac, o, oc;
    GetWindowRect(anchor.m_Ctrl.m_hWnd, &a);
    ::GetClientRect(anchor.m_Ctrl.m_hWnd, &ac);
    GetWindowRect(over.m_hWnd, &o);
    ::GetClientRect(over.m_hWnd, &oc);
    // For example, a control at left 100 with an 80-wide client and a dialog with a 200-wide
    // client give 100 + 40 - 100 = 40; a result below 0 becomes 0.
    EXPECT_EQ(o.left, std::max(0L, a.left + ac.right / 2 - oc.right / 2));
    EXPECT_EQ(o.top, std::max(0L, a.top + ac.bottom / 2 - oc.bottom / 2));
    over.Destroy();
    host.Destroy();
    at.Destroy();
}
