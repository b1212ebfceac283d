// Pixel arithmetic shared by the back ends and the effects.
#include "game/graphics/dd_pixel.h"
#include "common/log.h"

#include <utility>

uint32_t DDPackPixel(const PIXELFMT& f, int r, int g, int b) {
    // Each value is masked, not clamped: with a 5-bit maximum of 31, r = 33 packs as 1.
    return ((uint32_t)(r & f.nMaxR) << f.nShiftR) | ((uint32_t)(g & f.nMaxG) << f.nShiftG) |
           ((uint32_t)(b & f.nMaxB) << f.nShiftB);
}

uint32_t DDPackScaled(const PIXELFMT& f, int r, int g, int b) {
    // Truncating scale: with a maximum of 31, 255 gives 31 and 128 gives 15 (3968 / 255).
    return DDPackPixel(f, r * f.nMaxR / 255, g * f.nMaxG / 255, b * f.nMaxB / 255);
}

int DDFieldTo255(uint32_t px, int shift, int max) {
    // A non-positive maximum returns 0 instead of dividing by zero.
    if (max <= 0) return 0;
    // With a maximum of 31, a field of 31 gives 255 and a field of 16 gives 131 (4080 / 31).
    return (int)((px >> shift) & (uint32_t)max) * 255 / max;
}

uint16_t DDSurfaceToScreen16(uint16_t px, const PIXELFMT& s, const PIXELFMT& d) {
    uint32_t r = (px >> s.nShiftR) & (uint32_t)s.nMaxR;
    uint32_t g = (px >> s.nShiftG) & (uint32_t)s.nMaxG;
    uint32_t b = (px >> s.nShiftB) & (uint32_t)s.nMaxB;
    // Red and blue keep their values. Green is doubled, so a field of 0-31 becomes 0-62 and the
    // low green bit of the result is always 0.
    return (uint16_t)((r << d.nShiftR) | ((g * 2) << d.nShiftG) | (b << d.nShiftB));
}

void DDMaskToField(uint32_t mask, int nBits, int* pShift, int* pMax) {
    // Scans from bit 0 upward for the lowest set bit, up to nBits. Mask 0x07E0 gives shift 5 and
    // maximum 63.
    for (int i = 0; i < nBits && i < 32; i++) {
        if (mask & (1u << i)) {
            *pShift = i;
            *pMax = (int)(mask >> i);
            return;
        }
    }
}

void DDTextureSizeFor(int* pWidth, int* pHeight, BOOL bPow2, BOOL bSquareOnly) {
    auto pow2 = [](int n) {
        // Exact powers of two are kept, and any other value goes to the power just above its
        // highest bit: 100 has 64 as its highest bit and becomes 128. An input of 0 becomes 2.
        if (n > 0 && (n & (n - 1)) == 0) return n;
        for (int bit = 30; bit >= 0; bit--)
            if (n & (1 << bit)) return 2 << bit;
        return 2;
    };
    if (bPow2) {
        *pWidth = pow2(*pWidth);
        *pHeight = pow2(*pHeight);
    }
    if (bSquareOnly) {
        // Square-only devices get the larger side on both axes, after any rounding up to a power
        // of two.
        if (*pWidth < *pHeight) *pWidth = *pHeight;
        else *pHeight = *pWidth;
    }
}

// Equal sizes: source clamped to its surface, then the destination's edges cut the source.
static void ClipEqual(int nDst, int nSrc, int* d, int* s, int* len) {
    // Example: nDst 100, nSrc 50, d = -10, s = 0, len = 40. The source stays 0-40, then the
    // negative d moves the source start to 10 and d to 0, leaving s = 10 and len = 30. A fully
    // clipped span can end with len <= 0, which DDClipRects rejects.
    int a = *s, b = *s + *len;
    if (a < 0) a = 0;
    if (b > nSrc) b = nSrc;
    if (*d < 0) {
        a += -*d;
        *d = 0;
    }
    if (*d + (b - a) > nDst) b = a + (nDst - *d);
    *s = a;
    *len = b - a;
}

