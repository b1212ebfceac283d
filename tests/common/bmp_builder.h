// Writes bitmap files for the tests: any depth, rows padded to four bytes, bottom-up unless
// asked otherwise. Pixels are palette indices (8 bits and less) or 0xRRGGBB values.
#pragma once
#include "tests/support/bytes.h"

#include <cstdint>
#include <functional>
#include <vector>

struct BmpSpec {
    int width = 1, height = 1, bpp = 8;
    bool topDown = false;
    int paletteCount = 256;  // entries written for 8-bit files (biClrUsed when not 256)
    uint32_t compression = 0;
};

inline std::vector<uint8_t> MakeBMP(const BmpSpec& s, const std::function<uint32_t(int, int)>& pixel,
                                    const std::function<uint32_t(int)>& palette = nullptr) {
    int stride = ((s.width * s.bpp + 31) / 32) * 4;
    int colours = s.bpp <= 8 ? s.paletteCount : 0;
    int offBits = 14 + 40 + colours * 4;
    int imageSize = stride * s.height;
    Bytes b;
    b.u8('B').u8('M').i32(offBits + imageSize).i32(0).i32(offBits);
    b.i32(40).i32(s.width).i32(s.topDown ? -s.height : s.height).i16(1).i16((int16_t)s.bpp);
    b.i32((int32_t)s.compression).i32(imageSize).i32(2835).i32(2835);
    b.i32(colours == 256 ? 0 : colours).i32(0);
    for (int i = 0; i < colours; i++) {
        uint32_t c = palette ? palette(i) : (uint32_t)(i * 0x010101);
        b.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF).u8(0);
    }
    for (int r = 0; r < s.height; r++) {
        int y = s.topDown ? r : s.height - 1 - r;
        std::vector<uint8_t> row((size_t)stride, 0xEE);  // padding that must never be read as pixels
        for (int x = 0; x < s.width; x++) {
            uint32_t p = pixel(x, y);
            switch (s.bpp) {
            case 8: row[x] = (uint8_t)p; break;
            case 16: row[2 * x] = (uint8_t)p; row[2 * x + 1] = (uint8_t)(p >> 8); break;
            case 24: case 32: {
                uint8_t* d = &row[(size_t)x * (s.bpp / 8)];
                d[0] = p & 0xFF; d[1] = (p >> 8) & 0xFF; d[2] = (p >> 16) & 0xFF;
                if (s.bpp == 32) d[3] = 0;
                break;
            }
            default: break;
            }
        }
        b.raw(row);
    }
    return b.v;
}
