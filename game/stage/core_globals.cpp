// The stage being played and the system record that the game objects read, until the
// program's ordered global objects hold them.
#include "data/system.h"
#include "game/stage/stage_scene.h"

cEdStage g_StageData(kStageFlat);
cEdSystem g_System;
