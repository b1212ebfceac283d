// Stage files of the stage editor: the in-place save with its backup and the rollback of a failed
// write, the save under a name with the older-version file, opening, and the test-play checks.
#include "editor/shell/stage_files.h"
#include "common/paths.h"
#include "data/file_name.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <string>

namespace {

// The stage window's side, recorded: the save dialog answers with `answer` (or is cancelled).
class cTestHost : public cStageFileHost {
public:
    explicit cTestHost(cEdState& st) : cStageFileHost(st, g_Stage) {}
    // path holds the suggested name on entry and is recorded as offered. On a cancel the buffer is
    // left alone and FALSE returned. Otherwise answer is written into it.
    BOOL AskSavePath(char* path) override {
        asked++;
        offered = path;
        if (cancel) return FALSE;
        snprintf(path, kMaxPath, "%s", answer.c_str());
        return TRUE;
    }
    void ShowPopup(const char* text, const char* caption) override {
        popups.push_back(std::string(text) + "|" + caption);
        // open counts popups shown minus popups closed, so a value of 0 after a call means every
        // popup was closed again.
        open++;
    }
    void ClosePopup() override { open--; }
    void ResetUndo() override { resets++; }
    int OldVersionChoice() override { return choice; }
    // This counts the calls and returns commonOk, so the test-play checks can see whether the
    // common palette was saved.
    int SaveCommonPalette() override {
        commonSaves++;
        return commonOk;
    }

    std::string answer, offered;
    bool cancel = false;
    int asked = 0, open = 0, resets = 0, choice = 0, commonSaves = 0, commonOk = 1;
    std::vector<std::string> popups;
};

std::string Absolute(const char* path) {
    char buf[kMaxPath];
    snprintf(buf, sizeof buf, "%s", path);
    // The path is resolved in place in a kMaxPath buffer, so expected paths can be compared with
    // what the host was offered.
    ToAbsolutePath(buf);
    return buf;
}

std::string Cwd() {
    char buf[kMaxPath] = "";
    // Resolving the one-character name "x" and dropping its last character leaves the current
    // folder with its trailing separator. Cwd() + a relative path then gives an absolute path
    // inside the test folder.
    snprintf(buf, sizeof buf, "x");
    ToAbsolutePath(buf);
    std::string s = buf;
    return s.substr(0, s.size() - 1);  // the folder with its separator
}

void PutHero(int x, int y) {
    cEdChara& c = g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(x, y));
    c.m_nGraphic = 1;
    c.m_nControl = 0;
}

// A small stage with its player at (1, 1) and a block whose number tells the versions apart.
void MakeStage(int mark, bool hero = true) {
    g_Stage = cEdStage();
    ASSERT_TRUE(g_Stage.SetSize(20, 15, 0, 0));
    g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic = (int16_t)mark;
    if (hero) PutHero(1, 1);
}

int MarkIn(const char* path) {
    cEdStage s;
    // -1 for a file that does not load cannot be mistaken for any mark the tests use (1 to 7).
    if (!s.Load(path)) return -1;
    return s.m_vBlock.CheckedAt(s.CellIndex(2, 2)).m_nGraphic;
}

// Files placed in the work folder during an in-place save must be gone afterwards, whether the
// write succeeded or failed.
bool WorkEmpty() { return std::filesystem::is_empty(PlatNativePath("data\\work")); }

// std::filesystem::remove deletes only an empty folder. It is used here for the .tmp~ folders that
// block a write.
void RemoveFolder(const std::string& path) { std::filesystem::remove(PlatNativePath(path.c_str())); }

