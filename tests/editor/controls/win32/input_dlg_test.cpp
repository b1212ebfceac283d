// The input dialogs run modally under Wine: typing, OK, cancel and the close box, the holder
// they are kept in; and the message pop-up that disables the editor's windows while it shows.
#include "editor/controls/app/controls_res.h"
#include "editor/controls/win32/input_dlg.h"
#include "tests/editor/controls/win32/ctrl_fixture.h"

namespace {

// What the test does once the modal dialog is up (run from a timer of its message loop).
std::function<void(HWND)> s_Script;
// Run clears s_bRan before opening a dialog and checks it afterwards. A dialog that never became
// ready therefore fails the test, instead of ending through the safety timer with nothing checked.
bool s_bRan = false;

// Gives the window of whichever holder has a created and initialised dialog, checking the value
// holder first. It returns nullptr while neither is ready, so the script timer simply waits for
// its next tick.
HWND OpenInputWindow() {
    if (g_lpInputValueDlg && g_lpInputValueDlg->m_hWnd && g_lpInputValueDlg->m_bInit) return g_lpInputValueDlg->m_hWnd;
    if (g_lpInputStringDlg && g_lpInputStringDlg->m_hWnd && g_lpInputStringDlg->m_bInit) return g_lpInputStringDlg->m_hWnd;
    return nullptr;
}

// A thread timer with no window, dispatched by the dialog's own modal loop every 20 ms. It does
// nothing until a dialog is ready. It then kills itself before running the script, so the script
// runs once even while the script itself sends messages.
void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dlg = OpenInputWindow();
    if (!dlg) return;
    KillTimer(nullptr, id);
    s_bRan = true;
    s_Script(dlg);
}

// A dialog the script left open is ended after a while, so that a failure cannot hang the run.
void CALLBACK SafetyTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // It kills itself first, so it fires at most once. It ends the dialog with 99, a result no
    // case expects, so a script that left the dialog open shows up as a wrong result rather than a
    // hang.
    KillTimer(nullptr, id);
    if (HWND dlg = OpenInputWindow()) EndDialog(dlg, 99);
}

// Each byte goes to the edit as WM_CHAR with a repeat count of 1, as from the keyboard, so the
// edit's own character handling applies. Multibyte text is sent byte by byte.
void Type(HWND dlg, const char* text) {
    HWND edit = GetDlgItem(dlg, IDC_INPUT_EDIT);
    for (const char* p = text; *p; p++) SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*p, 1);
}
// Imitates a click by sending WM_COMMAND with BN_CLICKED and the button's handle to the dialog, as
// the button itself notifies its parent.
void Press(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

class InputDlgTest : public CtrlTest {
protected:
    // Both timers are armed before open() is called, because open() blocks in the modal loop until
    // the dialog ends. The safety timer is killed afterwards so it cannot fire during a later
    // test. Once open() returns, both holders must be empty again.
    int Run(std::function<int()> open, std::function<void(HWND)> script) {
        s_Script = std::move(script);
        s_bRan = false;
        SetTimer(nullptr, 0, 20, ScriptTimer);
        const UINT_PTR safety = SetTimer(nullptr, 0, 5000, SafetyTimer);
        int r = open();
        KillTimer(nullptr, safety);
        EXPECT_TRUE(s_bRan);
        EXPECT_EQ(g_lpInputValueDlg, nullptr);
        EXPECT_EQ(g_lpInputStringDlg, nullptr);
        return r;
    }
};

}  // namespace

TEST_F(InputDlgTest, ValueDialogClampsOnOkAndKeepsOnCancel) {
    struct Case { const char* name; int start; const char* typed; int button; int result; int stored; };
    const Case cases[] = {
        {"typed value", 5, "42", IDC_INPUT_OK, 1, 42},
        {"above max shown and stored as max", 5, "5000", IDC_INPUT_OK, 1, 999},
        {"empty field stores min", 5, "", IDC_INPUT_OK, 1, 1},
        {"lone minus sign", 5, "-", IDC_INPUT_OK, 1, 1},
        {"cancel keeps the value", 5, "42", IDC_INPUT_CANCEL, 0, 5},
        {"close box keeps the value", 5, "42", 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int value = c.start;
        std::string shown, caption;
        // The range is 1 to 999 and the start value is 5. So "5000" becomes 999 on OK, while an
        // empty field or a lone "-" gives 1. Cancel and the close box return 0 and leave value at
        // 5.
        int r = Run([&] { return InputValueDlg(&m_Main, &g_WndList, &value, 1, 999, "データ数", 300, 200); },
                    [&](HWND dlg) {
                        caption = WindowText(dlg);
                        shown = WindowText(GetDlgItem(dlg, IDC_INPUT_EDIT));
                        // The shown value is selected, so typing replaces it.
                        HWND edit = GetDlgItem(dlg, IDC_INPUT_EDIT);
                        // Selects the whole shown text (99 is past its end) and erases it with a
                        // backspace, so the typed text replaces "5" instead of being added to it.
                        SendMessageA(edit, EM_SETSEL, 0, 99);
                        SendMessageA(edit, WM_CHAR, VK_BACK, 1);
                        Type(dlg, c.typed);
                        // A button of 0 in the table stands for the close box, sent as WM_CLOSE.
                        if (c.button) Press(dlg, c.button);
                        else SendMessageA(dlg, WM_CLOSE, 0, 0);
                    });
        EXPECT_EQ(caption, "データ数");
        EXPECT_EQ(shown, "5");
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(value, c.stored);
    }
}

TEST_F(InputDlgTest, ValueDialogAtAControlTypingReplacesTheSelection) {
    int value = 7;
    DWORD selStart = 1, selEnd = 0;
    // The selection is read before anything is typed. The expected 0 to 1 shows the whole "7"
    // starts selected, so typing "3" stores 3. selStart and selEnd start at 1 and 0 so that an
    // EM_GETSEL that did nothing cannot pass.
    int r = Run([&] { return InputValueDlg(&m_Main, &g_WndList, &value, 0, 99, "データ数", (CTRL_CLASS*)nullptr, 1); },
                [&](HWND dlg) {
                    HWND edit = GetDlgItem(dlg, IDC_INPUT_EDIT);
                    SendMessageA(edit, EM_GETSEL, (WPARAM)&selStart, (LPARAM)&selEnd);
                    Type(dlg, "3");
                    Press(dlg, IDC_INPUT_OK);
                });
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, 1u);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(value, 3);
}

