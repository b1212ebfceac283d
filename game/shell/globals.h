// The game's program-wide objects. They are built before the entry point runs, in the order of
// game/shell/globals.cpp, and destroyed after it returns in the reverse order.
#pragma once
#include "common/bgm.h"
#include "common/checked.h"
#include "common/cursor_stack.h"
#include "common/thread.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "game/graphics/dd_surface.h"
#include "game/graphics/ds_sound.h"
#include "game/graphics/font.h"
#include "game/shell/game_flags.h"
#include "game/shell/option.h"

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

extern cThread thGame, thPause, thRanking, thLoad;
extern cCursorStack g_Cursor;

extern std::vector<DDSURFACEDATA> g_CharaExcSurface, g_SwordSurface, g_EffectSurface, g_MenuSurface;
extern std::vector<DDSURFACEDEF> g_CharaExcSurfaceDef, g_SwordSurfaceDef, g_EffectSurfaceDef, g_MenuSurfaceDef;
extern std::list<DDSURFACEDATA> g_PictureSurface, Off_Msg;
extern std::list<DDSURFACEDEF> g_PictureSurfaceDef, g_MsgSurfaceDef;

extern DDSURFACEDATA g_Surface[kSurfaceCount];
extern Font g_Font[kFontCount];
extern Font& Font10;
extern Font& Font16;
extern Font& Font32;
extern DDSURFACEDATA g_DigitSurface[kFontCount];
extern DDSURFACEDEF g_SurfaceDef[kSurfaceCount];
extern DDSURFACEDEF g_DigitSurfaceDef[kFontCount];

extern std::vector<SEDATA> g_SeTable;
extern std::vector<SEDEF> g_SeBuffer;
extern cBGM g_Bgm;

extern cEdCommonPalette g_CommonPalette;
extern cEdSystem g_System;
extern cEdDatabase g_Database;

extern cEdStage g_StageData;  // the stage being played
extern cEdStage g_PlayStage;  // its pristine settings, copied back at every start or retry
extern cEdWorldMap g_WorldMap;

extern cOption g_Option;

// Links the rows that are made from another row (mirrored or system-memory copies) to it.
void LinkSurfaceSources();