class StageFilesTest : public ScratchTest {
protected:
    cRecordingPlatform plat;
    cEdState st;
    void SetUp() override {
        ScratchTest::SetUp();
        // Creates the data, stg4 and work folders the save code writes into, starts every test
        // from stage mark 1, and clears the test-play globals so a launch in one test cannot block
        // the next.
        for (const char* f : {"data", "data\\stg4", "data\\work"}) PlatCreateDirectory(f);
        MakeStage(1);
        g_bEdTestPlay = 0;
        g_dwEdTestPlayTime = 0;
    }
    void TearDown() override {
        g_Stage = cEdStage();
        g_bEdTestPlay = 0;
        ScratchTest::TearDown();
    }
    // A stage file on disk whose block mark is mark, open in the editor under path.
    void OpenSaved(const char* path, int mark) {
        MakeStage(mark);
        ASSERT_TRUE(g_Stage.Save(path));
        st.m_bStageOpen = 1;
        st.m_strStagePath = path;
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> t;
        for (auto& b : plat.boxes) t.push_back(b.text);
        return t;
    }
};

}  // namespace

TEST(StageFilePaths, ExtensionsAndNames) {
    // The case list gives two paths and the expected result of the four checks. Extension and base
    // comparisons ignore case, "/" versus "\", and a leading ".\". SameStageBase drops the
    // extension before comparing. InStageFolder holds only directly in data\stg4, not in a
    // subfolder.
    EXPECT_EQ(CurrentStageExt(), "stg4_646");
    struct Case {
        const char* a;
        const char* b;
        bool current, same, sameBase, inStageFolder;
    } cases[] = {
        {"data\\stg4\\a.stg4_646", ".\\data\\stg4\\a.stg4_646", true, true, true, true},
        {".\\data\\stg4\\a.stg4_500", "data/stg4/A.STG4_646", false, false, true, true},
        {"data\\stg4\\a.STG4_646", "data\\stg4\\b.stg4_646", true, false, false, true},
        {"data\\stg4\\sub\\a.stg4_646", "data\\stg4\\sub\\a.stg4_500", true, false, true, false},
        {"other\\a.stg4_64", "other\\a", false, false, true, false},
        {"data\\stg4\\a", "data\\stg4\\a.stg4_646", false, false, true, true},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.a);
        EXPECT_EQ(HasCurrentStageExt(c.a), c.current);
        EXPECT_EQ(SamePath(c.a, c.b), c.same);
        EXPECT_EQ(SameStageBase(c.a, c.b), c.sameBase);
        EXPECT_EQ(InStageFolder(c.a), c.inStageFolder);
    }
}

TEST_F(StageFilesTest, InPlaceSaveBacksUpAndLeavesTheWorkFolderEmpty) {
    OpenSaved("data\\stg4\\a.stg4_646", 1);
    // A work copy left over from an earlier run does not stop the save.
    PutFile("data\\work\\a.stg4_646", {1, 2, 3});
    MakeStage(2);
    st.m_bStageModified = 1;
    cTestHost host(st);
    // Saving in place returns 1 without asking for a name, and the stale work copy does not stop
    // it.
    EXPECT_EQ(SaveStageFile(host, TRUE), 1);
    EXPECT_EQ(MarkIn("data\\stg4\\a.stg4_646"), 2);
    EXPECT_TRUE(WorkEmpty());
    EXPECT_EQ(st.m_bStageModified, 0);
    EXPECT_EQ(host.asked, 0);
    EXPECT_EQ(host.popups, std::vector<std::string>{"ステージを保存しています...|ステージの保存"});
    EXPECT_EQ(host.open, 0);
    EXPECT_TRUE(plat.boxes.empty());

    // Unchanged: nothing is written.
    PutFile("data\\stg4\\a.stg4_646", {9});
    // The modified flag was cleared by the save before, so nothing is written and the hand-placed
    // byte 9 survives.
    EXPECT_EQ(SaveStageFile(host, TRUE), 1);
    EXPECT_EQ(FileBytes("data\\stg4\\a.stg4_646"), std::vector<uint8_t>{9});

    // A file that vanished meanwhile is written again; there was nothing to back up.
    st.m_bStageModified = 1;
    PlatDeleteFile("data\\stg4\\a.stg4_646");
    EXPECT_EQ(SaveStageFile(host, TRUE), 1);
    EXPECT_EQ(MarkIn("data\\stg4\\a.stg4_646"), 2);
    EXPECT_TRUE(WorkEmpty());
}

