// The stage objects of play and the loader thread, until the program's ordered global objects
// hold them.
#include "game/stage/stage_load.h"

cThread thLoad;
cEdStage g_StageData(kStageFlat);
cEdStage g_PlayStage(kStageFlat);
