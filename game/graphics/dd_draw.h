// Drawing primitives: fills, copies, stretched and tinted copies, batches, character sheets.
#pragma once
#include "game/graphics/dd_surface.h"

// Texture-stage state of textured quads (Direct3D; nothing in DirectDraw).
void DDSetDiffuse(uint32_t dwDiffuse);
void DDResetDiffuse();
void DDSetColorOp(int nOp);
void DDResetColorOp();
void DDSetAlphaOp(int nOp);
void DDResetAlphaOp();

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum);
void DDFill(DDSURFACEDATA* lpSD, uint32_t dwPalNum);
void DDFillRectRGB(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor);
void DDFillRGB(DDSURFACEDATA* lpSD, uint32_t dwColor);
void DDBeginFillBatch();
void DDEndFillBatch();

// A tint: the diffuse colour and the colour operation of one copy.
struct DDCOLORPAIR {
    uint32_t dwDiffuse;
    uint32_t dwColorOp;
};

int DDBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
          int nFlags);
int DDStretchBlt(DDSURFACEDATA* lpDstSD, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrcSD,
                 int sx, int sy, int sw, int sh, int nFlags);
int DDBltTint(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx,
              int sy, int nFlags, const DDCOLORPAIR* lpColor);
int DDStretchBltColor(DDSURFACEDATA* lpDstSD, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrcSD,
                      int sx, int sy, int sw, int sh, int nFlags, const DDCOLORPAIR* lpColor);
BOOL DDClipBlt(DDSURFACEDATA* lpDstSD, int* dx, int* dy, int* dw, int* dh, DDSURFACEDATA* lpSrcSD,
               int* sx, int* sy, int* sw, int* sh);

void DDBeginSpriteBatch(BOOL bSort);
// The order value of a source in the sorted batch, registering it on first sight.
int DDFindBatchTexture(DDSURFACEDATA* lpSrcSD);
int DDEndSpriteBatch();

int DDDrawChars(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD,
                const char* szText);
int DDDrawCharsf(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD,
                 const char* szFormat, ...) B4_PRINTF(7, 8);
