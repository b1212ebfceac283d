// Arithmetic of the fades and palette effects, on palettes and plain pixel buffers.
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

double g_dFadeInLevelD3D = 0, g_dFadeInLevelDD = 0, g_dFadeOutLevelD3D = 90, g_dFadeOutLevelDD = 90;

static constexpr double kDegToRad = 0.017453292519943295;

// The factors must come out as with the sine in extended precision (at 30 degrees that
// decides between 127 and 128). Double precision in SSE registers gives the same factors at
// every level, whereas x87 arithmetic is cut to single precision once a Direct3D device exists.
static double FadeSine(double dLevel) { return sin(dLevel * kDegToRad); }

// The result is truncated sin * 256: level 0 gives 0, 90 gives 256, and 45 gives 181.
int DDFadeFactor(double dLevel) { return (int)(FadeSine(dLevel) * 256); }

// This runs the other way: level 0 gives 255, 90 gives 0, and 45 gives 255 - 180 = 75.
int DDFadeOpacity(double dLevel) { return 255 - (int)(FadeSine(dLevel) * 255); }

// The step at 90 is drawn before the call that reports the end. With step 30 from 0, the first
// three calls leave 30, 60 and 90 and return false; the fourth resets the level to 0 and returns
// true.
bool DDAdvanceFadeIn(double* pLevel, double dStep) {
    if (*pLevel < 90) {
        *pLevel += dStep;
        if (*pLevel > 90) *pLevel = 90;
        return false;
    }
    *pLevel = 0;
    return true;
}

bool DDAdvanceFadeOut(double* pLevel, double dStep) {
    if (*pLevel > 0) {
        *pLevel -= dStep;
        if (*pLevel < 0) *pLevel = 0;
        return false;
    }
    *pLevel = 90;
    return true;
}

// Factor 256 returns the source exactly and factor 0 the colour; colour 0, factor 128 and source
// 200 give 100.
static uint8_t Blend(int nColour, int nFactor, int nSrc) { return (uint8_t)((nColour * (256 - nFactor) + nFactor * nSrc) >> 8); }

void DDBlendPalette(PALENTRY* lpDst, int nFirst, int nLast, int nFactor, uint8_t bRed, uint8_t bGreen,
                    uint8_t bBlue, const PALENTRY* lpSrc) {
    // The range is clamped to 0-255, and nFirst above nLast changes nothing. Each source entry is
    // read before its write, so lpDst may be lpSrc.
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, 255);
    for (int i = nFirst; i <= nLast; i++) {
        PALENTRY s = lpSrc[i];
        lpDst[i].peRed = Blend(bRed, nFactor, s.peRed);
        lpDst[i].peGreen = Blend(bGreen, nFactor, s.peGreen);
        lpDst[i].peBlue = Blend(bBlue, nFactor, s.peBlue);
        lpDst[i].peFlags = 1;
    }
}

void DDRotatePalette(PALENTRY* lpDst, int nFirst, int nLast, int nCount, int nDirection, const PALENTRY* lpSrc) {
    // Other depths return before anything is copied.
    if (g_nBpp != 8 && g_nBpp != 16 && g_nBpp != 32) return;
    if (lpDst != lpSrc) memmove(lpDst, lpSrc, 256 * sizeof(PALENTRY));
    // A bad range or count returns after the copy, leaving lpDst an unrotated copy; a direction
    // other than 0 or 1 does the same.
    if (nFirst < 0 || nLast > 255 || nFirst > nLast) return;
    int len = nLast - nFirst + 1;
    if (nCount < 0 || nCount > len) return;
    PALENTRY* first = lpDst + nFirst;
    PALENTRY* last = lpDst + nLast + 1;
    // Direction 0 brings the last nCount entries to the front: range 10-14 with count 2 moves
    // entries 13 and 14 to 10 and 11.
    if (nDirection == 0) std::rotate(first, last - nCount, last);
    else if (nDirection == 1) std::rotate(first, first + nCount, last);
}

void DDFadePixels(const PIXELBUF& dst, const PIXELBUF& src, int nFactor, uint8_t bRed, uint8_t bGreen,
                  uint8_t bBlue, const PIXELFMT& f) {
    int w = std::min(dst.nWidth, src.nWidth), h = std::min(dst.nHeight, src.nHeight);
    // Only the common rows and columns are written, and only when both buffers share a depth of 16
    // or 32 bits.
    if (dst.nBpp != src.nBpp) return;
    if (dst.nBpp == 16) {
        // Each field goes through 0-255 and back, so even the factor 256 can lose a step.
        auto fade = [&](uint32_t px, int shift, int max, int colour) {
            if (max <= 0) return 0u;
            int c = (int)((px >> shift) & (uint32_t)max) * 255 / max;
            int v = (colour * (256 - nFactor) + nFactor * c) >> 8;
            return (uint32_t)(v * max / 255) << shift;
        };
        for (int y = 0; y < h; y++) {
            const uint16_t* s = src.Row16(y);
            uint16_t* d = dst.Row16(y);
            for (int x = 0; x < w; x++) {
                uint32_t px = s[x];
                // Only red, green and blue are written, so any other bits of the destination
                // pixel, such as an alpha bit, become 0.
                d[x] = (uint16_t)(fade(px, f.nShiftR, f.nMaxR, bRed) | fade(px, f.nShiftG, f.nMaxG, bGreen) |
                                  fade(px, f.nShiftB, f.nMaxB, bBlue));
            }
        }
    } else if (dst.nBpp == 32) {
        for (int y = 0; y < h; y++) {
            const uint8_t* s = (const uint8_t*)src.Row32(y);
            uint8_t* d = (uint8_t*)dst.Row32(y);
            for (int x = 0; x < w; x++, s += 4, d += 4) {
                // Bytes 2, 1 and 0 hold red, green and blue; byte 3 of the destination is left as
                // it was.
                uint8_t r = Blend(bRed, nFactor, s[2]), g = Blend(bGreen, nFactor, s[1]), b = Blend(bBlue, nFactor, s[0]);
                d[2] = r;
                d[1] = g;
                d[0] = b;
            }
        }
    }
}
