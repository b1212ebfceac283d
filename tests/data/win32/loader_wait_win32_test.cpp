// The wait for a loader thread on Windows: the editor's form drops the window messages that
// arrive meanwhile, the game's form dispatches them; a quit request ends the wait and stays
// queued.
#include "common/thread_plat.h"
#include "data/loader_wait.h"
#include "tests/support/test_support.h"

#include <windows.h>

namespace {

// Counts how many WM_USER + 7 messages reached CountProc. It is reset in SetUp and again for each
// row.
int g_nHandled = 0;

LRESULT CALLBACK CountProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 7) {
        g_nHandled++;
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// Sleeps for the number of milliseconds that arg points to (300 from m_dwWork). The wait therefore
// lasts long enough for the posted messages to be pending while it runs.
unsigned SlowWorker(void* arg) {
    Sleep(*(DWORD*)arg);
    return 0;
}

class LoaderWait : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = CountProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LoaderWaitTest";
        RegisterClassA(&wc);
        // HWND_MESSAGE makes a message-only window, which receives posted messages without ever
        // being shown.
        m_hWnd = CreateWindowA("LoaderWaitTest", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        g_nHandled = 0;
    }
    void TearDown() override { DestroyWindow(m_hWnd); }
    HWND m_hWnd = nullptr;
    DWORD m_dwWork = 300;
};

// With dispatch false, both posted messages are removed without reaching CountProc. With true,
// both are handled. In either case WaitLoaderThread returns true only once the thread has ended,
// and no test message is left in the queue.
TEST_F(LoaderWait, MessagesAreDroppedOrDispatched) {
    struct Case { bool dispatch; int handled; };
    const Case cases[] = {{false, 0}, {true, 2}};
    for (auto& c : cases) {
        SCOPED_ROW(c.dispatch);
        g_nHandled = 0;
        cThread th;
        ASSERT_TRUE(th.Start(SlowWorker, &m_dwWork));
        PostMessageA(m_hWnd, WM_USER + 7, 0, 0);
        PostMessageA(m_hWnd, WM_USER + 7, 0, 0);
        EXPECT_TRUE(WaitLoaderThread(th, c.dispatch));
        EXPECT_FALSE(PlatThreadRunning(th.m_hThread));
        th.Exit();
        EXPECT_EQ(g_nHandled, c.handled);
        MSG msg;
        EXPECT_FALSE(PeekMessageA(&msg, m_hWnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));  // none left
    }
}

// A quit request posted before the wait makes WaitLoaderThread return false. The request stays
// queued, so TakeQuitRequest yields code 5 exactly once and then reports nothing.
TEST_F(LoaderWait, QuitEndsTheWaitAndStaysQueued) {
    cThread th;
    ASSERT_TRUE(th.Start(SlowWorker, &m_dwWork));
    PostQuitRequest(5);
    EXPECT_FALSE(WaitLoaderThread(th, true));
    th.Exit();
    int code = 0;
    EXPECT_TRUE(TakeQuitRequest(code));
    EXPECT_EQ(code, 5);
    EXPECT_FALSE(TakeQuitRequest(code));
}

}  // namespace
