// Reading the starter project that the build wrote into <build>/starter.
#pragma once
#include "common/dib_bitmap.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

// Full path of a file of the starter project, rel with forward slashes.
std::string StarterFile(const std::string& rel);
// A file the project data names (Shift-JIS, backslashes, relative to the project folder) as
// the build machine holds it in the starter folder.
std::string StarterDataFile(const std::string& path);

// The file of background slot k (1-8) of the game's surface table, as named before a stage
// gives the slot its own file: in the system's code page for the programs' file calls, and as
// the build machine's file system holds it for the native build.
std::string BackSlotFile(int k);

// An 8-bit bitmap of the starter read through the project's bitmap reader.
struct cStarterBmp {
    std::vector<uint8_t> bytes;
    BMPLAYOUT layout;
    eBmpStatus status = eBmpStatus::Malformed;
    PALQUAD table[256] = {};

    bool Load(const std::string& rel);
    int W() const { return layout.width; }
    int H() const { return layout.height; }
    uint8_t At(int x, int y) const;  // top-down
    bool Empty(int x, int y, int w, int h) const;      // only index 0
    bool Filled(int x, int y, int w, int h) const;     // some index other than 0
    bool Opaque(int x, int y, int w, int h) const;     // no index 0
};
