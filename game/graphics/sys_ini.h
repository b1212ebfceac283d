// The game's display and drawing settings from the hand-edited System.ini; the key names and
// their defaults come from the project's system data.
#pragma once
#include "common/checked.h"
#include "data/system.h"

#include <cstdint>

constexpr int kSysIniKeys = 9;      // key records the settings are filled from
constexpr int kSysIniBuffer = 2048;  // longest key or value held, with its terminating zero

struct SYSINIDATA {
    int32_t Direct3D;         // 0 DirectDraw, 1 Direct3D, 2 ask at start-up
    int32_t WindowMode;       // 0 full screen
    int32_t Bpp;              // 8, 16, 32; 0 chosen at start-up
    int32_t VSync;            // 0 off, 1 on, 2 chosen at start-up
    int32_t D3D_FontCache;    // glyph-cache mode of the small fonts under Direct3D
    int32_t DD_FontCache;     // ... and under DirectDraw
    int32_t DD_VideoStretch;  // DirectDraw drawing switch
    int32_t ShowFps;          // 0 off, 1 and 2 two positions
    char FreeStage[260];      // stage file to play at once
};

extern SYSINIDATA g_SysIni;

// Integer setting i (0-7); any other index gives Direct3D.
int32_t& SysIniValue(SYSINIDATA& ini, int i);

// Every setting from the default of its key record (records 0-8, reached through the checked
// accessor: a missing record is logged, the game is asked to close and record 0 stands in).
void SetSysIniDefaults(SYSINIDATA& ini, const cVector<cEdSysIniKey>& keys);

// Overwrites the settings whose keys the file names. 1 when the file was read up to an "Exit"
// line (its line feed may be missing at the end of the file) or a NUL byte, or through 10000
// lines; 0 when it is missing or simply ends. A key or value of kSysIniBuffer bytes or more
// makes its line match nothing; carriage returns at the end of a value are dropped.
int LoadSysIni(const char* path, SYSINIDATA& ini, const cVector<cEdSysIniKey>& keys);

// The start-up step: the defaults, then the file; a file that cannot be read is reported and
// every setting goes back to its default. 1 when the file was read.
int ReadSysIniSettings(const char* path, SYSINIDATA& ini, const cVector<cEdSysIniKey>& keys);