// Clips one axis of a stretched copy, using the original lengths as the scale between the two
// rectangles.
static void ClipScaled(BOOL bD3D, int nDst, int nSrc, int* d, int* dlen, int* s, int* slen) {
    int osw = *slen, odw = *dlen;
    bool mirrored = osw < 0;
    int a = *s, b = *s + *slen;
    // Direct3D clamps only the source. The destination keeps its position, and its length is
    // scaled by the share of source kept: odw 200 with a source of 0-100 clamped to 50 gives dlen
    // = 100. A mirrored span is swapped to ascending order and then returned as far end plus
    // negative length.
    if (bD3D) {
        if (mirrored) std::swap(a, b);
        int olen = b - a;
        if (a < 0) a = 0;
        if (b > nSrc) b = nSrc;
        int len = b - a;
        if (len <= 0) {
            *slen = 0;
            return;
        }
        *dlen = (int)((int64_t)odw * len / olen);
        if (mirrored) {
            *s = b;
            *slen = -len;
        } else {
            *s = a;
            *slen = len;
        }
        return;
    }
    // DirectDraw clamps the source, then cuts the destination at both edges and trims the source
    // by each cut scaled by osw / odw. Example: odw 200, osw 100 and d = -20 give a source start
    // 10 further on, dlen = 180 and d = 0.
    if (a < 0) a = 0;
    if (b > nSrc) b = nSrc;
    if (*d < 0) {
        int cut = -*d;
        a += (int)((int64_t)cut * osw / odw);
        *dlen -= cut;
        *d = 0;
    }
    if (*d + *dlen > nDst) {
        int cut = *d + *dlen - nDst;
        b -= (int)((int64_t)cut * osw / odw);
        *dlen -= cut;
    }
    *s = a;
    *slen = b - a;
}

BOOL DDClipRects(BOOL bD3D, int nDstW, int nDstH, int nSrcW, int nSrcH, int* dx, int* dy, int* dw,
                 int* dh, int* sx, int* sy, int* sw, int* sh) {
    // An empty destination or a zero source side means nothing is drawn. Negative source sizes,
    // which mean mirrored spans, are allowed.
    if (*dw <= 0 || *dh <= 0 || *sw == 0 || *sh == 0) return FALSE;
    int osw = *sw, osh = *sh;
    // The equal-size path is taken only for an unmirrored copy of the same size. Its destination
    // size then follows the clipped source.
    if (*sw == *dw && *sh == *dh) {
        ClipEqual(nDstW, nSrcW, dx, sx, sw);
        ClipEqual(nDstH, nSrcH, dy, sy, sh);
        *dw = *sw;
        *dh = *sh;
    } else {
        ClipScaled(bD3D, nDstW, nSrcW, dx, dw, sx, sw);
        ClipScaled(bD3D, nDstH, nSrcH, dy, dh, sy, sh);
    }
    // Clipping must leave every side non-empty and must not flip a source length's sign, so a
    // mirrored span clipped past zero counts as nothing left.
    return *sw != 0 && *sh != 0 && (*sw > 0) == (osw > 0) && (*sh > 0) == (osh > 0) && *dw > 0 &&
           *dh > 0;
}

void DDMirrorRect(int nCellW, int nCellH, int* sx, int* sy, int* sw, int* sh) {
    // A span as long as its cell moves its start to the far end and negates its length. A shorter
    // span is moved to its mirror position inside its cell: s = 1, len = 2 with a cell of 8
    // becomes s = 7, len = -2, which reads 5-7. Spans longer than a cell, and a cell size of 0,
    // are left alone.
    auto mirror = [](int a, int* s, int* len) {
        if (!a) return;
        if (*len == a) {
            *s += *len;
            *len = -*len;
        } else if (*len < a) {
            *s = *s + a - 2 * (*s % a);
            *len = -*len;
        }
    };
    mirror(nCellW, sx, sw);
    mirror(nCellH, sy, sh);
}

