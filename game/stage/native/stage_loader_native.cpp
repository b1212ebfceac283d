// The stage read in the native build: on the calling thread, no messages to wait for.
#include "game/stage/stage_load.h"

bool RunStageLoader(cEdStage* stage) {
    LoadStageProc(stage);
    return true;
}
