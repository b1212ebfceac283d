// The replay save dialog under Wine: the offered name, cancelling, choosing, and the question
// before an existing file is replaced when the dialog itself asks none.
#include "common/file_dialog.h"
#include "common/paths.h"
#include "game/shell/replay.h"
#include "tests/support/test_support.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Waits for the save dialog of thread, notes its title and offered name, then presses button.
class cSaveDriver {
public:
    cSaveDriver(DWORD thread, int button) : m_nThread(thread), m_nButton(button) {
        m_Thread = std::thread([this] { Run(); });
    }
    ~cSaveDriver() { Join(); }
    void Join() {
        if (m_Thread.joinable()) m_Thread.join();
    }
    std::atomic<bool> found{false};
    std::string title, offered;

private:
    static BOOL CALLBACK FindDialog(HWND wnd, LPARAM self) {
        char cls[16] = "";
        GetClassNameA(wnd, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(wnd)) {
            *(HWND*)self = wnd;
            return FALSE;
        }
        return TRUE;
    }
    void Run() {
        for (int i = 0; i < 1000 && !found; i++) {
            HWND dlg = nullptr;
            EnumThreadWindows(m_nThread, FindDialog, (LPARAM)&dlg);
            if (!dlg) {
                Sleep(10);
                continue;
            }
            found = true;
            Sleep(200);  // let the dialog finish its start-up
            char text[MAX_PATH] = "";
            GetWindowTextA(dlg, text, sizeof text);
            title = text;
            HWND box = GetDlgItem(dlg, 0x47c);  // the file-name combo box (cmb13), or edt1
            if (!box) box = GetDlgItem(dlg, 0x480);
            text[0] = 0;
            SendMessageA(box, WM_GETTEXT, sizeof text, (LPARAM)text);
            offered = text;
            PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(m_nButton, BN_CLICKED), (LPARAM)GetDlgItem(dlg, m_nButton));
        }
    }
    DWORD m_nThread;
    int m_nButton;
    std::thread m_Thread;
};

class ReplayDialogTest : public ScratchTest {
protected:
    void TearDown() override {
        g_bFileDialogD3D = 0;
        ScratchTest::TearDown();
    }
    // Runs the dialog for stage forest with button pressed; the dialog's title and offered name.
    int Choose(int button, char* out, std::string* title = nullptr, std::string* offered = nullptr) {
        cSaveDriver d(GetCurrentThreadId(), button);
        const int r = ChooseReplayPath(out, "data\\stg4\\forest.");
        d.Join();
        EXPECT_TRUE(d.found);
        if (title) *title = d.title;
        if (offered) *offered = d.offered;
        return r;
    }
};

std::string Tail(const char* path, size_t n) {
    std::string s = path;
    return s.size() > n ? s.substr(s.size() - n) : s;
}

}  // namespace

TEST_F(ReplayDialogTest, OffersTheFirstFreeNameAndChoosesIt) {
    char out[MAX_PATH];
    std::string title, offered;
    EXPECT_EQ(Choose(IDCANCEL, out, &title, &offered), 0);
    EXPECT_EQ(title, "保存先のファイル選択");
    EXPECT_EQ(offered, "forest_00.rpl4_646");
    EXPECT_TRUE(FileExists("user_data\\rpl4"));  // the dialog opens in the replay folder

    EXPECT_EQ(Choose(IDOK, out, nullptr, &offered), 1);
    EXPECT_EQ(Tail(out, 33), "user_data\\rpl4\\forest_00.rpl4_646");
    PutFile("user_data\\rpl4\\forest_00.rpl4_646", {1});
    EXPECT_EQ(Choose(IDCANCEL, out, nullptr, &offered), 0);
    EXPECT_EQ(offered, "forest_01.rpl4_646");
}

TEST_F(ReplayDialogTest, AnExistingFileIsReplacedOnlyWhenThePlayerAgrees) {
    // Direct3D: the system dialog asks nothing, so the game asks.
    g_bFileDialogD3D = 1;
    PlatCreateDirectory("user_data");
    PlatCreateDirectory("user_data\\rpl4");
    for (int i = 0; i <= 8; i++)
        for (int j = 0; j <= 8; j++)
            PutFile(("user_data\\rpl4\\forest_" + std::to_string(i) + std::to_string(j) + ".rpl4_646").c_str(), {1});
    struct Case {
        int answer;
        int want;
    };
    const Case cases[] = {{mb::IdNo, 0}, {mb::IdYes, 1}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.answer);
        cRecordingPlatform platform;
        platform.answer = c.answer;
        char out[MAX_PATH];
        std::string offered;
        EXPECT_EQ(Choose(IDOK, out, nullptr, &offered), c.want);
        EXPECT_EQ(offered, "forest_88.rpl4_646");  // all taken: the last one
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_NE(platform.boxes[0].text.find("forest_88.rpl4_646"), std::string::npos);
    }
    // A new name asks nothing.
    cRecordingPlatform platform;
    char out[MAX_PATH];
    cSaveDriver d(GetCurrentThreadId(), IDOK);
    EXPECT_EQ(ChooseReplayPath(out, "data\\stg4\\cave."), 1);
    d.Join();
    EXPECT_TRUE(platform.boxes.empty());
}
