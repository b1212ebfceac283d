// What both back ends' start-up does alike: keeping its settings, naming its failures, the
// game's start with its fall-back from Direct3D to DirectDraw.
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_state.h"

// Turns a back end's start-up code into a result: 0 gives TRUE, and every other code gives FALSE.
// Only codes 1-7 and 10-12 write their name to the EC log first, so 8, 9 and unknown codes fail
// without a log line.
BOOL DDInitError(int nCode) {
    const char* name = nullptr;
    switch (nCode) {
    case 0: return TRUE;
    case 1: name = "CREATEEX_ERR"; break;
    case 2: name = "SETCOOPLEVEL_ERR"; break;
    case 3: name = "SETDISPLAYMODE_ERR"; break;
    case 4: name = "CREATESURFACE_ERR"; break;
    case 5: name = "GETATTACHEDSURFACE_ERR"; break;
    case 6: name = "CREATEPALETTE_ERR"; break;
    case 7: name = "SETPALETTE_ERR"; break;
    case 10: name = "CLIPPER_ERR"; break;
    case 11: name = "SETHWND_ERR"; break;
    case 12: name = "SETCLIPPER_ERR"; break;
    }
    if (name) ECLog(name);
    return FALSE;
}

void DDStoreSettings(int nWidth, int nHeight, int nBpp, int bVSync, int nWindowMode, int nBackBufferMode,
                     int nRefreshRate, int bUseRefreshRate, DDSURFACEDATA* lpSurfaceArray,
                     const DDSURFACEDEF* lpSurfaceDefTable, int nSurfaceCount) {
    g_nScreenWidth = nWidth;
    g_nScreenHeight = nHeight;
    g_nBpp = nBpp;
    // Integer division: 32 gives 4 and 16 gives 2, while 24 gives 3 and 15 gives 1.
    g_nBytesPerPixel = nBpp / 8;
    g_bVSync = bVSync;
    g_nScreenMode = nWindowMode;
    g_nBackBufferMode = nBackBufferMode;
    g_nRefreshRate = nRefreshRate;
    g_bUseRefreshRate = bUseRefreshRate;
    g_lpSurfaceArray = lpSurfaceArray;
    g_lpSurfaceDefTable = lpSurfaceDefTable;
    g_nSurfaceCount = nSurfaceCount;
}

BOOL DDInitGame(int* pD3D, WndHandle hwnd, int nBpp, int bVSync, int nWindowMode,
                DDSURFACEDATA* lpSurfaceArray, const DDSURFACEDEF* lpSurfaceDefTable,
                int nSurfaceCount) {
    // The mode is always 640 x 480 with back buffer mode 1 and refresh 60. bVSync is also passed
    // as bUseRefreshRate, so the refresh rate is requested only when vsync is on.
    BOOL ok = DDInit(*pD3D, hwnd, 640, 480, nBpp, bVSync, nWindowMode, 1, 60, bVSync, lpSurfaceArray,
                     lpSurfaceDefTable, nSurfaceCount, 0);
    // The fall-back happens only when Direct3D was asked for. DDEnd tears down the failed attempt
    // before the retry, and *pD3D is cleared so that the caller learns which back end runs. A
    // failing DirectDraw start is not retried.
    if (!ok && *pD3D) {
        DDEnd();
        *pD3D = 0;
        DDShowFallbackWindow(hwnd, nWindowMode);
        ok = DDInit(0, hwnd, 640, 480, nBpp, bVSync, nWindowMode, 1, 60, bVSync, lpSurfaceArray,
                    lpSurfaceDefTable, nSurfaceCount, 0);
    }
    if (!ok) {
        ECLog("DDInit失敗");
        return FALSE;
    }
    ECLog("DDInit成功");
    // The texture failure text is set only when lpDTCon is non-null.
    if (lpDTCon)
        DDSetTextureErrorText(
            "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
            "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。");
    return TRUE;
}