TEST_F(StageFilesTest, FailedInPlaceWriteKeepsThePreviousFileAndTheModifiedFlag) {
    OpenSaved("data\\stg4\\a.stg4_646", 1);
    const std::vector<uint8_t> before = FileBytes("data\\stg4\\a.stg4_646");
    // The temporary file of the write cannot be made.
    PlatCreateDirectory("data\\stg4\\a.stg4_646.tmp~");
    MakeStage(2);
    st.m_bStageModified = 1;
    cTestHost host(st);
    EXPECT_EQ(SaveStageFile(host, TRUE), 0);
    EXPECT_EQ(FileBytes("data\\stg4\\a.stg4_646"), before);
    EXPECT_TRUE(WorkEmpty());
    // After the failure the old bytes are intact and the stage stays marked modified. A single
    // error box names the file.
    EXPECT_EQ(st.m_bStageModified, 1);
    EXPECT_EQ(host.open, 0);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].caption, "エラー");
    EXPECT_NE(plat.boxes[0].text.find("data\\stg4\\a.stg4_646"), std::string::npos);
}

// Saving in place a stage of an older version asks for a name under the current extension and
// then handles the older file by the project option; a different name or a failed write leave
// it alone.
TEST_F(StageFilesTest, OlderVersionFileFollowsTheProjectOption) {
    struct Case {
        int choice;
        const char* answer;  // below the project folder
        bool blockWrite;
        bool oldStays, oldMoved;
    } cases[] = {
        {0, "data\\stg4\\a.stg4_646", false, false, true},
        {1, "data\\stg4\\a.stg4_646", false, true, false},
        {2, "data\\stg4\\a.stg4_646", false, false, false},
        {0, "data\\stg4\\b.stg4_646", false, true, false},
        {2, "data\\stg4\\a.stg4_646", true, true, false},
        {2, "data\\stg4\\a.stg4_500", false, true, false},  // the older file itself chosen
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.choice) + " " + c.answer);
        // One scratch folder serves all cases, so files left by the case before are removed first.
        for (const char* f : {"data\\stg4\\a.stg4_646", "data\\stg4\\b.stg4_646", "data\\stg4\\old_ver\\a.stg4_500"})
            PlatDeleteFile(f);
        OpenSaved("data\\stg4\\a.stg4_500", 1);
        MakeStage(2);
        st.m_bStageModified = 1;
        const std::string tmp = std::string(c.answer) + ".tmp~";
        // A folder under the answer's name plus ".tmp~" blocks the write of that file only.
        if (c.blockWrite) PlatCreateDirectory(tmp.c_str());
        cTestHost host(st);
        host.choice = c.choice;
        // The answer is absolute, and the stored path comes back relative with a leading ".\".
        host.answer = Cwd() + c.answer;
        const int saved = SaveStageFile(host, TRUE);
        // The blocking folder is removed before the checks, so a failed check cannot leave it
        // behind for the next case.
        if (c.blockWrite) RemoveFolder(tmp);
        // Even from a file of the older version, the name suggested keeps the base and switches to
        // the current extension.
        EXPECT_EQ(host.offered, Absolute("data\\stg4\\a.stg4_646"));
        EXPECT_EQ(saved, c.blockWrite ? 0 : 1);
        EXPECT_EQ(st.m_bStageModified, c.blockWrite ? 1 : 0);
        EXPECT_EQ(std::string(st.m_strStagePath.c_str()), c.blockWrite ? "data\\stg4\\a.stg4_500" : std::string(".\\") + c.answer);
        if (!c.blockWrite) {
            EXPECT_EQ(MarkIn(c.answer), 2);
        }
        // When the older file itself was chosen, it was overwritten with the new stage, so its
        // existence says nothing about the option.
        const bool sameFile = SamePath(c.answer, "data\\stg4\\a.stg4_500");
        if (!sameFile) {
            EXPECT_EQ(PlatFileExists("data\\stg4\\a.stg4_500"), c.oldStays);
        }
        // Choice 0 moves the older file into old_ver with its old content (mark 1). Choice 1 keeps
        // it where it is. Choice 2 removes it, unless the name differs or the write failed.
        EXPECT_EQ(PlatFileExists("data\\stg4\\old_ver\\a.stg4_500"), c.oldMoved);
        if (c.oldMoved) {
            EXPECT_EQ(MarkIn("data\\stg4\\old_ver\\a.stg4_500"), 1);
        }
        EXPECT_EQ(host.open, 0);
    }
}

