// Pictures mixed with a colour or with the destination, and the round magnifying lens. In
// 8-bit DirectDraw mixing goes through a table of palette indices.
#pragma once
#include "game/graphics/dd_effect_pixel.h"
#include "game/graphics/dd_surface.h"

// Entry a * 256 + b: the palette index of the colour halfway between colours a and b.
extern uint8_t g_BlendTable[65536];

// Reads the 65536 bytes of a blend table (Direct3D: nothing, true). False when the file
// cannot be opened; a short file leaves the rest of the table as it was.
bool DDLoadBlendTable(uint8_t* lpTable, const char* szPath);
// The picture mixed toward palette colour nColor: mode 1 half, 2 a quarter of the picture...
bool DDBlendBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
                const PALENTRY* lpPal, const uint8_t* lpTable, int nColor, int nMode);
// The picture over the destination: opacity (255 - nAlpha) / 255 as a quad, half and half
// on the pixel paths.
bool DDAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
                const uint8_t* lpTable, int nAlpha);
bool DDHalfAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                    int nFlags, const uint8_t* lpTable);
// A disc of radius nLensR around (sx, sy) drawn around (x, y), magnified like a sphere seen
// from nDepth. False when nothing can be drawn or a lock failed.
bool DDRadialBlt(DDSURFACEDATA* lpDstSD, int x, int y, int nLensR, int nDepth, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                 int nFlags, int bClear);

// The file part of DDLoadBlendTable.
bool DDReadBlendTable(uint8_t* lpTable, const char* szPath);
// Weight of the picture by mode: the quad's texture factor (of 255) and the pixel paths' share.
int DDBlendQuadFactor(int nMode);
double DDBlendWeight(int nMode);
// The pixel paths on locked buffers of one depth. lpPal is the 256-entry palette the colour
// nColor is taken from; lpTable the 8-bit blend table.
void DDBlendPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, const PIXELBUF& src, int sx,
                   int sy, int nFlags, const PALENTRY* lpPal, const uint8_t* lpTable, int nColor, int nMode);
void DDAlphaPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int w, int h, const PIXELBUF& src, int sx,
                   int sy, int nFlags, const uint8_t* lpTable);
// Distance G of the lens's eye from its rim plane: trunc(sqrt(r^2 + depth^2)); 0 when no
// lens can be drawn (negative arguments, or depth not below G).
int DDRadialDistance(int nLensR, int nDepth);
// Source offset of the lens for the offset (i, j) from its centre.
void DDRadialOffset(int i, int j, int nDepth, int G, int* pU, int* pV);
void DDRadialPixels(const DDFXENV& e, const PIXELBUF& dst, int x, int y, int nLensR, int nDepth, const PIXELBUF& src,
                    int sx, int sy, int nFlags, int bClear);
