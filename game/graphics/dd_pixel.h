// Pixel arithmetic of the graphics layer on plain pixel buffers: packing colours, the
// transparency tests, clipping and mirroring of blit rectangles, the software copy and fill.
// Needs no platform, so both back ends and the effects share it.
#pragma once
#include "game/graphics/dd_types.h"

// A locked surface as plain memory: pixel (x, y) is element x + y * nPitch.
struct PIXELBUF {
    void* lpBits;
    int nPitch;  // in pixels
    int nBpp;    // 8, 16, 24 or 32
    int nWidth, nHeight;
    const PIXELFMT* lpFormat;  // 16-bit layout

    uint16_t* Row16(int y) const { return (uint16_t*)lpBits + (intptr_t)y * nPitch; }
    uint32_t* Row32(int y) const { return (uint32_t*)lpBits + (intptr_t)y * nPitch; }
    uint8_t* Row8(int y) const { return (uint8_t*)lpBits + (intptr_t)y * nPitch; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < nWidth && y < nHeight; }
};

// Fields masked to the format's maxima and shifted into place (no scaling).
uint32_t DDPackPixel(const PIXELFMT& f, int r, int g, int b);
// Components 0-255 scaled to the format (component * max / 255) and packed.
uint32_t DDPackScaled(const PIXELFMT& f, int r, int g, int b);
// Field of a pixel widened to 0-255.
int DDFieldTo255(uint32_t px, int shift, int max);

// A 16-bit texture pixel is opaque when its alpha bit is set.
inline bool DDIsOpaque16(uint16_t px) { return (px & 0x8000) != 0; }
inline bool DDIsOpaque32(uint32_t px) { return (px >> 24) != 0; }

// A 1-5-5-5 surface pixel in the layout of the 5-6-5 full-screen back buffer.
uint16_t DDSurfaceToScreen16(uint16_t px, const PIXELFMT& surface, const PIXELFMT& screen);

// Shift and maximum of a colour mask; a mask without a set bit leaves both unchanged.
void DDMaskToField(uint32_t mask, int nBits, int* pShift, int* pMax);

// Texture size a device accepts: powers of two and square when it asks so.
void DDTextureSizeFor(int* pWidth, int* pHeight, BOOL bPow2, BOOL bSquareOnly);

// Clips a blit's rectangles in place (see DDClipBlt); bD3D selects the Direct3D rules for
// stretched copies. False when nothing is left.
BOOL DDClipRects(BOOL bD3D, int nDstW, int nDstH, int nSrcW, int nSrcH, int* dx, int* dy, int* dw,
                 int* dh, int* sx, int* sy, int* sw, int* sh);

// Source rectangle that shows cells of nCellW x nCellH mirrored (0: not in that direction).
void DDMirrorRect(int nCellW, int nCellH, int* sx, int* sy, int* sw, int* sh);
// Position of a column (or row) in its mirrored cell.
inline int DDMirrorPos(int x, int nCell) { return (x / nCell) * nCell + (nCell - 1 - x % nCell); }

// 16-bit picture of a 24/32-bit bitmap pixel: the key colour becomes the transparent value;
// any other colour that packs to it is moved one step off, so that it stays visible.
uint16_t DDBitmapTo16(int r, int g, int b, int keyR, int keyG, int keyB, uint32_t dwTransmit,
                      const PIXELFMT& f);

// Software copy of the Direct3D back end (targets that are no render target, or sources in
// system memory). Equal sizes copy pixel by pixel; else each destination pixel takes the
// source pixel at the truncated scaled position; a negative sw or sh reads the span
// [sx + sw, sx) from its far end. Pixels outside either buffer are skipped. nFlags 1 leaves
// transparent source pixels out; bToScreen16 converts 16-bit pixels to the screen layout.
void DDStretchPixels(const PIXELBUF& dst, int dx, int dy, int dw, int dh, const PIXELBUF& src,
                     int sx, int sy, int sw, int sh, int nFlags, bool bToScreen16,
                     const PIXELFMT& surface, const PIXELFMT& screen);

// Software fill with a D3DCOLOR: 32 bits as it is, 16 bits each component (alpha included)
// scaled to the buffer's layout.
void DDFillPixels(const PIXELBUF& dst, int x, int y, int w, int h, uint32_t dwColor);
uint16_t DDColorTo16(uint32_t dwColor, const PIXELFMT& f);

// Index of the first palette entry whose colour equals the pixel (0 when none does).
uint8_t DDFindPalIndex16(uint16_t px, const uint16_t* lpPacked);  // the 256 entries as pixels
uint8_t DDFindPalIndex32(uint32_t px, const PALENTRY* lpPal);

// Reads a palette from the 16 x 16 pixels at columns 0-15, rows 8-23 of a picture.
// bD3D: components widened to 0-255 and transparent pixels skipped; DirectDraw 16-bit keeps
// the raw field values. Pictures smaller than 16 x 24 leave the missing entries unchanged.
void DDPaletteFromPixels(PALENTRY* lpPal, const PIXELBUF& src, BOOL bD3D);

// Colour of a palette entry for a Direct3D fill: 0 (transparent) for index 0, else opaque.
uint32_t DDPalToD3DColor(const PALENTRY* lpPal, uint32_t dwPalNum);
// Colour of a palette entry as a DirectDraw pixel of the given depth.
uint32_t DDPalToPixel(const PALENTRY* lpPal, uint32_t dwPalNum, int nBpp, const PIXELFMT& f);
