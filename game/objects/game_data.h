// The program-wide objects the game objects read and draw with: the project's data, the stage
// being played, the surfaces and fonts. game/objects/game_data.cpp defines them with the run
// tables, the run-time object lists, the input records and the play state; the shell's
// globals.h adds the rest of the program's own.
#pragma once
#include "common/checked.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "game/graphics/dd_surface.h"
#include "game/graphics/font.h"

#include <list>
#include <vector>

constexpr int kSurfaceCount = 71;
constexpr int kFontCount = 3;

// Rows of g_Surface that other code names.
enum eSurfaceRow {
    SF_PALETTE = 0,
    SF_DEBUG = 1,
    SF_BLOCK = 2,
    SF_CHARA1 = 4,
    SF_SHOT = 20,
    SF_ITEM = 40,
    SF_ITEM_MINI = 42,
    SF_MARK = 43,
    SF_WINDOW = 45,
    SF_STATUS_WINDOW = 46,
    SF_TITLE = 47,
    SF_GAME_MODE = 48,
    SF_ACCESSORY = 49,
    SF_SYMBOL = 50,
    SF_WORD = 51,
    SF_WORLD_CHIP = 52,
    SF_WORLD_EVENT = 53,
    SF_WORLD_BACK = 54,
    SF_BACK1 = 55,  // the stage's eight background slots, 55-62
    SF_SIGHT_MASK = 65,
    SF_SIGHT_DISC = 66,
};

extern std::vector<DDSURFACEDATA> g_CharaExcSurface, g_SwordSurface, g_EffectSurface;
extern std::vector<DDSURFACEDEF> g_CharaExcSurfaceDef, g_SwordSurfaceDef, g_EffectSurfaceDef;
extern std::list<DDSURFACEDATA> g_PictureSurface, Off_Msg;
extern std::list<DDSURFACEDEF> g_PictureSurfaceDef, g_MsgSurfaceDef;

extern DDSURFACEDATA g_Surface[kSurfaceCount];
extern Font g_Font[kFontCount];
extern Font& Font10;
extern Font& Font16;
extern Font& Font32;
extern DDSURFACEDATA g_DigitSurface[kFontCount];

extern cEdCommonPalette g_CommonPalette;
extern cEdSystem g_System;
extern cEdDatabase g_Database;

extern cEdStage g_StageData;  // the stage being played
extern cEdWorldMap g_WorldMap;

// The stage's speed scale; a stage not yet validated counts as the base speed.
inline double StageFrameScale() { return g_StageData.m_dFrameScale > 0 ? g_StageData.m_dFrameScale : 1.0; }
