// Distortion and split blits: a picture drawn back as many small rectangle copies (waves,
// sliding stripes, a card flip, four quarters, a disc cut row by row).
#pragma once
#include "game/graphics/dd_surface.h"

#include <vector>

void DDWaveBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nFreq, double dAmp, int nPhase, int nBand,
               DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, BOOL bColumns);
int DDStripeBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nStripe, int nOffset, DDSURFACEDATA* lpSrcSD,
                int sx, int sy, int nFlags, BOOL bColumns);
int DDFlipBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
              DDSURFACEDATA* lpSrcSD2, int sx2, int sy2, int nSrcWidth, int nSrcHeight, int nFlags, int nPhase,
              int nMode);
void DDQuadBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nGap,
               int nFlags);
int DDCircleBlt(DDSURFACEDATA* lpDstSD, int x, int y, int nExtX, int nExtY, int nRadius, int nBand,
                DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags);

// One copy of a distortion: destination (x, y, w, h) from source (sx, sy, sw, sh); plain
// copies have sw = w and sh = h. nFace 1 takes the second source of a flip.
struct DDFXBLT {
    int x, y, w, h;
    int sx, sy, sw, sh;
    int nFace;
    bool operator==(const DDFXBLT&) const = default;
};

// The copies each operation makes, in drawing order.
void DDWaveRects(std::vector<DDFXBLT>& out, int x, int y, int w, int h, int nFreq, double dAmp, int nPhase,
                 int nBand, int sx, int sy, BOOL bColumns);
void DDStripeRects(std::vector<DDFXBLT>& out, int x, int y, int w, int h, int nStripe, int nOffset, int sx, int sy,
                   BOOL bColumns);
// False when nothing is drawn (a mode other than 0 or 1, or a picture too small to turn).
bool DDFlipRect(DDFXBLT* out, int x, int y, int w, int h, int sx, int sy, int sx2, int sy2, int nSrcWidth,
                int nSrcHeight, int nPhase, int nMode);
void DDQuadRects(std::vector<DDFXBLT>& out, int x, int y, int w, int h, int sx, int sy, int nGap);
// Row spans of the disc; nSrcWidth is the source's width.
void DDCircleRects(std::vector<DDFXBLT>& out, int x, int y, int nExtX, int nExtY, int nRadius, int nBand, int sx,
                   int sy, int nSrcWidth);
