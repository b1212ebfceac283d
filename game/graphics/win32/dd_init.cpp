// Start and shut-down of the Direct3D 9 and DirectDraw 7 back ends.
#include "game/graphics/dd_init.h"
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_dialog.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_report.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"

#include <cstring>

// Window handed to DDInit, used for cooperative levels, the clipper and ShowWindow after recovery.
HWND g_hDDWnd;
IDirectDraw7* g_lpDD;
IDirectDrawClipper* g_lpDDClipper;
IDirectDrawPalette* g_lpDDPalette;
IDirect3D9* g_lpD3D;
IDirect3DDevice9* g_lpD3DDevice;
// Client area of the window in screen coordinates, filled by DDInitWindow.
RECT g_rcWindow;
// Every Direct3D surface record DDRestoreSurface rebuilds after a device reset; DDRelease clears
// it when the device goes away.
std::vector<DDSURFACEDATA*> g_SurfaceList;

static void HideCursor() {
    // ShowCursor keeps a display counter and the cursor is hidden while it is negative; the loop
    // lowers the counter until it gets there, however many shows came before.
    while (ShowCursor(FALSE) >= 0) {}
}
static void ShowCursorNow() {
    // Raises the display counter until it is zero or more, so the cursor is visible.
    while (ShowCursor(TRUE) < 0) {}
}

BOOL DDInit(int bD3D, WndHandle hwnd, int nWidth, int nHeight, int nBpp, int bVSync,
            int nWindowMode, int nBackBufferMode, int nRefreshRate, int bUseRefreshRate,
            DDSURFACEDATA* lpSurfaceArray, const DDSURFACEDEF* lpSurfaceDefTable,
            int nSurfaceCount, int nReserved) {
    g_bD3D = bD3D;
    g_hDDWnd = (HWND)hwnd;
    // Settings are stored before any back end starts, since DDInitD3D reads the stored screen
    // mode, size, depth and VSync.
    DDStoreSettings(nWidth, nHeight, nBpp, bVSync, nWindowMode, nBackBufferMode, nRefreshRate, bUseRefreshRate,
                    lpSurfaceArray, lpSurfaceDefTable, nSurfaceCount);
    g_pfnDDMesBox = DDMesBox;

    // The Direct3D path does not release a previous start first, unlike the two DirectDraw paths.
    if (bD3D) {
        if (!DDInitD3D(hwnd, nWidth, nHeight, nBpp, nBackBufferMode)) return FALSE;
    } else if (nWindowMode == 0) {
        // A previous start is released before the new container exists, so it survives.
        if (g_bDDInitDone) DDEnd();
        lpDDCon = new DDCON{};
        // Full screen needs a topmost popup window without a frame before exclusive mode is taken.
        SetWindowLongPtrA(g_hDDWnd, GWL_EXSTYLE, WS_EX_TOPMOST);
        SetWindowLongPtrA(g_hDDWnd, GWL_STYLE, WS_POPUP);
        if (!DDInitError(DDInitFullScreen(hwnd, nWidth, nHeight, nBpp, nBackBufferMode))) return FALSE;
    } else {
        // Window mode first gives back any display mode a full-screen start changed, then releases
        // the old objects.
        if (g_lpDD) g_lpDD->RestoreDisplayMode();
        if (g_bDDInitDone) DDRelease();
        lpDDCon = new DDCON{};
        // DDInitWindow and DDInitFullScreen return 0 on success and a step number on failure;
        // DDInitError turns that code into the result tested here.
        if (!DDInitError(DDInitWindow(hwnd))) return FALSE;
    }
    // These flags are set only when every step above succeeded; on failure DDInit returns FALSE
    // with them unchanged.
    g_bDDInit = 1;
    g_bDDInitDone = 1;
    return TRUE;
}

static const char* FormatName(D3DFORMAT f) {
    // Names only the back buffer formats DDInitD3D can choose.
    switch (f) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    case D3DFMT_A1R5G5B5: return "A1R5G5B5";
    default: return "";
    }
}

