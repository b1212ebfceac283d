// Real message boxes under Windows: a helper thread finds each box by its caption, reads it and
// presses a button, so the tests run unattended.
#include "common/message_box.h"
#include "tests/support/test_support.h"

#include <windows.h>

#include <atomic>
#include <thread>

namespace {

// Waits for a message box with the caption, records what it shows, and presses button.
class cBoxAnswerer {
public:
    // The thread starts in the constructor, so the answerer must exist before the call that blocks
    // on the box. The destructor joins it.
    cBoxAnswerer(const char* caption, int button) : m_strCaption(caption), m_nButton(button) {
        m_Thread = std::thread([this] { Run(); });
    }
    ~cBoxAnswerer() { Join(); }
    void Join() {
        if (m_Thread.joinable()) m_Thread.join();
    }
    // These fields are written by the helper thread; read them only after Join.
    std::atomic<bool> found{false};
    std::string caption, text;
    HWND owner = nullptr;
    std::vector<int> buttons;

private:
    void Run() {
        // Polls for up to 1000 tries of 10 ms, about ten seconds, for a visible window of the
        // dialog class with this caption. If none appears, found stays false.
        for (int i = 0; i < 1000 && !found; i++) {
            HWND box = FindWindowA("#32770", m_strCaption.c_str());
            if (!box || !IsWindowVisible(box)) {
                Sleep(10);
                continue;
            }
            found = true;
            char buf[1024] = "";
            GetWindowTextA(box, buf, sizeof buf);
            caption = buf;
            owner = GetWindow(box, GW_OWNER);
            EnumChildWindows(box, Collect, (LPARAM)this);
            // PostMessageA does not wait, so the helper never blocks inside the box's modal loop.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(m_nButton, BN_CLICKED), (LPARAM)GetDlgItem(box, m_nButton));
        }
    }
    static BOOL CALLBACK Collect(HWND child, LPARAM self) {
        auto* me = (cBoxAnswerer*)self;
        char cls[64] = "", buf[1024] = "";
        GetClassNameA(child, cls, sizeof cls);
        GetWindowTextA(child, buf, sizeof buf);
        // The text is that of the last Static child with any text. Buttons are recorded in
        // enumeration order.
        if (lstrcmpiA(cls, "Static") == 0 && buf[0]) me->text = buf;
        if (lstrcmpiA(cls, "Button") == 0) me->buttons.push_back(GetDlgCtrlID(child));
        return TRUE;
    }
    std::string m_strCaption;
    int m_nButton;
    std::thread m_Thread;
};

class MessageBoxWin32Test : public ScratchTest {
protected:
    void TearDown() override {
        // Resets the globals that the window-mode test changes.
        g_bDDInit = 0;
        g_nScreenMode = 1;
        ScratchTest::TearDown();
    }
};

TEST_F(MessageBoxWin32Test, ErrorBoxIsASystemBoxWithTheErrorCaption) {
    cBoxAnswerer answer("エラー", IDOK);
    int got = ErrorBoxf("%s が見つかりません", "bmp\\表100%.bmp");
    answer.Join();
    ASSERT_TRUE(answer.found);
    EXPECT_EQ(got, IDOK);
    EXPECT_EQ(answer.caption, "\x83\x47\x83\x89\x81\x5b");  // "エラー" in Shift-JIS
    EXPECT_EQ(answer.text, "bmp\\表100%.bmp が見つかりません");
    EXPECT_EQ(answer.buttons, std::vector<int>{IDOK});
}

TEST_F(MessageBoxWin32Test, ConfirmQuitAnswersYesOnlyForYes) {
    struct Case { int button; BOOL want; };
    Case cases[] = {{IDNO, FALSE}, {IDYES, TRUE}};
    for (auto& c : cases) {
        SCOPED_ROW(c.button);
        cBoxAnswerer answer("終了確認", c.button);
        BOOL got = ConfirmQuit(nullptr);
        answer.Join();
        ASSERT_TRUE(answer.found);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(answer.caption, "終了確認");
        // The static control may drop the closing line break.
        EXPECT_EQ(answer.text.rfind("終了しますか？", 0), 0u);
        EXPECT_LE(answer.text.size(), strlen("終了しますか？\n"));
        std::vector<int> yesNo = {IDYES, IDNO};
        EXPECT_EQ(answer.buttons, yesNo);
    }
}

TEST_F(MessageBoxWin32Test, WindowModeGameAndEditorUseTheSystemBoxOwnedByTheActiveWindow) {
    HWND wnd = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(wnd);
    // The window is made active so the box's owner can be compared with GetActiveWindow.
    SetForegroundWindow(wnd);
    SetActiveWindow(wnd);
    HWND active = GetActiveWindow();
    g_bDDInit = 1;
    g_nScreenMode = 1;
    cBoxAnswerer answer("確認", IDCANCEL);
    int got = MesBoxActive("続けますか？", "確認", MB_OKCANCEL);
    answer.Join();
    DestroyWindow(wnd);
    ASSERT_TRUE(answer.found);
    EXPECT_EQ(got, IDCANCEL);
    EXPECT_EQ(answer.text, "続けますか？");
    EXPECT_EQ(answer.owner, active);
}

TEST(MessageBoxWin32, WaitAndArrowCursors) {
    WaitCursor();
    // ArrowCursor returns the cursor it replaces, here the wait cursor.
    EXPECT_EQ((HCURSOR)ArrowCursor(), LoadCursorA(nullptr, (LPCSTR)IDC_WAIT));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
}

}  // namespace
