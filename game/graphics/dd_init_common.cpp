// What both back ends' start-up does alike: keeping its settings, naming its failures.
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_state.h"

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