BOOL DDInitD3D(WndHandle hwnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode) {
    // A nonzero test override replaces the driver's reported DDI version.
    int nDDI = g_DDTestFaults.nDDIVersion ? g_DDTestFaults.nDDIVersion : GetDDIVersion();
    if (nDDI < 9) {
        ReportLogEC("ビデオカードのドライバがDirectX9をサポートしていません！ %d", nDDI);
        return FALSE;
    }
    g_lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!g_lpD3D) {
        ReportLogEC("ビデオカードがDirectX9をサポートしていません！");
        return FALSE;
    }
    lpDTCon = new DTCON{};
    DTCON& c = *lpDTCon;
    c.dwDiffuse = 0xFFFFFFFF;
    c.nColorOp = D3DTOP_MODULATE;
    c.nAlphaOp = D3DTOP_MODULATE;

    D3DPRESENT_PARAMETERS& pp = c.d3dpp;
    // Screen mode 1 runs windowed: a zero back buffer width and height let Direct3D take the
    // window's client size, and the refresh rate must be 0.
    if (g_nScreenMode == 1) {
        pp.Windowed = TRUE;
        pp.BackBufferWidth = 0;
        pp.BackBufferHeight = 0;
        pp.FullScreen_RefreshRateInHz = 0;
        // Windowed VSync tries to switch the display to 60 Hz, and only after CDS_TEST reports
        // that the change would succeed.
        if (g_bVSync) {
            DEVMODEA dm{};
            dm.dmSize = sizeof dm;
            dm.dmFields = DM_DISPLAYFREQUENCY;
            dm.dmDisplayFrequency = 60;
            if (ChangeDisplaySettingsA(&dm, CDS_TEST) == DISP_CHANGE_SUCCESSFUL) {
                LONG r = ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN);
                if (r != DISP_CHANGE_SUCCESSFUL) ReportLogEC("ChangeDisplaySettings Err = %x", (unsigned)r);
            }
        }
    } else {
        pp.Windowed = FALSE;
        pp.BackBufferWidth = (UINT)g_nScreenWidth;
        pp.BackBufferHeight = (UINT)g_nScreenHeight;
        // Full screen always asks for 60 Hz at the stored screen size.
        pp.FullScreen_RefreshRateInHz = 60;
    }
    pp.PresentationInterval = g_bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;

    c.nAdapter = D3DADAPTER_DEFAULT;
    c.devType = D3DDEVTYPE_HAL;
    if (FAILED(g_lpD3D->GetDeviceCaps(c.nAdapter, c.devType, &c.caps))) ECLog("GetDeviceCaps Err");
    // Discard is used only when the caps report alpha support with full-screen flip or discard;
    // otherwise the swap copies.
    pp.SwapEffect = (c.caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD
                                                                               : D3DSWAPEFFECT_COPY;
    // These texture caps are stored in the container for texture creation to use.
    c.bPow2 = (c.caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
    c.bSquareOnly = (c.caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
    c.bDynamicTexture = (c.caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) != 0;

    if (g_nBpp == 16) {
        // At 16 bits the full-screen back buffer is R5G6B5 and the windowed one A1R5G5B5, while
        // textures are A1R5G5B5 in both; g_ScreenFormat follows the back buffer and
        // g_SurfaceFormat the textures.
        c.fmtBackBuffer = g_nScreenMode == 0 ? D3DFMT_R5G6B5 : D3DFMT_A1R5G5B5;
        c.fmtTexture = D3DFMT_A1R5G5B5;
        g_ScreenFormat = g_nScreenMode == 0 ? PIXELFMT{11, 5, 0, 16, 31, 63, 31, 0}
                                            : PIXELFMT{10, 5, 0, 15, 31, 31, 31, 1};
        g_SurfaceFormat = PIXELFMT{10, 5, 0, 15, 31, 31, 31, 1};
    } else if (g_nBpp == 32) {
        c.fmtBackBuffer = D3DFMT_X8R8G8B8;
        c.fmtTexture = D3DFMT_A8R8G8B8;
        g_SurfaceFormat = PIXELFMT{16, 8, 0, 24, 255, 255, 255, 255};
    } else {
        // Only 16 and 32 bits are supported; any other depth fails here.
        return FALSE;
    }

    pp.BackBufferFormat = c.fmtBackBuffer;
    pp.BackBufferCount = 1;
    pp.MultiSampleType = D3DMULTISAMPLE_NONE;
    pp.MultiSampleQuality = 0;
    pp.hDeviceWindow = nullptr;
    pp.EnableAutoDepthStencil = FALSE;
    // The lockable flag lets cSurfaceLock::Lock lock the back buffer surface directly instead of
    // copying it through a system surface.
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;

    HWND hWnd = (HWND)hwnd;
    HRESULT hr = E_FAIL;
    // With the test fault set, both creation calls are skipped and hr stays E_FAIL, so the failure
    // path runs.
    if (!g_DDTestFaults.bFailCreateDevice)
        hr = g_lpD3D->CreateDevice(c.nAdapter, c.devType, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   &pp, &g_lpD3DDevice);
    if (SUCCEEDED(hr)) {
        ReportLogEC("Device HAL-HARD");
    } else {
        // Hardware vertex processing is tried first; software vertex processing is the fallback.
        if (!g_DDTestFaults.bFailCreateDevice)
            hr = g_lpD3D->CreateDevice(c.nAdapter, c.devType, hWnd,
                                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &g_lpD3DDevice);
        if (FAILED(hr)) {
            g_lpD3DDevice = nullptr;
            ECLog("CreateDevice Err");
            return FALSE;
        }
        ReportLogEC("Device HAL-SOFT");
    }
    ReportLogEC("%s", FormatName(c.fmtBackBuffer));
    c.fmtAdapter = c.fmtBackBuffer;

    // Render states and the diffuse, colour and alpha settings are applied once the device exists.
    DDSetRenderStates();
    DDResetDiffuse();
    DDResetColorOp();
    DDResetAlphaOp();

    // The back buffer record is built by hand around the device's own back buffer instead of
    // through DDCreateSurface.
    g_BackBuffer.DDAllocSurfaceData();
    DTDATA* dt = g_BackBuffer.lpDT;
    g_BackBuffer.nWidth = g_BackBuffer.nTexWidth = g_nScreenWidth;
    g_BackBuffer.nHeight = g_BackBuffer.nTexHeight = g_nScreenHeight;
    g_BackBuffer.bSystemMemory = 0;
    dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
    strcpy(g_BackBuffer.szSurfaceType, "BackBuffer");
    dt->bRenderTarget = 1;
    // The managed pool keeps this quad buffer across a device reset, and the effects draw the back
    // buffer's quads through it.
    hr = g_lpD3DDevice->CreateVertexBuffer(kQuadBytes, D3DUSAGE_WRITEONLY, kQuadFVF, D3DPOOL_MANAGED,
                                           &dt->lpVB, nullptr);
    if (FAILED(hr)) {
        ReportLogEC("Back CreateVertexBuffer Err %x", (unsigned)hr);
        return FALSE;
    }
    // GetBackBuffer adds a reference that DDRestoreSurface releases before Reset and takes again
    // afterwards.
    g_lpD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &dt->lpSurface);
    dt->nIndex = 0;
    // The back buffer takes index 0, so the next surface created gets 1.
    c.nNextIndex = 1;

    DDSetVirBackBuffer(FALSE);
    c.bFlushVir = 0;
    // The virtual back buffer and the work surface are render targets with the back buffer's size.
    DDCreateSurface(&g_VirBackBuffer, g_BackBuffer.nWidth, g_BackBuffer.nHeight, 0, 0,
                    DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE);
    strcpy(g_VirBackBuffer.szSurfaceType, "VirBackBuffer");
    DDCreateSurface(&g_WorkSD, g_BackBuffer.nWidth, g_BackBuffer.nHeight, 0, 0,
                    DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE);
    strcpy(g_WorkSD.szSurfaceType, "WorkSD");

    // Only full screen hides the cursor here.
    if (g_nScreenMode == 0) HideCursor();
    return TRUE;
}

void DDSetRenderStates() {
    IDirect3DDevice9* d = g_lpD3DDevice;
    if (!d) return;
    // Culling is off so quads draw whichever way their corners wind, as mirrored or rotated quads
    // may.
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // Standard source-alpha blending is on for every draw unless a caller changes it.
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Lighting colour comes from the vertex diffuse colour, which the effects use to carry alpha
    // and tint.
    d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    // Samplers 0 and 1 wrap addresses and use point filtering, so a one-to-one copy keeps pixels
    // exact.
    for (DWORD s = 0; s < 2; s++) {
        d->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        d->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        d->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        d->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    }
}

static void SetScreenPalette(bool bWindow) {
    PALETTEENTRY pe[256];
    for (int i = 0; i < 256; i++) {
        // In window mode, entries 0..9 and 246..255 are PC_EXPLICIT, with peRed holding the system
        // palette index; all the other entries, and every entry in full screen, are PC_RESERVED.
        if (bWindow && (i < 10 || i >= 246)) pe[i] = {(BYTE)i, 0, 0, PC_EXPLICIT};
        else pe[i] = {(BYTE)i, (BYTE)i, 0, PC_RESERVED};
    }
    if (!bWindow) pe[0].peBlue = 255;
    // The result lands in g_lpDDPalette, which both callers test for null afterwards.
    g_lpDD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, pe, &g_lpDDPalette, nullptr);
}

