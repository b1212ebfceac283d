// Main window and message pump of the window tests.
#include "tests/common/win32/win_fixture.h"

// The programs define the window list among their globals; the tests have their own.
cWndList g_WndList;

// Registers the class only on the first call, since the static atom stays nonzero once
// RegisterClassA succeeds, then creates a top-level window of it. SetCreating(this) before
// CreateWindowExA lets the object be bound to its window while the first messages arrive; it is
// cleared straight after, whether or not the create worked.
HWND cTestWnd::CreateTop(const char* title, DWORD style, int x, int y, int w, int h) {
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WND_CLASS::WindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "B4TestWnd";
        atom = RegisterClassA(&wc);
    }
    SetCreating(this);
    HWND hwnd = CreateWindowExA(0, "B4TestWnd", title, style, x, y, w, h, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetCreating(nullptr);
    return hwnd;
}

void WinTest::SetUp() {
    ScratchTest::SetUp();
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    g_hwnd = m_Main.CreateTop("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
    ASSERT_NE(g_hwnd, nullptr);
    Pump();
}

// Every window and property sheet must have left g_WndList by now; both lists are cleared anyway,
// so that a test that failed leaves no entries behind for the next one.
void WinTest::TearDown() {
    EXPECT_TRUE(g_WndList.m_lWnd.empty());
    EXPECT_TRUE(g_WndList.m_lSheet.empty());
    g_WndList.m_lWnd.clear();
    g_WndList.m_lSheet.clear();
    DestroyWindow(g_hwnd);
    g_hwnd = nullptr;
    Pump();
    ScratchTest::TearDown();
}