TEST_F(StageFilesTest, SaveAsWritesTheCurrentVersionAndKeepsThePathRelative) {
    OpenSaved("data\\stg4\\a.stg4_500", 1);
    cTestHost host(st);
    host.choice = 2;
    host.answer = Cwd() + "data\\stg4\\X.stg4_646";
    EXPECT_EQ(SaveStageFile(host, FALSE), 1);
    // Save As suggests no name; the offered buffer is empty.
    EXPECT_EQ(host.offered, "");
    EXPECT_EQ(std::string(st.m_strStagePath.c_str()), ".\\data\\stg4\\X.stg4_646");
    EXPECT_EQ(MarkIn("data\\stg4\\X.stg4_646"), 1);
    // Save As never touches another file.
    EXPECT_TRUE(PlatFileExists("data\\stg4\\a.stg4_500"));

    // Cancelled: nothing written; the warning when the open file has gone meanwhile.
    PlatDeleteFile("data\\stg4\\X.stg4_646");
    host.cancel = true;
    EXPECT_EQ(SaveStageFile(host, FALSE), 0);
    EXPECT_FALSE(PlatFileExists("data\\stg4\\X.stg4_646"));
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].caption, "警告");
    EXPECT_NE(plat.boxes[0].text.find("ファイル名が変更された可能性があります"), std::string::npos);
}

TEST_F(StageFilesTest, SavingWithoutAPlayerWarnsAndSavesAndTwoPlayersBecomeOne) {
    MakeStage(3, false);
    st.m_bStageOpen = 1;
    cTestHost host(st);
    host.answer = Cwd() + "data\\stg4\\n.stg4_646";
    EXPECT_EQ(SaveStageFile(host, TRUE), 1);
    // A stage without a player is still written, with exactly one message box as a warning.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"まだプレイヤーが配置されていないので遊ぶことはできません！"});
    EXPECT_EQ(MarkIn("data\\stg4\\n.stg4_646"), 3);

    MakeStage(3);
    PutHero(5, 5);
    st.m_bStageModified = 1;
    // The second save adds no message box. Of the two players, the one at (5, 5), later in
    // row-major order, remains. 505 packs x = 5 and y = 5.
    EXPECT_EQ(SaveStageFile(host, TRUE), 1);
    EXPECT_EQ(plat.boxes.size(), 1u);
    int x = -1, y = -1;
    EXPECT_TRUE(g_Stage.FindHero(x, y));
    EXPECT_EQ(x * 100 + y, 505);
}

TEST_F(StageFilesTest, OpenLoadsWholeFilesOnlyAndKeepsThePathRelative) {
    MakeStage(4);
    ASSERT_TRUE(g_Stage.Save("data\\stg4\\o.stg4_646"));
    // Five bytes are too short for a whole stage file. The failed open leaves the stage (mark 7),
    // its path and the undo history as they were.
    PutFile("data\\stg4\\bad.stg4_646", {0x86, 2, 0, 0, 1});
    MakeStage(7);
    st.m_bStageOpen = 1;
    st.m_strStagePath = "data\\stg4\\open.stg4_646";
    cTestHost host(st);
    EXPECT_EQ(OpenStageFile(host, (Cwd() + "data\\stg4\\bad.stg4_646").c_str()), 0);
    EXPECT_EQ(g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic, 7);
    EXPECT_EQ(std::string(st.m_strStagePath.c_str()), "data\\stg4\\open.stg4_646");
    EXPECT_EQ(host.resets, 0);
    EXPECT_EQ(host.open, 0);

    EXPECT_EQ(OpenStageFile(host, (Cwd() + "data\\stg4\\o.stg4_646").c_str()), 1);
    EXPECT_EQ(g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic, 4);
    EXPECT_EQ(std::string(st.m_strStagePath.c_str()), ".\\data\\stg4\\o.stg4_646");
    EXPECT_EQ(st.m_bStageOpen, 1);
    // A successful open resets the undo history once, and its last popup is closed again.
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.popups.back(), "ステージを読み込んでいます...|ステージの読み込み");
    EXPECT_EQ(host.open, 0);
}

