// The senders of the first thread's requests.
#include "game/shell/game_host.h"

namespace {
// Answers every request with 0 and carries out nothing, so senders work before a real host is
// installed.
class cIdleHost : public cGameHost {
public:
    int Request(unsigned, uintptr_t, intptr_t) override { return 0; }
};
cIdleHost s_IdleHost;
cGameHost* s_pHost = &s_IdleHost;
}  // namespace

cGameHost& GameHost() { return *s_pHost; }

cGameHost* SetGameHost(cGameHost* host) {
    cGameHost* old = s_pHost;
    // Null reinstalls the idle host; the previous host is returned so a caller can put it back.
    s_pHost = host ? host : &s_IdleHost;
    return old;
}

void RequestPlaySe(int slot) { GameHost().Request(WM_GAME_PLAYSE, (uintptr_t)slot, 0); }
void RequestPlayBgm(int kind, int number) { GameHost().Request(WM_GAME_PLAYBGM, (uintptr_t)kind, number); }
int RequestNameDialog() { return GameHost().Request(WM_GAME_NAMEDLG, 0, 0); }
int RequestOpenStage() { return GameHost().Request(WM_GAME_OPENSTAGE, 0, 0); }
int RequestOpenReplay() { return GameHost().Request(WM_GAME_OPENREPLAY, 0, 0); }
// Any nonzero second is sent as 1.
int RequestSaveReplay(int second) { return GameHost().Request(WM_GAME_SAVEREPLAY, second ? 1 : 0, 0); }
void RequestResetDevice() { GameHost().Request(WM_GAME_RESETDEVICE, 0, 0); }
