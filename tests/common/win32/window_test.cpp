// Window base: binding to the window, layout, placement, commands, mouse state; the title-bar
// buttons.
#include "tests/common/bmp_builder.h"
#include "tests/common/win32/win_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Records each command id. Command 1 sends command 2 to its own window from inside its handler,
// and nested keeps what that inner send returned; it stays -1 if the send never happens.
class cCommandWnd : public cTestWnd {
public:
    std::vector<WORD> ids;
    LRESULT nested = -1;
    void OnCommand(WPARAM wParam, LPARAM) override {
        ids.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == 1) nested = SendMessageA(m_hWnd, WM_COMMAND, 2, 0);
    }
};

}  // namespace

// The object is bound before WM_CREATE, OnInit runs exactly once, and WM_DESTROY unbinds the
// object from both sides: its handle becomes null and FromWindow finds nothing for the old handle.
TEST_F(WinTest, WindowSeesItsFirstMessageAndInitialises) {
    cTestWnd w;
    HWND h = w.CreateTop("window", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(w.msgs.empty());
    // Bound before the first message: WM_GETMINMAXINFO or WM_NCCREATE comes before WM_CREATE.
    EXPECT_TRUE(w.msgs[0].msg == WM_GETMINMAXINFO || w.msgs[0].msg == WM_NCCREATE) << w.msgs[0].msg;
    EXPECT_EQ(w.inits, 1);
    EXPECT_EQ(w.m_hWnd, h);
    EXPECT_EQ(WND_CLASS::FromWindow(h), &w);
    DestroyWindow(h);
    EXPECT_EQ(w.m_hWnd, nullptr);  // cleared on WM_DESTROY and not stored again afterwards
    EXPECT_EQ(WND_CLASS::FromWindow(h), nullptr);
}

// A WM_COMMAND that arrives while another is still being handled never reaches OnCommand, so ids
// stays {1} and the inner send returns 0. Once the outer handler has returned, command 2 gets
// through.
TEST_F(WinTest, NestedCommandIsDropped) {
    cCommandWnd w;
    HWND h = w.CreateTop("commands", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    ASSERT_NE(h, nullptr);
    SendMessageA(h, WM_COMMAND, 1, 0);
    EXPECT_EQ(w.ids, (std::vector<WORD>{1}));
    EXPECT_EQ(w.nested, 0);
    SendMessageA(h, WM_COMMAND, 2, 0);  // the guard is down again
    EXPECT_EQ(w.ids, (std::vector<WORD>{1, 2}));
    DestroyWindow(h);
}

// Each case lists the expected left, top, right and bottom frames. A thick frame uses
// SM_CXFRAME/SM_CYFRAME even with a caption, and a caption adds SM_CYCAPTION to the top. A menu
// adds SM_CYMENU to the top, and window scroll bars add their widths to the right and bottom. Tool
// rows move the view down by g_nToolBarHeight each.
TEST_F(WinTest, LayoutFramesAndView) {
    struct Case { const char* name; DWORD style; int menu, rows, status, scroll; int l, t, r, b; int viewW, viewH; };
    const int cap = GetSystemMetrics(SM_CYCAPTION), fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
    const int dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
    const int vs = GetSystemMetrics(SM_CXVSCROLL), hs = GetSystemMetrics(SM_CYHSCROLL), mn = GetSystemMetrics(SM_CYMENU);
    Case cases[] = {
        {"thick frame wins over dialog frame", WS_CAPTION | WS_THICKFRAME, 0, 0, 0, 0, fx, cap + fy, fx, fy, 200, 100},
        {"dialog frame", WS_CAPTION, 0, 0, 0, 0, dx, cap + dy, dx, dy, 200, 100},
        {"no frame", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, 0, 200, 100},
        {"window scroll bars and menu", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 1, 0, 0, 0, 0, mn, vs, hs, 200, 100},
        {"tool rows and status bar taken off the view", WS_POPUP, 0, 2, 1, 0, 0, 0, 0, 0, 200, 100},
        {"status bar kept in the view", WS_POPUP, 0, 1, 2, 0, 0, 0, 0, 0, 200, 120},
        {"own scroll bars", WS_POPUP, 0, 0, 0, 3, 0, 0, 0, 0, 200, 100},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cTestWnd w;
        w.SetWindowInfo(200, 100, 50, 40, 400, 300, c.style, c.menu, c.rows, c.status, 0, c.scroll);
        EXPECT_EQ(w.m_nFrameL, c.l);
        EXPECT_EQ(w.m_nFrameT, c.t);
        EXPECT_EQ(w.m_nFrameR, c.r);
        EXPECT_EQ(w.m_nFrameB, c.b);
        EXPECT_EQ(w.m_nViewY, c.rows * g_nToolBarHeight);
        EXPECT_EQ(w.m_nViewW, c.viewW);
        EXPECT_EQ(w.m_nViewH, c.viewH);  // the client grew by what the bars take
        // The window rectangle is the client rectangle widened by the left and right frames.
        EXPECT_EQ(w.m_rcWindow.right, w.m_rcClient.right + c.l + c.r);
        MINMAXINFO mmi = {};
        w.OnGetMinMaxInfo(&mmi);
        // OnGetMinMaxInfo puts the frames back onto the stored tracking limits, so taking them off
        // again here must give m_rcMinTrack and m_rcMaxTrack.
        EXPECT_EQ(mmi.ptMinTrackSize.x - (c.l + c.r), w.m_rcMinTrack.right);
        EXPECT_EQ(mmi.ptMaxTrackSize.y - (c.t + c.b), w.m_rcMaxTrack.bottom);
    }
}

// The probe measures the window size that a 200 x 100 client with a caption needs. If either
// stored coordinate is -1000, the window stays where it was created (123, 77). Otherwise the
// stored position is clamped into the work area and written back to m_nStoreX. For example, y =
// wa.bottom + 5 becomes wa.bottom - H.
TEST_F(WinTest, FitToWorkAreaPlacement) {
    RECT wa;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &wa, 0);
    cTestWnd probe;
    probe.SetWindowInfo(200, 100, 0, 0, 1000, 1000, WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 0);
    const int W = probe.m_rcWindow.right, H = probe.m_rcWindow.bottom;
    struct Case { const char* name; int storeX, storeY; bool moved; int wantX, wantY; };
    Case cases[] = {
        {"no stored position: not moved", -1000, -1000, false, 0, 0},
        {"half unset: not moved", 30, -1000, false, 0, 0},
        {"inside", 30, 40, true, 30, 40},
        {"negative becomes 0", -50, -5, true, 0, 0},
        {"right edge exactly on the work area", (int)wa.right - W, 10, true, (int)wa.right - W, 10},
        {"past the bottom", 10, (int)wa.bottom + 5, true, 10, (int)wa.bottom - H},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cTestWnd w;
        w.SetWindowInfo(200, 100, 0, 0, 1000, 1000, WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 0);
        HWND h = w.CreateTop("fit", WS_POPUP | WS_CAPTION, 123, 77, W, H);
        w.m_nStoreX = c.storeX;
        w.m_nStoreY = c.storeY;
        w.FitToWorkArea();
        int pos[2];
        w.GetPos(pos);
        EXPECT_EQ(pos[0], c.moved ? c.wantX : 123);
        EXPECT_EQ(pos[1], c.moved ? c.wantY : 77) << "work area " << wa.bottom << " window " << H;
        if (c.moved) {
            EXPECT_EQ(w.m_nStoreX, c.wantX);
        }  // the clamped position is kept
        DestroyWindow(h);
    }
}

// A window constructed with an anchor is centred over it: x = 100 + 300 / 2 - 100 / 2 = 200, and y
// = 120 + 200 / 2 - 50 / 2 = 195.
TEST_F(WinTest, PlacementOverAWindowCentres) {
    cTestWnd anchor;
    HWND a = anchor.CreateTop("anchor", WS_POPUP, 100, 120, 300, 200);
    cTestWnd w(&anchor, TRUE);
    w.SetWindowInfo(100, 50, 0, 0, 1000, 1000, WS_POPUP, 0, 0, 0, 0, 0);
    HWND h = w.CreateTop("placed", WS_POPUP, 0, 0, 100, 50);
    w.FitToWorkArea();
    int pos[2];
    w.GetPos(pos);
    EXPECT_EQ(pos[0], 100 + 150 - 50);
    EXPECT_EQ(pos[1], 120 + 100 - 25);
    DestroyWindow(h);
    DestroyWindow(a);
}

// SetClientSize gives a client area of exactly 120 x 80. Enable changes WS_DISABLED both on the
// real window and in m_dwStyle. GetClientRect returns its argument while the window exists and
// nullptr once it has been destroyed.
TEST_F(WinTest, StyleChangesAndClientSize) {
    cTestWnd w;
    w.SetWindowInfo(120, 80, 0, 0, 1000, 1000, WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 0);
    HWND h = w.CreateTop("style", WS_POPUP | WS_CAPTION, 10, 10, 200, 150);
    w.SetClientSize(120, 80);
    RECT rc;
    ::GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 120);
    EXPECT_EQ(rc.bottom, 80);
    w.Enable(FALSE);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_STYLE) & WS_DISABLED);
    EXPECT_TRUE(w.m_dwStyle & WS_DISABLED);
    w.Enable(TRUE);
    EXPECT_FALSE(GetWindowLongPtrA(h, GWL_STYLE) & WS_DISABLED);
    RECT out;
    EXPECT_EQ(w.GetClientRect(&out), &out);
    DestroyWindow(h);
    EXPECT_EQ(w.GetClientRect(&out), nullptr);
}

