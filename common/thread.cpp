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

// One started thread as the calls of its owner see it; the last call holding it closes the handle.
struct sThreadRun {
    sThreadRun(void* h, uint32_t i, std::shared_ptr<sThreadShared> s) : handle(h), id(i), shared(std::move(s)) {}
    sThreadRun(const sThreadRun&) = delete;
    sThreadRun& operator=(const sThreadRun&) = delete;
    ~sThreadRun() { PlatThreadClose(handle); }
    void* const handle;
    const uint32_t id;
    const std::shared_ptr<sThreadShared> shared;
};

// The thread, if any, goes on by itself; only our hold on it ends.
cThread::~cThread() = default;

std::shared_ptr<sThreadRun> cThread::Hold() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_pRun;
}

// The thread has ended: the object forgets it, once, whichever call sees the end first.
void cThread::Forget(std::shared_ptr<sThreadRun>& run) {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_pRun == run) {
            m_pRun.reset();
            m_hThread = nullptr;
        }
    }
    run.reset();
}

std::shared_ptr<void> cThread::HoldHandle() const {
    std::shared_ptr<sThreadRun> run = Hold();
    if (!run) return nullptr;
    return std::shared_ptr<void>(run, run->handle);
}

BOOL cThread::Start(THREAD_ROUTINE routine, void* arg) {
    auto shared = std::make_shared<sThreadShared>();
    auto* entry = new sThreadEntry{shared, routine, arg};
    uint32_t id = 0;
    void* h = PlatThreadCreate(entry, &id);
    std::shared_ptr<sThreadRun> run;
    if (h) run = std::make_shared<sThreadRun>(h, id, shared);
    else delete entry;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_pRun = run;
    m_hThread = h;
    if (!h) return 0;
    m_dwThreadId = id;
    m_Pending.clear();
    return 1;
}

BOOL cThread::Suspend() {
    std::shared_ptr<sThreadRun> run = Hold();
    if (!run) return TRUE;
    return PlatThreadSuspend(run->handle, run->shared.get()) != -1;
}

BOOL cThread::Resume() {
    std::shared_ptr<sThreadRun> run = Hold();
    if (!run) return TRUE;
    return PlatThreadResume(run->handle, run->shared.get()) != -1;
}

void cThread::Wait() {
    std::shared_ptr<sThreadRun> run = Hold();
    if (!run) return;
    // A thread blocked in a message sent to one of our windows ends only once it is answered.
    const bool answer = PlatThreadOwnsWindows();
    while (PlatThreadRunning(run->handle)) {
        if (answer) PlatThreadWaitAnswering(run->handle, 1);
        else PlatThreadSleep(1);
    }
    Forget(run);
}

void cThread::Exit() {
    std::shared_ptr<sThreadRun> run = Hold();
    if (!run) return;
    void* h = run->handle;
    sThreadShared* s = run->shared.get();
    // One successful resume lets a once-suspended thread see WM_QUIT.
    while (PlatThreadResume(h, s) == -1) {}
    ECLogf("Exit A");
    s->stop = true;
    PlatThreadPostQuit(run->id, s);
    ECLogf("Exit B");
    ECLogf("Exit C");
    int polls = 0;
    while (PlatThreadRunning(h)) {
        // A worker blocked in a message sent to the caller would otherwise never see WM_QUIT.
        PlatThreadWaitAnswering(h, 1);
        PlatThreadPostQuit(run->id, s);
        if (++polls < kPollsBeforeForce) continue;
        if (MayEndByForce(s)) {
            ReportLog("スレッド %u が終了しないため強制終了しました", (unsigned)run->id);
            PlatThreadTerminate(h);
        } else {
            // A worker inside a file operation is let finish it: it must not stay suspended,
            // and afterwards it gets a few polls to see WM_QUIT.
            while (PlatThreadResume(h, s) > 1) {}
            polls = kPollsBeforeForce - kPollsAfterFileWork;
        }
    }
    ECLogf("Exit D");
    Forget(run);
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
