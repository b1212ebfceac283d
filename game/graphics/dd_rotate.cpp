// The pixel path of the rotation blit, in fixed point, nearest neighbour.
#include "game/graphics/dd_rotate.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The rotation's own degree factor, a little smaller than the other effects' one.
static constexpr double kRotDegToRad = 0.017453292519943278;

// Fixed point with a scale of 1024, truncated toward zero. With this factor, 30 degrees gives a
// sine of 511 rather than 512, because the product falls just below 0.5.
void DDRotateFixed(int nAngle, int* pSin, int* pCos) {
    *pSin = (int)(sin(nAngle * kRotDegToRad) * 1024);
    *pCos = (int)(cos(nAngle * kRotDegToRad) * 1024);
}

// Rotates the four corner offsets of the w x h picture about the pivot (px, py), using 64-bit
// products before the shift removes the 1024 scale. It then pads the bounds by 2 on each side.
// Example: w = h = 4, pivot 0, angle 0 gives a box of -2 to 5 on both axes.
void DDRotateBox(int w, int h, int px, int py, int nAngle, int* pX0, int* pY0, int* pX1, int* pY1) {
    int S, C;
    DDRotateFixed(nAngle, &S, &C);
    const int corners[4][2] = {{-px, -py}, {w - px - 1, -py}, {-px, h - py - 1}, {w - px - 1, h - py - 1}};
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (auto& c : corners) {
        long long X = c[0], Y = c[1];
        int xr = (int)((C * X - S * Y) >> 10) + px;
        int yr = (int)((S * X + C * Y) >> 10) + py;
        x0 = std::min(x0, xr);
        x1 = std::max(x1, xr);
        y0 = std::min(y0, yr);
        y1 = std::max(y1, yr);
    }
    *pX0 = x0 - 2;
    *pY0 = y0 - 2;
    *pX1 = x1 + 2;
    *pY1 = y1 + 2;
}

// Inverse rotation of a destination offset with the fixed-point sine and cosine of -angle.
static bool Source(int w, int h, int px, int py, long long S, long long C, int dx, int dy, int* pU, int* pV) {
    *pU = px + (int)((C * dx - S * dy) >> 10);
    *pV = py + (int)((S * dx + C * dy) >> 10);
    // False when the source position falls outside the w x h picture.
    return *pU >= 0 && *pU < w && *pV >= 0 && *pV < h;
}

bool DDRotateSource(int w, int h, int px, int py, int nAngle, int dx, int dy, int* pU, int* pV) {
    int S, C;
    // Uses the negated angle, so it maps a destination offset back to its source pixel.
    DDRotateFixed(-nAngle, &S, &C);
    return Source(w, h, px, py, S, C, dx, dy, pU, pV);
}

void DDRotatePixels(const PIXELBUF& dst, int x, int y, int w, int h, int px, int py, int nAngle, const PIXELBUF& src,
                    int sx, int sy, int nFlags, uint32_t dwTransmit) {
    int bpp = dst.nBpp;
    // Both buffers must have the same depth of 8, 16 or 32 bits.
    if (src.nBpp != bpp || (bpp != 8 && bpp != 16 && bpp != 32)) return;
    int x0, y0, x1, y1;
    DDRotateBox(w, h, px, py, nAngle, &x0, &y0, &x1, &y1);
    int S, C;
    DDRotateFixed(-nAngle, &S, &C);
    // Only the part of the box that lands on the destination needs visiting.
    x0 = std::max(x0, px - x);
    // Box column col lands on destination column x + col - px, so these bounds keep it within 0 to
    // nWidth - 1. x1 and y1 are exclusive.
    x1 = std::min(x1, px - x + dst.nWidth);
    y0 = std::max(y0, py - y);
    y1 = std::min(y1, py - y + dst.nHeight);
    for (int row = y0; row < y1; row++) {
        for (int col = x0; col < x1; col++) {
            int dx = col - px, dy = row - py;
            int u, v;
            // Every destination pixel in the box pulls its nearest source pixel, so the rotated
            // picture has no holes.
            if (!Source(w, h, px, py, S, C, dx, dy, &u, &v)) continue;
            if (!src.Inside(sx + u, sy + v)) continue;
            uint32_t p;
            switch (bpp) {
            case 8: p = src.Row8(sy + v)[sx + u]; break;
            case 16: p = src.Row16(sy + v)[sx + u]; break;
            default: p = src.Row32(sy + v)[sx + u]; break;
            }
            // Transparency is a raw comparison with dwTransmit at every depth.
            if (nFlags == 1 && p == dwTransmit) continue;
            switch (bpp) {
            case 8: dst.Row8(y + dy)[x + dx] = (uint8_t)p; break;
            case 16: dst.Row16(y + dy)[x + dx] = (uint16_t)p; break;
            default: dst.Row32(y + dy)[x + dx] = p; break;
            }
        }
    }
}