// A right button already held when the window opened does not count. Seeing it up arms
// m_bContextArmed, and only after that is a release a context click, provided the window is active
// and initialised. A held left button makes IsActive false, and clearing m_bInit stops context
// clicks.
TEST_F(WinTest, ContextClickMustFirstSeeTheButtonReleased) {
    cTestWnd w;
    HWND h = w.CreateTop("context", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
    SetActiveWindow(h);
    w.m_bInit = 1;
    w.m_bContextArmed = 0;
    w.m_Mouse.bRHold = 1;  // held when the window opened
    EXPECT_FALSE(w.IsContextClick());
    EXPECT_FALSE(w.m_bContextArmed);
    w.m_Mouse.bRHold = 0;
    EXPECT_FALSE(w.IsContextClick());
    EXPECT_TRUE(w.m_bContextArmed);
    w.m_Mouse.bRRelease = 1;
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_TRUE(w.IsContextClick());
    w.m_Mouse.bLHold = 1;
    EXPECT_FALSE(w.IsActive());
    w.m_bInit = 0;
    w.m_Mouse.bLHold = 0;
    EXPECT_FALSE(w.IsContextClick());
    DestroyWindow(h);
}

// The static latches are shared by every cMouse. After one real press, only the first Update
// reports bLPush, while both objects see bLHold. The test is skipped when SendInput does not
// change the async key state.
TEST_F(WinTest, PressSeenByExactlyOneMouseUpdate) {
    cMouse a(7), b(7);
    cMouse::s_bLLatch = cMouse::s_bRLatch = 0;
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &in, sizeof in);
    auto held = [] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; };
    if (!WaitFor(held, 2000, [] { Pump(); })) GTEST_SKIP() << "no button state from SendInput here";
    a.Update(7);
    b.Update(7);
    EXPECT_TRUE(a.bLPush);
    EXPECT_FALSE(b.bLPush);
    EXPECT_TRUE(a.bLHold && b.bLHold);
    a.Update(7);
    EXPECT_FALSE(a.bLPush);
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
    EXPECT_TRUE(WaitFor([&] { return !held(); }, 2000, [] { Pump(); }));
    a.Update(7);
    EXPECT_TRUE(a.bLRelease);
    EXPECT_FALSE(a.bLHold);
    a.Update(7);
    // The release edge also clears the shared latch, so the next press is again seen once.
    EXPECT_FALSE(a.bLRelease);  // an edge, seen once
    EXPECT_FALSE(cMouse::s_bLLatch);
    // The range includes its lower end: x lies in x..x+1, but not in x+1..x+2.
    EXPECT_TRUE(a.IsInside(a.x, a.x + 1, a.y, a.y + 1));
    EXPECT_FALSE(a.IsInside(a.x + 1, a.x + 2, a.y, a.y + 1));
}

