// Reading the starter project that the build wrote into <build>/starter.
#include "tests/tools/starter_files.h"

#include "common/sjis.h"

#ifndef _WIN32
#include <iconv.h>
#endif

std::string StarterFile(const std::string& rel) {
    // The starter folder sits beside the asset folder, reached by going one level up.
    std::string p = AssetPath(("../starter/" + rel).c_str());
#ifdef _WIN32
    // On Windows the forward slashes become backslashes.
    for (auto& c : p)
        if (c == '/') c = '\\';
#endif
    return p;
}

std::string StarterDataFile(const std::string& path) {
    std::string rel = path;
    // Walks the path one Shift-JIS character at a time, so a second byte of a double-byte
    // character equal to the backslash code is not turned into a slash.
    ForEachSjisChar(path.c_str(), [&](int i) { if (rel[(size_t)i] == '\\') rel[(size_t)i] = '/'; });
#ifndef _WIN32
    iconv_t cd = iconv_open("UTF-8", "CP932");
    // Three output bytes per input byte plus one leaves room for any conversion.
    std::string utf8(rel.size() * 3 + 1, '\0');
    char* in = rel.data();
    char* out = utf8.data();
    size_t inLeft = rel.size(), outLeft = utf8.size();
    size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    // A failed conversion returns a marked path that names no file, so a later existence check
    // fails.
    if (r == (size_t)-1) return "(not Shift-JIS) " + rel;
    utf8.resize(utf8.size() - outLeft);
    rel = utf8;
#endif
    return StarterFile(rel);
}

std::string BackSlotFile(int k) {
#ifdef _WIN32
    const char* stem = "背景その";
#else
    const char* stem = reinterpret_cast<const char*>(u8"背景その");
#endif
    return std::string(stem) + std::to_string(k) + ".bmp";
}

bool cStarterBmp::Load(const std::string& rel) {
    bytes = FileBytes(StarterFile(rel).c_str());
    status = ParseBMP(bytes.data(), bytes.size(), &layout);
    if (status != eBmpStatus::Ok) return false;
    return ReadBMPPalette(bytes.data(), bytes.size(), table) != 0;
}

uint8_t cStarterBmp::At(int x, int y) const {
    // Bottom-up bitmaps store their last row first, so y is flipped.
    int row = layout.topDown ? y : layout.height - 1 - y;
    // One byte per pixel: offset plus row times stride plus x.
    return bytes[layout.offset + (size_t)row * layout.stride + (size_t)x];
}

bool cStarterBmp::Empty(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (At(i, j) != 0) return false;
    return true;
}

// The negation of Empty: true when any pixel in the rectangle is nonzero.
bool cStarterBmp::Filled(int x, int y, int w, int h) const { return !Empty(x, y, w, h); }

bool cStarterBmp::Opaque(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (At(i, j) == 0) return false;
    return true;
}
