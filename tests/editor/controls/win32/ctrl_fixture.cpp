// Main window and message pump of the bound-control tests.
#include "tests/editor/controls/win32/ctrl_fixture.h"

#include <commctrl.h>

// The editor defines the window list among its globals; the tests have their own.
cWndList g_WndList;

void CtrlTest::SetUp() {
    ScratchTest::SetUp();
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "B4CtrlTestWnd";
    RegisterClassA(&wc);
    // Hidden like the editor's root window (and hiding a shown window costs Wine seconds).
    m_Main.m_hWnd = CreateWindowExA(0, wc.lpszClassName, "root", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(m_Main.m_hWnd, nullptr);
    g_hwnd = m_Main.m_hWnd;
    m_Dlg.SetResource(IDD_CTRLTEST, m_Main.m_hWnd, &g_WndList);
    Pump();
}

void CtrlTest::TearDown() {
    m_Dlg.Destroy();
    Pump();
    EXPECT_TRUE(g_WndList.m_lWnd.empty());
    g_WndList.m_lWnd.clear();
    DestroyWindow(m_Main.m_hWnd);
    m_Main.m_hWnd = nullptr;
    g_hwnd = nullptr;
    Pump();
    ScratchTest::TearDown();
}

void CtrlTest::Open(std::function<void(cCtrlTestDlg*)> init) {
    m_Dlg.onInit = std::move(init);
    m_Dlg.DoModeless(0, FALSE);
    ASSERT_NE(m_Dlg.m_hWnd, nullptr);
    Pump();
}
