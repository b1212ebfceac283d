// The game's reading of project data: the database from data\ only, the common palette padded
// with plain default entries, and flows for test play only dropped outside a test play.
#include "data/common_palette.h"
#include "data/database.h"
#include "data/file_name.h"
#include "data/flow.h"

#include "tests/support/test_support.h"

#include <map>

namespace {

class GameLoadTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        for (const char* dir : {"data", "data\\database", "default", "default\\database"}) PlatCreateDirectory(dir);
        g_TestPlayFlows = TESTPLAYFLOWS();
        g_pNormalizeDefaults = nullptr;  // the game has no project options
    }
    void TearDown() override {
        g_TestPlayFlows = TESTPLAYFLOWS();
        ScratchTest::TearDown();
    }
};

std::map<std::string, std::vector<uint8_t>> DatabaseFiles() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (int i = 0; i < kDatabaseLists; i++) {
        for (const cString* name : {&DatabaseFileName(i), &DatabaseDefaultName(i)}) {
            if (FileExists(name->Str())) files[*name] = FileBytes(name->Str());
        }
    }
    return files;
}

// Sound.dat missing from data\ while default\ has every file: the editor would repair it, the
// game stops and names the data\ path, and writes nothing.
TEST_F(GameLoadTest, DatabaseFromDataOnly) {
    cEdDatabase saved;
    saved.m_vPicture[1].m_strName = "絵";
    saved.m_vSound[1].m_strName = "音";
    ASSERT_EQ(saved.SaveAll(), 1);
    for (int i = 0; i < kDatabaseLists; i++) PutFile(DatabaseDefaultName(i).Str(), FileBytes(DatabaseFileName(i).Str()));
    PlatDeleteFile(DatabaseFileName(8).Str());
    ASSERT_EQ(std::string(DatabaseFileName(8).Str()), "data\\database\\Sound.dat");
    auto before = DatabaseFiles();

    cRecordingPlatform plat;
    cEdDatabase game;
    EXPECT_EQ(game.LoadAllForGame(), 0);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "data\\database\\Sound.dat のロードに失敗！");
    EXPECT_EQ(plat.boxes[0].caption, "エラー");
    EXPECT_EQ(game.m_vPicture[1].m_strName, "絵");  // read before the failure
    EXPECT_EQ(game.m_vSound[1].m_strName, "");     // not taken from default\ either
    EXPECT_EQ(DatabaseFiles(), before);
    EXPECT_FALSE(FileExists("data\\database\\Sound.dat"));
}

// A file whose item list is empty (and the other lists too) reads back with two plain entries.
TEST_F(GameLoadTest, EmptyPaletteListsGetTwoDefaultEntries) {
    PutFile("data\\CommonPalette.cplt4", Bytes().i32(646).i32(0).i32(0).i32(0).i32(0).i32(0).v);
    cEdCommonPalette pal;
    ASSERT_EQ(pal.Load("data\\CommonPalette.cplt4"), 1);
    ASSERT_EQ(pal.m_vBlock.size(), 2u);
    ASSERT_EQ(pal.m_vChara.size(), 2u);
    ASSERT_EQ(pal.m_vItem.size(), 2u);
    for (auto& item : pal.m_vItem) {
        EXPECT_EQ(item.m_nGraphicKind, 2);
        EXPECT_EQ(item.m_nZ, 6);
        EXPECT_EQ(item.m_nGiant, 1);
        EXPECT_EQ(item.m_bShowOnTake, 1);
    }
    EXPECT_TRUE(pal.m_vItem[1] == cEdItem());
    EXPECT_TRUE(pal.m_vChara[1] == cEdChara());
}

// A flow with one command (an empty flow would be dropped as doing nothing).
cEdFlow Flow(int id, int testOnly) {
    cEdFlow f;
    f.m_nID = (int8_t)id;
    f.m_bTestPlayOnly = (int8_t)testOnly;
    cEdCommand cmd;
    cmd.m_bEventCmd = 1;
    cmd.m_nKind = 1;
    f.m_Commands.push_back(cmd);
    return f;
}

std::vector<int> Ids(const cFlowList& flows) {
    std::vector<int> ids;
    for (auto& f : flows) ids.push_back(f.m_nID);
    return ids;
}

// A character of the common palette with flows A-D (B and D for test play only); flow C holds a
// command with nested flows E-G (F for test play only); every flow has a command.
TEST_F(GameLoadTest, TestPlayOnlyFlows) {
    cEdCommonPalette pal;
    pal.Normalize();
    cEdChara& chara = pal.m_vChara[1];
    chara.m_vFlow = {Flow(1, 0), Flow(2, 1), Flow(3, 0), Flow(4, 1)};
    chara.m_vFlow[2].m_Commands[0].m_Flows = {Flow(5, 0), Flow(6, 1), Flow(7, 0)};
    ASSERT_EQ(pal.Save("data\\CommonPalette.cplt4"), 1);

    struct Case { const char* name; int game, testPlay, always; std::vector<int> flows, nested; };
    const Case cases[] = {
        {"editor", 0, 0, 0, {1, 2, 3, 4}, {5, 6, 7}},
        {"game", 1, 0, 0, {1, 3}, {5, 7}},
        {"test play", 1, 1, 0, {1, 2, 3, 4}, {5, 6, 7}},
        {"project switch", 1, 0, 1, {1, 2, 3, 4}, {5, 6, 7}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        g_TestPlayFlows.bGame = c.game;
        g_TestPlayFlows.bTestPlay = c.testPlay;
        g_TestPlayFlows.bAlways = c.always;
        cEdCommonPalette read;
        ASSERT_EQ(read.Load("data\\CommonPalette.cplt4"), 1);
        const cFlowList& flows = read.m_vChara.CheckedAt(1).m_vFlow;
        EXPECT_EQ(Ids(flows), c.flows);
        const cEdFlow& nesting = flows.CheckedAt(c.flows.size() == 2 ? 1 : 2);
        ASSERT_EQ(nesting.m_Commands.size(), 1u);
        EXPECT_EQ(Ids(nesting.m_Commands[0].m_Flows), c.nested);
    }
}

}  // namespace