int DDInitFullScreen(WndHandle hwnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode) {
    // All three records take the display size before any surface exists.
    for (DDSURFACEDATA* sd : {&g_Primary, &g_BackBuffer, &g_FadeSD}) {
        sd->nWidth = sd->nTexWidth = nWidth;
        sd->nHeight = sd->nTexHeight = nHeight;
    }
    g_FadeSD.bSystemMemory = 1;
    if (FAILED(DirectDrawCreateEx(nullptr, (void**)&g_lpDD, IID_IDirectDraw7, nullptr))) {
        g_lpDD = nullptr;
        ReportLogEC("DirectDrawCreateEx Err");
        return 1;
    }
    // Exclusive full-screen mode must be held before SetDisplayMode can change the mode.
    if (FAILED(g_lpDD->SetCooperativeLevel((HWND)hwnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT))) {
        ReportLogEC("SetCooperativeLevel Err");
        return 2;
    }
    HRESULT hr = DDERR_GENERIC;
    // The stored refresh rate is tried only when asked for; on failure, or when not asked, the
    // driver's default rate is used.
    if (g_bUseRefreshRate) hr = g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, g_nRefreshRate, 0);
    if (FAILED(hr)) hr = g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, 0, 0);
    if (FAILED(hr)) {
        ReportLogEC("SetDisplayMode Err");
        return 3;
    }
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    sd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    sd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Back buffer mode 1 gives one back buffer in the flip chain, and any other value gives two.
    sd.dwBackBufferCount = nBackBufferMode == 1 ? 1 : 2;
    g_Primary.DDAllocSurfaceData();
    if (FAILED(g_lpDD->CreateSurface(&sd, &g_Primary.lpDDObj->lpDDS, nullptr))) {
        g_Primary.lpDDObj->lpDDS = nullptr;
        ReportLogEC("Primary CreateSurface Err");
        return 4;
    }
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    g_BackBuffer.DDAllocSurfaceData();
    // The back buffer is the surface attached to the complex primary, not a surface of its own.
    if (FAILED(g_Primary.lpDDObj->lpDDS->GetAttachedSurface(&caps, &g_BackBuffer.lpDDObj->lpDDS))) {
        g_BackBuffer.lpDDObj->lpDDS = nullptr;
        ReportLogEC("GetAttachedSurface Err");
        return 5;
    }
    if (!DDCreateSurface(&g_FadeSD, nWidth, nHeight, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, FALSE)) return 4;
    SetScreenPalette(false);
    if (!g_lpDDPalette) {
        ReportLogEC("CreatePalette Err");
        return 6;
    }
    // 8-bit modes attach the palette to the primary; deeper modes read the primary's colour masks
    // into g_SurfaceFormat.
    if (nBpp <= 8) {
        if (FAILED(g_Primary.lpDDObj->lpDDS->SetPalette(g_lpDDPalette))) {
            ReportLogEC("SetPalette Err");
            return 7;
        }
    } else {
        DDGetPixelFormat(&g_SurfaceFormat);
    }
    HideCursor();
    return 0;
}

