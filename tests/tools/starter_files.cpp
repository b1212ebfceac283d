// Reading the starter project that the build wrote into <build>/starter.
#include "tests/tools/starter_files.h"

std::string StarterFile(const std::string& rel) {
    std::string p = AssetPath(("../starter/" + rel).c_str());
#ifdef _WIN32
    for (auto& c : p)
        if (c == '/') c = '\\';
#endif
    return p;
}

bool cStarterBmp::Load(const std::string& rel) {
    bytes = FileBytes(StarterFile(rel).c_str());
    status = ParseBMP(bytes.data(), bytes.size(), &layout);
    if (status != eBmpStatus::Ok) return false;
    return ReadBMPPalette(bytes.data(), bytes.size(), table) != 0;
}

uint8_t cStarterBmp::At(int x, int y) const {
    int row = layout.topDown ? y : layout.height - 1 - y;
    return bytes[layout.offset + (size_t)row * layout.stride + (size_t)x];
}

bool cStarterBmp::Empty(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (At(i, j) != 0) return false;
    return true;
}

bool cStarterBmp::Filled(int x, int y, int w, int h) const { return !Empty(x, y, w, h); }

bool cStarterBmp::Opaque(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (At(i, j) == 0) return false;
    return true;
}
