// Worker threads: start, suspend, the staged exit, and workers busy with files.
#include "common/file_stream.h"
#include "common/log.h"
#include "common/platform.h"
#include "common/thread.h"
#include "tests/support/test_support.h"

#include <atomic>
#include <thread>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') { lines.push_back(cur); cur.clear(); }
        else cur += c;
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

const std::vector<std::string> kExitLines = {"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"};

struct Worker {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};   // set only when the routine returns by itself
    std::atomic<int> inside{0};     // inside a file operation right now
    std::atomic<int> files{0};      // file operations completed
    uint32_t holdMs = 0;
};

// A worker with a message loop: ends when it takes WM_QUIT.
unsigned LoopWorker(void* p) {
    auto* w = (Worker*)p;
    w->started = 1;
    ThreadMessageLoop();
    w->finished = 1;
    return 7;
}

// A worker that ignores WM_QUIT for ever.
unsigned StubbornWorker(void* p) {
    auto* w = (Worker*)p;
    w->started = 1;
    for (;;) Platform().Sleep(1);
    w->finished = 1;
    return 0;
}

// A worker that stays inside a file operation for holdMs, ignoring WM_QUIT meanwhile.
unsigned BusyWorker(void* p) {
    auto* w = (Worker*)p;
    {
        cThreadFileWork work;
        w->inside = 1;
        w->started = 1;
        uint32_t t0 = Platform().Ticks();
        while (Platform().Ticks() - t0 < w->holdMs) Platform().Sleep(1);
        w->inside = 0;
    }
    w->finished = 1;
    return 0;
}

// A worker that holds an open save stream for holdMs before it commits it.
unsigned SlowSaveWorker(void* p) {
    auto* w = (Worker*)p;
    cFileStream* fs = cFileStream::OpenWrite("slow.dat");
    w->started = 1;
    if (!fs) return 1;
    uint32_t t0 = Platform().Ticks();
    while (Platform().Ticks() - t0 < w->holdMs) {
        uint8_t b = 0x33;
        fs->WriteBytes(&b, 1);
        Platform().Sleep(1);
    }
    fs->Commit();
    delete fs;
    w->finished = 1;
    return 0;
}

class ThreadTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ECLogInit(TRUE, "EC_Test.txt");
    }
    void TearDown() override {
        ECLogInit(FALSE, "");
        ScratchTest::TearDown();
    }
    static void WaitFor(std::atomic<int>& flag) {
        while (!flag) Platform().Sleep(1);
    }
    std::vector<std::string> EcLines() { return Lines(FileText("EC_Test.txt")); }
};

TEST_F(ThreadTest, ExitWithoutThreadDoesNothing) {
    cThread th;
    EXPECT_EQ(th.m_hThread, nullptr);
    th.Exit();
    th.Wait();
    EXPECT_TRUE(th.Suspend());
    EXPECT_TRUE(th.Resume());
    EXPECT_FALSE(FileExists("EC_Test.txt"));
}

TEST_F(ThreadTest, ExitEndsMessageLoopInStages) {
    Worker w;
    cThread th;
    th.m_Pending.push_back({1, 2, 3});
    ASSERT_TRUE(th.Start(LoopWorker, &w));
    EXPECT_NE(th.m_hThread, nullptr);
    EXPECT_NE(th.m_dwThreadId, 0u);
    EXPECT_TRUE(th.m_Pending.empty());
    WaitFor(w.started);
    th.Exit();
    EXPECT_EQ(th.m_hThread, nullptr);
    EXPECT_EQ(w.finished.load(), 1);
    EXPECT_EQ(EcLines(), kExitLines);
    th.Exit();  // already ended: nothing more
    EXPECT_EQ(EcLines(), kExitLines);
}

TEST_F(ThreadTest, ExitResumesSuspendedThread) {
    Worker w;
    cThread th;
    ASSERT_TRUE(th.Start(LoopWorker, &w));
    WaitFor(w.started);
    EXPECT_TRUE(th.Suspend());
    th.Exit();
    EXPECT_EQ(w.finished.load(), 1);
    EXPECT_EQ(EcLines(), kExitLines);
}

