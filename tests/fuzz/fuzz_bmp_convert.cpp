// Converts arbitrary bytes as the bitmap conversion tool converts a file. The first four bytes
// choose the settings (bit 0 the transparent colour, bit 1 the line colour replacement; the
// transparent number, the line colour from and to); the rest is the file.
#include "editor/database/bmp_convert.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static PALQUAD pal2[256], main[256];
    for (int i = 0; i < 256; i++) {
        main[i] = PALQUAD{(uint8_t)(i * 7), (uint8_t)(255 - i), (uint8_t)i, 0};
        pal2[i] = i >= 16 && i < 208 ? main[i] : main[16];
    }
    BMPCONVERT_SETTINGS s;
    s.bUseTrans = data[0] & 1;
    s.bReplaceLine = (data[0] >> 1) & 1;
    s.nTrans = data[1];
    s.nLineFrom = data[2];
    s.nLineTo = data[3];
    std::vector<uint8_t> out;
    if (ConvertBMP(data + 4, size - 4, pal2, main, s, out) == eBmpConvert::Ok && out.size() < 1078) __builtin_trap();
    return 0;
}
