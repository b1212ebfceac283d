// Drawing on palette-index pictures and writing them as bitmap files.
#include "canvas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Set clips each dot, so a rectangle may lie partly off the canvas. A width or height of zero or
// less draws nothing.
void cCanvas::FillRect(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) Set(i, j, c);
}

void cCanvas::FrameRect(int x, int y, int w, int h, uint8_t c) {
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// Integer Bresenham that draws both endpoints in any direction. err carries the x and y error
// terms together.
void cCanvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Source dots outside src are skipped and destination dots are clipped by Set.
void cCanvas::Blit(int dx, int dy, const cCanvas& src, int sx, int sy, int w, int h, bool keyed) {
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            if (!src.Inside(sx + i, sy + j)) continue;
            uint8_t c = src.Get(sx + i, sy + j);
            if (keyed && c == 0) continue;
            Set(dx + i, dy + j, c);
        }
}

namespace {
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

std::vector<uint8_t> Headers(int w, int h, int bpp, uint32_t tableBytes, uint32_t imageBytes) {
    std::vector<uint8_t> v;
    // The pixel data starts after the 14-byte file header, the 40-byte info header and the colour
    // table.
    uint32_t offset = 14 + 40 + tableBytes;
    v.push_back('B');
    v.push_back('M');
    Put32(v, offset + imageBytes);
    Put32(v, 0);
    Put32(v, offset);
    Put32(v, 40);
    Put32(v, (uint32_t)w);
    Put32(v, (uint32_t)h);  // positive: rows bottom-up, as every reader of the programs expects
    Put16(v, 1);
    Put16(v, (uint32_t)bpp);
    Put32(v, 0);  // BI_RGB
    Put32(v, imageBytes);
    Put32(v, 2835);  // 72 dpi
    Put32(v, 2835);
    // Declares all 256 table entries for 8-bit pictures and none for 24-bit ones.
    Put32(v, bpp == 8 ? 256 : 0);
    Put32(v, 0);
    return v;
}
}  // namespace

std::vector<uint8_t> EncodeBmp8(const cCanvas& cv, const cRgb pal[256]) {
    // Rows are rounded up to four bytes, so a width of 30 gives a stride of 32.
    uint32_t stride = ((uint32_t)cv.W() + 3) & ~3u;
    std::vector<uint8_t> v = Headers(cv.W(), cv.H(), 8, 1024, stride * (uint32_t)cv.H());
    // Table entries are stored blue, green, red, then a zero byte.
    for (int i = 0; i < 256; i++) {
        v.push_back(pal[i].b);
        v.push_back(pal[i].g);
        v.push_back(pal[i].r);
        v.push_back(0);
    }
    // The bottom canvas row is written first to match the positive height in the header.
    for (int y = cv.H() - 1; y >= 0; y--) {
        for (int x = 0; x < cv.W(); x++) v.push_back(cv.Get(x, y));
        for (uint32_t p = (uint32_t)cv.W(); p < stride; p++) v.push_back(0);
    }
    return v;
}

std::vector<uint8_t> EncodeBmp24(const cCanvas& cv, const cRgb pal[256]) {
    // Width 10 gives 30 bytes of BGR, padded to 32.
    uint32_t stride = ((uint32_t)cv.W() * 3 + 3) & ~3u;
    std::vector<uint8_t> v = Headers(cv.W(), cv.H(), 24, 0, stride * (uint32_t)cv.H());
    for (int y = cv.H() - 1; y >= 0; y--) {
        for (int x = 0; x < cv.W(); x++) {
            const cRgb& c = pal[cv.Get(x, y)];
            v.push_back(c.b);
            v.push_back(c.g);
            v.push_back(c.r);
        }
        for (uint32_t p = (uint32_t)cv.W() * 3; p < stride; p++) v.push_back(0);
    }
    return v;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p(path);
    std::error_code ec;
    // Folder creation errors are held in ec and surface when fopen fails.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* fp = fopen(path.c_str(), "wb");
    // Any failure to open, write fully or close stops the tool with status 1.
    if (!fp || fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size() || fclose(fp) != 0) {
        fprintf(stderr, "make_starter: cannot write %s\n", path.c_str());
        exit(1);
    }
}

void WriteText(const std::string& path, const std::string& text) {
    WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}
