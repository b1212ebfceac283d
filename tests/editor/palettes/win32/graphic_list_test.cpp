// The graphic list viewer under Wine: a real click on a cell returns its number from the sheet
// of the asked kind, closing returns nothing, and 専用bmp opens no window.
#include "editor/core/graphic_list.h"
#include "editor/core/globals.h"
#include "editor/core/win32/graphic_list_dlg.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/test_platform.h"

#include <atomic>

namespace {

constexpr int kFirstListSheet = 27;  // where the start-up composes the viewer's sheets
// One plain colour per sheet, the same as a COLORREF and as a pixel.
constexpr uint32_t kSheetColour[5] = {0x101010, 0x303030, 0x505050, 0x707070, 0x909090};

using cTestPlatform = cMainWndPlatform;

uint32_t BackPixel(const cDIBSurface& s, int x, int y) {
    const uint8_t* p = s.m_lpBits + (size_t)y * DIBStride(s.m_nWidth, 32) + (size_t)x * 4;
    return p[0] | p[1] << 8 | p[2] << 16;
}

// A real move of the mouse to a screen point, then, when click, a press and release there.
void MouseAt(POINT pt, bool click) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in) i.type = INPUT_MOUSE;
    in[0].mi.dx = (LONG)((pt.x * 65535) / (w - 1));
    in[0].mi.dy = (LONG)((pt.y * 65535) / (h - 1));
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(click ? 3 : 1, in, sizeof in[0]);
}

class GraphicListTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    HWND main = nullptr;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateWindowExA(0, "STATIC", "root", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        plat = new cTestPlatform;
        plat->main = main;
        for (int k = 0; k < 5; k++) {
            cDIBSurface& s = g_EdSheet[kFirstListSheet + k];
            ASSERT_TRUE(s.Create(256, 480, 32, FALSE));
            s.Fill(kSheetColour[k]);
        }
        GdiFlush();
    }
    void TearDown() override {
        for (int k = 0; k < 5; k++) g_EdSheet[kFirstListSheet + k].Release();
        DestroyWindow(main);
        delete plat;
        ScratchTest::TearDown();
    }
};

bool ViewerReady(HWND dlg) {
    const cEdGraphicListDlg* d = g_lpGraphicListDlg;
    return d && d->m_bInit && d->m_hWnd == dlg && DialogSettled(dlg);
}

TEST_F(GraphicListTest, ARealClickPicksTheCellOfTheAskedSheet) {
    struct Case {
        int line;
        bool byKind;  // through OpenGraphicListByKind with a record's sheet kind
        int kind, sheet, cell;
    } cases[] = {
        {__LINE__, true, 0, kListBlock, 0},   // top-left
        {__LINE__, true, 1, kListChara, 1},   // the cell below it
        {__LINE__, true, 2, kListItem, 15},   // top of the second column
        {__LINE__, true, 3, kListShot, 119},  // bottom-right
        {__LINE__, true, 7, kListBlock, 18},  // an unknown kind shows the block sheet
        {__LINE__, false, kListMark, kListMark, 16},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.cell);
        int32_t value = -5;
        std::atomic<int> sheet{-1}, hot{-1};
        std::atomic<uint32_t> pixel{0};
        cDialogDriver driver(
            "グラフィック",
            [&](HWND dlg) {
                const int cx = (c.cell / 15) * 32 + 16, cy = (c.cell % 15) * 32 + 16;  // the cell's middle
                POINT pt = {cx, cy};
                ClientToScreen(dlg, &pt);
                MouseAt(pt, false);
                // The frame follows the mouse before the click.
                if (!WaitFor([&] { return g_lpGraphicListDlg && g_lpGraphicListDlg->m_nHotCell == c.cell; }, 5000))
                    return false;
                const cEdGraphicListDlg* d = g_lpGraphicListDlg;
                hot = d->m_nHotCell;
                sheet = d->m_nSheet;
                pixel = BackPixel(d->m_cgPicture.m_Ctrl.m_dsBack, cx, cy);
                MouseAt(pt, true);
                return true;
            },
            ViewerReady);
        const int r = c.byKind ? OpenGraphicListByKind(&value, c.kind, nullptr, nullptr)
                               : OpenGraphicList(&value, c.kind, nullptr, nullptr);
        driver.Join();
        EXPECT_TRUE(driver.found) << driver.missed;
        EXPECT_EQ(r, IDOK);
        EXPECT_EQ(value, c.cell);
        EXPECT_EQ(sheet, c.sheet);
        EXPECT_EQ(hot, c.cell);
        EXPECT_EQ(pixel, kSheetColour[c.sheet]);
        EXPECT_EQ(g_lpGraphicListDlg, nullptr);
    }
}

TEST_F(GraphicListTest, ClosingLeavesTheValueAlone) {
    int32_t value = 77;
    cDialogDriver driver(
        "グラフィック",
        [](HWND dlg) {
            // What the close box sends.
            PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        },
        ViewerReady);
    const int r = OpenGraphicList(&value, kListItem, nullptr, nullptr);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_EQ(r, 0);
    EXPECT_EQ(value, 77);
}

// Windows the thread creates while the hook is in; a window that shows is closed at once, so
// that a wrongly opened viewer fails the test instead of waiting for a click.
std::atomic<int> s_nCreated{0};
LRESULT CALLBACK CountCreates(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) s_nCreated++;
    if (code == HCBT_ACTIVATE) PostMessageA((HWND)wParam, WM_CLOSE, 0, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(GraphicListTest, CharacterBitmapKindOpensNothing) {
    int32_t value = 42;
    s_nCreated = 0;
    HHOOK hook = SetWindowsHookExA(WH_CBT, CountCreates, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook != nullptr);
    const int r = OpenGraphicListByKind(&value, 4, nullptr, nullptr);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(s_nCreated, 0);
}

}  // namespace
