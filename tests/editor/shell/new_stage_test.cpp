// The new stage: the newest template variant, the four stage-palette choices, and a failure
// that leaves the open stage as it was.
#include "data/inherit.h"
#include "data/palette_lists.h"
#include "editor/shell/new_stage.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

// Builds a block named name whose graphic is chip, so the tests can tell which source a palette
// came from by its names.
cEdBlock NamedBlock(const char* name, int chip) {
    cEdBlock b;
    b.m_szName = name;
    b.m_nGraphic = (int16_t)chip;
    return b;
}

// Each test builds against a common palette and project options owned by the fixture. The open
// stage is named "open", so a failing build can be seen to leave it alone.
class NewStageTest : public ScratchTest {
protected:
    cEdCommonPalette common;
    cEdPrjOption opt;
    PALETTE_LISTS oldCommon;
    cEdPrjOption* oldDefaults = nullptr;

    void SetUp() override {
        ScratchTest::SetUp();
        // The global palette lists and normalize defaults are saved here and put back in TearDown,
        // because SetUp points them at the fixture's common and opt.
        oldCommon = g_CommonPaletteLists;
        oldDefaults = g_pNormalizeDefaults;
        g_CommonPaletteLists = {&common.m_vBlock, &common.m_vChara, &common.m_vItem};
        g_pNormalizeDefaults = &opt;
        common.m_vBlock.clear();
        common.m_vBlock.push_back(cEdBlock());
        // Entry 0 stays an empty block, and entries 1 to 4 are common1 to common4 with graphics 1
        // to 4.
        for (int i = 1; i < 5; i++) common.m_vBlock.push_back(NamedBlock(("common" + std::to_string(i)).c_str(), i));
        common.m_vChara.assign(2, cEdChara());
        common.m_vItem.assign(2, cEdItem());
        // This is the project's default block, and its stage block parent is the common palette.
        // The empty-palette choice is expected to give this entry with that parent.
        opt.m_DefBlock = NamedBlock("project", 7);
        opt.DefParent(kRoleStage, kKindBlock) = kInheritCommon;
        g_Stage = cEdStage();
        g_Stage.m_strName = "open";
    }
    void TearDown() override {
        g_CommonPaletteLists = oldCommon;
        g_pNormalizeDefaults = oldDefaults;
        g_Stage = cEdStage();
        ScratchTest::TearDown();
    }
    // A stage file of w x h cells named name, with n stage-palette blocks.
    static void WriteStage(const char* path, const char* name, int w, int h, int blocks = 2) {
        cEdStage s;
        cLiveStageScope live(&s);
        s.SetSize(w, h, 0, 0);
        s.m_strName = name;
        // Entry 0 is empty and entries 1 to blocks - 1 carry the stage's own name, so blocks = 4
        // gives "", name, name, name.
        s.m_vPltBlock.assign(1, cEdBlock());
        for (int i = 1; i < blocks; i++) s.m_vPltBlock.push_back(NamedBlock(name, i));
        ASSERT_TRUE(s.Save(path));
    }
    eNewStageResult Build(cEdStage& s, const char* tmpl, int choice, const char* file = "") {
        return BuildNewStage(s, tmpl, choice, file, common, &opt);
    }
};

}  // namespace

// Asked for _002, the build reads _010. That is the highest number, not the asked file, and not
// _009, which was written last.
TEST_F(NewStageTest, TheNewestNumberedVariantOfTheTemplateIsRead) {
    WriteStage("T.stg4_002", "older", 30, 20);
    WriteStage("T.stg4_010", "newest", 40, 25);
    WriteStage("T.stg4_009", "middle", 25, 20);
    cEdStage s;
    ASSERT_EQ(Build(s, "T.stg4_002", kNewPaletteKeep), kNewStageOk);
    EXPECT_EQ(s.m_strName, "newest");
    EXPECT_EQ(s.m_nWidth, 40);
    EXPECT_EQ(s.m_nHeight, 25);
    EXPECT_EQ(LiveStage(), &g_Stage);  // the open stage is live again
}

TEST_F(NewStageTest, AnEmptyTemplateGivesADefaultStage) {
    cEdStage s;
    // The 50 × 40 size set here must not survive: the empty template resets it to the minimum
    // size.
    s.SetSize(50, 40, 0, 0);
    ASSERT_EQ(Build(s, "", kNewPaletteKeep), kNewStageOk);
    EXPECT_EQ(s.m_nWidth, kStageMinWidth);
    EXPECT_EQ(s.m_nHeight, kStageMinHeight);
    ASSERT_EQ(s.m_vPltBlock.size(), 2u);  // the empty entry and the project's first entry
    EXPECT_EQ(s.m_vPltBlock[1].m_szName, "project");
}

