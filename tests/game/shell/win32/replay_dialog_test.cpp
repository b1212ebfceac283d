// The replay save dialog under Wine: the offered name, cancelling, choosing, and the question
// before an existing file is replaced when the dialog itself asks none.
#include "common/file_dialog.h"
#include "common/paths.h"
#include "game/shell/replay.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <windows.h>

#include <string>

namespace {

// Waits for the save dialog of this thread, notes its title and offered name, then presses
// button.
struct cSaveAnswer {
    std::string title, offered;
    cDialogDriver driver;
    explicit cSaveAnswer(int button)
        : driver(nullptr,
                 [this, button](HWND dlg) {
                     title = WindowText(dlg);
                     offered = WindowText(FileNameBox(dlg));
                     PressButton(dlg, button);
                     return true;
                 },
                 FileDialogReady) {}
};

class ReplayDialogTest : public ScratchTest {
protected:
    void TearDown() override {
        g_bFileDialogD3D = 0;
        ScratchTest::TearDown();
    }
    // Runs the dialog for stage forest with button pressed; the dialog's title and offered name.
    int Choose(int button, char* out, std::string* title = nullptr, std::string* offered = nullptr) {
        cSaveAnswer d(button);
        const int r = ChooseReplayPath(out, "data\\stg4\\forest.");
        d.driver.Join();
        EXPECT_TRUE(d.driver.found) << d.driver.missed;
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
        int line;
        int answer;
        int want;
    };
    const Case cases[] = {{__LINE__, mb::IdNo, 0}, {__LINE__, mb::IdYes, 1}};
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.answer);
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
    cSaveAnswer d(IDOK);
    EXPECT_EQ(ChooseReplayPath(out, "data\\stg4\\cave."), 1);
    d.driver.Join();
    EXPECT_TRUE(d.driver.found) << d.driver.missed;
    EXPECT_TRUE(platform.boxes.empty());
}
