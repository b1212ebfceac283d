// The play states, the slot headers and the project records they read, until the program's
// ordered global objects hold them.
#include "data/system.h"
#include "data/world_map.h"
#include "game/shell/play_data.h"

cEdSystem g_System;
cEdWorldMap g_WorldMap;

cPlayData g_Play;
cPlayData g_ReplayPlay;
cPlayData g_ReplayPlay2;
cVector<cSlotInfo> g_SlotList(kSlotCount);
