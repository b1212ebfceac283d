// The loader wait on Windows: the thread's message queue, woken by messages or by the thread's end.
#include "data/loader_wait.h"

#include <windows.h>

bool WaitLoaderThread(cThread& thread, bool bDispatch) {
    // Another thread may end the loader meanwhile: its handle stays open while we wait on it.
    std::shared_ptr<void> hold = thread.HoldHandle();
    HANDLE h = (HANDLE)hold.get();
    if (!h) return true;
    while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage((int)msg.wParam);
                return false;
            }
            if (bDispatch) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        // Sleeps until a new message or the thread's end instead of spinning.
        MsgWaitForMultipleObjects(1, &h, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

void PostQuitRequest(int code) { PostQuitMessage(code); }

bool TakeQuitRequest(int& code) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    code = (int)msg.wParam;
    return true;
}
