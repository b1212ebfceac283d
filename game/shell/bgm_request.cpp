// The music a request plays.
#include "game/shell/bgm_request.h"
#include "common/checked.h"

BGMCHOICE ChooseBgm(const cEdSystem& sys, int nKind, int nNumber, int bStageLoop, int nScene, int nPrevScene) {
    BGMCHOICE c = {nKind, 0, 0, 1, 0};
    if (nKind == 4) {
        c.nNumber = nNumber;
        c.bLoop = bStageLoop;
        c.bStop = nNumber == 0;
        return c;
    }
    // A kind outside the four system entries is a checked-access fault: entry 0 is used.
    c.nNumber = CheckedAt(sys.m_vBgm, nKind);
    c.bLoop = CheckedAt(sys.m_vBgmLoop, nKind) != 0;
    if (nKind == 1 && ((nScene == 1 && nPrevScene == 2) || (nScene == 2 && nPrevScene == 1))) c.bRestart = 0;
    return c;
}