TEST_F(NewStageTest, EachPaletteChoiceGivesItsPalette) {
    WriteStage("T.stg4_001", "tmpl", 20, 15, 4);
    cEdStage source;
    source.m_vPltBlock.assign(1, cEdBlock());
    for (int i = 1; i < 3; i++) source.m_vPltBlock.push_back(NamedBlock(("file" + std::to_string(i)).c_str(), i));
    // P.plt4 holds the empty entry followed by file1 and file2, which is the palette the file
    // choice is expected to give.
    ASSERT_TRUE(source.SavePalette("P.plt4"));

    struct Case {
        int choice;
        std::vector<std::string> names;  // stage-palette blocks after validation
        int parentKind;                  // of entries 1 ..
    } cases[] = {
        {kNewPaletteKeep, {"", "tmpl", "tmpl", "tmpl"}, kInheritNone},
        {kNewPaletteEmpty, {"", "project"}, kInheritCommon},
        {kNewPaletteCommon, {"", "common1", "common2", "common3", "common4"}, kInheritCommon},
        {kNewPaletteFile, {"", "file1", "file2"}, kInheritNone},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.choice);
        cEdStage s;
        ASSERT_EQ(Build(s, "T.stg4_001", c.choice, "P.plt4"), kNewStageOk);
        ASSERT_EQ(s.m_vPltBlock.size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); i++) EXPECT_EQ(s.m_vPltBlock[i].m_szName, c.names[i]) << i;
        EXPECT_EQ(s.m_vPltBlock[0].m_nGraphic, 0);
        for (size_t i = 1; i < s.m_vPltBlock.size(); i++) {
            EXPECT_EQ(s.m_vPltBlock[i].m_nInheritKind, c.parentKind) << i;
            // Only the common choice links each entry to the common entry of the same index, for
            // example entry 3 to common3.
            if (c.choice == kNewPaletteCommon) {
                EXPECT_EQ(s.m_vPltBlock[i].m_nInheritIndex, (int)i);
            }
        }
        EXPECT_GE(s.m_vPltChara.size(), 2u);
        EXPECT_GE(s.m_vPltItem.size(), 2u);
    }
}

TEST_F(NewStageTest, FailuresLeaveTheOpenStageAlone) {
    WriteStage("T.stg4_001", "tmpl", 30, 20);
    std::vector<uint8_t> whole = FileBytes("T.stg4_001");
    // Cut is the first half of a whole stage file, so reading it fails part way. Bad.plt4 holds a
    // version followed by a count of 1000 with no entries behind it.
    PutFile("Cut.stg4_001", std::vector<uint8_t>(whole.begin(), whole.begin() + (long)whole.size() / 2));
    PutFile("Bad.plt4", Bytes().i32(kDataVersion).i32(1000));
    struct Case {
        const char* tmpl;
        int choice;
        const char* file;
        eNewStageResult result;
    } cases[] = {
        {"Missing.stg4_001", kNewPaletteKeep, "", kNewStageNoTemplate},
        {"Cut.stg4_001", kNewPaletteKeep, "", kNewStageNoTemplate},
        {"T.stg4_001", kNewPaletteFile, "Missing.plt4", kNewStageNoPaletteFile},
        {"T.stg4_001", kNewPaletteFile, "Bad.plt4", kNewStageBadPaletteFile},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.tmpl + std::string(" ") + c.file);
        cEdStage s;
        EXPECT_EQ(Build(s, c.tmpl, c.choice, c.file), c.result);
        // After every failure, g_Stage must still be named "open" and must still be the live
        // stage.
        EXPECT_EQ(g_Stage.m_strName, "open");
        EXPECT_EQ(LiveStage(), &g_Stage);
    }
}

TEST_F(NewStageTest, InstallingReplacesTheOpenStage) {
    WriteStage("T.stg4_001", "tmpl", 30, 20);
    g_Stage.m_strPath = "old.stg4_646";
    cEdStage s;
    ASSERT_EQ(Build(s, "T.stg4_001", kNewPaletteKeep), kNewStageOk);
    InstallNewStage(g_Stage, s);
    EXPECT_EQ(g_Stage.m_strName, "tmpl");
    EXPECT_EQ(g_Stage.m_nWidth, 30);
    // The block grid holds m_nPitch cells per row, so its size is pitch × 20 rows, not width ×
    // height.
    EXPECT_EQ(g_Stage.m_vBlock.size(), (size_t)g_Stage.m_nPitch * 20);
    EXPECT_TRUE(g_Stage.m_strPath.empty());  // no save can go to the old file by this name
}
