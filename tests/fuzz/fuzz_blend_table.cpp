// Reads an 8-bit blend table from arbitrary bytes and mixes small pictures through it.
#include "game/graphics/dd_blend.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Byte 0 is the blend mode, byte 1 the colour, byte 2 the transparency flags of the blend
// (bit 0) and of the half-and-half mix (bit 1); the rest is the table file, whose first bytes
// are the pictures too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t* table = data + 3;
    const size_t tableSize = size - 3;
    const char* path = FuzzScratchFile("fuzz_blend_table", table, tableSize);
    if (!path || !DDLoadBlendTable(g_BlendTable, path)) return 0;
    std::vector<uint8_t> src(8 * 8), dst(8 * 8);
    for (size_t i = 0; i < src.size(); i++) {
        src[i] = i < tableSize ? table[i] : 0;
        dst[i] = i + 64 < tableSize ? table[i + 64] : 0;
    }
    PIXELBUF s{src.data(), 8, 8, 8, 8, nullptr}, d{dst.data(), 8, 8, 8, 8, nullptr};
    DDFXENV e{};
    e.dwTransmit = tableSize ? table[0] : 0;
    PALENTRY pal[256] = {};
    DDBlendPixels(e, d, 0, 0, 8, 8, s, 0, 0, data[2] & 1, pal, g_BlendTable, data[1], data[0]);
    DDAlphaPixels(e, d, -2, -2, 8, 8, s, 0, 0, data[2] >> 1 & 1, g_BlendTable);
    return 0;
}