// Return codes: 0 on success, 1 through 7 for the same steps as full screen, and 10 through 12 for
// the clipper steps.
int DDInitWindow(WndHandle hwnd) {
    HWND hWnd = (HWND)hwnd;
    RECT rc;
    GetClientRect(hWnd, &rc);
    POINT tl = {rc.left, rc.top}, br = {rc.right, rc.bottom};
    ClientToScreen(hWnd, &tl);
    ClientToScreen(hWnd, &br);
    // Converts both client corners, so g_rcWindow is the client rectangle in screen coordinates.
    g_rcWindow = {tl.x, tl.y, br.x, br.y};
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    for (DDSURFACEDATA* sd : {&g_Primary, &g_BackBuffer, &g_FadeSD}) {
        sd->nWidth = sd->nTexWidth = w;
        sd->nHeight = sd->nTexHeight = h;
    }
    g_FadeSD.bSystemMemory = 1;
    HDC hdc = GetDC(nullptr);
    // The desktop's depth, not a requested one, decides between a palette and a pixel format,
    // because a window cannot change the display mode.
    g_nDesktopBpp = GetDeviceCaps(hdc, BITSPIXEL);
    ReleaseDC(nullptr, hdc);

    if (FAILED(DirectDrawCreateEx(nullptr, (void**)&g_lpDD, IID_IDirectDraw7, nullptr))) {
        g_lpDD = nullptr;
        ReportLogEC("DirectDrawCreateEx Err");
        return 1;
    }
    if (FAILED(g_lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL))) {
        ReportLogEC("SetCooperativeLevel Err");
        return 2;
    }
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    sd.dwFlags = DDSD_CAPS;
    sd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    g_Primary.DDAllocSurfaceData();
    if (FAILED(g_lpDD->CreateSurface(&sd, &g_Primary.lpDDObj->lpDDS, nullptr))) {
        g_Primary.lpDDObj->lpDDS = nullptr;
        ReportLogEC("Primary CreateSurface Err");
        return 4;
    }
    // The window's back buffer in system memory: a frame's thousands of small copies into it
    // are memory copies there, and one copy a frame goes to the screen (into video memory each
    // cost some 50 microseconds under Wine, ten times the whole frame).
    if (!DDCreateSurface(&g_BackBuffer, w, h, 0, 1, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE)) return 4;
    if (!DDCreateSurface(&g_FadeSD, w, h, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, FALSE)) return 4;
    SetScreenPalette(true);
    if (!g_lpDDPalette) {
        ReportLogEC("CreatePalette Err");
        return 6;
    }
    if (g_nDesktopBpp > 8) {
        DDGetPixelFormat(&g_SurfaceFormat);
    } else if (FAILED(g_Primary.lpDDObj->lpDDS->SetPalette(g_lpDDPalette))) {
        ReportLogEC("SetPalette Err");
        return 7;
    }
    // A clipper bound to the window limits blits to the primary to the window's visible area.
    if (FAILED(g_lpDD->CreateClipper(0, &g_lpDDClipper, nullptr))) {
        g_lpDDClipper = nullptr;
        ReportLogEC("CreateClipper Err");
        return 10;
    }
    if (FAILED(g_lpDDClipper->SetHWnd(0, hWnd))) {
        ReportLogEC("SetHWnd Err");
        return 11;
    }
    if (FAILED(g_Primary.lpDDObj->lpDDS->SetClipper(g_lpDDClipper))) {
        ReportLogEC("SetClipper Err");
        return 12;
    }
    // Window mode always makes the cursor visible.
    ShowCursorNow();
    return 0;
}


