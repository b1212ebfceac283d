// Effects built from the drawing primitives alone: distortions, splits, frames and digits, and
// the calls that only pass on to another one.
#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_distort.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"

#include <cstdarg>
#include <cstdio>

void DDWaveBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nFreq, double dAmp, int nPhase, int nBand,
               DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, BOOL bColumns) {
    // The copies are drawn between the begin and end of a sprite batch with sorting off; the batch
    // result is dropped here, while the stripe and circle blits return it.
    if (nBand <= 0) return;
    std::vector<DDFXBLT> v;
    DDWaveRects(v, x, y, w, h, nFreq, dAmp, nPhase, nBand, sx, sy, bColumns);
    DDBeginSpriteBatch(FALSE);
    for (auto& r : v) DDBlt(lpDstSD, r.x, r.y, r.w, r.h, lpSrcSD, r.sx, r.sy, nFlags);
    DDEndSpriteBatch();
}

int DDStripeBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nStripe, int nOffset, DDSURFACEDATA* lpSrcSD,
                int sx, int sy, int nFlags, BOOL bColumns) {
    // With no stripes, one plain copy is made and its result is returned.
    if (nStripe == 0) return DDBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nFlags);
    std::vector<DDFXBLT> v;
    DDStripeRects(v, x, y, w, h, nStripe, nOffset, sx, sy, bColumns);
    DDBeginSpriteBatch(FALSE);
    for (auto& r : v) DDBlt(lpDstSD, r.x, r.y, r.w, r.h, lpSrcSD, r.sx, r.sy, nFlags);
    return DDEndSpriteBatch();
}

int DDFlipBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
              DDSURFACEDATA* lpSrcSD2, int sx2, int sy2, int nSrcWidth, int nSrcHeight, int nFlags, int nPhase,
              int nMode) {
    // A mode other than 0 or 1 draws nothing and returns nMode - 1, so mode 2 gives 1; a flip too
    // small to turn returns 0.
    if (nMode != 0 && nMode != 1) return nMode - 1;
    DDFXBLT r;
    if (!DDFlipRect(&r, x, y, w, h, sx, sy, sx2, sy2, nSrcWidth, nSrcHeight, nPhase, nMode)) return 0;
    // Face 1 draws from the second surface.
    return DDStretchBlt(lpDstSD, r.x, r.y, r.w, r.h, r.nFace ? lpSrcSD2 : lpSrcSD, r.sx, r.sy, r.sw, r.sh, nFlags);
}

void DDQuadBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nGap,
               int nFlags) {
    std::vector<DDFXBLT> v;
    DDQuadRects(v, x, y, w, h, sx, sy, nGap);
    DDBeginSpriteBatch(FALSE);
    for (auto& r : v) DDBlt(lpDstSD, r.x, r.y, r.w, r.h, lpSrcSD, r.sx, r.sy, nFlags);
    DDEndSpriteBatch();
}

int DDCircleBlt(DDSURFACEDATA* lpDstSD, int x, int y, int nExtX, int nExtY, int nRadius, int nBand,
                DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags) {
    // These checks come before the surfaces are touched; when nothing is drawn, the result is 0.
    if (nRadius <= 0 || nBand <= 0 || !lpDstSD || !lpSrcSD) return 0;
    DDMirrorSource(&lpDstSD);
    DDMirrorSource(&lpSrcSD);
    std::vector<DDFXBLT> v;
    // DDMirrorSource may replace the pointers, so the width is read from the surface that is
    // actually drawn from.
    DDCircleRects(v, x, y, nExtX, nExtY, nRadius, nBand, sx, sy, lpSrcSD->nWidth);
    DDBeginSpriteBatch(FALSE);
    for (auto& r : v) {
        // When lpDTCon is set, each span goes through DDStretchBlt at unchanged size; otherwise it
        // goes through DDBlt.
        if (lpDTCon) DDStretchBlt(lpDstSD, r.x, r.y, r.w, r.h, lpSrcSD, r.sx, r.sy, r.w, r.h, nFlags);
        else DDBlt(lpDstSD, r.x, r.y, r.w, r.h, lpSrcSD, r.sx, r.sy, nFlags);
    }
    return DDEndSpriteBatch();
}

void DDFrameRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, int nThick, uint32_t dwPalNum) {
    DDFXRECT r[4];
    DDFrameRects(r, x, y, w, h, nThick);
    DDBeginFillBatch();
    for (auto& f : r) DDFillRect(lpSD, f.x, f.y, f.w, f.h, dwPalNum);
    DDEndFillBatch();
}

void DDBltFramed(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int nBorder,
                 uint32_t dwPalNum) {
    DDBlt(lpDstSD, x, y, w, h, lpSrcSD, 0, 0, kBltOpaque);
    // The frame rectangle grows by nBorder on every side and has thickness nBorder, so it
    // surrounds the picture without covering it.
    DDFrameRect(lpDstSD, x - nBorder, y - nBorder, w + 2 * nBorder, h + 2 * nBorder, nBorder, dwPalNum);
}

void DDDrawNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheetSD, int sx,
                  int sy, int nFlags, int nValue, int nMinDigits, int bCentre) {
    // Ten cells hold every digit count DDNumberLayout returns. Each digit's picture is taken
    // nCellW * digit pixels right of sx, and each cell is placed nCellW further right than the
    // last.
    int digits[10], offset;
    int n = DDNumberLayout(nValue, nMinDigits, nCellW, bCentre, digits, &offset);
    for (int i = 0; i < n; i++, offset += nCellW)
        DDBlt(lpDstSD, x + offset, y, nCellW, nCellH, lpSheetSD, sx + nCellW * digits[i], sy, nFlags);
}

int DDDrawCharsf(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD, const char* szFormat,
                 ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, szFormat);
    // Text longer than 1023 characters is cut off.
    vsnprintf(buf, sizeof buf, szFormat, ap);
    va_end(ap);
    return DDDrawChars(lpDstSD, x, y, cw, ch, lpSheetSD, buf);
}

bool DDHalfAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                    int nFlags, const uint8_t* lpTable) {
    // The half-alpha copy is the alpha copy at nAlpha 128.
    return DDAlphaBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nFlags, lpTable, 128);
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                  uint8_t bGreen, uint8_t bBlue) {
    // The destination also serves as the source.
    return DDChangeColor(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}
