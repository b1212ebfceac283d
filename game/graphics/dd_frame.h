// Frames, framed pictures and digit strings drawn from a sheet of digit pictures.
#pragma once
#include "game/graphics/dd_surface.h"

// Outline of (x, y, w, h), nThick pixels thick, in palette colour dwPalNum.
void DDFrameRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, int nThick, uint32_t dwPalNum);
// The w x h picture at (0, 0) of lpSrcSD copied opaquely to (x, y), framed outside by nBorder pixels.
void DDBltFramed(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int nBorder,
                 uint32_t dwPalNum);
// The decimal digits of nValue (0 or more) from the digits 0-9 side by side at (sx, sy) of the
// sheet, right-aligned (or centred) in a field of nMinDigits cells.
void DDDrawNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheetSD, int sx,
                  int sy, int nFlags, int nValue, int nMinDigits, int bCentre);

struct DDFXRECT {
    int x, y, w, h;
    bool operator==(const DDFXRECT&) const = default;
};
// The four fills of a frame: top, bottom, left, right.
void DDFrameRects(DDFXRECT* out, int x, int y, int w, int h, int nThick);
// The digits of nValue, most significant first (at most 10), and the offset of the first
// cell from x. Returns the number of digits.
int DDNumberLayout(int nValue, int nMinDigits, int nCellW, int bCentre, int* lpDigits, int* pOffset);
