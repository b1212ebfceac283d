// The editor's root window: quitting, activation, the rebuild request, and the game's test-play
// notices sent by a stand-in game process (accepted from the started game only).
#include "data/stage.h"
#include "editor/core/globals.h"
#include "editor/shell/root_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"
#include "editor/shell/win32/game_program.h"
#include "tests/support/test_support.h"

#include <windows.h>

#include <string>

namespace {

std::string Standin() { return ProgramFolder() + "game_standin.exe"; }

int s_nDeleted = 0;
class cCountingStageWnd : public cEdStageWnd {
public:
    cCountingStageWnd() : cEdStageWnd(0, nullptr, 1, &g_WndList) {}
    ~cCountingStageWnd() override { s_nDeleted++; }
};

// Runs a process to its end while this thread handles the messages it sends.
bool RunPumping(HANDLE process) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        if (WaitForSingleObject(process, 10) == WAIT_OBJECT_0) return true;
        if (GetTickCount() - start > 20000) {
            TerminateProcess(process, 99);
            return false;
        }
    }
}

// Starts the stand-in as the editor's test play does (its process then counts as the game).
bool RunStartedGame(const std::string& args) {
    if (!StartGameProgram(Standin().c_str(), args.c_str())) return false;
    HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, g_dwEdGameProcessId);
    if (!p) return false;
    bool ok = RunPumping(p);
    CloseHandle(p);
    return ok;
}

