// Worker threads in the native build: POSIX threads standing in for the Win32 calls. A thread
// has no message queue here: a posted WM_QUIT is a flag that ThreadPumpMessages takes, and a
// suspended worker stops in ThreadPumpMessages until it is resumed. Ending by force cancels
// the thread at its next sleep.
#include "common/thread_plat.h"

#include <cerrno>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {
// The owner's end and another thread's may look at one thread at once.
struct sNativeThread {
    pthread_t t;
    std::mutex lock;
    bool joined = false;
};

std::atomic<uint32_t> s_nextId{1};

void* ThreadEntry(void* p) {
    ThreadRun((sThreadEntry*)p);
    return nullptr;
}
}  // namespace

void* PlatThreadCreate(sThreadEntry* entry, uint32_t* id) {
    auto* h = new sNativeThread;
    if (pthread_create(&h->t, nullptr, ThreadEntry, entry) != 0) {
        delete h;
        return nullptr;
    }
    *id = s_nextId++;
    return h;
}

long PlatThreadSuspend(void*, sThreadShared* shared) { return shared->suspend.fetch_add(1); }

long PlatThreadResume(void*, sThreadShared* shared) {
    int v = shared->suspend.load();
    while (v > 0 && !shared->suspend.compare_exchange_weak(v, v - 1)) {}
    return v;
}

bool PlatThreadRunning(void* handle) {
    auto* h = (sNativeThread*)handle;
    std::lock_guard<std::mutex> lock(h->lock);
    if (h->joined) return false;
    if (pthread_tryjoin_np(h->t, nullptr) == EBUSY) return true;
    h->joined = true;
    return false;
}

void PlatThreadPostQuit(uint32_t, sThreadShared* shared) { shared->quit = true; }

void PlatThreadTerminate(void* handle) {
    auto* h = (sNativeThread*)handle;
    std::lock_guard<std::mutex> lock(h->lock);
    if (!h->joined) pthread_cancel(h->t);
}

void PlatThreadClose(void* handle) {
    auto* h = (sNativeThread*)handle;
    if (!h->joined) pthread_detach(h->t);
    delete h;
}

void PlatThreadSleep(uint32_t ms) { usleep((useconds_t)ms * 1000u); }

// Nothing is ever sent to a thread here.
void PlatThreadWaitAnswering(void*, uint32_t ms) { PlatThreadSleep(ms); }

bool PlatThreadOwnsWindows() { return false; }

BOOL ThreadPumpMessages() {
    sThreadShared* s = ThreadCurrent();
    if (!s) return TRUE;
    while (s->suspend.load() > 0) usleep(1000);
    return s->quit.exchange(false) ? FALSE : TRUE;
}
