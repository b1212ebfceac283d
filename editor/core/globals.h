// The editor's global objects. They are built before the entry point runs, in the order of
// editor/core/win32/globals.cpp, and destroyed after it returns in the reverse order.
#pragma once
#include "common/anime_player.h"
#include "common/bgm.h"
#include "common/checked.h"
#include "common/thread.h"
#include "common/win32/dib_surface.h"
#include "common/win32/mci_sound.h"
#include "common/win32/wnd_class.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/ed_state.h"
#include "data/edit_config.h"
#include "data/file_name.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/var_name.h"
#include "data/world_map.h"
#include "data/world_map_edit.h"

// The music thread.
class cEdThread : public cThread {};

constexpr int kEdSheetCount = 32;

extern cEdCursor g_EdCursor;
extern cEdState g_EdState;
extern cEdPrjOption g_PrjOption;
extern cEdThread g_EdThread;
extern cEdCommonPalette g_CommonPalette;
extern cEdDatabase g_Database;
// Two surfaces per dedicated character bitmap of the database.
extern cList<cDIBSurface> g_vCharaExcSurface;
extern cDIBSurface g_EdSheet[kEdSheetCount];  // the editor's graphic sheets
extern cAnimePlayer g_EdAnimePlayer;         // plays the samples of the animation pages
extern cBGM g_EdBgm;
extern MCISOUND g_EdWaveMci;  // the sound previews ("waveaudio"), opened at start-up

// Ties the data model to these objects: the palette lists that records inherit from and
// commands name, the database that references are checked against, and the project options
// that supply the common palette's defaults. The editor's entry calls it first.
void InitEditorGlobals();
