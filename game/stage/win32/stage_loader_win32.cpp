// The stage read on the loader thread, the calling thread dispatching its messages meanwhile.
#include "common/log.h"
#include "data/loader_wait.h"
#include "game/stage/stage_load.h"

bool RunStageLoader(cEdStage* stage) {
    if (!thLoad.Start(LoadStageProc, stage)) {
        ReportLog("ステージ読み込みのスレッドを作れなかったので、呼び出したスレッドで読み込みます");
        LoadStageProc(stage);
        return true;
    }
    const bool ended = WaitLoaderThread(thLoad, true);
    thLoad.Exit();
    return ended;
}
