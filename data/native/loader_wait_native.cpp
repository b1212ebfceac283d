// The loader wait in the native build: no message queue, only a quit request of the calling
// thread that tests can post.
#include "data/loader_wait.h"
#include "common/thread_plat.h"

namespace {
thread_local bool t_bQuit = false;
thread_local int t_nQuitCode = 0;
}  // namespace

bool WaitLoaderThread(cThread& thread, bool) {
    std::shared_ptr<void> h = thread.HoldHandle();
    if (!h) return true;
    while (PlatThreadRunning(h.get())) {
        if (t_bQuit) return false;  // stays posted for the caller's loop
        PlatThreadSleep(1);
    }
    return true;
}

void PostQuitRequest(int code) {
    t_bQuit = true;
    t_nQuitCode = code;
}

bool TakeQuitRequest(int& code) {
    if (!t_bQuit) return false;
    t_bQuit = false;
    code = t_nQuitCode;
    return true;
}