// The window is a frameless popup at 300, 300, so client coordinates are the screen coordinates
// minus 300.
TEST_F(WinTest, OutsideTheViewTheMouseStateStays) {
    cTestWnd w;
    w.SetWindowInfo(100, 100, 0, 0, 1000, 1000, WS_POPUP, 0, 0, 0, 0, 0);
    HWND h = w.CreateTop("mouse", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100);
    SetCursorPos(50, 50);  // outside the window
    w.m_Mouse.x = w.m_Mouse.y = 12345;
    // With the cursor outside the window, FALSE makes the call fail and leaves the stored position
    // at 12345, and WM_MOUSEMOVE does not change it either.
    EXPECT_FALSE(w.GetCursorPosClient(FALSE, 7));
    SendMessageA(h, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(w.m_Mouse.x, 12345);
    // With TRUE, client coordinates are stored even outside the window (50 - 300 = -250), and the
    // screen x goes to m_nPopupX.
    EXPECT_TRUE(w.GetCursorPosClient(TRUE, 7));
    EXPECT_EQ(w.m_Mouse.x, 50 - 300);
    EXPECT_EQ(w.m_nPopupX, 50);
    SetCursorPos(320, 340);
    // The cursor at 320, 340 lies inside the window, so a mouse move stores 20, 40.
    SendMessageA(h, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(w.m_Mouse.x, 20);
    EXPECT_EQ(w.m_Mouse.y, 40);
    DestroyWindow(h);
}

namespace {
// Tool-tip windows owned by a window.
int CountTips(HWND owner) {
    // Walks the top-level windows of this thread and counts the tool-tip windows whose owner is
    // the given window.
    struct Ctx { HWND owner; int n; } ctx = {owner, 0};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM p) -> BOOL {
        auto* c = (Ctx*)p;
        char cls[64] = "";
        GetClassNameA(h, cls, sizeof cls);
        if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && GetWindow(h, GW_OWNER) == c->owner) c->n++;
        return TRUE;
    }, (LPARAM)&ctx);
    return ctx.n;
}
}  // namespace

