// Blend table, colour blend, half-transparent mixing and the lens on locked pixel buffers.
#include "game/graphics/dd_blend.h"

#include "common/platform.h"
#include "game/graphics/dd_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Holds one byte for each pair of 8-bit indices (256 × 256); the functions below read such a table
// as row × 256 + column.
uint8_t g_BlendTable[65536];

// Reads up to 65536 bytes and returns false only when the file cannot be opened; a short read
// still returns true.
bool DDReadBlendTable(uint8_t* lpTable, const char* szPath) {
    FILE* fp = PlatFileOpen(szPath, "rb");
    if (!fp) return false;
    size_t n = fread(lpTable, 1, 65536, fp);
    (void)n;  // a short table keeps the rest of the old one
    fclose(fp);
    return true;
}

// With lpDTCon set, this returns true and leaves lpTable untouched.
bool DDLoadBlendTable(uint8_t* lpTable, const char* szPath) {
    if (lpDTCon) return true;  // Direct3D mixes colours itself
    return DDReadBlendTable(lpTable, szPath);
}

// Modes outside 1-4 give 0.
int DDBlendQuadFactor(int nMode) {
    static const int kFactor[] = {128, 80, 48, 16};
    return nMode >= 1 && nMode <= 4 ? kFactor[nMode - 1] : 0;
}

// The weight for mode n is 1/2^n for modes 1-4; other modes give 0.0, so the Direct3D mix below
// then yields the colour alone.
double DDBlendWeight(int nMode) {
    static const double kWeight[] = {0.5, 0.25, 0.125, 0.0625};
    return nMode >= 1 && nMode <= 4 ? kWeight[nMode - 1] : 0.0;
}

namespace {

// Result of nMode halvings toward c for every start value 0-255. A halving stops changing
// the value after a few steps, so any mode is cheap.
void HalvingTable(uint8_t* out, int c, int nMode) {
    for (int v0 = 0; v0 < 256; v0++) {
        int v = v0;
        for (int k = 0; k < nMode; k++) {
            int nv = (v + c) >> 1;
            // A fixed point has been reached and further steps cannot change v; for example, v =
            // 199 with c = 200 gives (399) >> 1 = 199, so the value can settle one below c.
            if (nv == v) break;
            v = nv;
        }
        out[v0] = (uint8_t)v;
    }
}

// Result of nMode lookups v = table[v * 256 + c] for every start index; a cycle of the
// lookups is followed only as far as the remaining count needs.
void LookupTable(uint8_t* out, const uint8_t* lpTable, int c, int nMode) {
    for (int v0 = 0; v0 < 256; v0++) {
        // seen[v] records the step at which v first appeared; it is reset for each of the 256
        // start values.
        int seen[256];
        std::fill(seen, seen + 256, -1);
        int v = v0;
        for (int k = 0; k < nMode; k++) {
            if (seen[v] >= 0) {
                // v already appeared after seen[v] lookups, so the values repeat with period len
                // and only (nMode - k) % len more lookups are needed. For example, with nMode =
                // 10, a value first seen at k = 2 and met again at k = 5 has len = 3, leaving 2
                // lookups.
                int len = k - seen[v];
                for (int rest = (nMode - k) % len; rest > 0; rest--) v = lpTable[v * 256 + c];
                break;
            }
            seen[v] = k;
            v = lpTable[v * 256 + c];
        }
        out[v0] = (uint8_t)v;
    }
}

struct cFields {
    int r, g, b;
};
// Splits px into its red, green and blue fields using the format's shift and maximum for each
// channel.
cFields Fields(uint32_t px, const PIXELFMT& f) {
    return {DDFxField(px, f.nShiftR, f.nMaxR), DDFxField(px, f.nShiftG, f.nMaxG), DDFxField(px, f.nShiftB, f.nMaxB)};
}

}  // namespace

