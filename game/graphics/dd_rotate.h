// Rotation blit: a picture turned by whole degrees around a pivot, as a textured quad in
// Direct3D or as an inverse-mapped copy of pixels.
#pragma once
#include "game/graphics/dd_pixel.h"
#include "game/graphics/dd_surface.h"

// Draws the w x h picture at (sx, sy) of lpSrcSD turned by nAngle degrees (clockwise on the
// screen) around (px, py) of the picture, with the pivot at (x, y). False when a lock failed.
bool DDRotateBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags);

// Sine and cosine of an angle in fixed point with 10 fraction bits.
void DDRotateFixed(int nAngle, int* pSin, int* pCos);
// Box of picture positions (relative to the picture, pivot at (px, py)) the pixel path visits:
// columns *pX0 .. *pX1 - 1, rows *pY0 .. *pY1 - 1.
void DDRotateBox(int w, int h, int px, int py, int nAngle, int* pX0, int* pY0, int* pX1, int* pY1);
// Picture position (u, v) read for the destination offset (dx, dy) from the pivot; false when
// it falls outside the w x h picture.
bool DDRotateSource(int w, int h, int px, int py, int nAngle, int dx, int dy, int* pU, int* pV);
// The pixel path on locked buffers of one depth: nFlags 1 leaves out source pixels equal to
// dwTransmit; pixels are copied unchanged.
void DDRotatePixels(const PIXELBUF& dst, int x, int y, int w, int h, int px, int py, int nAngle, const PIXELBUF& src,
                    int sx, int sy, int nFlags, uint32_t dwTransmit);
