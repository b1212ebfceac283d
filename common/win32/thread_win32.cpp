// Worker threads on Windows: the run-time library's thread start and the Win32 thread calls.
#include "common/thread_plat.h"

#include <windows.h>
#include <process.h>

namespace {
// Adapts the run-time library's entry signature to ThreadRun.
unsigned __stdcall ThreadEntry(void* p) { return ThreadRun((sThreadEntry*)p); }
}  // namespace

void* PlatThreadCreate(sThreadEntry* entry, uint32_t* id) {
    unsigned tid = 0;
    // _beginthreadex sets up the C run-time for the new thread. On failure null is returned and
    // *id is untouched.
    uintptr_t h = _beginthreadex(nullptr, 0, ThreadEntry, entry, 0, &tid);
    if (!h) return nullptr;
    *id = tid;
    return (void*)h;
}

long PlatThreadSuspend(void* handle, sThreadShared*) {
    // The previous suspend count, or -1 on failure.
    DWORD r = SuspendThread((HANDLE)handle);
    return r == (DWORD)-1 ? -1 : (long)r;
}

long PlatThreadResume(void* handle, sThreadShared*) {
    // The previous suspend count, or -1 on failure.
    DWORD r = ResumeThread((HANDLE)handle);
    return r == (DWORD)-1 ? -1 : (long)r;
}

// Running means the handle is not yet signalled, so a zero wait times out.
bool PlatThreadRunning(void* handle) { return WaitForSingleObject((HANDLE)handle, 0) == WAIT_TIMEOUT; }

// Ends only a thread that reads its message queue.
void PlatThreadPostQuit(uint32_t id, sThreadShared*) { PostThreadMessageA(id, WM_QUIT, 0, 0); }

void PlatThreadTerminate(void* handle) { TerminateThread((HANDLE)handle, 0); }

void PlatThreadClose(void* handle) { CloseHandle((HANDLE)handle); }

void PlatThreadSleep(uint32_t ms) { ::Sleep(ms); }

void PlatThreadWaitAnswering(void* handle, uint32_t ms) {
    HANDLE h = (HANDLE)handle;
    // Returns at once if the thread ended or the time ran out. It goes on only when a sent message
    // woke the wait.
    if (MsgWaitForMultipleObjects(1, &h, FALSE, ms, QS_SENDMESSAGE) != WAIT_OBJECT_0 + 1) return;
    // Sent messages are handled inside PeekMessage; posted ones stay queued.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

bool PlatThreadOwnsWindows() {
    const DWORD self = GetCurrentThreadId();
    bool found = false;
    EnumThreadWindows(
        self,
        [](HWND, LPARAM p) -> BOOL {
            *(bool*)p = true;
            // The first window found sets found and stops the listing.
            return FALSE;
        },
        (LPARAM)&found);
    // Message-only windows are not among the thread's windows listed above.
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w && !found;
         w = FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr))
        found = GetWindowThreadProcessId(w, nullptr) == self;
    return found;
}

BOOL ThreadPumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is taken off the queue, so the caller must end its loop on FALSE. TRUE comes
        // once the queue is empty.
        if (msg.message == WM_QUIT) return FALSE;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}
