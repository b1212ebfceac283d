// The frame benchmark on Windows: a plain 640x480 window, DirectDraw 7 and Direct3D 9 opened in
// it through the game's own start, presenting without the game's pacing, and a DDBlt of a
// full-screen picture as the yardstick.
#include "tools/bench/bench_platform.h"

#include "data/system.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/dd_surface.h"
#include "game/graphics/win32/dd_win32.h"
#include "game/shell/globals.h"

#include <cstring>

namespace {
HWND s_hWnd = nullptr;
}

double BenchSeconds() {
    static LARGE_INTEGER s_Freq;
    if (!s_Freq.QuadPart) QueryPerformanceFrequency(&s_Freq);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)s_Freq.QuadPart;
}

std::vector<int> BenchBackEnds(const std::string& choice) {
    if (choice == "dd") return {kBenchDD};
    if (choice == "d3d") return {kBenchD3D};
    return {kBenchDD, kBenchD3D};
}

const char* BenchBackEndName(int nBackEnd) { return nBackEnd == kBenchD3D ? "Direct3D 9" : "DirectDraw 7"; }

bool BenchOpenWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "B4BenchFrame";
    RegisterClassA(&wc);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT rc = {0, 0, 640, 480};
    AdjustWindowRect(&rc, style, FALSE);
    s_hWnd = CreateWindowA("B4BenchFrame", "bench_frame", style, 0, 0, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                           nullptr, wc.hInstance, nullptr);
    if (!s_hWnd) return false;
    ShowWindow(s_hWnd, SW_SHOWNORMAL);
    UpdateWindow(s_hWnd);
    BenchPump();
    return true;
}

void BenchCloseWindow() {
    if (s_hWnd) DestroyWindow(s_hWnd);
    s_hWnd = nullptr;
}

WndHandle BenchWindow() { return (WndHandle)s_hWnd; }

void BenchPump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool BenchScreenReady() {
    // As the game's start-up: the palette and the transparent colour of a 32-bit screen.
    if (!DDLoadPaletteFromFile(g_Palette, g_SurfaceDef[SF_PALETTE].szFileName, 1)) return false;
    memcpy(g_PaletteWork, g_Palette, sizeof g_PaletteWork);
    DDSetTransmit(g_System.m_byKeyR, g_System.m_byKeyG, g_System.m_byKeyB);
    if (lpDTCon) LinkSurfaceSources();
    // The device presents at once (opened without vertical sync); this keeps DDPresent from
    // pacing the frames.
    g_bVSync = 1;
    return true;
}

void BenchPresent() {
    if (lpDTCon) {
        DDPresent(60, FALSE, nullptr);
        return;
    }
    IDirectDrawSurface7* prim = DDSurfaceOf(&g_Primary);
    IDirectDrawSurface7* back = DDSurfaceOf(&g_BackBuffer);
    if (prim && back) prim->Blt(&g_rcWindow, back, nullptr, DDBLT_WAIT, nullptr);
}

bool BenchPresents() { return true; }

void BenchBareCopy(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc) {
    DDBeginScene();
    DDBlt(lpDst, 0, 0, 640, 480, lpSrc, 0, 0, kBltOpaque);
}
