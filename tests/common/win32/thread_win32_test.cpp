// Worker threads on Windows: a worker with its own message loop, started, suspended, resumed
// and ended, with its exit stages in the EC log.
#include "common/file_stream.h"
#include "common/log.h"
#include "common/thread.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>

#include <atomic>
#include <thread>

namespace {

struct LoopState {
    std::atomic<int> ticks{0};
    std::atomic<int> apps{0};
    std::atomic<int> quit{0};
};

// The loop a worker runs to be ended by the staged exit: PeekMessageA, Sleep(1) when idle.
unsigned __cdecl MessageLoopWorker(void* p) {
    auto* st = (LoopState*)p;
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            if (msg.message == WM_APP) st->apps++;
            continue;
        }
        st->ticks++;
        Sleep(1);
    }
    st->quit = 1;
    return 7;
}

unsigned __cdecl DeafWorker(void* p) {
    auto* st = (LoopState*)p;
    for (;;) {
        st->ticks++;
        Sleep(1);
    }
    return 7;
}

// A worker that saves a file again and again and never looks at its messages.
unsigned __cdecl SavingWorker(void* p) {
    auto* st = (LoopState*)p;
    std::vector<uint8_t> data(200000, 0x5A);
    for (;;) {
        WriteWholeFile("work.dat", data.data(), data.size());
        st->ticks++;
        Sleep(5);
    }
    return 0;
}

std::vector<std::string> EcLines() {
    std::vector<std::string> lines;
    std::string t = FileText("EC_Test.txt"), cur;
    for (char c : t) {
        if (c == '\r') continue;
        if (c == '\n') { lines.push_back(cur); cur.clear(); }
        else cur += c;
    }
    return lines;
}

const std::vector<std::string> kExitLines = {"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"};

class Win32ThreadTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ECLogInit(TRUE, "EC_Test.txt");
    }
    void TearDown() override {
        ECLogInit(FALSE, "");
        ScratchTest::TearDown();
    }
    // A second handle, still valid after Exit closed the object's own.
    static HANDLE Dup(const cThread& th) {
        HANDLE h = nullptr;
        DuplicateHandle(GetCurrentProcess(), (HANDLE)th.m_hThread, GetCurrentProcess(), &h, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        return h;
    }
};