TEST_F(StageFilesTest, TestPlayChecksAndSavesBeforeTheLaunch) {
    struct Case {
        const char* name;
        int open;
        const char* path;
        bool hero, blockWrite, wholeGame;
        int want;
        const char* box;
        const char* param;
    } cases[] = {
        {"whole game, no stage", 0, "", true, false, true, 1, nullptr, ""},
        {"stage", 1, "data\\stg4\\t.stg4_646", true, false, false, 1, nullptr, "data\\stg4\\t.stg4_646"},
        {"whole game, stage saved", 1, "data\\stg4\\t.stg4_646", true, false, true, 1, nullptr, ""},
        {"never saved", 1, "", true, false, false, 0,
         "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！", ""},
        {"no player", 1, "data\\stg4\\t.stg4_646", false, false, false, 0, "プレイヤーが配置されていません！", ""},
        {"write fails", 1, "data\\stg4\\t.stg4_646", true, true, false, 0,
         "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！", ""},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        plat.boxes.clear();
        g_bEdTestPlay = 0;
        PlatDeleteFile("data\\stg4\\t.stg4_646");
        MakeStage(5, c.hero);
        st.m_bStageOpen = c.open;
        st.m_strStagePath = c.path;
        st.m_bStageModified = 1;
        st.m_bCommonModified = 1;
        if (c.blockWrite) PlatCreateDirectory("data\\stg4\\t.stg4_646.tmp~");
        cTestHost host(st);
        // The clock is set for every case so the repeat check sees a fresh time. g_bEdTestPlay is
        // cleared each time so the check for a running game never fires here.
        plat.now = 100000;
        std::string param = "old";
        EXPECT_EQ(PrepareTestPlay(host, c.wholeGame, param), c.want);
        if (c.blockWrite) RemoveFolder("data\\stg4\\t.stg4_646.tmp~");
        EXPECT_EQ(g_bEdTestPlay, c.want);
        EXPECT_EQ(param, c.param);
        if (c.box) {
            ASSERT_FALSE(plat.boxes.empty());
            EXPECT_EQ(plat.boxes.back().text, c.box);
        } else {
            EXPECT_TRUE(plat.boxes.empty());
        }
        // Only a successful launch with an open stage saves: the common palette once, the stage
        // file with its mark, both modified flags cleared, and one undo reset.
        const bool saved = c.want && c.open;
        EXPECT_EQ(host.commonSaves, saved ? 1 : 0);
        EXPECT_EQ(st.m_bCommonModified, saved ? 0 : 1);
        EXPECT_EQ(st.m_bStageModified, saved ? 0 : 1);
        EXPECT_EQ(host.resets, saved ? 1 : 0);
        if (saved) {
            EXPECT_EQ(MarkIn("data\\stg4\\t.stg4_646"), 5);
        }
    }
}

TEST_F(StageFilesTest, SecondLaunchWhileTheGameRuns) {
    cTestHost host(st);
    std::string param;
    plat.now = 50000;
    ASSERT_EQ(PrepareTestPlay(host, TRUE, param), 1);
    // A second click or key repeat within three seconds: nothing, not even a message.
    plat.now += kTestPlayRepeatMs - 1;
    EXPECT_EQ(PrepareTestPlay(host, TRUE, param), 0);
    EXPECT_TRUE(plat.boxes.empty());
    plat.now += 1;
    EXPECT_EQ(PrepareTestPlay(host, TRUE, param), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"二重起動はできません！"});
    EXPECT_EQ(g_bEdTestPlay, 1);
    // Once the game has ended, the next launch goes ahead.
    g_bEdTestPlay = 0;
    EXPECT_EQ(PrepareTestPlay(host, TRUE, param), 1);
}
