// Null back end: fills, copies, tints, batches, character sheets and the pixel effects. Each
// call is recorded; the fades keep their levels so that they end after the same steps.
#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_mosaic.h"
#include "game/graphics/dd_rotate.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/native/null_renderer.h"

#include <cstdio>

namespace {
// Holds the tint set by DDSetDiffuse until DDResetDiffuse returns it to opaque white.
uint32_t s_dwDiffuse = 0xFFFFFFFF;

// Builds the record every call shares: a name, a destination and rectangle, and one value whose
// meaning depends on the call, such as a colour, flags, an alpha or a level.
NULLCALL Call(const char* name, const DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nValue) {
    NULLCALL c;
    c.name = name;
    c.lpDst = lpDst;
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.nValue = nValue;
    return c;
}

// Adds the source surface and rectangle. Effects without a source rectangle put their own
// parameters in sw and sh.
NULLCALL Copy(const char* name, const DDSURFACEDATA* lpDst, int x, int y, int w, int h, const DDSURFACEDATA* lpSrc,
              int sx, int sy, int sw, int sh, int nValue) {
    NULLCALL c = Call(name, lpDst, x, y, w, h, nValue);
    c.lpSrc = lpSrc;
    c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh;
    return c;
}

// A copy between two existing surfaces that leaves something after clipping.
bool Drawable(DDSURFACEDATA* lpDstSD, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrcSD, int sx, int sy, int sw,
              int sh) {
    // Clipping works on local copies, so the record keeps the unclipped rectangle the caller gave.
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return false;
    return DDClipRects(lpDTCon != nullptr, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD->nWidth, lpSrcSD->nHeight, &dx,
                       &dy, &dw, &dh, &sx, &sy, &sw, &sh) != 0;
}
}  // namespace

void DDSetDiffuse(uint32_t dwDiffuse) { s_dwDiffuse = dwDiffuse; }
void DDResetDiffuse() { s_dwDiffuse = 0xFFFFFFFF; }
// Colour and alpha operations leave nothing behind and are not recorded.
void DDSetColorOp(int nOp) {}
void DDResetColorOp() {}
void DDSetAlphaOp(int nOp) {}
void DDResetAlphaOp() {}

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum) {
    if (!NullCreated(lpSD)) return;
    // Fills record the raw value cast to int: a palette number for DDFill and DDFillRect, an RGB
    // value for the RGB forms.
    NullRecord(Call("DDFillRect", lpSD, x, y, w, h, (int)dwPalNum));
}

void DDFill(DDSURFACEDATA* lpSD, uint32_t dwPalNum) {
    if (!NullCreated(lpSD)) return;
    NullRecord(Call("DDFill", lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, (int)dwPalNum));
}

void DDFillRectRGB(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor) {
    if (!NullCreated(lpSD)) return;
    NullRecord(Call("DDFillRectRGB", lpSD, x, y, w, h, (int)dwColor));
}

void DDFillRGB(DDSURFACEDATA* lpSD, uint32_t dwColor) {
    if (!NullCreated(lpSD)) return;
    NullRecord(Call("DDFillRGB", lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, (int)dwColor));
}

void DDSetScreenPalette(const PALENTRY* lpPal) {
    // Recorded only in 8-bit DirectDraw mode; under Direct3D, at any other depth, or with no
    // palette, nothing is recorded.
    if (lpDTCon || g_nBpp != 8 || !lpPal) return;
    // The value is entry 0 as 0xRRGGBB.
    const PALENTRY& e = lpPal[0];
    NullRecord(Call("DDSetScreenPalette", nullptr, 0, 0, 256, 1,
                    (int)((uint32_t)e.peRed << 16 | (uint32_t)e.peGreen << 8 | e.peBlue)));
}

// Fill batches do not change the record.
void DDBeginFillBatch() {}
void DDEndFillBatch() {}

BOOL DDClipBlt(DDSURFACEDATA* lpDstSD, int* dx, int* dy, int* dw, int* dh, DDSURFACEDATA* lpSrcSD, int* sx, int* sy,
               int* sw, int* sh) {
    // Clips in place through the caller's pointers, unlike DDBlt, which clips copies. Both
    // surfaces are dereferenced, so neither may be null.
    return DDClipRects(lpDTCon != nullptr, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD->nWidth, lpSrcSD->nHeight, dx,
                       dy, dw, dh, sx, sy, sw, sh);
}

int DDBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags) {
    // The source size equals the destination size. A copy clipped to nothing, or one with a
    // surface not yet made, returns 0 and records nothing.
    if (!Drawable(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h)) return 0;
    NullRecord(Copy("DDBlt", lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h, nFlags));
    return 1;
}

