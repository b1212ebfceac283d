// The game's program-wide objects: those of the game objects (game/objects/game_data.h) and the
// program's own. They are built before the entry point runs, in the order of their files, and
// destroyed after it returns in the reverse order.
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
#include "game/objects/game_data.h"
#include "game/objects/game_flags.h"
#include "game/shell/option.h"

#include <list>
#include <vector>

extern cThread thGame, thPause, thRanking, thLoad;
extern cCursorStack g_Cursor;

extern std::vector<DDSURFACEDATA> g_MenuSurface;
extern std::vector<DDSURFACEDEF> g_MenuSurfaceDef;
extern DDSURFACEDEF g_SurfaceDef[kSurfaceCount];
extern DDSURFACEDEF g_DigitSurfaceDef[kFontCount];

extern std::vector<SEDATA> g_SeTable;
extern std::vector<SEDEF> g_SeBuffer;
extern cBGM g_Bgm;

extern cEdStage g_PlayStage;  // the pristine settings of g_StageData, copied back at every start or retry

extern cOption g_Option;

// Links the rows that are made from another row (mirrored or system-memory copies) to it.
void LinkSurfaceSources();
