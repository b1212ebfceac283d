// Start and shut-down of the graphics back ends (Direct3D 9 or DirectDraw 7).
#pragma once
#include "common/platform.h"
#include "game/graphics/dd_surface.h"

BOOL DDInit(int bD3D, WndHandle hwnd, int nWidth, int nHeight, int nBpp, int bVSync,
            int nWindowMode, int nBackBufferMode, int nRefreshRate, int bUseRefreshRate,
            DDSURFACEDATA* lpSurfaceArray, const DDSURFACEDEF* lpSurfaceDefTable,
            int nSurfaceCount, int nReserved);
BOOL DDInitD3D(WndHandle hwnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode);
int DDInitFullScreen(WndHandle hwnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode);
int DDInitWindow(WndHandle hwnd);
BOOL DDInitError(int nCode);
void DDSetRenderStates();
// Keeps the screen settings and the game's surface tables that DDInit was given.
void DDStoreSettings(int nWidth, int nHeight, int nBpp, int bVSync, int nWindowMode, int nBackBufferMode,
                     int nRefreshRate, int bUseRefreshRate, DDSURFACEDATA* lpSurfaceArray,
                     const DDSURFACEDEF* lpSurfaceDefTable, int nSurfaceCount);
void DDRelease();
void DDEnd();

// The game's start of its screen: the configured back end (*pD3D), and when Direct3D fails,
// DirectDraw once (*pD3D then 0). In Direct3D mode the texture failure text is stored.
BOOL DDInitGame(int* pD3D, WndHandle hwnd, int nBpp, int bVSync, int nWindowMode,
                DDSURFACEDATA* lpSurfaceArray, const DDSURFACEDEF* lpSurfaceDefTable,
                int nSurfaceCount);
// The back end's part of DDInitGame: the window shown again for DirectDraw after Direct3D
// failed, and the text shown when a texture cannot be made.
void DDShowFallbackWindow(WndHandle hwnd, int nWindowMode);
void DDSetTextureErrorText(const char* szText);
