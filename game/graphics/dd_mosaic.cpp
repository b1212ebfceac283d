// Mosaic and blur on locked pixel buffers.
#include "game/graphics/dd_mosaic.h"

#include <algorithm>

namespace {

// Sums of a block or window; 32-bit, so that no window size can overflow them.
struct cSums {
    // n counts only the pixels that were added, so transparent or out-of-source pixels do not
    // dilute the average.
    uint32_t r = 0, g = 0, b = 0, n = 0;
    void Add(int vr, int vg, int vb) {
        r += (uint32_t)vr;
        g += (uint32_t)vg;
        b += (uint32_t)vb;
        n++;
    }
};

// Fills the bw x bh block at (x0, y0) with px and skips destination pixels outside dst. With
// bKeepAlpha the buffer is treated as 32-bit, and each pixel keeps its own top byte while only its
// low 24 colour bits are replaced.
void WriteBlock(const PIXELBUF& dst, int x0, int y0, int bw, int bh, uint32_t px, bool bKeepAlpha) {
    for (int r = 0; r < bh; r++)
        for (int c = 0; c < bw; c++) {
            int dx = x0 + c, dy = y0 + r;
            if (!dst.Inside(dx, dy)) continue;
            if (bKeepAlpha) {
                uint32_t& d = dst.Row32(dy)[dx];
                d = (d & 0xFF000000) | (px & 0xFFFFFF);
            } else {
                DDFxPut(dst, dx, dy, px);
            }
        }
}

}  // namespace

void DDMosaicPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, int nBlock,
                    const PIXELBUF& src, int sx, int sy, int nFlags) {
    int bpp = dst.nBpp;
    // A non-positive block size would never advance the loops, so it returns here. Mismatched
    // depths also draw nothing.
    if (nBlock <= 0 || src.nBpp != bpp) return;
    // Accepted depths are 16 and 32, and 8 only when the back end is DirectDraw.
    if (bpp != 16 && bpp != 32 && !(bpp == 8 && !e.bD3D)) return;
    const PIXELFMT& f = e.surface;
    for (int by = 0; by < h; by += nBlock) {
        // Blocks at the right and bottom edges shrink: w = 10 with nBlock = 4 gives widths 4, 4
        // and 2.
        int bh = std::min(nBlock, h - by);
        for (int bx = 0; bx < w; bx += nBlock) {
            int bw = std::min(nBlock, w - bx);
            // The top-left pixel stands for the block where colours cannot be averaged.
            if (bpp == 8 || (e.bD3D && bpp == 16)) {
                // The whole block is skipped when its top-left source pixel lies outside the
                // source, even if the rest of the block is inside.
                if (!src.Inside(sx + bx, sy + by)) continue;
                uint32_t px = DDFxGet(src, sx + bx, sy + by);
                // With nFlags 1, a transparent top-left pixel leaves the whole block untouched.
                if (nFlags == 1 && DDFxTransparent(e, bpp, px)) continue;
                WriteBlock(dst, x + bx, y + by, bw, bh, DDFxToDst(e, bpp, px), false);
                continue;
            }
            // The averaging path is used for 32-bit pixels and for DirectDraw 16-bit pixels.
            cSums s;
            for (int r = 0; r < bh; r++)
                for (int c = 0; c < bw; c++) {
                    int u = sx + bx + c, v = sy + by + r;
                    if (!src.Inside(u, v)) continue;
                    uint32_t px = DDFxGet(src, u, v);
                    if (nFlags == 1 && DDFxTransparent(e, bpp, px)) continue;
                    if (bpp == 32)
                        s.Add((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
                    else
                        s.Add(DDFxWiden(DDFxField(px, f.nShiftR, f.nMaxR), f.nMaxR),
                              DDFxWiden(DDFxField(px, f.nShiftG, f.nMaxG), f.nMaxG),
                              DDFxWiden(DDFxField(px, f.nShiftB, f.nMaxB), f.nMaxB));
                }
            // A block whose pixels were all transparent or outside the source keeps its
            // destination pixels.
            if (s.n == 0) continue;
            // The mean truncates: reds of 10, 10 and 11 sum to 31, and 31 / 3 gives 10.
            uint32_t mr = s.r / s.n, mg = s.g / s.n, mb = s.b / s.n;
            if (bpp == 32) {
                uint32_t px = mr << 16 | mg << 8 | mb;
                if (e.bD3D) {
                    // Direct3D output is always written fully opaque.
                    WriteBlock(dst, x + bx, y + by, bw, bh, px | 0xFF000000, false);
                } else {
                    // With nFlags 1, a block whose averaged colour equals e.dwTransmit is not
                    // written.
                    if (nFlags == 1 && px == e.dwTransmit) continue;
                    WriteBlock(dst, x + bx, y + by, bw, bh, px, true);
                }
            } else {
                uint32_t px = DDPackPixel(f, DDFxNarrow((int)mr, f.nMaxR), DDFxNarrow((int)mg, f.nMaxG),
                                          DDFxNarrow((int)mb, f.nMaxB));
                if (nFlags == 1 && px == e.dwTransmit) continue;
                WriteBlock(dst, x + bx, y + by, bw, bh, px, false);
            }
        }
    }
}

// Each destination pixel takes the truncated mean of a window around it. The window is limited to
// the w x h rectangle, so edge pixels average fewer values: with w = 10 and a radius of 2, i = 0
// reads columns 0-1 and i = 5 reads columns 3-6.
void DDBlurPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, int nRadiusX, int nRadiusY,
                  const PIXELBUF& src, int sx, int sy, int nFlags) {
    int bpp = dst.nBpp;
    // Both radii must be positive. 8-bit buffers are not blurred.
    if (nRadiusX <= 0 || nRadiusY <= 0 || src.nBpp != bpp || (bpp != 16 && bpp != 32)) return;
    const PIXELFMT& f = e.surface;
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            if (!dst.Inside(x + i, y + j)) continue;
            // With nFlags 1, a pixel whose own source pixel is outside or transparent keeps its
            // destination value. Transparent neighbours are also left out of the sums below.
            if (nFlags == 1 && (!src.Inside(sx + i, sy + j) || DDFxTransparent(e, bpp, DDFxGet(src, sx + i, sy + j))))
                continue;
            // The window has one more pixel on the negative side: -r .. r - 1.
            int i0 = std::max(i - nRadiusX, 0), i1 = std::min(i + nRadiusX, w);
            int j0 = std::max(j - nRadiusY, 0), j1 = std::min(j + nRadiusY, h);
            cSums s;
            for (int v = j0; v < j1; v++)
                for (int u = i0; u < i1; u++) {
                    if (!src.Inside(sx + u, sy + v)) continue;
                    uint32_t px = DDFxGet(src, sx + u, sy + v);
                    if (nFlags == 1 && DDFxTransparent(e, bpp, px)) continue;
                    if (bpp == 32)
                        s.Add((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
                    else
                        s.Add(DDFxField(px, f.nShiftR, f.nMaxR), DDFxField(px, f.nShiftG, f.nMaxG),
                              DDFxField(px, f.nShiftB, f.nMaxB));
                }
            if (s.n == 0) continue;
            int mr = (int)(s.r / s.n), mg = (int)(s.g / s.n), mb = (int)(s.b / s.n);
            if (bpp == 32) {
                uint32_t& d = dst.Row32(y + j)[x + i];
                // Direct3D forces an opaque alpha, while DirectDraw keeps the destination pixel's
                // top byte.
                uint32_t a = e.bD3D ? 0xFF000000 : (d & 0xFF000000);
                d = a | (uint32_t)mr << 16 | (uint32_t)mg << 8 | (uint32_t)mb;
            } else {
                uint32_t px;
                // Green is doubled, as in DDSurfaceToScreen16, to move the surface's field value
                // into the screen layout.
                if (e.bD3D && e.bDstScreen) px = DDFxPackScreen(e.screen, mr, mg * 2, mb);
                else if (e.bD3D) px = DDFxPackAlpha(f, mr, mg, mb);
                else px = DDPackPixel(f, mr, mg, mb);
                dst.Row16(y + j)[x + i] = (uint16_t)px;
            }
        }
    }
}