// Moves each source pixel toward palette colour nColor and writes it at the same offset in dst.
// The rectangle is clipped pixel by pixel against both buffers.
void DDBlendPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, const PIXELBUF& src, int sx,
                   int sy, int nFlags, const PALENTRY* lpPal, const uint8_t* lpTable, int nColor, int nMode) {
    int bpp = dst.nBpp;
    if (nMode <= 0 || nColor < 0 || nColor > 255 || src.nBpp != bpp) return;
    // 8-bit pixels are handled only without Direct3D and with a table, because they go through the
    // index lookups.
    if (bpp != 16 && bpp != 32 && !(bpp == 8 && !e.bD3D && lpTable)) return;
    const PIXELFMT& f = e.surface;
    // lpPal must have an entry at index nColor.
    const PALENTRY col = lpPal[nColor];
    double wt = DDBlendWeight(nMode);
    // DirectDraw: per channel (or per index) what nMode halvings make of each value.
    uint8_t mapR[256], mapG[256], mapB[256], mapI[256];
    int cr = col.peRed, cg = col.peGreen, cb = col.peBlue;
    if (!e.bD3D) {
        if (bpp == 8) {
            LookupTable(mapI, lpTable, nColor, nMode);
        } else {
            if (bpp == 16) {  // the palette of a 16-bit screen holds raw field values
                cr = DDFxWiden(cr, f.nMaxR);
                cg = DDFxWiden(cg, f.nMaxG);
                cb = DDFxWiden(cb, f.nMaxB);
            }
            HalvingTable(mapR, cr, nMode);
            HalvingTable(mapG, cg, nMode);
            HalvingTable(mapB, cb, nMode);
        }
    } else if (bpp == 16) {
        // Scales the 0-255 colour down to the field range with truncation; for example, nMaxR = 31
        // and cr = 100 give 3100 / 255 = 12.
        cr = cr * f.nMaxR / 255;
        cg = cg * f.nMaxG / 255;
        cb = cb * f.nMaxB / 255;
    }
    // Mode 1 is an exact average by shift; other modes weight the source by wt. For example, mode
    // 2 with s = 200 and c = 40 gives 50 + 30 = 80.
    auto mix = [&](int s, int c) { return nMode == 1 ? (s + c) >> 1 : (int)(s * wt + (1 - wt) * c); };
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            int dx = x + i, dy = y + j;
            // Pixels outside either buffer are skipped, and dst keeps its old value there.
            if (!dst.Inside(dx, dy) || !src.Inside(sx + i, sy + j)) continue;
            uint32_t s = DDFxGet(src, sx + i, sy + j);
            // The colour key is honoured only when nFlags is 1.
            if (nFlags == 1 && DDFxTransparent(e, bpp, s)) continue;
            uint32_t out;
            if (e.bD3D && bpp == 16) {
                cFields sf = Fields(s, f);
                int r = mix(sf.r, cr), g = mix(sf.g, cg), b = mix(sf.b, cb);
                // The screen packer takes green at twice the scale. Mode 1 passes the unshifted
                // sum, so the low bit lost by the average is kept.
                if (e.bDstScreen) out = DDFxPackScreen(e.screen, r, nMode == 1 ? sf.g + cg : g * 2, b);
                else out = DDFxPackAlpha(f, r, g, b);
            } else if (e.bD3D) {
                // Direct3D 32-bit output is always fully opaque.
                out = 0xFF000000 | (uint32_t)mix((s >> 16) & 0xFF, cr) << 16 | (uint32_t)mix((s >> 8) & 0xFF, cg) << 8 |
                      (uint32_t)mix(s & 0xFF, cb);
            } else if (bpp == 8) {
                out = mapI[s & 0xFF];
            } else if (bpp == 16) {
                cFields sf = Fields(s, f);
                int r = mapR[DDFxWiden(sf.r, f.nMaxR)], g = mapG[DDFxWiden(sf.g, f.nMaxG)],
                    b = mapB[DDFxWiden(sf.b, f.nMaxB)];
                // Source fields are widened to index the 0-255 maps, and the results are narrowed
                // back to field range.
                out = DDPackPixel(f, DDFxNarrow(r, f.nMaxR), DDFxNarrow(g, f.nMaxG), DDFxNarrow(b, f.nMaxB));
            } else {
                // Without Direct3D, the destination's top byte is kept and only the colour bytes
                // come from the maps.
                uint32_t d = DDFxGet(dst, dx, dy);
                out = (d & 0xFF000000) | (uint32_t)mapR[(s >> 16) & 0xFF] << 16 | (uint32_t)mapG[(s >> 8) & 0xFF] << 8 |
                      mapB[s & 0xFF];
            }
            DDFxPut(dst, dx, dy, out);
        }
    }
}