TEST_F(InputDlgTest, AnOldObjectInTheHolderIsReplaced) {
    int old = 0, value = 4;
    // A stale object sits in the holder before the call. The call must still open a new dialog,
    // and Run checks that the holder is empty afterwards. Nothing is typed, so OK stores the shown
    // 4.
    g_lpInputValueDlg = new cEdInputValueDlg(&m_Main, &g_WndList, &old, 0, 9, "古い");
    int r = Run([&] { return InputValueDlg(&m_Main, &g_WndList, &value, 0, 9, "新しい", 100, 100); },
                [&](HWND dlg) { Press(dlg, IDC_INPUT_OK); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(value, 4);
}

TEST_F(InputDlgTest, StringDialogStoresTheCutTextOnOk) {
    struct Case { const char* typed; int button; int result; const char* stored; };
    const Case cases[] = {
        {"変数名その一二三四五六七八", IDC_INPUT_OK, 1, "変数名その一二三四五六七"},  // 12 characters
        {"abc", IDC_INPUT_OK, 1, "abc"},
        {"abc", IDC_INPUT_CANCEL, 0, "元の名前"},
        {"abc", 0, 0, "元の名前"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        cString text = "元の名前";
        std::string shown;
        // The limit is 12. SetWindowTextA puts the text in directly, bypassing typing, and the
        // first case expects the 13-character text stored cut to its first 12 characters on OK.
        // Cancel and the close box leave the original string.
        int r = Run([&] { return InputStringDlg(&m_Main, &g_WndList, &text, 12, 1, "変数名の入力", 200, 200); },
                    [&](HWND dlg) {
                        HWND edit = GetDlgItem(dlg, IDC_INPUT_EDIT);
                        shown = WindowText(edit);
                        SetWindowTextA(edit, c.typed);
                        if (c.button) Press(dlg, c.button);
                        else SendMessageA(dlg, WM_CLOSE, 0, 0);
                    });
        EXPECT_EQ(shown, "元の名前");
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(text, c.stored);
    }
}

TEST_F(CtrlTest, MessagePopupDisablesTheOwnersUntilClosed) {
    WND_CLASS other;
    other.m_hWnd = CreateWindowExA(0, "B4CtrlTestWnd", "palette", WS_OVERLAPPEDWINDOW, 60, 60, 100, 100,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Both windows are registered in the list handed to MessagePopup. The checks below expect each
    // of them disabled while the pop-up shows, and the pop-up itself enabled.
    g_WndList.AddWindow(&m_Main);
    g_WndList.AddWindow(&other);

    // The first call places the pop-up relative to &m_Main; the second call passes plain
    // coordinates.
    MessagePopup(&m_Main, &g_WndList, "ステージを読み込んでいます...", "ステージの読み込み", &m_Main, 1, 1);
    ASSERT_NE(g_lpMessagePopup, nullptr);
    HWND popup = g_lpMessagePopup->m_hWnd;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(WindowText(popup), "ステージの読み込み");
    EXPECT_EQ(WindowText(GetDlgItem(popup, IDC_POPUP_TEXT)), "ステージを読み込んでいます...");
    EXPECT_FALSE(IsWindowEnabled(m_Main.m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(popup));

    // A second pop-up replaces the first.
    MessagePopup(&m_Main, &g_WndList, "ステージを保存しています...", "ステージの保存", 100, 100, 0);
    // Opening a second pop-up destroys the first window. The registered windows stay disabled
    // across the swap.
    EXPECT_FALSE(IsWindow(popup));
    ASSERT_NE(g_lpMessagePopup, nullptr);
    popup = g_lpMessagePopup->m_hWnd;
    EXPECT_EQ(WindowText(GetDlgItem(popup, IDC_POPUP_TEXT)), "ステージを保存しています...");
    EXPECT_FALSE(IsWindowEnabled(other.m_hWnd));

    // Closing empties the holder, destroys the window and re-enables every registered window.
    // Calling it again with nothing open is allowed.
    MessagePopupClose();
    EXPECT_EQ(g_lpMessagePopup, nullptr);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_TRUE(IsWindowEnabled(m_Main.m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    MessagePopupClose();  // nothing open: only the cursor

    // The palette is unregistered before its window is destroyed.
    g_WndList.RemoveDialog(&other);
    g_WndList.RemoveDialog(&m_Main);
    DestroyWindow(other.m_hWnd);
}