// Three entries, one of them a separator, give three buttons and three tool-tip windows.
// AddToolButtons works on its own copy of the table, so the caller's image index stays
// STD_FILENEW.
TEST_F(WinTest, ToolBarButtonsWithToolTips) {
    cTestWnd w;
    HWND h = w.CreateTop("tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    w.m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0, 0,
                                   h, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(w.m_hToolBar, nullptr);
    TOOLBUTTON buttons[] = {
        {{STD_FILENEW, 100, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}, "新規"},
        {{0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0}, nullptr},
        {{STD_FILEOPEN, 101, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}, "開く"},
    };
    w.AddToolButtons(buttons, 3);
    EXPECT_EQ(SendMessageA(w.m_hToolBar, TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(CountTips(h), 3);  // one tool-tip window per button
    EXPECT_EQ(buttons[0].tb.iBitmap, STD_FILENEW);  // the caller's table is left as it was
    TBBUTTON got = {};
    SendMessageA(w.m_hToolBar, TB_GETBUTTON, 2, (LPARAM)&got);
    EXPECT_EQ(got.idCommand, 101);

    // A strip of 16 x 15 images from a bitmap file; a missing file adds nothing.
    TOOLBUTTON own[] = {{{0, 200, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}, "一"},
                        {{1, 201, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}, "二"}};
    w.AddToolBitmap(own, 2, "missing.bmp");
    EXPECT_EQ(SendMessageA(w.m_hToolBar, TB_BUTTONCOUNT, 0, 0), 3);
    BmpSpec strip;
    strip.width = 32; strip.height = 15; strip.bpp = 24;
    // A 32 x 15 strip whose two halves have different colours; it splits into two 16 x 15 images,
    // so both buttons are added and the count goes from 3 to 5.
    PutFile("tools.bmp", MakeBMP(strip, [](int x, int) { return x < 16 ? 0xFF0000u : 0x00FF00u; }));
    char path[MAX_PATH];
    GetFullPathNameA("tools.bmp", MAX_PATH, path, nullptr);
    // The full path is used because only a readable file adds buttons; "missing.bmp" above left
    // the count at 3.
    w.AddToolBitmap(own, 2, path);
    EXPECT_EQ(SendMessageA(w.m_hToolBar, TB_BUTTONCOUNT, 0, 0), 5);
    EXPECT_EQ(CountTips(h), 5);
    SendMessageA(w.m_hToolBar, TB_GETBUTTON, 4, (LPARAM)&got);
    EXPECT_EQ(got.idCommand, 201);
    DestroyWindow(h);
}

TEST_F(WinTest, StatusBarFollowsTheSize) {
    cTestWnd w;
    // One tool row and a status bar. After the resize, the view starts below the tool row and its
    // height loses both the tool-bar and status-bar heights.
    w.SetWindowInfo(200, 100, 0, 0, 1000, 1000, WS_OVERLAPPEDWINDOW, 0, 1, 1, 0, 0);
    HWND h = w.CreateTop("status", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    w.m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, h, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    SetWindowPos(h, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT rc, sb;
    ::GetClientRect(h, &rc);
    EXPECT_EQ(w.m_rcClient.right, rc.right);
    EXPECT_EQ(w.m_nViewY, g_nToolBarHeight);
    EXPECT_EQ(w.m_nViewH, rc.bottom - g_nToolBarHeight - g_nStatusBarHeight);
    GetWindowRect(w.m_hStatusBar, &sb);
    // Turns the status bar's screen rectangle into client coordinates of the main window.
    MapWindowPoints(nullptr, h, (POINT*)&sb, 2);
    EXPECT_EQ(sb.bottom, rc.bottom);  // along the bottom of the client area
    DestroyWindow(h);
}

TEST_F(WinTest, CentreOnTheDesktop) {
    cTestWnd w;
    w.SetWindowInfo(200, 100, 0, 0, 1000, 1000, WS_POPUP, 0, 0, 0, 0, 0);
    HWND h = w.CreateTop("centre", WS_POPUP, 0, 0, 200, 100);
    // Center uses the desktop window's rectangle: x = (d.right - 200) / 2. It also stores the
    // result in m_nX.
    w.Center();
    RECT d;
    GetWindowRect(GetDesktopWindow(), &d);
    int pos[2];
    w.GetPos(pos);
    EXPECT_EQ(pos[0], (d.right - 200) / 2);
    EXPECT_EQ(pos[1], (d.bottom - 100) / 2);
    EXPECT_EQ(w.m_nX, pos[0]);
    DestroyWindow(h);
}

// Title bars: the minimise, maximise and close buttons are drawn with the Marlett symbol font;
// without it the system draws the letters that stand for the symbols ("0", "1", "r").
TEST_F(WinTest, CaptionButtonsShowTheirSymbols) {
    HDC screen = GetDC(nullptr);
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    strcpy(lf.lfFaceName, "Marlett");
    bool found = false;
    // The callback only sets found when a family reported back is named exactly Marlett.
    EnumFontFamiliesExA(
        screen, &lf,
        [](const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM p) -> int {
            if (!strcmp(f->lfFaceName, "Marlett")) *(bool*)p = true;
            return 1;
        },
        (LPARAM)&found, 0);
    EXPECT_TRUE(found) << "no font family Marlett";

    // The close button's cross is the same mirrored left to right; the letter r is not.
    const int size = 32, edge = 3;
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    // A negative height makes the DIB top-down, so row y starts at bits + y * size, as inked
    // expects.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT r = {0, 0, size, size};
    EXPECT_TRUE(DrawFrameControl(dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE));
    GdiFlush();
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // A 32-bit DIB pixel read as a uint32 keeps red in bits 16 to 23, the reverse of COLORREF, so
    // the button-text colour is rebuilt in that order and compared with the alpha byte masked off.
    const uint32_t ink = (uint32_t)GetRValue(text) << 16 | (uint32_t)GetGValue(text) << 8 | GetBValue(text);
    auto inked = [&](int x, int y) { return (((const uint32_t*)bits)[y * size + x] & 0xFFFFFF) == ink; };
    int left = size, right = -1, count = 0, mirrored = 0;
    // Counts ink inside a 3-pixel margin and finds the leftmost and rightmost inked columns.
    for (int y = edge; y < size - edge; y++)
        for (int x = edge; x < size - edge; x++)
            if (inked(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                count++;
            }
    // A dot is mirrored when the dot at the same distance from the other edge (left + right - x)
    // is inked too. At least 90 percent of the dots must be mirrored.
    for (int y = edge; y < size - edge; y++)
        for (int x = edge; x < size - edge; x++)
            if (inked(x, y) && inked(left + right - x, y)) mirrored++;
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(count, 10) << "no glyph on the close button";
    EXPECT_GE(mirrored * 10, count * 9) << mirrored << " of " << count << " dots mirrored";
}