template <class T> static void ReleaseCom(T*& p) {
    if (p) p->Release();
    // The pointer is set to null even when it already was, so a second release does nothing.
    p = nullptr;
}

void DDRelease() {
    if (g_lpDD) {
        // Caller surfaces go first, then the clipper and palette, then the back buffer before the
        // primary it is attached to.
        for (int i = 0; g_lpSurfaceArray && i < g_nSurfaceCount; i++) DDReleaseSurface(&g_lpSurfaceArray[i]);
        ReleaseCom(g_lpDDClipper);
        ReleaseCom(g_lpDDPalette);
        DDReleaseSurface(&g_BackBuffer);
        DDReleaseSurface(&g_Primary);
        DDReleaseSurface(&g_FadeSD);
        // Release returns the remaining reference count; anything above zero means some object
        // still holds DirectDraw, and a message box reports it.
        if (g_lpDD->Release() != 0)
            Platform().ShowMessageBox(nullptr, "解放漏れがあります", "DirectDraw", mb::IconError);
        g_lpDD = nullptr;
        delete lpDDCon;
        lpDDCon = nullptr;
    }
    // Both branches can run in one call when both back ends' objects exist.
    if (g_lpD3D) {
        for (int i = 0; g_lpSurfaceArray && i < g_nSurfaceCount; i++) DDReleaseSurface(&g_lpSurfaceArray[i]);
        DDReleaseSurface(&g_WorkSD);
        DDReleaseSurface(&g_VirBackBuffer);
        DDReleaseSurface(&g_BackBuffer);
        // The device is released before the Direct3D object that created it.
        ReleaseCom(g_lpD3DDevice);
        ReleaseCom(g_lpD3D);
        delete lpDTCon;
        lpDTCon = nullptr;
        // Surfaces their owners did not release belong to the device just gone.
        g_SurfaceList.clear();
    }
}

void DDEnd() { DDRelease(); }

void DDShowFallbackWindow(WndHandle hwnd, int nWindowMode) {
    ShowWindow((HWND)hwnd, nWindowMode ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED);
}

void DDSetTextureErrorText(const char* szText) {
    // Under DirectDraw there is no container, and the text is dropped.
    if (lpDTCon) lpDTCon->strTexError = szText;
}
