// Finding the game program of a test play: only beside the editor, recognised by its string
// resource without running it; a configured program only when it is an existing .exe.
#include "common/paths.h"
#include "editor/core/globals.h"
#include "editor/shell/win32/game_program.h"
#include "tests/support/test_support.h"

#include <windows.h>

#include <string>

namespace {

std::string Standin() { return ProgramFolder() + "game_standin.exe"; }
std::string Here() {
    char dir[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof dir, dir);
    return std::string(dir) + "\\";
}

class GameProgramTest : public ScratchTest {
protected:
    cRecordingPlatform plat;
    void TearDown() override {
        g_PrjOption = cEdPrjOption();
        ScratchTest::TearDown();
    }
};

TEST_F(GameProgramTest, TagIsReadWithoutRunningTheProgram) {
    std::wstring tag;
    ASSERT_TRUE(ReadProgramTag(Standin().c_str(), tag)) << Standin();
    EXPECT_TRUE(tag == L"GAME");
    // The test program itself has no string 1; a file that is no program has nothing.
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    EXPECT_FALSE(ReadProgramTag(self, tag));
    PutFile("fake.exe", {'M', 'Z', 0, 0});
    EXPECT_FALSE(ReadProgramTag("fake.exe", tag));
    EXPECT_FALSE(ReadProgramTag("missing.exe", tag));
}

// A game program in the project folder is never taken: only the editor's own folder counts.
TEST_F(GameProgramTest, SearchLooksOnlyBesideTheEditor) {
    ASSERT_TRUE(CopyFileA(Standin().c_str(), "aaa.exe", FALSE));
    g_PrjOption.m_bAutoGameProgram = 1;
    std::string path = "old";
    ASSERT_EQ(SearchGameProgram(path), 1);
    EXPECT_EQ(path, Standin());
    ASSERT_EQ(FindGameProgram(path), 1);
    EXPECT_EQ(path, Standin());
    EXPECT_TRUE(plat.boxes.empty());
}

TEST_F(GameProgramTest, ConfiguredProgramMustBeAnExistingExe) {
    ASSERT_TRUE(CopyFileA(Standin().c_str(), "mygame.exe", FALSE));
    ASSERT_TRUE(CopyFileA(Standin().c_str(), "mygame.dat", FALSE));
    PlatCreateDirectory("folder.exe");
    g_PrjOption.m_bAutoGameProgram = 0;
    struct Case {
        const char* configured;
        int want;
    } cases[] = {{"mygame.exe", 1}, {".\\mygame.exe", 1}, {"mygame.dat", 0}, {"missing.exe", 0},
                 {"folder.exe", 0}, {"", 0}};
    for (auto& c : cases) {
        SCOPED_ROW(c.configured);
        g_PrjOption.m_szGameProgram = c.configured;
        std::string path = "old";
        EXPECT_EQ(FindGameProgram(path), c.want);
        EXPECT_EQ(path, c.want ? Here() + "mygame.exe" : "");
    }
    // Inside the project folder: no question.
    EXPECT_TRUE(plat.boxes.empty());
}

// A program outside the editor's and the project's folders is shown with its full path and
// started only after the user agreed, once.
TEST_F(GameProgramTest, ProgramElsewhereIsConfirmedOnce) {
    PlatCreateDirectory("project");
    PlatCreateDirectory("elsewhere");
    ASSERT_TRUE(CopyFileA(Standin().c_str(), "elsewhere\\g.exe", FALSE));
    const std::string full = Here() + "elsewhere\\g.exe";
    ASSERT_TRUE(SetCurrentDirectoryA("project"));
    g_PrjOption.m_bAutoGameProgram = 0;
    g_PrjOption.m_szGameProgram = "..\\elsewhere\\g.exe";
    std::string path;
    plat.answer = mb::IdNo;
    EXPECT_EQ(FindGameProgram(path), 0);
    EXPECT_EQ(path, "");
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_NE(plat.boxes[0].text.find(full), std::string::npos) << plat.boxes[0].text;
    EXPECT_EQ(plat.boxes[0].type & 0xF, mb::YesNo);
    plat.answer = mb::IdYes;
    EXPECT_EQ(FindGameProgram(path), 1);
    EXPECT_EQ(path, full);
    EXPECT_EQ(FindGameProgram(path), 1);
    EXPECT_EQ(plat.boxes.size(), 2u);
    SetCurrentDirectoryA("..");
}

TEST_F(GameProgramTest, ReadIniInt) {
    struct Case {
        const char* text;
        int want;
    } cases[] = {{"Direct3D=1\n", 1}, {"a = \t-25 // note\n", -25}, {"x=7/8", 7}, {"x=", 0}, {"none", 0},
                 {"a=3\r\nb=4\r\n", 3}};
    for (auto& c : cases) {
        SCOPED_ROW(c.text);
        PutFile("v.ini", std::vector<uint8_t>(c.text, c.text + strlen(c.text)));
        int v = 99;
        EXPECT_EQ(ReadIniInt("v.ini", &v), 1);
        EXPECT_EQ(v, c.want);
    }
    int v = 5;
    EXPECT_EQ(ReadIniInt("missing.ini", &v), 0);
    EXPECT_EQ(v, 5);
}

}  // namespace
