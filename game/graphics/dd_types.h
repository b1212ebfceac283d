// Plain types of the game's graphics layer that portable pixel code shares with the back ends.
#pragma once
#include "common/types.h"

#include <cstdint>

// Bit position and largest value of each field of a 16- or 32-bit pixel.
struct PIXELFMT {
    int nShiftR, nShiftG, nShiftB, nShiftA;
    int nMaxR, nMaxG, nMaxB, nMaxA;
};

// One palette entry in the layout of a DirectDraw palette entry.
struct PALENTRY {
    uint8_t peRed, peGreen, peBlue, peFlags;
};
static_assert(sizeof(PALENTRY) == 4, "palette entries are four bytes");

// Palette entry flags, as Windows gives them.
constexpr uint8_t kPalReserved = 0x01, kPalExplicit = 0x02;

// Blit flags: 0 copies everything, 1 leaves the source's transparent colour out.
constexpr int kBltOpaque = 0, kBltTransmit = 1;

// Memory types of Direct3D surfaces.
enum {
    DTMEMORYTYPE_VIDEO_RT = 0,    // render-target texture with a system-memory copy
    DTMEMORYTYPE_SYSTEM = 1,      // system-memory texture, drawn into by locking
    DTMEMORYTYPE_VIDEO_NORT = 2,  // treated as DTMEMORYTYPE_VIDEO_RT
};

// Codes of DDCreateSurfaceFromFile (negative: the texture loader's own result).
enum {
    DDCS_OK = 0,
    DDCS_MIRROR_ERR = 1,
    DDCS_CREATESURFACE_ERR = 4,
    DDCS_LOADIMAGE_ERR = 8,
    DDCS_SETCOLORKEY_ERR = 9,
};
