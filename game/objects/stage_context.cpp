// The objects' view of the running stage.
#include "game/objects/stage_context.h"

cStageContext* g_lpStageContext = nullptr;

void STAGEWAIT::SetWaitMode(int nMode, int bWaitKey, int nFramesLeft, int bNoDelay) {
    this->nMode = nMode;
    bKey = bWaitKey;
    nFrames = nFramesLeft;
    nDelay = bWaitKey && nMode == 1 && !bNoDelay ? 10 : 0;
}
