// Small pixel buffers for the effect tests, with a pitch wider than the picture.
#pragma once
#include "game/graphics/dd_effect_pixel.h"

#include <cstddef>
#include <vector>

// Gives the effect tests their pixel formats and buffers. cFxBuf owns a byte vector and a PIXELBUF
// over it whose pitch is three pixels wider than the picture, so tests can check that effects
// leave those spare columns alone. The env helpers build the DDFXENV values for the Direct3D and
// DirectDraw paths.
constexpr PIXELFMT kFmt1555 = {10, 5, 0, 15, 31, 31, 31, 1};
constexpr PIXELFMT kFmt565 = {11, 5, 0, 16, 31, 63, 31, 0};
// Same as kFmt565 except for the fourth field, which is 0 here instead of 16.
constexpr PIXELFMT kFmtDD565 = {11, 5, 0, 0, 31, 63, 31, 0};
constexpr PIXELFMT kFmt8888 = {16, 8, 0, 24, 255, 255, 255, 255};

struct cFxBuf {
    std::vector<uint8_t> mem;
    PIXELBUF b;
    cFxBuf(int w, int h, int bpp, uint32_t fill = 0, const PIXELFMT* f = &kFmt1555)
        : mem((size_t)(w + 3) * h * (bpp / 8) + 16) {
        b = PIXELBUF{mem.data(), w + 3, bpp, w, h, f};
        // The fill covers the pitch columns too, so a write past the width shows up.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w + 3; x++) Put(x, y, fill);
    }
    uint32_t At(int x, int y) const { return DDFxGet(b, x, y); }
    void Put(int x, int y, uint32_t px) { DDFxPut(b, x, y, px); }
};

// Direct3D carries the 1555 and 565 formats; with bScreen the tests expect output in 565.
inline DDFXENV D3DEnv(bool bScreen = false) { return DDFXENV{TRUE, kFmt1555, kFmt565, 0, bScreen}; }
inline DDFXENV D3DEnv32() { return DDFXENV{TRUE, kFmt8888, kFmt8888, 0, FALSE}; }
// DirectDraw puts one format in both slots and carries dwTransmit as the colour key.
inline DDFXENV DDEnv(uint32_t dwTransmit, const PIXELFMT& f = kFmtDD565) { return DDFXENV{FALSE, f, f, dwTransmit, FALSE}; }