TEST_F(Win32ThreadTest, StartSuspendResumeExit) {
    LoopState st;
    cThread th;
    ASSERT_TRUE(th.Start(MessageLoopWorker, &st));
    EXPECT_EQ(th.m_dwThreadId, (uint32_t)GetThreadId((HANDLE)th.m_hThread));
    HANDLE dup = Dup(th);
    ASSERT_NE(dup, nullptr);

    // The thread id takes messages once the worker has made its queue.
    ASSERT_TRUE(WaitFor([&] { return PostThreadMessageA(th.m_dwThreadId, WM_APP, 0, 0) != 0; }));
    ASSERT_TRUE(WaitFor([&] { return st.apps > 0; }));

    EXPECT_TRUE(th.Suspend());
    // A suspension takes hold later; reading the thread's registers waits until it has.
    CONTEXT regs = {};
    regs.ContextFlags = CONTEXT_CONTROL;
    EXPECT_TRUE(GetThreadContext((HANDLE)th.m_hThread, &regs));
    const int frozen = st.ticks;
    // While a second thread goes round its own loop many times, the suspended one does not.
    std::atomic<int> laps{0};
    std::atomic<bool> stop{false};
    std::thread witness([&] {
        while (!stop) {
            laps++;
            Sleep(1);
        }
    });
    EXPECT_TRUE(WaitFor([&] { return laps >= 50; }));
    stop = true;
    witness.join();
    EXPECT_EQ(st.ticks.load(), frozen);

    EXPECT_TRUE(th.Resume());
    EXPECT_TRUE(WaitFor([&] { return st.ticks > frozen; }));

    EXPECT_TRUE(th.Suspend());
    th.Exit();
    EXPECT_EQ(th.m_hThread, nullptr);
    EXPECT_EQ(st.quit.load(), 1);
    EXPECT_EQ(EcLines(), kExitLines);

    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(dup, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(dup, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(dup);
}

TEST_F(Win32ThreadTest, DeafWorkerIsTerminated) {
    LoopState st;
    cThread th;
    ASSERT_TRUE(th.Start(DeafWorker, &st));
    HANDLE dup = Dup(th);
    ASSERT_TRUE(WaitFor([&] { return st.ticks > 0; }));
    DWORD t0 = GetTickCount();
    th.Exit();
    EXPECT_GE(GetTickCount() - t0, 150u);
    EXPECT_EQ(EcLines(), kExitLines);
    DWORD code = 1;
    EXPECT_EQ(WaitForSingleObject(dup, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(dup, &code));
    EXPECT_EQ(code, 0u);  // TerminateThread's code, not the routine's
    CloseHandle(dup);
}

// A worker that sends a message to a window of the thread ending it (as the game thread asks its
// window to play a sound) gets its answer, sees WM_QUIT and ends by itself: a thread ended by
// force might hold a lock of the process that the ending thread needs next.
TEST_F(Win32ThreadTest, WorkerWaitingForTheOwnersAnswerEndsByItself) {
    struct Sender {
        HWND wnd = nullptr;
        std::atomic<int> sending{0}, answered{0}, quit{0};
    } sd;
    sd.wnd = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(sd.wnd, nullptr);
    auto routine = [](void* p) -> unsigned {
        auto* s = (Sender*)p;
        s->sending = 1;
        SendMessageA(s->wnd, WM_NULL, 0, 0);
        s->answered = 1;
        ThreadMessageLoop();
        s->quit = 1;
        return 7;
    };
    cThread th;
    ASSERT_TRUE(th.Start(routine, &sd));
    HANDLE dup = Dup(th);
    // Nothing here answers until the exit does: the worker is in its send or about to be.
    while (!sd.sending) Sleep(1);
    th.Exit();
    EXPECT_EQ(sd.answered.load(), 1);
    EXPECT_EQ(sd.quit.load(), 1);
    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(dup, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(dup, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(dup);
    DestroyWindow(sd.wnd);
}

// A worker that sends a message to a window of the thread waiting for it is answered and ends,
// whether the window is a hidden top-level one or message-only. Its send gives up after a while,
// so that a wait that does not answer fails instead of hanging.
TEST_F(Win32ThreadTest, WaitAnswersWhatTheWorkerSendsToTheWaitersWindow) {
    struct Case { const char* name; DWORD style; HWND parent; };
    const Case cases[] = {{"top-level", WS_POPUP, nullptr}, {"message-only", 0, HWND_MESSAGE}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        struct Sender {
            HWND wnd = nullptr;
            std::atomic<int> answered{0};
        } sd;
        sd.wnd = CreateWindowA("STATIC", "", c.style, 0, 0, 0, 0, c.parent, nullptr, nullptr, nullptr);
        ASSERT_NE(sd.wnd, nullptr);
        auto routine = [](void* p) -> unsigned {
            auto* s = (Sender*)p;
            DWORD_PTR result = 0;
            s->answered = SendMessageTimeoutA(s->wnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
            return 0;
        };
        cThread th;
        ASSERT_TRUE(th.Start(routine, &sd));
        th.Wait();
        EXPECT_EQ(th.m_hThread, nullptr);
        EXPECT_EQ(sd.answered.load(), 1);
        DestroyWindow(sd.wnd);
    }
}

// A worker that keeps saving is ended by force, but only between two saves.
TEST_F(Win32ThreadTest, SavingWorkerIsEndedBetweenFiles) {
    for (int round = 0; round < 3; round++) {
        SCOPED_ROW(round);
        LoopState st;
        cThread th;
        ASSERT_TRUE(th.Start(SavingWorker, &st));
        ASSERT_TRUE(WaitFor([&] { return st.ticks >= 3; }));
        th.Exit();
        EXPECT_EQ(th.m_hThread, nullptr);
        // The last save is complete, and no temporary file is left over.
        EXPECT_EQ(FileBytes("work.dat").size(), 200000u);
        EXPECT_FALSE(FileExists("work.dat.tmp~"));
    }
    EXPECT_EQ(EcLines().size(), 3 * kExitLines.size());
}

// With the EC log switched off the exit writes nothing.
TEST_F(Win32ThreadTest, ExitLinesFollowEcLogSwitch) {
    ECLogInit(FALSE, "EC_Test.txt");
    LoopState st;
    cThread th;
    ASSERT_TRUE(th.Start(MessageLoopWorker, &st));
    th.Exit();
    EXPECT_EQ(st.quit.load(), 1);
    EXPECT_FALSE(FileExists("EC_Test.txt"));
}

}  // namespace
