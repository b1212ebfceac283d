// Writes a program's icon: one 32x32 32-bit image; the game's (game.ico) is a sword on a shield,
// the editor's (make_icon editor.ico editor) a pencil over a grid of blocks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

uint32_t EditorPixel(int x, int y) {
    // A pencil from the top right to the bottom left over three blocks of a cell grid.
    const int d = x + y;                 // along the pencil's cross axis
    const int a = x - y;                 // along its length
    const bool pencil = d >= 29 && d <= 34 && a >= -20 && a <= 24;
    const bool tip = d >= 29 && d <= 34 && a < -20 && a >= -26 && (a + 26) * 2 >= std::abs(2 * d - 63);
    const bool lead = tip && a < -23;
    const bool eraser = pencil && a > 18;
    const bool block = ((x >= 2 && x < 14) || (x >= 16 && x < 28)) && y >= 18 && y < 30 && !(x >= 16 && y < 22);
    const bool grid = block && (x % 14 == 2 || y == 18 || y == 29 || x == 13 || x == 27);
    if (lead) return 0xFF202020;
    if (tip) return 0xFFE8C890;
    if (eraser) return 0xFFE07080;
    if (pencil) return d <= 31 ? 0xFFF0C020 : 0xFFC89010;
    if (grid) return 0xFF404040;
    if (block) return 0xFF3C8C3C;
    return 0x00000000;
}
}  // namespace

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "game.ico";
    const bool editor = argc > 2 && std::strcmp(argv[2], "editor") == 0;
    auto Pixel = [editor](int x, int y) { return editor ? EditorPixel(x, y) : ::Pixel(x, y); };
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