// Writes the 50/50 average of each source and destination pixel into dst, clipped like
// DDBlendPixels.
void DDAlphaPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, const PIXELBUF& src, int sx,
                   int sy, int nFlags, const uint8_t* lpTable) {
    int bpp = dst.nBpp;
    if (src.nBpp != bpp) return;
    if (bpp != 16 && bpp != 32 && !(bpp == 8 && !e.bD3D && lpTable)) return;
    const PIXELFMT& f = e.surface;
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            int dx = x + i, dy = y + j;
            if (!dst.Inside(dx, dy) || !src.Inside(sx + i, sy + j)) continue;
            uint32_t s = DDFxGet(src, sx + i, sy + j), d = DDFxGet(dst, dx, dy), out;
            if (e.bD3D) {
                if (nFlags == 1 && DDFxTransparent(e, bpp, s)) continue;
                if (bpp == 16 && e.bDstScreen) {
                    // The screen's green has one bit more: the source's counts twice.
                    cFields sf = Fields(s, f), df = Fields(d, e.screen);
                    // For example, sf.g = 20 and df.g = 10 give (10 + 40) >> 1 = 25.
                    out = DDFxPackScreen(e.screen, (sf.r + df.r) >> 1, (df.g + 2 * sf.g) >> 1, (sf.b + df.b) >> 1);
                } else if (bpp == 16) {
                    cFields sf = Fields(s, f), df = Fields(d, f);
                    out = DDFxPackAlpha(f, (sf.r + df.r) >> 1, (sf.g + df.g) >> 1, (sf.b + df.b) >> 1);
                } else {
                    out = 0xFF000000 | ((((s >> 16) & 0xFF) + ((d >> 16) & 0xFF)) >> 1) << 16 |
                          ((((s >> 8) & 0xFF) + ((d >> 8) & 0xFF)) >> 1) << 8 | (((s & 0xFF) + (d & 0xFF)) >> 1);
                }
            } else {
                // 8 bits: index 0 is the transparent one.
                uint32_t key = bpp == 8 ? 0 : e.dwTransmit;
                if (nFlags == 1 && s == key) continue;
                // A destination pixel equal to the key is overwritten with the source as it is,
                // not averaged with it.
                if (d == key) {
                    out = s;
                } else if (bpp == 8) {
                    // The table is read at row d, column s.
                    out = lpTable[s + d * 256];
                } else if (bpp == 16) {
                    cFields sf = Fields(s, f), df = Fields(d, f);
                    // Each channel is widened, averaged and narrowed back to the field range.
                    auto avg = [](int a, int b, int max) {
                        return DDFxNarrow((DDFxWiden(a, max) + DDFxWiden(b, max)) >> 1, max);
                    };
                    out = DDPackPixel(f, avg(sf.r, df.r, f.nMaxR), avg(sf.g, df.g, f.nMaxG), avg(sf.b, df.b, f.nMaxB));
                } else {
                    out = (d & 0xFF000000) | ((((s >> 16) & 0xFF) + ((d >> 16) & 0xFF)) >> 1) << 16 |
                          ((((s >> 8) & 0xFF) + ((d >> 8) & 0xFF)) >> 1) << 8 | (((s & 0xFF) + (d & 0xFF)) >> 1);
                }
            }
            DDFxPut(dst, dx, dy, out);
        }
    }
}

