// Worker threads: start, suspend, resume, wait, and the staged exit that asks the worker's
// message loop to quit and ends it by force only when it will not.
#pragma once
#include "common/types.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

// The worker's routine: takes the argument given to Start, returns the thread's exit code.
typedef unsigned (*THREAD_ROUTINE)(void* arg);

// A message kept for a worker (no operation of the library queues one yet).
struct THREADMSG {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// What the owner and the worker both see; it lives as long as either needs it.
struct sThreadShared {
    // Number of file operations the worker is inside; -1 once the owner has decided to end it
    // by force (the worker then starts no new file operation).
    std::atomic<int> work{0};
    std::atomic<bool> stop{false};      // the owner asked the worker to end
    // Used by the native stand-in only: a posted quit and the suspend count.
    std::atomic<bool> quit{false};
    std::atomic<int> suspend{0};
};

struct sThreadRun;

class cThread {
public:
    cThread() {}
    ~cThread();
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // Starts routine(arg) on a new thread, running at once. 0 when it cannot be made.
    BOOL Start(THREAD_ROUTINE routine, void* arg);
    BOOL Suspend();
    BOOL Resume();
    // Waits for the thread to end by itself, then forgets it. A caller that has windows answers
    // meanwhile what the thread sends to them.
    void Wait();
    // Asks the thread to quit and waits, answering meanwhile what it sends to the caller's
    // windows; a thread that will not quit is ended by force after about 200 polls, unless it
    // is inside a file operation, which is always let finish.
    void Exit();
    // The thread's handle, kept open while the caller holds the result even when another thread
    // ends this object meanwhile; empty when no thread runs.
    std::shared_ptr<void> HoldHandle() const;

    // Read by other threads while the owner starts or ends the thread.
    std::atomic<uint32_t> m_dwThreadId{0};
    std::atomic<void*> m_hThread{nullptr};
    std::list<THREADMSG> m_Pending;

private:
    std::shared_ptr<sThreadRun> Hold() const;
    void Forget(std::shared_ptr<sThreadRun>& run);

    // An end may come from two threads at once (the window thread ends a worker that the game
    // thread waits for): each call holds the run while it uses the handle, and the last one
    // to let it go closes it.
    mutable std::mutex m_Lock;
    std::shared_ptr<sThreadRun> m_pRun;
};

// --- the worker's side

// Handles the messages waiting for the calling thread; FALSE once it has taken WM_QUIT.
BOOL ThreadPumpMessages();
// The worker's message loop: handles messages, sleeps 1 ms when idle, returns on WM_QUIT.
void ThreadMessageLoop();
// TRUE when the owner of the calling worker has asked it to end (a long load may give up).
BOOL ThreadStopRequested();

// Marks the calling worker as inside a file operation for the guard's lifetime, so that
// ending the worker waits for it instead of killing it halfway through a read or a write.
// On a thread that is not a worker it does nothing.
class cThreadFileWork {
public:
    cThreadFileWork();
    cThreadFileWork(const cThreadFileWork&) : cThreadFileWork() {}
    cThreadFileWork& operator=(const cThreadFileWork&) { return *this; }
    ~cThreadFileWork();
private:
    sThreadShared* m_pShared;
};
