// Reads an 8-bit blend table from arbitrary bytes and mixes small pictures through it.
#include "game/graphics/dd_blend.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = "fuzz_blend_table.dat";
    if (FILE* fp = fopen(path, "wb")) {
        fwrite(data, 1, size, fp);
        fclose(fp);
    }
    if (!DDLoadBlendTable(g_BlendTable, path)) return 0;
    // Pictures, colour and mode taken from the first bytes, so the fuzzer varies them too.
    std::vector<uint8_t> src(8 * 8), dst(8 * 8);
    for (size_t i = 0; i < src.size(); i++) {
        src[i] = i < size ? data[i] : 0;
        dst[i] = i + 64 < size ? data[i + 64] : 0;
    }
    PIXELBUF s{src.data(), 8, 8, 8, 8, nullptr}, d{dst.data(), 8, 8, 8, 8, nullptr};
    DDFXENV e{};
    e.dwTransmit = size ? data[0] : 0;
    PALENTRY pal[256] = {};
    int color = size > 1 ? data[1] : 0, mode = size > 2 ? data[2] % 300 : 1;
    DDBlendPixels(e, d, 0, 0, 8, 8, s, 0, 0, 1, pal, g_BlendTable, color, mode);
    DDAlphaPixels(e, d, -2, -2, 8, 8, s, 0, 0, size & 1, g_BlendTable);
    return 0;
}
