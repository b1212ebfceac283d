// The game's program-wide objects in their construction order (destroyed in reverse at exit).
// Objects of other modules that belong to this order are defined here too.
#include "game/shell/globals.h"
#include "data/sheet_geometry.h"
#include "game/objects/chara.h"
#include "game/objects/effect_run.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/shell/boot_data.h"
#include "game/shell/input.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/replay.h"
#include "game/objects/run_tables.h"
#include "game/graphics/sys_ini.h"

#if defined(_WIN32) && !defined(B4_HEADLESS)
#include "game/shell/win32/game_wnd.h"
#endif

#include <cstring>

// The headless runner's Windows build has no window.
#if defined(_WIN32) && !defined(B4_HEADLESS)
cWndList g_WndList;
cGameWnd g_MainWnd;
#endif

cThread thGame;
cThread thPause;
cThread thRanking;
cThread thLoad;

// Menus start with one cursor at the origin.
static cCursorStack OneCursor() {
    cCursorStack s;
    s.Push(0);
    return s;
}
cCursorStack g_Cursor = OneCursor();

std::vector<DDSURFACEDATA> g_MenuSurface;
std::vector<DDSURFACEDEF> g_MenuSurfaceDef;

namespace {
// One row: file, colour key, system memory, kind, plain (made from another row), reserved,
// optional, mirror cell width, mirror cell height, blank width and height.
DDSURFACEDEF Row(const char* file, int key, int sys, int kind, int optional = 0, int mirrorW = 0, int w = 0,
                 int h = 0) {
    DDSURFACEDEF d = {};
    snprintf(d.szFileName, sizeof d.szFileName, "%s", file);
    d.bTransmit = key;
    d.bSystemMemory = sys;
    d.nMemType = kind;
    d.lpMirrorSrc = nullptr;  // plain rows get their source in LinkSurfaceSources
    d.bPalIndex = 0;
    d.bOptional = optional;
    d.nMirrorWidth = mirrorW;
    d.nMirrorHeight = 0;
    d.nWidth = w;
    d.nHeight = h;
    return d;
}

struct cSurfaceTable {
    DDSURFACEDEF rows[kSurfaceCount];
    cSurfaceTable() {
        int n = 0;
        auto add = [&](const DDSURFACEDEF& d) { rows[n++] = d; };
        char name[64];
        add(Row("bmp\\plt\\Palette.bmp", 0, 1, 0));
        add(Row("bmp\\Debug.bmp", 1, 0, 0));
        add(Row("bmp\\Block.bmp", 1, 0, 0));
        add(Row("bmp\\Block.bmp", 1, 1, 0));
        add(Row("bmp\\Character1.bmp", 1, 0, 0));
        add(Row("bmp\\Character1.bmp", 1, 0, 0, 0, kCellDots));
        for (int i = 2; i <= 8; i++) {
            snprintf(name, sizeof name, "bmp\\Character%d.bmp", i);
            add(Row(name, 1, 0, 0, 1));
            add(Row(name, 1, 0, 0, 1, kCellDots));
        }
        add(Row("bmp\\Shot.bmp", 1, 0, 0));
        add(Row("bmp\\Shot.bmp", 1, 0, 0, 0, kHalfCellDots));
        add(Row("bmp\\Character1.bmp", 1, 1, 0));
        add(Row("bmp\\Character1.bmp", 1, 1, 0, 0, kCellDots));
        for (int i = 2; i <= 8; i++) {
            snprintf(name, sizeof name, "bmp\\Character%d.bmp", i);
            add(Row(name, 1, 1, 0, 1));
            add(Row(name, 1, 1, 0, 1, kCellDots));
        }
        add(Row("bmp\\Shot.bmp", 1, 1, 0));
        add(Row("bmp\\Shot.bmp", 1, 1, 0, 0, kHalfCellDots));
        add(Row("bmp\\Item.bmp", 1, 0, 0));
        add(Row("bmp\\Item.bmp", 1, 1, 0));
        add(Row("bmp\\Item_Mini.bmp", 1, 0, 0));
        add(Row("bmp\\Mark.bmp", 1, 0, 0));
        add(Row("bmp\\Mark.bmp", 1, 1, 0));
        add(Row("bmp\\Window.bmp", 0, 0, 0));
        add(Row("bmp\\StatusWindow.bmp", 0, 0, 0));
        add(Row("bmp\\Title.bmp", 0, 0, 0));
        add(Row("bmp\\GameMode.bmp", 1, 0, 0, 1));
        add(Row("bmp\\Accessory.bmp", 1, 0, 0));
        add(Row("bmp\\Symbol.bmp", 1, 0, 0));
        add(Row("bmp\\Word.bmp", 1, 0, 0));
        add(Row("bmp\\WorldMapChip.bmp", 1, 0, 0));
        add(Row("bmp\\WorldEvent.bmp", 1, 1, 0));
        add(Row("bmp\\WorldBack.bmp", 0, 1, 0, 1));
        static const char* const backs[8] = {"背景その1.bmp", "背景その2.bmp", "背景その3.bmp", "背景その4.bmp",
                                             "背景その5.bmp", "背景その6.bmp", "背景その7.bmp", "背景その8.bmp"};
        for (const char* b : backs) add(Row(b, 1, 0, 0, 1));
        // The shot sheet of 32-dot cells (each shot centred) and its mirror.
        add(Row("E", 1, 1, 0, 0, 0, 256, kSheetShotsPerColumn * kCellDots));
        add(Row("E", 1, 1, 0, 0, kCellDots, 256, kSheetShotsPerColumn * kCellDots));
        add(Row("E", 1, 1, 0, 0, 0, 640, 480));
        add(Row("E", 0, 1, 0, 0, 0, 640, 480));
        add(Row("E", 1, 0, 0, 0, 0, 640, 480));
        add(Row("E", 1, 1, 0, 0, 0, 640, 480));
        add(Row("E", 1, 0, 2, 0, 0, 1024, 1024));
        add(Row("E", 1, 1, 1, 0, 0, 1024, 1024));
    }
};
const cSurfaceTable s_SurfaceTable;

struct cDigitTable {
    DDSURFACEDEF rows[kFontCount] = {};
    cDigitTable() {
        for (auto& r : rows) r.bTransmit = 1;
    }
};
const cDigitTable s_DigitTable;
}  // namespace

