// The Direct3D frame: scene, render targets, the virtual back buffer, presentation and pacing.
#pragma once
#include "game/graphics/dd_surface.h"

BOOL DDBeginScene();
void DDEndScene();
BOOL DDSetRenderTarget(int nUnused, DDSURFACEDATA* lpSD);

void DDSetVirBackBuffer(BOOL bOn);
BOOL DDRedirectBackBuffer(DDSURFACEDATA** lplpSD);
void DDFlushVirBackBuffer(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD);
void DDMirrorSource(DDSURFACEDATA** lplpSD);
void DDMirrorCoords(DDSURFACEDATA* lpSD, int* sx, int* sy, int* sw, int* sh);

// False only when the device was lost.
BOOL DDPresent(unsigned nFps, BOOL bShowFps, DDSURFACEDATA* lpSheetSD);
BOOL FramePace(unsigned nFps, BOOL bShowFps, DDSURFACEDATA* lpSheetSD);

uint32_t TimeElapsed(BOOL bMeasure);
BOOL FrameCounter(int nMode, unsigned n);
// Starts the pacing window afresh (the tests begin each case from a known clock).
void DDResetFramePace();
