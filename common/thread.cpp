// Worker threads: the staged exit and the worker's file-operation guard.
#include "common/thread.h"
#include "common/log.h"
#include "common/record.h"
#include "common/thread_plat.h"

namespace {
// Polls of the exit after which a worker that ignores WM_QUIT is ended by force.
constexpr int kPollsBeforeForce = 200;
// Polls a worker gets to see WM_QUIT after it was found inside a file operation.
constexpr int kPollsAfterFileWork = 20;

// True when the worker may be ended by force now: it is inside no file operation, and from
// here on it will start none.
bool MayEndByForce(sThreadShared* s) {
    int v = s->work.load();
    while (v == 0 && !s->work.compare_exchange_weak(v, -1)) {}
    return v <= 0;
}

// Counts the worker into a piece of work that must not be cut short. When the owner is already
// ending it by force, the worker starts nothing and waits here for the end instead.
void EnterWork(sThreadShared* s) {
    int v = s->work.load();
    for (;;) {
        while (v < 0) {
            PlatThreadSleep(1);
            v = s->work.load();
        }
        if (s->work.compare_exchange_weak(v, v + 1)) return;
    }
}
}  // namespace

sThreadShared*& ThreadCurrent() {
    thread_local sThreadShared* current = nullptr;
    return current;
}

unsigned ThreadRun(sThreadEntry* entry) {
    std::shared_ptr<sThreadShared> shared = entry->shared;
    THREAD_ROUTINE routine = entry->routine;
    void* arg = entry->arg;
    delete entry;
    ThreadCurrent() = shared.get();
    unsigned code = routine(arg);
    ReleaseRecordPool();
    ThreadCurrent() = nullptr;
    // The routine is done: the run-time library's thread exit that follows takes locks of the
    // whole process, so from here on the thread is never ended by force.
    EnterWork(shared.get());
    return code;
}

cThread::~cThread() {
    // The thread, if any, goes on by itself; only our hold on it ends.
    if (m_hThread) PlatThreadClose(m_hThread);
}

BOOL cThread::Start(THREAD_ROUTINE routine, void* arg) {
    auto shared = std::make_shared<sThreadShared>();
    auto* entry = new sThreadEntry{shared, routine, arg};
    uint32_t id = 0;
    m_hThread = PlatThreadCreate(entry, &id);
    if (!m_hThread) {
        delete entry;
        return 0;
    }
    m_dwThreadId = id;
    m_pShared = shared;
    m_Pending.clear();
    return 1;
}

BOOL cThread::Suspend() {
    if (!m_hThread) return TRUE;
    return PlatThreadSuspend(m_hThread, m_pShared.get()) != -1;
}

BOOL cThread::Resume() {
    if (!m_hThread) return TRUE;
    return PlatThreadResume(m_hThread, m_pShared.get()) != -1;
}

void cThread::Wait() {
    if (!m_hThread) return;
    while (PlatThreadRunning(m_hThread)) PlatThreadSleep(1);
    PlatThreadClose(m_hThread);
    m_hThread = nullptr;
}

void cThread::Exit() {
    if (!m_hThread) return;
    sThreadShared* s = m_pShared.get();
    // One successful resume lets a once-suspended thread see WM_QUIT.
    while (!Resume()) {}
    ECLogf("Exit A");
    s->stop = true;
    PlatThreadPostQuit(m_dwThreadId, s);
    ECLogf("Exit B");
    ECLogf("Exit C");
    int polls = 0;
    while (PlatThreadRunning(m_hThread)) {
        // A worker blocked in a message sent to the caller would otherwise never see WM_QUIT.
        PlatThreadWaitAnswering(m_hThread, 1);
        PlatThreadPostQuit(m_dwThreadId, s);
        if (++polls < kPollsBeforeForce) continue;
        if (MayEndByForce(s)) {
            ReportLog("スレッド %u が終了しないため強制終了しました", (unsigned)m_dwThreadId);
            PlatThreadTerminate(m_hThread);
        } else {
            // A worker inside a file operation is let finish it: it must not stay suspended,
            // and afterwards it gets a few polls to see WM_QUIT.
            while (PlatThreadResume(m_hThread, s) > 1) {}
            polls = kPollsBeforeForce - kPollsAfterFileWork;
        }
    }
    ECLogf("Exit D");
    PlatThreadClose(m_hThread);
    m_hThread = nullptr;
    ECLogf("Exit E");
}

void ThreadMessageLoop() {
    while (ThreadPumpMessages()) PlatThreadSleep(1);
}

BOOL ThreadStopRequested() {
    sThreadShared* s = ThreadCurrent();
    return s && s->stop ? TRUE : FALSE;
}

cThreadFileWork::cThreadFileWork() : m_pShared(ThreadCurrent()) {
    if (m_pShared) EnterWork(m_pShared);
}

cThreadFileWork::~cThreadFileWork() {
    if (m_pShared) m_pShared->work.fetch_sub(1);
}