DDSURFACEDEF g_SurfaceDef[kSurfaceCount];
DDSURFACEDEF g_DigitSurfaceDef[kFontCount];
// The tables are filled in place before the entry point runs.
static const bool s_bTablesFilled = [] {
    memcpy(g_SurfaceDef, s_SurfaceTable.rows, sizeof g_SurfaceDef);
    memcpy(g_DigitSurfaceDef, s_DigitTable.rows, sizeof g_DigitSurfaceDef);
    return true;
}();

std::vector<SEDATA> g_SeTable;
std::vector<SEDEF> g_SeBuffer;
cBGM g_Bgm;

cReplay g_Replay;
cReplay g_Replay2;

// The game's stages hold their placements as flat lists (g_StageData too).
cEdStage g_PlayStage(kStageFlat);

cOption g_Option;
cRankFile g_RankFile;

// Built by their own parts' static construction, in no fixed order with the above (g_SysIni is
// game/graphics/sys_ini.cpp's).
cBootData g_Boot;

void LinkSurfaceSources() {
    struct Link {
        int row, source;
    };
    static const Link links[] = {
        {3, 2},   {5, 4},   {7, 6},   {9, 8},   {11, 10}, {13, 12}, {15, 14}, {17, 16}, {19, 18}, {21, 20},
        {22, 4},  {23, 4},  {24, 6},  {25, 6},  {26, 8},  {27, 8},  {28, 10}, {29, 10}, {30, 12}, {31, 12},
        {32, 14}, {33, 14}, {34, 16}, {35, 16}, {36, 18}, {37, 18}, {38, 20}, {39, 20}, {41, 40}, {44, 43},
        {64, 63}, {68, 67},
    };
    for (const Link& l : links) g_SurfaceDef[l.row].lpMirrorSrc = &g_Surface[l.source];
}
