// The editor's global objects, defined here in their construction order (destruction runs
// backwards). The path, extension and colour tables (data/file_name.cpp) are built before
// all of them: EditConfig's defaults copy the default stage's path.
#include "editor/core/globals.h"
#include "data/command.h"
#include "data/database_refs.h"
#include "data/palette_lists.h"

cEdCursor g_EdCursor;
cEdState g_EdState;
cEditConfig EditConfig;
cEdPrjOption g_PrjOption;
cVector<cEdVarName> g_GValInfo;
cEdWorldMapEdit g_WorldMapEdit;  // reset against g_WorldMap when its editor opens
// Before any window object: a window's destructor may still take itself off the list.
cWndList g_WndList;
cEdThread g_EdThread;
// The stage (g_Stage) belongs here; it is defined in data/globals.cpp beside the live-stage
// pointer and the stage palette lists that point into it, which the data model itself uses.
cEdWorldMap g_WorldMap;
cEdCommonPalette g_CommonPalette;
cEdSystem g_System;
cEdDatabase g_Database;
cList<cDIBSurface> g_vCharaExcSurface;
cDIBSurface g_EdSheet[kEdSheetCount];
cAnimePlayer g_EdAnimePlayer;
cBGM g_EdBgm;
MCISOUND g_EdWaveMci = {};

void InitEditorGlobals() {
    g_CommonPaletteLists = {&g_CommonPalette.m_vBlock, &g_CommonPalette.m_vChara, &g_CommonPalette.m_vItem};
    g_pfnPaletteSize = PaletteListSize;
    SetReferenceDatabase(&g_Database);
    g_pNormalizeDefaults = &g_PrjOption;
}
