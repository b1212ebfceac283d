// State of the graphics layer.
#include "game/graphics/dd_state.h"
#include "common/message_box.h"

// Defines the process-wide graphics state declared in dd_state.h, and picks the 16-bit layout of a
// surface's pixels: the screen format only for the full-screen back buffer while Direct3D runs,
// the surface format otherwise.
DTCON* lpDTCon;
DDCON* lpDDCon;

int g_bD3D;
uint8_t g_bDDInitDone;
int g_nScreenWidth, g_nScreenHeight;
int g_nBpp, g_nBytesPerPixel;
int g_nBackBufferMode;
int g_bVSync;
int g_nRefreshRate, g_bUseRefreshRate;
DDSURFACEDATA* g_lpSurfaceArray;
const DDSURFACEDEF* g_lpSurfaceDefTable;
int g_nSurfaceCount;
int g_nDesktopBpp;

DDSURFACEDATA g_BackBuffer, g_Primary, g_FadeSD, g_VirBackBuffer, g_WorkSD;

PIXELFMT g_ScreenFormat, g_SurfaceFormat;
PALENTRY g_Palette[256];
PALENTRY g_PaletteWork[256];
uint32_t g_dwTransmit;

std::vector<cDeviceFont*> g_FontList;
DDTESTFAULTS g_DDTestFaults;

BOOL IsFullScreenBackBuffer(const DDSURFACEDATA* lpSD) {
    // Pointer identity: a copy of g_BackBuffer never qualifies, and neither does any mode other
    // than 0.
    return lpSD == &g_BackBuffer && g_nScreenMode == 0;
}

const PIXELFMT& DDPixelFormatOf(const DDSURFACEDATA* lpSD) {
    // Only Direct3D gives its full-screen back buffer a layout of its own.
    return lpDTCon && IsFullScreenBackBuffer(lpSD) ? g_ScreenFormat : g_SurfaceFormat;
}
