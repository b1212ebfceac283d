// The pause thread under Windows: a wait runs on thPause while the caller blocks, and the
// window's close request (WM_QUIT to the thread) or the loop's own fallback ends it.
#include <windows.h>

#include "game/objects/game_flags.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/scripted_input.h"
#include "game/stage/pause_loop.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <atomic>
#include <thread>

namespace {

class PauseThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lpStage = &m_Stage;
        g_Input.assign(1, cInput());
        g_bActive = 1;
        m_pOld = SetInputSource(&m_Input);
        m_Stage.m_MessageList.emplace_back(MW_ICON, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, MW_UNTIL_END, 0, 0, 0, 0, 0, 0,
                                           1, 0, 0, 0);
    }
    void TearDown() override {
        SetInputSource(m_pOld);
        g_bActive = 0;
        g_lpStage = nullptr;
    }
    int Drawn() const { return m_Stage.m_MessageList.front().m_nLife; }

    cScriptedInput m_Input;
    cInputSource* m_pOld = nullptr;
    cScStage m_Stage;
};

TEST_F(PauseThreadTest, TimedWaitRunsOnThePauseThread) {
    m_Stage.m_Wait.SetWaitMode(0, 0, 5, 0);
    HoldGame(1);
    EXPECT_EQ(Drawn(), 5);
    EXPECT_EQ(thPause.m_hThread, nullptr);
}

TEST_F(PauseThreadTest, WindowCloseEndsAKeyWait) {
    m_Stage.m_Wait.SetWaitMode(1, 1, 0, 0);
    std::atomic<bool> holding{true};
    bool quitEnded = true;
    // What the window procedure does with WM_CLOSE while the key wait runs (it has taken a frame):
    // the quit for the pause thread and the close request. The request alone also ends the wait,
    // after two seconds, so it follows only once the quit has ended it (or has not, in time).
    std::thread window([&] {
        WaitFor([&] { return m_Input.Frame() > 0; });
        WaitFor([] { return PostThreadMessageA(thPause.m_dwThreadId, WM_QUIT, 0, 0) != 0; });
        quitEnded = WaitFor([&] { return !holding; }, 10000);
        m_Stage.m_bCloseRequest = 1;
    });
    HoldGame(1);
    holding = false;
    window.join();
    EXPECT_TRUE(quitEnded);
    EXPECT_GT(m_Input.Frame(), 0);
    EXPECT_GT(Drawn(), 0);
    // Every later hold returns at once.
    const int drawn = Drawn();
    HoldGame(1);
    EXPECT_EQ(Drawn(), drawn);
}

TEST_F(PauseThreadTest, CloseRequestWithoutQuitEndsAfterTwoSeconds) {
    m_Stage.m_Wait.SetWaitMode(1, 1, 0, 1);
    std::thread window([this] {
        WaitFor([&] { return m_Input.Frame() > 0; });
        m_Stage.m_bCloseRequest = 1;
    });
    const DWORD start = GetTickCount();
    HoldGame(1);
    window.join();
    EXPECT_GE(GetTickCount() - start, 2000u);
    EXPECT_EQ(thPause.m_hThread, nullptr);
}

}  // namespace