// G is the truncated length of (nLensR, nDepth); for example, 30 and 40 give 50. The result is 0
// when G does not exceed nDepth, as with nLensR = 0, or with nLensR = 1 and nDepth = 40, where
// sqrt(1601) truncates to 40.
int DDRadialDistance(int nLensR, int nDepth) {
    if (nLensR < 0 || nDepth < 0) return 0;
    int G = (int)std::sqrt((double)nLensR * nLensR + (double)nDepth * nDepth);
    return nDepth < G ? G : 0;
}

void DDRadialOffset(int i, int j, int nDepth, int G, int* pU, int* pV) {
    // z is the height above (i, j) on a sphere of radius G. Inside the lens, i² + j² ≤ nLensR² ≤
    // G², so the root's argument is never negative.
    double z = std::sqrt((double)((long long)G * G - (long long)i * i - (long long)j * j));
    // The offset is scaled by nDepth / z and rounded by adding 0.5. For example, G = 50, nDepth =
    // 40 and i = 10 give z ≈ 48.99 and u = 8, so points near the centre sample closer in. On the
    // sphere's rim, where z is 0, the offset is used unchanged.
    if (z != 0) {
        *pU = (int)(i * (double)nDepth / z + 0.5);
        *pV = (int)(j * (double)nDepth / z + 0.5);
    } else {
        *pU = i;
        *pV = j;
    }
}

// Each destination point within nLensR of (x, y) takes the source pixel at (sx, sy) plus its lens
// offset.
void DDRadialPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int nLensR, int nDepth, const PIXELBUF& src,
                    int sx, int sy, int nFlags, int bClear) {
    int bpp = dst.nBpp;
    int G = DDRadialDistance(nLensR, nDepth);
    if (!G || src.nBpp != bpp) return;
    if (bpp != 16 && bpp != 32 && !(bpp == 8 && !e.bD3D)) return;
    // Zero is written to uncovered destination pixels only for Direct3D 32-bit output with bClear
    // set.
    bool clear = e.bD3D && bpp == 32 && bClear;
    long long r2 = (long long)nLensR * nLensR;
    // Offsets whose destination is off the surface are never visited.
    int i0 = std::max(-nLensR, -x), i1 = std::min(nLensR, dst.nWidth - 1 - x);
    int j0 = std::max(-nLensR, -y), j1 = std::min(nLensR, dst.nHeight - 1 - y);
    for (int j = j0; j <= j1; j++) {
        for (int i = i0; i <= i1; i++) {
            int dx = x + i, dy = y + j;
            if ((long long)i * i + (long long)j * j > r2) {
                if (clear) DDFxPut(dst, dx, dy, 0);
                continue;
            }
            int u, v;
            DDRadialOffset(i, j, nDepth, G, &u, &v);
            if (!src.Inside(sx + u, sy + v)) {
                if (clear) DDFxPut(dst, dx, dy, 0);
                continue;
            }
            uint32_t p = DDFxGet(src, sx + u, sy + v);
            if (!e.bD3D) {
                // Without Direct3D, the key is skipped whatever nFlags is.
                if (p == e.dwTransmit) continue;
            } else if (bpp == 16) {
                if (nFlags == 1 && DDFxTransparent(e, bpp, p)) continue;
                // 16-bit Direct3D pixels are converted to the destination's format before they are
                // stored.
                p = DDFxToDst(e, bpp, p);
            } else if ((p >> 24) == 0) {
                if (clear) DDFxPut(dst, dx, dy, 0);
                continue;
            }
            DDFxPut(dst, dx, dy, p);
        }
    }
}
