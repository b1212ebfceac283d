// The ranking name-entry dialog under Wine: the bound name shown selected, typed over and
// confirmed, cancelled, or shown without a bound name; its place over the game window.
#include "game/shell/win32/name_dlg.h"
#include "tests/support/test_support.h"

#include <functional>
#include <string>
#include <vector>

// The game's main window handle: SetUp points it at the test's popup and TearDown clears it, and
// the template test's platform returns it as the main window.
extern HWND g_hwnd;

namespace {

// The buffer starts empty, so a failed read yields an empty string; longer texts are cut to 63
// characters.
std::string ItemText(HWND dlg, int id) {
    char buf[64] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}

// What the test does once the modal dialog is up (run from a timer of its message loop).
std::function<void(HWND)> s_Script;
// Set once the script has run; SetUp clears it and Run expects it set after each dialog.
bool s_bRan = false;

// A thread timer with no window, so the dialog's own modal loop dispatches it. Until the dialog
// exists and has finished initialising it just returns and fires again 20 ms later. It kills
// itself before calling the script, so each Run runs the script only once.
void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (!g_lpNameDlg || !g_lpNameDlg->m_hWnd || !g_lpNameDlg->m_bInit) return;
    KillTimer(nullptr, id);
    s_bRan = true;
    HWND dlg = g_lpNameDlg->m_hWnd;
    s_Script(dlg);
}

// A dialog the script left open is ended after a while, so that a failure cannot hang the run.
void CALLBACK SafetyTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // The result 99 matches no button, so a dialog ended here shows up as a wrong result.
    KillTimer(nullptr, id);
    if (g_lpNameDlg && g_lpNameDlg->m_hWnd) EndDialog(g_lpNameDlg->m_hWnd, 99);
}

class NameDlgTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "B4NameDlgTestWnd";
        RegisterClassA(&wc);
        // Put at 100,120 rather than the screen origin so that the window-mode and screen
        // placements differ in the position test.
        m_Main.m_hWnd = CreateWindowExA(0, wc.lpszClassName, "game", WS_POPUP | WS_VISIBLE, 100, 120, 640, 480,
                                        nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_Main.m_hWnd, nullptr);
        g_hwnd = m_Main.m_hWnd;
        s_bRan = false;
    }
    void TearDown() override {
        // Every closed dialog must have cleared the global again.
        EXPECT_EQ(g_lpNameDlg, nullptr);
        DestroyWindow(m_Main.m_hWnd);
        g_hwnd = nullptr;
        ScratchTest::TearDown();
    }
    // Both timers are set before RunNameDialog because that call blocks in the dialog's modal loop
    // until the dialog ends. The result is IDOK after OK, 0 after Cancel, or 99 if the safety
    // timer ended it.
    int Run(std::string* target, bool bWindowMode, std::function<void(HWND)> script) {
        s_Script = std::move(script);
        SetTimer(nullptr, 0, 20, ScriptTimer);
        const UINT_PTR safety = SetTimer(nullptr, 0, 5000, SafetyTimer);
        int r = RunNameDialog(&m_Main, &m_List, target, bWindowMode);
        KillTimer(nullptr, safety);
        EXPECT_TRUE(s_bRan);
        return r;
    }
    // Sends one WM_CHAR per byte, so the edit control applies its own input limit as if the player
    // typed. Each byte goes as its own character, so only single-byte text fits.
    static void Type(HWND dlg, const char* text) {
        HWND edit = GetDlgItem(dlg, IDC_NAME_EDIT);
        for (const char* p = text; *p; p++) SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*p, 1);
    }
    // Sends the notification a real click would send: BN_CLICKED with the button's handle.
    static void Press(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

    WND_CLASS m_Main;
    cWndList m_List;
};

}  // namespace

