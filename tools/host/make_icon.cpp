// Writes the game program's icon (game.ico): one 32x32 32-bit image, a sword on a shield.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back((uint8_t)(x >> (8 * i)));
}

// The colour of a pixel (0xAARRGGBB), row 0 at the top.
uint32_t Pixel(int x, int y) {
    const int dx = x * 2 - 31;
    // Shield: a rounded body, pointed at the bottom.
    const bool shield = y >= 3 && y <= 29 && dx * dx <= (y < 18 ? 26 * 26 : (29 - y) * (29 - y) * 6);
    const bool rim = shield && !(y >= 5 && y <= 27 && dx * dx <= (y < 18 ? 22 * 22 : (27 - y) * (27 - y) * 4));
    const bool blade = x >= 15 && x <= 16 && y >= 6 && y <= 22;
    const bool guard = y >= 19 && y <= 20 && x >= 11 && x <= 20;
    const bool grip = x >= 15 && x <= 16 && y >= 21 && y <= 25;
    if (guard || grip) return 0xFF8B5A2B;
    if (blade) return 0xFFE8E8F0;
    if (rim) return 0xFFD4A017;
    if (shield) return 0xFF2050B0;
    return 0x00000000;
}
}  // namespace

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "game.ico";
    const int w = 32, h = 32;
    std::vector<uint8_t> img;
    // BITMAPINFOHEADER with the height of the colour and mask images together.
    Put32(img, 40);
    Put32(img, (uint32_t)w);
    Put32(img, (uint32_t)(h * 2));
    Put16(img, 1);
    Put16(img, 32);
    Put32(img, 0);
    Put32(img, 0);
    Put32(img, 0);
    Put32(img, 0);
    Put32(img, 0);
    Put32(img, 0);
    for (int y = h - 1; y >= 0; y--)
        for (int x = 0; x < w; x++) Put32(img, Pixel(x, y));
    for (int y = h - 1; y >= 0; y--) {  // AND mask, rows of 32 bits: 1 = transparent
        uint32_t row = 0;
        for (int x = 0; x < w; x++)
            if ((Pixel(x, y) >> 24) == 0) row |= 0x80000000u >> x;
        for (int i = 3; i >= 0; i--) img.push_back((uint8_t)(row >> (8 * i)));
    }
    std::vector<uint8_t> ico;
    Put16(ico, 0);
    Put16(ico, 1);  // icon
    Put16(ico, 1);  // one image
    ico.push_back((uint8_t)w);
    ico.push_back((uint8_t)h);
    ico.push_back(0);
    ico.push_back(0);
    Put16(ico, 1);
    Put16(ico, 32);
    Put32(ico, (uint32_t)img.size());
    Put32(ico, 6 + 16);
    ico.insert(ico.end(), img.begin(), img.end());
    FILE* fp = fopen(out, "wb");
    if (!fp || fwrite(ico.data(), 1, ico.size(), fp) != ico.size()) {
        fprintf(stderr, "make_icon: cannot write %s\n", out);
        if (fp) fclose(fp);
        return 1;
    }
    return fclose(fp) == 0 ? 0 : 1;
}
