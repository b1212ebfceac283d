// Pixel conventions shared by the software effects: what they need to know of the running
// back end, the transparency tests and the per-depth pixel access on a locked buffer.
#pragma once
#include "game/graphics/dd_pixel.h"

// The back end as the pixel effects see it; the back ends fill it from their state.
struct DDFXENV {
    BOOL bD3D;            // Direct3D rules (else DirectDraw)
    PIXELFMT surface;     // layout of textures and surfaces
    PIXELFMT screen;      // layout of the full-screen back buffer (Direct3D 16-bit)
    uint32_t dwTransmit;  // DirectDraw transparent value (8 bits: a palette index)
    BOOL bDstScreen;      // the destination is the full-screen back buffer
};

// A source pixel that an effect with the transparency flag leaves out.
inline bool DDFxTransparent(const DDFXENV& e, int nBpp, uint32_t px) {
    if (!e.bD3D) return px == e.dwTransmit;
    if (nBpp == 16) return !DDIsOpaque16((uint16_t)px);  // the alpha bit alone decides
    return (px >> 24) == 0;
}

inline uint32_t DDFxGet(const PIXELBUF& b, int x, int y) {
    switch (b.nBpp) {
    case 8: return b.Row8(y)[x];
    case 16: return b.Row16(y)[x];
    case 32: return b.Row32(y)[x];
    }
    return 0;
}

inline void DDFxPut(const PIXELBUF& b, int x, int y, uint32_t px) {
    switch (b.nBpp) {
    case 8: b.Row8(y)[x] = (uint8_t)px; break;
    case 16: b.Row16(y)[x] = (uint16_t)px; break;
    case 32: b.Row32(y)[x] = px; break;
    }
}

// Raw field of a pixel.
inline int DDFxField(uint32_t px, int shift, int max) { return (int)((px >> shift) & (uint32_t)max); }
// A field widened to 0-255 and a 0-255 value narrowed back (integer divisions truncate).
inline int DDFxWiden(int v, int max) { return max > 0 ? v * 255 / max : 0; }
inline int DDFxNarrow(int v, int max) { return v * max / 255; }

// Fields masked and packed in a 16-bit layout, with the alpha bit when the layout has one.
inline uint32_t DDFxPackAlpha(const PIXELFMT& f, int r, int g, int b) {
    uint32_t px = DDPackPixel(f, r, g, b);
    if (f.nMaxA > 0) px |= (uint32_t)f.nMaxA << f.nShiftA;
    return px;
}
// Surface-layout fields in the full-screen layout: green counts twice as many steps there.
inline uint32_t DDFxPackScreen(const PIXELFMT& screen, int r, int g2, int b) {
    return ((uint32_t)r << screen.nShiftR) | ((uint32_t)g2 << screen.nShiftG) | ((uint32_t)b << screen.nShiftB);
}
// A surface pixel as the destination wants it: Direct3D 16-bit pixels going into the
// full-screen back buffer change layout, everything else is copied unchanged.
inline uint32_t DDFxToDst(const DDFXENV& e, int nBpp, uint32_t px) {
    if (e.bD3D && nBpp == 16 && e.bDstScreen) return DDSurfaceToScreen16((uint16_t)px, e.surface, e.screen);
    return px;
}