int DDStretchBlt(DDSURFACEDATA* lpDstSD, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                 int sw, int sh, int nFlags) {
    if (!Drawable(lpDstSD, dx, dy, dw, dh, lpSrcSD, sx, sy, sw, sh)) return 0;
    NullRecord(Copy("DDStretchBlt", lpDstSD, dx, dy, dw, dh, lpSrcSD, sx, sy, sw, sh, nFlags));
    return 1;
}

int DDBltTint(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
              const DDCOLORPAIR* lpColor) {
    // Without Direct3D or a colour, the tint falls back to a plain DDBlt and is recorded under
    // that name. Otherwise the diffuse colour is the recorded value.
    if (!lpDTCon || !lpColor) return DDBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nFlags);
    if (!Drawable(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h)) return 0;
    NullRecord(Copy("DDBltTint", lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h, (int)lpColor->dwDiffuse));
    return 1;
}

int DDStretchBltColor(DDSURFACEDATA* lpDstSD, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                      int sw, int sh, int nFlags, const DDCOLORPAIR* lpColor) {
    if (!lpDTCon || !lpColor) return DDStretchBlt(lpDstSD, dx, dy, dw, dh, lpSrcSD, sx, sy, sw, sh, nFlags);
    if (!Drawable(lpDstSD, dx, dy, dw, dh, lpSrcSD, sx, sy, sw, sh)) return 0;
    NullRecord(Copy("DDStretchBltColor", lpDstSD, dx, dy, dw, dh, lpSrcSD, sx, sy, sw, sh, (int)lpColor->dwDiffuse));
    return 1;
}

void DDBeginSpriteBatch(BOOL bSort) {
    // Opening a batch clears the list of source textures; sorting is kept only when bSort is
    // non-zero.
    if (!lpDTCon) return;
    lpDTCon->bSpriteBatch = true;
    lpDTCon->bSpriteSort = bSort != 0;
    lpDTCon->vBatchSources.clear();
}

int DDFindBatchTexture(DDSURFACEDATA* lpSrcSD) {
    // Numbers each source from 1 in order of first use: the first new surface gets 1, and a repeat
    // returns its earlier number. 0 means no sorted batch is open.
    if (!lpDTCon || !lpDTCon->bSpriteBatch || !lpDTCon->bSpriteSort) return 0;
    auto& v = lpDTCon->vBatchSources;
    for (size_t i = 0; i < v.size(); i++)
        if (v[i] == lpSrcSD) return (int)i + 1;
    v.push_back(lpSrcSD);
    return (int)v.size();
}

int DDEndSpriteBatch() {
    // Returns 1 either way; without Direct3D there is no batch state to close.
    if (lpDTCon) {
        lpDTCon->bSpriteBatch = false;
        lpDTCon->vBatchSources.clear();
    }
    return 1;
}

int DDDrawChars(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD, const char* szText) {
    // Null text returns 0, but a missing surface still returns 1 with nothing recorded. The record
    // keeps the whole text, with cw and ch as its rectangle size.
    if (!szText) return 0;
    if (!NullCreated(lpDstSD) || !NullCreated(lpSheetSD)) return 1;
    NULLCALL c = Copy("DDDrawChars", lpDstSD, x, y, cw, ch, lpSheetSD, 0, 0, 0, 0, 0);
    c.text = szText;
    NullRecord(std::move(c));
    return 1;
}


// ---- pixel effects: recorded whole ----

bool DDBlendBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
                const PALENTRY* lpPal, const uint8_t* lpTable, int nColor, int nMode) {
    // A mode of 0 or less, no palette, or a colour outside 0..255 counts as done without drawing.
    // The source width and height slots carry the colour and mode.
    if (nMode <= 0 || !lpPal || nColor < 0 || nColor > 255) return true;
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return false;
    NullRecord(Copy("DDBlendBlt", lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nColor, nMode, nFlags));
    return true;
}

bool DDAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
                const uint8_t* lpTable, int nAlpha) {
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return false;
    NullRecord(Copy("DDAlphaBlt", lpDstSD, x, y, w, h, lpSrcSD, sx, sy, 0, 0, nAlpha));
    return true;
}

bool DDRadialBlt(DDSURFACEDATA* lpDstSD, int x, int y, int nLensR, int nDepth, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                 int nFlags, int bClear) {
    // Fails when DDRadialDistance gives 0 for this radius and depth. The lens radius and depth are
    // recorded in the width and height slots.
    if (!DDRadialDistance(nLensR, nDepth)) return false;
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return false;
    NullRecord(Copy("DDRadialBlt", lpDstSD, x, y, nLensR, nDepth, lpSrcSD, sx, sy, 0, 0, nFlags));
    return true;
}

