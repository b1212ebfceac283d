// Reads a bitmap file (pixels, mirroring, masks, colour key) and its palette from arbitrary bytes.
#include "common/dib_bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PALQUAD pal[256];
    ReadBMPPalette(data, size, pal);

    BMPLAYOUT l;
    if (ParseBMP(data, size, &l) != eBmpStatus::Ok) return 0;
    size_t stride = DIBStride(l.width, l.bpp);
    std::vector<uint8_t> image(stride * l.height), mask(stride * l.height);
    cPixelView img{image.data(), l.width, l.height, l.bpp, stride};
    cPixelView msk{mask.data(), l.width, l.height, l.bpp, stride};
    // Mirror cells and the mask (bit 7 of byte 6) taken from the reserved header bytes, so the
    // fuzzer varies them too.
    int32_t cw = (data[6] & 0x7F) % 9, ch = data[7] % 9;
    g_TransIndex = data[8];
    g_ColorKey = (uint32_t)data[9] << 8;
    FillFromBMP(data, l, img, (data[6] & 0x80) ? msk : cPixelView{}, cw, ch);
    return 0;
}