TEST_F(ThreadTest, WaitForThreadThatEnds) {
    Worker w;
    w.holdMs = 20;
    cThread th;
    ASSERT_TRUE(th.Start(BusyWorker, &w));
    th.Wait();
    EXPECT_EQ(th.m_hThread, nullptr);
    EXPECT_EQ(w.finished.load(), 1);
    EXPECT_FALSE(FileExists("EC_Test.txt"));
}

TEST_F(ThreadTest, ThreadIgnoringQuitIsEndedByForce) {
    Worker w;
    cThread th;
    ASSERT_TRUE(th.Start(StubbornWorker, &w));
    WaitFor(w.started);
    uint32_t t0 = Platform().Ticks();
    th.Exit();
    EXPECT_GE(Platform().Ticks() - t0, 150u);  // about 200 polls of at least 1 ms
    EXPECT_EQ(th.m_hThread, nullptr);
    EXPECT_EQ(w.finished.load(), 0);
    EXPECT_EQ(EcLines(), kExitLines);
}

// A worker inside a file operation is waited for, however long the polls have run, and even
// when it was suspended more than once.
TEST_F(ThreadTest, WorkerInsideFileOperationIsWaitedFor) {
    struct Case { const char* name; int suspends; };
    Case cases[] = {{"running", 0}, {"suspended twice", 2}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        Worker w;
        w.holdMs = 400;
        cThread th;
        ASSERT_TRUE(th.Start(BusyWorker, &w));
        WaitFor(w.started);
        for (int i = 0; i < c.suspends; i++) EXPECT_TRUE(th.Suspend());
        th.Exit();
        EXPECT_EQ(w.finished.load(), 1);
        EXPECT_EQ(w.inside.load(), 0);
    }
}

TEST_F(ThreadTest, OpenFileStreamKeepsWorkerAlive) {
    Worker w;
    w.holdMs = 400;
    cThread th;
    ASSERT_TRUE(th.Start(SlowSaveWorker, &w));
    WaitFor(w.started);
    th.Exit();
    EXPECT_EQ(w.finished.load(), 1);
    EXPECT_GT(FileBytes("slow.dat").size(), 0u);
    EXPECT_FALSE(FileExists("slow.dat.tmp~"));
}

// The window thread may end a worker while the game thread waits for it or ends it too: the
// worker's handle is closed once, and both calls come back with the object emptied.
TEST_F(ThreadTest, TwoThreadsEndingOneWorker) {
    struct Case { const char* name; bool bOtherWaits; };
    const Case cases[] = {{"exit and wait", true}, {"exit and exit", false}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        for (int round = 0; round < 20; round++) {
            Worker w;
            cThread th;
            ASSERT_TRUE(th.Start(LoopWorker, &w));
            WaitFor(w.started);
            std::atomic<int> going{0};
            std::thread other([&] {
                going = 1;
                if (c.bOtherWaits) th.Wait();
                else th.Exit();
            });
            WaitFor(going);
            th.Exit();
            other.join();
            EXPECT_EQ(th.m_hThread, nullptr);
            EXPECT_EQ(w.finished.load(), 1);
        }
    }
}

TEST_F(ThreadTest, StopRequestSeenByWorkerOnly) {
    EXPECT_FALSE(ThreadStopRequested());
    struct Probe {
        std::atomic<int> started{0}, seen{0};
    } probe;
    auto routine = [](void* p) -> unsigned {
        auto* pr = (Probe*)p;
        pr->started = 1;
        while (!ThreadStopRequested()) Platform().Sleep(1);
        pr->seen = 1;
        return 0;
    };
    cThread th;
    ASSERT_TRUE(th.Start(routine, &probe));
    WaitFor(probe.started);
    th.Exit();
    EXPECT_EQ(probe.seen.load(), 1);
}

}  // namespace
