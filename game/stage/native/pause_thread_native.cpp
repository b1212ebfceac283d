// Holding the game natively: there is no pause thread; the pause loop runs at once on the
// calling thread, reading the scripted input frame by frame.
#include "game/shell/input_source.h"
#include "game/shell/scripted_input.h"
#include "game/stage/pause_loop.h"
#include "game/stage/stage_scene.h"

namespace {
bool s_bQuit = false;
}

void HoldGame(int) {
    s_bQuit = false;
    PauseLoop(g_lpStage);
    s_bQuit = false;
}

void HoldRanking() {
    s_bQuit = false;
    RankingLoop(g_lpStage);
    s_bQuit = false;
}

int PauseTakeMessage() {
    if (!s_bQuit) return 0;
    s_bQuit = false;
    return 1;
}

void PausePostQuit() { s_bQuit = true; }

void PauseFrameTaken() {
    if (auto* script = dynamic_cast<cScriptedInput*>(&InputSource())) script->NextFrame();
}