uint16_t DDBitmapTo16(int r, int g, int b, int keyR, int keyG, int keyB, uint32_t dwTransmit,
                      const PIXELFMT& f) {
    // The key colour maps straight to the transparent value without packing.
    if (r == keyR && g == keyG && b == keyB) return (uint16_t)dwTransmit;
    uint32_t v = DDPackScaled(f, r, g, b);
    if (v == dwTransmit) {
        // The packed value moves one step, down when the blue field is at its maximum and up
        // otherwise, so it no longer equals dwTransmit.
        if ((int)((v >> f.nShiftB) & (uint32_t)f.nMaxB) == f.nMaxB) v -= 1;
        else v += 1;
    }
    return (uint16_t)v;
}

// Truncated scaling: s = 0, slen = 4, dlen = 8 gives position 2 for i = 5. A negative slen counts
// back from s - 1: s = 10, slen = -4, dlen = 8 gives 9 for i = 0 and 6 for i = 7.
static int SourcePos(int s, int slen, int dlen, int i) {
    if (slen > 0) return s + (int)((int64_t)i * slen / dlen);
    return s - 1 - (int)((int64_t)i * -slen / dlen);
}

void DDStretchPixels(const PIXELBUF& dst, int dx, int dy, int dw, int dh, const PIXELBUF& src,
                     int sx, int sy, int sw, int sh, int nFlags, bool bToScreen16,
                     const PIXELFMT& surface, const PIXELFMT& screen) {
    // Only 16-bit and 32-bit buffers of equal depth are copied. Any other pair draws nothing.
    if (dw <= 0 || dh <= 0 || sw == 0 || sh == 0 || dst.nBpp != src.nBpp) return;
    for (int j = 0; j < dh; j++) {
        int y = dy + j, ys = SourcePos(sy, sh, dh, j);
        if (y < 0 || y >= dst.nHeight || ys < 0 || ys >= src.nHeight) continue;
        for (int i = 0; i < dw; i++) {
            int x = dx + i, xs = SourcePos(sx, sw, dw, i);
            if (x < 0 || x >= dst.nWidth || xs < 0 || xs >= src.nWidth) continue;
            if (dst.nBpp == 16) {
                uint16_t px = src.Row16(ys)[xs];
                // With kBltTransmit, 16-bit pixels with a clear alpha bit and 32-bit pixels with a
                // zero alpha byte are skipped.
                if (nFlags == kBltTransmit && !DDIsOpaque16(px)) continue;
                dst.Row16(y)[x] = bToScreen16 ? DDSurfaceToScreen16(px, surface, screen) : px;
            } else if (dst.nBpp == 32) {
                uint32_t px = src.Row32(ys)[xs];
                if (nFlags == kBltTransmit && !DDIsOpaque32(px)) continue;
                dst.Row32(y)[x] = px;
            }
        }
    }
}

uint16_t DDColorTo16(uint32_t c, const PIXELFMT& f) {
    int a = (int)(c >> 24), r = (int)(c >> 16) & 0xFF, g = (int)(c >> 8) & 0xFF, b = (int)c & 0xFF;
    uint32_t v = DDPackScaled(f, r, g, b);
    // Alpha is scaled only when the format has an alpha field: with a 1-bit field, alpha 255 gives
    // 1 and alpha 127 gives 0.
    if (f.nMaxA) v |= (uint32_t)((a * f.nMaxA / 255) & f.nMaxA) << f.nShiftA;
    return (uint16_t)v;
}

void DDFillPixels(const PIXELBUF& dst, int x, int y, int w, int h, uint32_t dwColor) {
    // The rectangle is clamped to the buffer. A negative width or height leaves the loops empty.
    int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int x1 = x + w > dst.nWidth ? dst.nWidth : x + w, y1 = y + h > dst.nHeight ? dst.nHeight : y + h;
    if (dst.nBpp == 32) {
        for (int j = y0; j < y1; j++)
            for (int i = x0; i < x1; i++) dst.Row32(j)[i] = dwColor;
    } else if (dst.nBpp == 16 && dst.lpFormat) {
        uint16_t px = DDColorTo16(dwColor, *dst.lpFormat);
        for (int j = y0; j < y1; j++)
            for (int i = x0; i < x1; i++) dst.Row16(j)[i] = px;
    }
}

