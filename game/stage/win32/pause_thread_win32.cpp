// Holding the game on Windows: the pause thread runs the pause loop while the game thread
// waits for it; the loop reads its own thread's message queue.
#include <windows.h>

#include "game/shell/globals.h"
#include "game/stage/pause_loop.h"
#include "game/stage/stage_scene.h"

void HoldGame(int bPostApp) {
    if (!thPause.Start(PauseLoop, g_lpStage)) return;
    // The message holders make sure the thread's queue exists before they wait; a loop that
    // ended at once (after a close request) never makes one.
    if (bPostApp) {
        while (!PostThreadMessageA(thPause.m_dwThreadId, WM_APP, 0, 0)) {
            if (WaitForSingleObject((HANDLE)thPause.m_hThread, 0) == WAIT_OBJECT_0) break;
            Sleep(0);
        }
    }
    thPause.Wait();
}

int PauseTakeMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return 0;
    return msg.message == WM_QUIT ? 1 : 2;
}

void PausePostQuit() { PostThreadMessageA(thPause.m_dwThreadId, WM_QUIT, 0, 0); }

void PauseFrameTaken() {}
