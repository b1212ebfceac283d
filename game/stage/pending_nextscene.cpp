// Placeholders until the ranking thread lands (pause-thread work).
#include "game/stage/stage_scene.h"

// Placeholder (ranking display of the pause-thread work): nothing shown yet.
void cScStage::ShowRankings() {}
