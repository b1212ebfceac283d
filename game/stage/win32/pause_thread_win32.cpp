// Holding the game on Windows: the pause thread runs the pause loop while the game thread
// waits for it; the loop reads its own thread's message queue. A script moves on with each of
// its frames, as natively.
#include <windows.h>

#include "game/shell/globals.h"
#include "game/shell/scripted_input.h"
#include "game/stage/pause_loop.h"
#include "game/stage/stage_scene.h"

namespace {

// Starts the loop on the thread and waits for it. With bPostApp a WM_APP is posted until the
// thread's queue exists; a loop that ended at once (after a close request) never makes one.
void RunAndWait(cThread& th, THREAD_ROUTINE routine, int bPostApp) {
    if (!th.Start(routine, g_lpStage)) return;
    if (bPostApp) {
        // The window thread may end the thread meanwhile: its handle stays open while we look.
        std::shared_ptr<void> h = th.HoldHandle();
        while (h && !PostThreadMessageA(th.m_dwThreadId, WM_APP, 0, 0)) {
            if (WaitForSingleObject((HANDLE)h.get(), 0) == WAIT_OBJECT_0) break;
            Sleep(0);
        }
    }
    th.Wait();
}

}  // namespace

void HoldGame(int bPostApp) { RunAndWait(thPause, PauseLoop, bPostApp); }

void HoldRanking() { RunAndWait(thRanking, RankingLoop, 1); }

int PauseTakeMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return 0;
    return msg.message == WM_QUIT ? 1 : 2;
}

void PausePostQuit() { PostThreadMessageA(thPause.m_dwThreadId, WM_QUIT, 0, 0); }

void PauseFrameTaken() {
    if (cScriptedInput* script = ScriptedInput()) script->NextFrame();
}
