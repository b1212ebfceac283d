// Rectangles of the distortion and split blits.
#include "game/graphics/dd_distort.h"

#include <algorithm>
#include <cmath>

static constexpr double kDegToRad = 0.017453292519943295;

static DDFXBLT Copy(int x, int y, int w, int h, int sx, int sy) { return DDFXBLT{x, y, w, h, sx, sy, w, h, 0}; }

void DDWaveRects(std::vector<DDFXBLT>& out, int x, int y, int w, int h, int nFreq, double dAmp, int nPhase,
                 int nBand, int sx, int sy, BOOL bColumns) {
    // S is the width for column bands, which shift vertically, else the height for row bands,
    // which shift sideways.
    int S = bColumns ? w : h;
    if (nBand <= 0 || S <= 0) return;
    double k = nFreq * kDegToRad;
    // The angle gains step per band and reaches 360 at the far end, giving nFreq periods over S;
    // sum rises before it is used. Example: h = 100, nBand = 10, nFreq = 1, nPhase = 0, dAmp = 5
    // gives step 36 and a first shift of trunc(sin(36 degrees) * 5) = 2.
    double step = 360.0 / S * nBand;
    double sum = 0;
    for (int t = 0; t < S; t += nBand) {
        sum += step;
        int d = (int)(sin((nPhase + sum) * k) * dAmp);
        int n = std::min(nBand, S - t);
        if (bColumns) out.push_back(Copy(x + t, y + d, n, h, sx + t, sy));
        else out.push_back(Copy(x + d, y + t, w, n, sx, sy + t));
    }
}

void DDStripeRects(std::vector<DDFXBLT>& out, int x, int y, int w, int h, int nStripe, int nOffset, int sx, int sy,
                   BOOL bColumns) {
    if (nStripe == 0) {
        out.push_back(Copy(x, y, w, h, sx, sy));
        return;
    }
    // Only whole stripes are copied: h = 25 with nStripe = 10 gives n = 2, and rows 20-24 get no
    // copy.
    int n = (bColumns ? w : h) / nStripe;
    // Odd stripes first, moved one way; then even stripes, moved the other way.
    for (int first : {1, 0}) {
        int shift = first ? -nOffset : nOffset;
        for (int i = first; i < n; i += 2) {
            int t = i * nStripe;
            if (bColumns) out.push_back(Copy(x + t, y + shift, nStripe, h, sx + t, sy));
            else out.push_back(Copy(x + shift, y + t, w, nStripe, sx, sy + t));
        }
    }
}

bool DDFlipRect(DDFXBLT* out, int x, int y, int w, int h, int sx, int sy, int sx2, int sy2, int nSrcWidth,
                int nSrcHeight, int nPhase, int nMode) {
    if (nMode != 0 && nMode != 1) return false;
    int len = nMode == 0 ? w : h;
    int u = len / 2;
    if (u <= 0) return false;
    // A triangle wave 0 .. u - 1 .. 0; the face changes where the picture is narrowest.
    int v = (nPhase / u) % 2 ? u - nPhase % u - 1 : nPhase % u;
    // With w = 100 (u = 50), phases 0-49 narrow the first face down to 2 pixels, phase 50 switches
    // to the second face at 2 pixels, and phase 99 shows it whole.
    int face = ((nPhase + u) / len) % 2 ? 1 : 0;
    *out = DDFXBLT{x, y, w, h, face ? sx2 : sx, face ? sy2 : sy, nSrcWidth, nSrcHeight, face};
    if (nMode == 0) {
        out->x += v;
        out->w -= 2 * v;
    } else {
        out->y += v;
        out->h -= 2 * v;
    }
    return true;
}

void DDQuadRects(std::vector<DDFXBLT>& out, int x, int y, int w, int h, int sx, int sy, int nGap) {
    // Odd sizes drop their last column or row; each quarter moves nGap pixels outward on both
    // axes.
    int cw = w / 2, ch = h / 2;
    out.push_back(Copy(x - nGap, y - nGap, cw, ch, sx, sy));
    out.push_back(Copy(x + cw + nGap, y - nGap, cw, ch, sx + cw, sy));
    out.push_back(Copy(x - nGap, y + ch + nGap, cw, ch, sx, sy + ch));
    out.push_back(Copy(x + cw + nGap, y + ch + nGap, cw, ch, sx + cw, sy + ch));
}

// Half chord of the disc at a row offset; the middle row is kept one short of the radius.
static int HalfChord(int r, int i) {
    // 64 bits keep r * r from overflowing. Example r = 5: row 3 gives 4, and row 0 gives 5, which
    // is kept at 4.
    long long q = (long long)r * r - (long long)i * i;
    int c = q > 0 ? (int)std::floor(std::sqrt((double)q)) : 0;
    return c >= r ? r - 1 : c;
}

void DDCircleRects(std::vector<DDFXBLT>& out, int x, int y, int nExtX, int nExtY, int nRadius, int nBand, int sx,
                   int sy, int nSrcWidth) {
    int r = nRadius;
    if (r <= 0 || nBand <= 0) return;
    // Spans stay within nExtX of sx and inside the source; a span cut on the left moves its
    // destination start by the same amount.
    int left = std::max(sx - nExtX, 0), right = std::min(sx + nExtX, nSrcWidth);
    auto span = [&](int row, int c, int nHeight) {
        int s = sx - c, width = 2 * c, d = x - c;
        if (s < left) {
            int shift = left - s;
            s = left;
            width -= shift;
            d += shift;
        }
        if (s + width >= right) width = right - s;
        out.push_back(Copy(d, y + row, width, nHeight, s, sy + row));
    };
    if (nBand == 1) {
        // Row offsets run from r - 1 down to -r, skipping those outside -nExtY .. nExtY - 1.
        for (int i = r - 1; i >= -r; i--) {
            if (i < -nExtY) break;
            if (i >= nExtY) continue;
            span(i, HalfChord(r, i), 1);
        }
        return;
    }
    // A band crossing an nExtY limit is pushed back inside and may overlap its neighbour; its
    // chord is taken at its middle row. With r = 10 and nBand = 4, bands start at 6, 2, -2, -6 and
    // -10, and the first is 12 wide.
    for (int h = r - nBand; h >= -r; h -= nBand) {
        if (h >= nExtY) continue;
        if (-nExtY >= h + nBand) break;
        int top = h;
        if (top + nBand > nExtY) top = nExtY - nBand;
        if (top < -nExtY) top = -nExtY;
        span(top, HalfChord(r, top + nBand / 2), nBand);
    }
}