TEST_F(NameDlgTest, ShowsTheNameSelectedAndTypingReplacesIt) {
    std::string name = "abc";
    std::string shown;
    // These start values come from no real selection, so a failed EM_GETSEL cannot pass the checks
    // below.
    DWORD selStart = 1, selEnd = 0;
    bool focused = false;
    const int r = Run(&name, true, [&](HWND dlg) {
        shown = ItemText(dlg, IDC_NAME_EDIT);
        HWND edit = GetDlgItem(dlg, IDC_NAME_EDIT);
        focused = GetFocus() == edit;
        SendMessageA(edit, EM_GETSEL, (WPARAM)&selStart, (LPARAM)&selEnd);
        Type(dlg, "xy");
        EXPECT_EQ(name, "abc");  // only OK copies the text back
        Press(dlg, IDC_NAME_OK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(shown, "abc");
    EXPECT_TRUE(focused);
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, 3u);
    EXPECT_EQ(name, "xy");
}

TEST_F(NameDlgTest, TakesAtMostThreeCharactersFullWidthOnesToo) {
    std::string name = "abc";
    Run(&name, true, [&](HWND dlg) {
        Type(dlg, "wxyz");  // the fourth is refused
        Press(dlg, IDC_NAME_OK);
    });
    EXPECT_EQ(name, "wxy");
    Run(&name, true, [&](HWND dlg) {
        // Set directly because Type splits multibyte characters into single bytes; the three
        // full-width characters come back whole through OK.
        SetDlgItemTextA(dlg, IDC_NAME_EDIT, "ＡＢＣ");
        Press(dlg, IDC_NAME_OK);
    });
    EXPECT_EQ(name, "ＡＢＣ");
}

TEST_F(NameDlgTest, OkWithTheTextUnchangedAndCancelKeepTheName) {
    std::string name = "abc";
    EXPECT_EQ(Run(&name, true, [&](HWND dlg) { Press(dlg, IDC_NAME_OK); }), IDOK);
    EXPECT_EQ(name, "abc");
    EXPECT_EQ(Run(&name, true,
                  [&](HWND dlg) {
                      Type(dlg, "zz");
                      Press(dlg, IDC_NAME_CANCEL);
                  }),
              0);
    EXPECT_EQ(name, "abc");
}

TEST_F(NameDlgTest, WithoutABoundNameTheEditIsEmptyAndNothingChanges) {
    std::string shown = "?";
    // With no bound name, OK still returns IDOK, and there is nothing for it to write to.
    EXPECT_EQ(Run(nullptr, true,
                  [&](HWND dlg) {
                      shown = ItemText(dlg, IDC_NAME_EDIT);
                      Type(dlg, "abc");
                      Press(dlg, IDC_NAME_OK);
                  }),
              IDOK);
    EXPECT_EQ(shown, "");
}

TEST_F(NameDlgTest, OpensAtItsPlaceOverTheGameWindowOrTheScreen) {
    RECT main = {};
    GetWindowRect(m_Main.m_hWnd, &main);
    struct Case {
        bool windowMode;
        LONG x, y;
    };
    // The dialog sits 240,220 from the game window's corner in window mode and from the screen's
    // corner otherwise. With the window at 100,120 the first case expects the dialog at 340,340
    // and the cursor, 80,65 inside it, at 420,405.
    const Case cases[] = {{true, main.left + 240, main.top + 220}, {false, 240, 220}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.windowMode);
        RECT rc = {};
        POINT cursor = {};
        Run(nullptr, c.windowMode, [&](HWND dlg) {
            GetWindowRect(dlg, &rc);
            GetCursorPos(&cursor);
            Press(dlg, IDC_NAME_OK);
        });
        EXPECT_EQ(rc.left, c.x);
        EXPECT_EQ(rc.top, c.y);
        EXPECT_EQ(cursor.x, c.x + 80);
        EXPECT_EQ(cursor.y, c.y + 65);
    }
}

// A program without the template: the failure is logged and the game goes on (a close of the
// main window here lost the play's ranking), the name unchanged.
TEST_F(NameDlgTest, WithoutItsTemplateTheFailureIsLoggedAndTheGameGoesOn) {
    // Records posted messages and message boxes; the checks below expect none of either.
    struct cMainPlatform : cRecordingPlatform {
        WndHandle MainWindow() override { return (WndHandle)g_hwnd; }
    } platform;
    // Dialogs come from the module of the main window: one with no dialogs at all.
    HMODULE vox = LoadLibraryExA(AssetPath("..\\game\\shell\\Vox.dll").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(vox, nullptr);
    // The dialog template is looked up in the main window's module, so this points the window at a
    // resource-only image with no dialogs. The instance is restored before the library is freed.
    SetWindowLongPtrA(m_Main.m_hWnd, GWLP_HINSTANCE, (LONG_PTR)vox);
    // No script timer here, only the safety timer in case a dialog opens after all.
    const UINT_PTR safety = SetTimer(nullptr, 0, 5000, SafetyTimer);
    std::string name = "abc";
    EXPECT_EQ(RunNameDialog(&m_Main, &m_List, &name, true), 0);
    KillTimer(nullptr, safety);
    SetWindowLongPtrA(m_Main.m_hWnd, GWLP_HINSTANCE, (LONG_PTR)GetModuleHandleA(nullptr));
    FreeLibrary(vox);
    EXPECT_EQ(name, "abc");
    EXPECT_EQ(platform.posts, 0);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"名前入力ダイアログ(102)を開けません！"});
}

TEST_F(NameDlgTest, TheOptionsSceneEditsTheOptionsNameElseTheStageSceneItsOwn) {
    std::string option = "opt", stage = "stg";
    struct Case {
        int playMode;
        std::string* stageName;
        std::string* want;
    };
    // Mode 5 picks the options name whether or not there is a stage name, mode 0 picks the stage
    // name, and mode 4 with no stage name gives null.
    const Case cases[] = {{5, &stage, &option}, {5, nullptr, &option}, {0, &stage, &stage}, {4, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.playMode);
        EXPECT_EQ(NameDlgTarget(c.playMode, &option, c.stageName), c.want);
    }
}
