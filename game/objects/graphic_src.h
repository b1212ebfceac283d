// Where a graphic is drawn from: the sheet surface and the cell of a graphic kind, index and
// frame, for both facings, in the surface set the back end draws from; and 16 x 16 icons.
#pragma once
#include "game/graphics/dd_surface.h"

#include <cstdint>

class cGameObj;

// Graphic kinds.
enum eGraphicKind { GK_BLOCK = 0, GK_CHARA = 1, GK_ITEM = 2, GK_SHOT = 3, GK_SPECIAL = 4 };

struct GRAPHICSRC {
    DDSURFACEDATA* lpSurf1 = nullptr;  // the facing's surface, first set
    DDSURFACEDATA* lpSurf2 = nullptr;  // ... second set
    DDSURFACEDATA* lpOpp1 = nullptr;   // the opposite facing's, first set
    DDSURFACEDATA* lpOpp2 = nullptr;
    DDSURFACEDATA* lpSurf = nullptr;   // the chosen set
    DDSURFACEDATA* lpOpp = nullptr;
    int32_t bCellSize = 0;  // a special bitmap with large cells
    uint8_t nCellMul = 1;   // ... its cell multiplier
    int32_t nSrcX = 0, nSrcY = 0;
};

// The first set (video memory) is drawn from when DirectDraw runs with DD_VideoStretch on;
// otherwise the second (system memory).
bool UseFirstSurfaceSet();
// Chosen when a stage starts: the mark sheet and the screen work surface of that set.
void SelectCharaSurfaces();
extern DDSURFACEDATA* g_lpMarkSurface;
extern DDSURFACEDATA* g_lpWorkSurface;

// Mode 1 takes the facing of lpObj (and extra frames); mode 2 adds extra frames to an item.
void ResolveGraphic(GRAPHICSRC* lpOut, int nMode, int nKind, int nIndex, int nFrame, const cGameObj* lpObj, int nExtra);
// The graphic shrunk into 16 x 16 at (x, y) (items from the small item sheet, 1:1).
void DrawSmallGraphic(DDSURFACEDATA* lpDst, int x, int y, int nKind, int nIndex, int nFrame);
