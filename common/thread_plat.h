// The few thread calls of the host that cThread is built on (win32/ and native/ each give them).
#pragma once
#include "common/thread.h"

// Entry block handed to a new thread; the thread owns and deletes it.
struct sThreadEntry {
    std::shared_ptr<sThreadShared> shared;
    THREAD_ROUTINE routine;
    void* arg;
};

// Runs the routine of entry on the calling (new) thread and deletes entry.
unsigned ThreadRun(sThreadEntry* entry);

// Creates the thread running ThreadRun(entry); null on failure (entry then still the caller's).
void* PlatThreadCreate(sThreadEntry* entry, uint32_t* id);
// Every call on a handle but the close may come from two threads at once.
// Previous suspend count, or -1 when the call failed.
long PlatThreadSuspend(void* handle, sThreadShared* shared);
long PlatThreadResume(void* handle, sThreadShared* shared);
// True while the thread runs (a zero time-out wait times out).
bool PlatThreadRunning(void* handle);
void PlatThreadPostQuit(uint32_t id, sThreadShared* shared);
void PlatThreadTerminate(void* handle);
void PlatThreadClose(void* handle);
// Sleeps for real, whatever clock the program's platform has installed.
void PlatThreadSleep(uint32_t ms);
// Waits up to ms for the thread to end, answering meanwhile the messages other threads send to
// the caller's windows: the thread may be waiting for one of those answers.
void PlatThreadWaitAnswering(void* handle, uint32_t ms);
// True when the calling thread has windows, to which other threads may send messages.
bool PlatThreadOwnsWindows();

// The shared block of the calling worker, null on other threads.
sThreadShared*& ThreadCurrent();