// Starts the stand-in as some other program would.
bool RunOtherProcess(const std::string& args) {
    std::string cmd = "\"" + Standin() + "\" " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    bool ok = RunPumping(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ok;
}

// Boxes answered by the test; the main window is the root window under test.
class cRootPlatform : public cRecordingPlatform {
public:
    HWND main = nullptr;
    WndHandle MainWindow() override { return main; }
};

class RootWndTest : public ScratchTest {
protected:
    cRootPlatform plat;
    HWND root = nullptr;

    void SetUp() override {
        ScratchTest::SetUp();
        static bool registered = RegisterRootClass(GetModuleHandleA(nullptr)) != 0;
        ASSERT_TRUE(registered);
        root = CreateRootWnd(GetModuleHandleA(nullptr));
        ASSERT_TRUE(root != nullptr);
        g_hwnd = root;
        plat.main = root;
        g_EdRootWnd.Attach(0, nullptr, &g_WndList);
        g_Stage.Reset();
    }
    void TearDown() override {
        if (IsWindow(root)) DestroyWindow(root);
        // The destruction's quit message is not for the test program.
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        g_hwnd = nullptr;
        g_EdRootWnd.m_hWnd = nullptr;
        SafeDelete(g_EdRootWnd.m_lpStageWnd);
        g_EdRootWnd.m_nActiveEditor = 0;
        g_EdState.ClearUndo();
        g_EdState.m_strStagePath.clear();
        g_bEdTestPlay = 0;
        g_dwEdGameProcessId = 0;
        g_bAppActive = 0;
        g_bRefocus = 0;
        g_bEdRebuildPending = 0;
        ScratchTest::TearDown();
    }
    // A test play of the open stage is running, with two undo entries in memory.
    void PlayRunning() {
        g_EdState.m_strStagePath = "data\\stg4\\a.stg4_646";
        g_Stage.m_nUndoLevels = 2;
        g_EdState.InitUndo(3, g_Stage.m_nPitch, g_Stage.m_nHeight);
        g_EdState.m_nUndoCount = 2;
        g_EdState.m_nRedoCount = 1;
        g_bEdTestPlay = 1;
    }
    // The undo store was rebuilt for the stage: its level count, nothing in it.
    bool UndoRebuilt() {
        return g_EdState.UndoLevels() == 2 && g_EdState.m_nUndoCount == 0 && g_EdState.m_nRedoCount == 0;
    }
};

TEST_F(RootWndTest, IsTheHiddenWindowTheGameFinds) {
    EXPECT_EQ(FindWindowA("Brenvale4", "Brenvale4"), root);
    RECT rc;
    GetWindowRect(root, &rc);
    EXPECT_GE(rc.left, 9999);
    EXPECT_EQ(g_EdRootWnd.m_bCreated, 1);
    EXPECT_EQ(g_EdRootWnd.m_bFirstMessage, 1);
}

TEST_F(RootWndTest, EscapeAsksToQuitAndNoKeepsTheEditor) {
    plat.answer = mb::IdNo;
    SendMessageA(root, WM_KEYDOWN, VK_ESCAPE, 0);
    MSG m;
    while (PeekMessageA(&m, root, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "終了しますか？\n");
    EXPECT_EQ(plat.boxes[0].caption, "終了確認");
    EXPECT_EQ(plat.boxes[0].type, mb::YesNo);
    EXPECT_TRUE(IsWindow(root));

    plat.answer = mb::IdYes;
    SendMessageA(root, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(root));
    // Its destruction ends the message loop.
    EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(RootWndTest, ActivationFollowsTheApplication) {
    SendMessageA(root, WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(g_bAppActive, 1);
    SendMessageA(root, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(g_bAppActive, 0);
    // Any position change marks the application active without restoring windows.
    g_bRefocus = 0;
    SetWindowPos(root, nullptr, 9998, 9998, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(g_bAppActive, 1);
    EXPECT_EQ(g_bRefocus, 0);
    // A restore through the system menu restores the editors and asks for the focus again.
    g_EdRootWnd.m_lpStageWnd = new cCountingStageWnd;
    g_EdRootWnd.m_lpStageWnd->m_hWnd = root;  // stands for a created stage window
    SendMessageA(root, WM_SYSCOMMAND, SC_RESTORE, 0);
    g_EdRootWnd.m_lpStageWnd->m_hWnd = nullptr;
    EXPECT_EQ(g_bRefocus, 1);
}

// Only the editor's own request rebuilds; WM_USER from anywhere else leaves the window alone.
TEST_F(RootWndTest, RebuildOnlyOnTheEditorsOwnRequest) {
    s_nDeleted = 0;
    g_EdRootWnd.m_lpStageWnd = new cCountingStageWnd;
    SendMessageA(root, WM_USER, 0, 0);
    SendMessageA(root, WM_USER, 1, 0);
    EXPECT_EQ(s_nDeleted, 0);
    // The request goes to the root window and marks itself as the editor's own.
    RequestStageRebuild();
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, root, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1u);
    EXPECT_EQ(g_bEdRebuildPending, 1);
    SendMessageA(root, WM_USER, 0, 0);
    EXPECT_EQ(s_nDeleted, 1);
    EXPECT_EQ(g_EdRootWnd.m_lpStageWnd, nullptr);
    EXPECT_EQ(g_bEdRebuildPending, 0);
}

TEST_F(RootWndTest, EndOfTestPlayFromTheStartedGame) {
    ASSERT_TRUE(FileExists(Standin().c_str())) << Standin();
    PlayRunning();
    // The start notice changes nothing.
    ASSERT_TRUE(RunStartedGame("1"));
    EXPECT_EQ(g_bEdTestPlay, 1);
    EXPECT_EQ(g_EdState.m_nUndoCount, 2);
    ASSERT_TRUE(RunStartedGame("1"));
    EXPECT_EQ(g_bEdTestPlay, 1);
    // The end notice empties undo and redo and ends the test play.
    ASSERT_TRUE(RunStartedGame("0"));
    EXPECT_EQ(g_bEdTestPlay, 0);
    EXPECT_TRUE(UndoRebuilt());
    EXPECT_EQ(g_dwEdGameProcessId, 0u);

    // With no stage open only the test play ends.
    PlayRunning();
    g_EdState.m_strStagePath.clear();
    ASSERT_TRUE(RunStartedGame("0"));
    EXPECT_EQ(g_bEdTestPlay, 0);
    EXPECT_EQ(g_EdState.m_nUndoCount, 2);
}

TEST_F(RootWndTest, NoticesFromAnywhereElseAreIgnored) {
    ASSERT_TRUE(FileExists(Standin().c_str())) << Standin();
    struct Case {
        const char* name;
        bool started;       // sent by the game the editor started
        const char* args;
        int testPlay;       // a test play is running
    } cases[] = {
        {"another process", false, "0", 1},
        {"no sender window", true, "0 nosender", 1},
        {"wrong size", true, "0 badsize", 1},
        {"no test play", true, "0", 0},
        {"unknown code", true, "7", 1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        PlayRunning();
        g_bEdTestPlay = c.testPlay;
        if (!c.started) g_dwEdGameProcessId = GetCurrentProcessId();  // a game of ours runs meanwhile
        ASSERT_TRUE(c.started ? RunStartedGame(c.args) : RunOtherProcess(c.args));
        EXPECT_EQ(g_bEdTestPlay, c.testPlay);
        EXPECT_EQ(g_EdState.m_nUndoCount, 2);
        EXPECT_EQ(g_EdState.m_nRedoCount, 1);
        EXPECT_EQ(g_EdState.UndoLevels(), 3);
    }
}

}  // namespace