bool DDMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nBlock, DDSURFACEDATA* lpSrcSD, int sx, int sy,
              int nFlags) {
    // A block size of 0 changes nothing and still reports success.
    if (nBlock == 0) return true;
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return false;
    NullRecord(Copy("DDMosaic", lpDstSD, x, y, w, h, lpSrcSD, sx, sy, 0, 0, nBlock));
    return true;
}

bool DDBlur(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nRadiusX, int nRadiusY, DDSURFACEDATA* lpSrcSD,
            int sx, int sy, int nFlags) {
    // A radius of 0 on either axis leaves the picture as it is and returns true.
    if (nRadiusX == 0 || nRadiusY == 0) return true;
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return false;
    NullRecord(Copy("DDBlur", lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nRadiusX, nRadiusY, nFlags));
    return true;
}

bool DDRotateBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int px, int py, int nAngle, DDSURFACEDATA* lpSrcSD,
                 int sx, int sy, int nFlags) {
    // The pivot and angle are recorded in the source width, height and value slots.
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return false;
    NullRecord(Copy("DDRotateBlt", lpDstSD, x, y, w, h, lpSrcSD, sx, sy, px, py, nAngle));
    return true;
}

// ---- fades: the same levels and steps as the real back ends ----

bool DDFadeIn(PALENTRY* lpPalWork, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dStep,
              const PALENTRY* lpPalSrc, bool bFinish) {
    // Each back end keeps its own level, so each call continues from where the last one left off.
    // bFinish sets the level to 90 before this step, and the palette is blended only under 8-bit
    // DirectDraw.
    double* level = lpDTCon ? &g_dFadeInLevelD3D : &g_dFadeInLevelDD;
    if (bFinish) *level = 90;
    if (!lpDTCon && g_nBpp == 8)
        DDBlendPalette(lpPalWork, nFirst, nLast, DDFadeFactor(*level), (uint8_t)nRed, (uint8_t)nGreen, (uint8_t)nBlue,
                       lpPalSrc);
    // The recorded opacity is the one at the level before this step advances it.
    NullRecord(Call("DDFadeIn", &g_BackBuffer, 0, 0, g_BackBuffer.nWidth, g_BackBuffer.nHeight, DDFadeOpacity(*level)));
    return DDAdvanceFadeIn(level, dStep);
}

bool DDFadeOut(PALENTRY* lpPalWork, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dStep,
               const PALENTRY* lpPalSrc, bool bFinish) {
    // Mirrors the fade in, with its own level per back end; bFinish sets the level to 0.
    double* level = lpDTCon ? &g_dFadeOutLevelD3D : &g_dFadeOutLevelDD;
    if (bFinish) *level = 0;
    if (!lpDTCon && g_nBpp == 8)
        DDBlendPalette(lpPalWork, nFirst, nLast, DDFadeFactor(*level), (uint8_t)nRed, (uint8_t)nGreen, (uint8_t)nBlue,
                       lpPalSrc);
    NullRecord(Call("DDFadeOut", &g_BackBuffer, 0, 0, g_BackBuffer.nWidth, g_BackBuffer.nHeight, DDFadeOpacity(*level)));
    return DDAdvanceFadeOut(level, dStep);
}

BOOL DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nFactor, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
                  DDSURFACEDATA* lpSrcSD) {
    // Under Direct3D this fade reports success with no record. DirectDraw records it over the
    // whole destination.
    if (lpDTCon) return 1;
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return 0;
    NullRecord(Copy("DDFade_UnPal", lpDstSD, 0, 0, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD, 0, 0, 0, 0, nFactor));
    return 1;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nAlpha,
                  uint8_t bRed, uint8_t bGreen, uint8_t bBlue) {
    // Only Direct3D records the tint; every other case returns 1 with nothing recorded. Both
    // pointers pass through DDRedirectBackBuffer before they are checked.
    if (!lpDTCon || !lpDstSD || !lpSrcSD) return 1;
    DDRedirectBackBuffer(&lpDstSD);
    DDRedirectBackBuffer(&lpSrcSD);
    // The value puts 255 minus nAlpha in the top byte and the colour below it: an nAlpha of 64
    // with pure red gives 0xBFFF0000.
    if (!NullCreated(lpDstSD) || !NullCreated(lpSrcSD)) return 1;
    // The tint covers the whole destination whatever rectangle was asked for.
    NullRecord(Copy("DDChangeColor", lpDstSD, 0, 0, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD, 0, 0, 0, 0,
                    (int)((uint32_t)(255 - nAlpha) << 24 | (uint32_t)bRed << 16 | (uint32_t)bGreen << 8 | bBlue)));
    return 1;
}