uint8_t DDFindPalIndex16(uint16_t px, const uint16_t* lpPacked) {
    // Linear search. A miss returns 0, the same value as a match at entry 0.
    for (int i = 0; i < 256; i++)
        if (lpPacked[i] == px) return (uint8_t)i;
    return 0;
}

uint8_t DDFindPalIndex32(uint32_t px, const PALENTRY* lpPal) {
    // Only red, green and blue are compared, and peFlags is ignored.
    uint8_t b = (uint8_t)px, g = (uint8_t)(px >> 8), r = (uint8_t)(px >> 16);
    for (int i = 0; i < 256; i++)
        if (lpPal[i].peBlue == b && lpPal[i].peGreen == g && lpPal[i].peRed == r) return (uint8_t)i;
    return 0;
}

void DDPaletteFromPixels(PALENTRY* lpPal, const PIXELBUF& src, BOOL bD3D) {
    for (int r = 0; r < 16; r++) {
        // Palette rows come from picture rows 8-23 and stop at the picture's height. Columns are
        // capped at the picture's width.
        int y = 8 + r;
        if (y >= src.nHeight) break;
        for (int c = 0; c < 16 && c < src.nWidth; c++) {
            PALENTRY& e = lpPal[r * 16 + c];
            if (src.nBpp == 16 && src.lpFormat) {
                const PIXELFMT& f = *src.lpFormat;
                uint16_t px = src.Row16(y)[c];
                if (bD3D) {
                    // Pixels with a zero alpha field leave their entry unchanged.
                    if (((px >> f.nShiftA) & f.nMaxA) == 0) continue;
                    e.peRed = (uint8_t)DDFieldTo255(px, f.nShiftR, f.nMaxR);
                    e.peGreen = (uint8_t)DDFieldTo255(px, f.nShiftG, f.nMaxG);
                    e.peBlue = (uint8_t)DDFieldTo255(px, f.nShiftB, f.nMaxB);
                } else {
                    // Raw field values are kept unscaled and cut to 8 bits.
                    e.peRed = (uint8_t)((px >> f.nShiftR) & (f.nMaxR & 0xFF));
                    e.peGreen = (uint8_t)((px >> f.nShiftG) & (f.nMaxG & 0xFF));
                    e.peBlue = (uint8_t)((px >> f.nShiftB) & (f.nMaxB & 0xFF));
                }
            } else if (src.nBpp == 32) {
                uint32_t px = src.Row32(y)[c];
                if (bD3D && (px >> 24) == 0) continue;
                e.peRed = (uint8_t)(px >> 16);
                e.peGreen = (uint8_t)(px >> 8);
                e.peBlue = (uint8_t)px;
                // Only the 32-bit path writes peFlags, taking it from the alpha byte.
                e.peFlags = (uint8_t)(px >> 24);
            }
        }
    }
}

uint32_t DDPalToD3DColor(const PALENTRY* lpPal, uint32_t dwPalNum) {
    // Indexes above 255 are logged and return 0. Index 0 also returns 0, which is transparent
    // black.
    if (dwPalNum > 255) {
        ECLogf("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", (int)dwPalNum);
        return 0;
    }
    if (dwPalNum == 0) return 0;
    const PALENTRY& e = lpPal[dwPalNum];
    return 0xFF000000u | (uint32_t)e.peRed << 16 | (uint32_t)e.peGreen << 8 | e.peBlue;
}

uint32_t DDPalToPixel(const PALENTRY* lpPal, uint32_t dwPalNum, int nBpp, const PIXELFMT& f) {
    // 8-bit pixels are the index itself. Other depths mask the index to 0-255, and 16-bit packs
    // the 0-255 components by masking them rather than scaling.
    if (nBpp == 8) return dwPalNum;
    const PALENTRY& e = lpPal[dwPalNum & 0xFF];
    if (nBpp == 16) return DDPackPixel(f, e.peRed, e.peGreen, e.peBlue);
    return (uint32_t)e.peRed << 16 | (uint32_t)e.peGreen << 8 | e.peBlue;
}
