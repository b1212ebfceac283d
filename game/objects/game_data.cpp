// The program-wide objects of the game objects, in their construction order (game/shell/globals.cpp
// builds the rest of the program's own).
#include "game/objects/game_data.h"
#include "game/objects/chara.h"
#include "game/objects/effect_run.h"
#include "game/objects/hero.h"
#include "game/objects/input.h"
#include "game/objects/item_obj.h"
#include "game/objects/play_data.h"
#include "game/objects/run_tables.h"

std::vector<cInput> g_Input(1);

std::vector<DDSURFACEDATA> g_CharaExcSurface;
std::vector<DDSURFACEDEF> g_CharaExcSurfaceDef;
std::vector<DDSURFACEDATA> g_SwordSurface;
std::vector<DDSURFACEDEF> g_SwordSurfaceDef;
std::vector<DDSURFACEDATA> g_EffectSurface;
std::vector<DDSURFACEDEF> g_EffectSurfaceDef;
std::list<DDSURFACEDATA> g_PictureSurface;
std::list<DDSURFACEDEF> g_PictureSurfaceDef;
std::list<DDSURFACEDATA> Off_Msg;
std::list<DDSURFACEDEF> g_MsgSurfaceDef;

DDSURFACEDATA g_Surface[kSurfaceCount] = {};
Font g_Font[kFontCount];
Font& Font10 = g_Font[0];
Font& Font16 = g_Font[1];
Font& Font32 = g_Font[2];
DDSURFACEDATA g_DigitSurface[kFontCount] = {};

cEdCommonPalette g_CommonPalette;
cEdSystem g_System;
cEdDatabase g_Database;
ANIMESEQS g_AnimeRun;
ANIMESEQS g_EffectRun;
// The run-time copies of the two effect tables and their prepared states, variants 0 and 1.
cVector<cEdCharaEffect> g_RunCharaEffect;
cVector<cEdScrEffect> g_RunScrEffect;
cVector<EFFECTRUN> g_CharaEffectState[2];
cVector<EFFECTRUN> g_ScrEffectState[2];

// The run-time objects of the stage.
cVector<cHero> Player;
cHero g_Hero;
cList<cChara> g_CharaList;
cList<cItemObj> g_ItemList;

// The game's stages hold their placements as flat lists.
cEdStage g_StageData(kStageFlat);
cEdWorldMap g_WorldMap;
cPlayData g_Play;
cPlayData g_ReplayPlay;
cPlayData g_ReplayPlay2;
cVector<cSlotInfo> g_SlotList(kSlotCount);
