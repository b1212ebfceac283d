// The program's global data objects that the data model refers to, defined in one place.
#include "data/palette_lists.h"
#include "data/stage.h"

// Not yet pointed at a palette: until then palette records inherit nothing from it and keep
// their references to it.
PALETTE_LISTS g_CommonPaletteLists;

// The editor's stage. The game keeps stages of its own and makes one of them the live stage.
cEdStage g_Stage;
cEdStage* g_pLiveStage = &g_Stage;
PALETTE_LISTS g_StagePaletteLists = {&g_Stage.m_vPltBlock, &g_Stage.m_vPltChara, &g_Stage.m_vPltItem};
