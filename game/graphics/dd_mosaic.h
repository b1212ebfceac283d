// Mosaic and blur: pixel effects that read a rectangle of a source surface and write the
// result to a rectangle of the same size on a destination surface.
#pragma once
#include "game/graphics/dd_effect_pixel.h"
#include "game/graphics/dd_surface.h"

// Mosaic in square blocks of nBlock pixels; nFlags 1 respects transparency. False when a
// lock failed.
bool DDMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nBlock, DDSURFACEDATA* lpSrcSD, int sx,
              int sy, int nFlags);
// Box blur with the two radii; nFlags 1 respects transparency. False when a lock failed.
bool DDBlur(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nRadiusX, int nRadiusY,
            DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags);

// The two effects on locked buffers of one depth (16 or 32 bits, and 8 bits for the mosaic
// in DirectDraw). Destination pixels outside the destination are left out, and so are source
// pixels outside the source.
void DDMosaicPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, int nBlock,
                    const PIXELBUF& src, int sx, int sy, int nFlags);
void DDBlurPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, int nRadiusX, int nRadiusY,
                  const PIXELBUF& src, int sx, int sy, int nFlags);
