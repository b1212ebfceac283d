// State of the game's graphics layer: the back end in use, the screen, its surfaces, the
// palette and the transparent colour. One instance, process-wide.
#pragma once
#include "game/graphics/dd_surface.h"

#include <vector>

struct DTCON;  // Direct3D container: non-null exactly while Direct3D runs
struct DDCON;  // DirectDraw container: non-null while DirectDraw runs
extern DTCON* lpDTCon;
extern DDCON* lpDDCon;

// g_bDDInit and g_nScreenMode live in common/message_box.h (the message boxes read them).
extern int g_bD3D;             // DDInit was asked for Direct3D
extern uint8_t g_bDDInitDone;
extern int g_nScreenWidth, g_nScreenHeight;
extern int g_nBpp, g_nBytesPerPixel;
extern int g_nBackBufferMode;  // DirectDraw full screen: 1 one back buffer, else two
extern int g_bVSync;
extern int g_nRefreshRate, g_bUseRefreshRate;
extern DDSURFACEDATA* g_lpSurfaceArray;  // the game's numbered surfaces
extern const DDSURFACEDEF* g_lpSurfaceDefTable;
extern int g_nSurfaceCount;
extern int g_nDesktopBpp;

extern DDSURFACEDATA g_BackBuffer, g_Primary, g_FadeSD, g_VirBackBuffer, g_WorkSD;

extern PIXELFMT g_ScreenFormat;   // pixels of the back buffer
extern PIXELFMT g_SurfaceFormat;  // pixels of textures and surfaces
extern PALENTRY g_Palette[256];
extern PALENTRY g_PaletteWork[256];
extern uint32_t g_dwTransmit;     // transparent colour as a pixel (8 bits: a palette index)

// Objects of the layer with device resources of their own (the fonts). The recovery from a
// lost device tells them before the reset and lets them rebuild afterwards.
class cDeviceFont {
public:
    virtual ~cDeviceFont() {}
    virtual long OnLostDevice() = 0;  // 0 or the failing result
    virtual void Restore() = 0;
};
extern std::vector<cDeviceFont*> g_FontList;

// Faults the tests inject where the hardware cannot be made to show them; all 0 in a run.
struct DDTESTFAULTS {
    int nDDIVersion;        // non-zero: the driver's DDI version as read
    int bFailCreateDevice;  // the Direct3D device cannot be made
    int bDeviceLost;        // the device reports itself lost until it has been reset
    int nNotResettable;     // while lost, this many reset tests still find it not resettable
    int bLoseSurfaces;      // DirectDraw surfaces report themselves lost until restored
    int bFailRenderTargetCopy;  // Direct3D: render targets cannot be copied into their system copies
};
extern DDTESTFAULTS g_DDTestFaults;

// True for g_BackBuffer in full-screen mode, whose 16-bit pixels are in g_ScreenFormat.
BOOL IsFullScreenBackBuffer(const DDSURFACEDATA* lpSD);
// The 16-bit layout of a surface's pixels.
const PIXELFMT& DDPixelFormatOf(const DDSURFACEDATA* lpSD);
