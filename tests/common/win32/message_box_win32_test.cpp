// Real message boxes under Windows: a helper thread finds each box by its caption, reads it and
// presses a button, so the tests run unattended.
#include "common/message_box.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <windows.h>

namespace {

// Waits for a message box of this thread with the caption, records what it shows, and presses
// button.
struct cBoxAnswerer {
    std::string caption, text;
    HWND owner = nullptr;
    std::vector<int> buttons;
    cDialogDriver driver;
    cBoxAnswerer(const char* boxCaption, int button)
        : driver(boxCaption, [this, button](HWND box) {
              caption = WindowText(box);
              owner = GetWindow(box, GW_OWNER);
              EnumChildWindows(box, Collect, (LPARAM)this);
              PressButton(box, button);
              return true;
          }) {}
    void Join() { driver.Join(); }

private:
    static BOOL CALLBACK Collect(HWND child, LPARAM self) {
        auto* me = (cBoxAnswerer*)self;
        char cls[64] = "";
        GetClassNameA(child, cls, sizeof cls);
        const std::string shown = WindowText(child);
        if (lstrcmpiA(cls, "Static") == 0 && !shown.empty()) me->text = shown;
        if (lstrcmpiA(cls, "Button") == 0) me->buttons.push_back(GetDlgCtrlID(child));
        return TRUE;
    }
};

class MessageBoxWin32Test : public ScratchTest {
protected:
    void TearDown() override {
        g_bDDInit = 0;
        g_nScreenMode = 1;
        ScratchTest::TearDown();
    }
};

TEST_F(MessageBoxWin32Test, ErrorBoxIsASystemBoxWithTheErrorCaption) {
    cBoxAnswerer answer("エラー", IDOK);
    int got = ErrorBoxf("%s が見つかりません", "bmp\\表100%.bmp");
    answer.Join();
    ASSERT_TRUE(answer.driver.found) << answer.driver.missed;
    EXPECT_EQ(got, IDOK);
    EXPECT_EQ(answer.caption, "\x83\x47\x83\x89\x81\x5b");  // "エラー" in Shift-JIS
    EXPECT_EQ(answer.text, "bmp\\表100%.bmp が見つかりません");
    EXPECT_EQ(answer.buttons, std::vector<int>{IDOK});
}

TEST_F(MessageBoxWin32Test, ConfirmQuitAnswersYesOnlyForYes) {
    struct Case { int line; int button; BOOL want; };
    Case cases[] = {{__LINE__, IDNO, FALSE}, {__LINE__, IDYES, TRUE}};
    for (auto& c : cases) {
        SCOPED_ROW_AT(c.line, c.button);
        cBoxAnswerer answer("終了確認", c.button);
        BOOL got = ConfirmQuit(nullptr);
        answer.Join();
        ASSERT_TRUE(answer.driver.found) << answer.driver.missed;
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
    SetForegroundWindow(wnd);
    SetActiveWindow(wnd);
    HWND active = GetActiveWindow();
    g_bDDInit = 1;
    g_nScreenMode = 1;
    cBoxAnswerer answer("確認", IDCANCEL);
    int got = MesBoxActive("続けますか？", "確認", MB_OKCANCEL);
    answer.Join();
    DestroyWindow(wnd);
    ASSERT_TRUE(answer.driver.found) << answer.driver.missed;
    EXPECT_EQ(got, IDCANCEL);
    EXPECT_EQ(answer.text, "続けますか？");
    EXPECT_EQ(answer.owner, active);
}

TEST(MessageBoxWin32, WaitAndArrowCursors) {
    WaitCursor();
    EXPECT_EQ((HCURSOR)ArrowCursor(), LoadCursorA(nullptr, (LPCSTR)IDC_WAIT));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, (LPCSTR)IDC_ARROW));
}

}  // namespace
