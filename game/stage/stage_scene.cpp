// The running stage scene.
#include "game/stage/stage_scene.h"

cScStage* g_lpStage;
