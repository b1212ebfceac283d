// The editor's start-up load of the project files: folders, fallbacks to the template and to
// the built-in defaults, which files are written back, and the default stage copy.
#include "common/paths.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/file_name.h"
#include "data/prj_option.h"
#include "data/project_load.h"
#include "data/shell_file.h"
#include "data/system.h"
#include "data/var_name.h"
#include "data/world_map.h"
#include "tests/support/test_support.h"

namespace {

class ProjectLoad : public ScratchTest {
protected:
    cVector<cEdVarName> names;
    cEdDatabase db;
    cEdSystem sys;
    cEdCommonPalette pal;
    cEdPrjOption opt;
    cEdWorldMap map;
    PROJECTFILES Files() { return {&names, &db, &sys, &pal, &opt, &map}; }
    const char* F(eFileName n) { return g_FileName[n].Str(); }

    // Every project file written as the template, each marked so that it can be told apart.
    void MakeTemplate(const char* mark) {
        PlatCreateDirectory("default");
        PlatCreateDirectory("default\\database");
        PlatCreateDirectory("default\\stg4");
        cVector<cEdVarName> n(kCommonVarCount);
        n[1].m_strName = mark;
        ASSERT_TRUE(SaveGValInfo(n, F(FN_GVAL_INFO_DEF)));
        cEdPrjOption o;
        o.m_szGameProgram = mark;
        ASSERT_TRUE(o.Save(F(FN_PRJ_OPTION_DEF)));
        cEdWorldMap m;
        m.m_szBackImage = mark;
        ASSERT_TRUE(m.Save(F(FN_WORLD_MAP_DEF)));
        cEdSystem s;
        ASSERT_TRUE(s.Save(F(FN_SYSTEM_DEF)));
        cEdCommonPalette p;
        ASSERT_TRUE(p.Save(F(FN_COMMON_PALETTE_DEF)));
    }
};

TEST_F(ProjectLoad, FreshFolderGetsTheFoldersAndEveryDataFile) {
    CreateEditorFolders();
    for (const char* folder : g_szEditorFolders) EXPECT_TRUE(IsDirectoryPath(folder)) << folder;
    CreateEditorFolders();  // again: existing folders are no error
    EXPECT_EQ(LoadProjectFiles(Files()), 1);
    EXPECT_EQ(names.size(), (size_t)kCommonVarCount);
    for (eFileName n : {FN_GVAL_INFO, FN_SYSTEM, FN_COMMON_PALETTE, FN_PRJ_OPTION, FN_WORLD_MAP})
        EXPECT_TRUE(FileExists(F(n))) << F(n);
    for (int i = 0; i < kDatabaseLists; i++) EXPECT_TRUE(FileExists(DatabaseFileName(i).Str())) << i;
    // The written options are the built-in ones and read back.
    cEdPrjOption fresh, back;
    ASSERT_TRUE(back.Load(F(FN_PRJ_OPTION)));
    EXPECT_EQ(back.m_bAutoGameProgram, fresh.m_bAutoGameProgram);
    EXPECT_EQ(back.m_szGameProgram, fresh.m_szGameProgram);
    // Nothing was broken, so nothing was copied aside.
    EXPECT_FALSE(FileExists((std::string(F(FN_PRJ_OPTION)) + ".broken").c_str()));
}

TEST_F(ProjectLoad, TemplateFillsMissingDataFiles) {
    CreateEditorFolders();
    MakeTemplate("雛形");
    LoadProjectFiles(Files());
    EXPECT_EQ(names[1].m_strName, "雛形");
    EXPECT_EQ(opt.m_szGameProgram, "雛形");
    EXPECT_EQ(map.m_szBackImage, "雛形");
    cEdPrjOption back;
    ASSERT_TRUE(back.Load(F(FN_PRJ_OPTION)));
    EXPECT_EQ(back.m_szGameProgram, "雛形");
    cVector<cEdVarName> n;
    LoadGValInfo(n, F(FN_GVAL_INFO));
    EXPECT_EQ(n[1].m_strName, "雛形");
}

// Data files that exist are loaded and never rewritten; unreadable ones are kept as they are,
// copied aside and reported, and the template only fills memory.
TEST_F(ProjectLoad, UnreadableDataFileIsKeptAndCopiedAside) {
    CreateEditorFolders();
    MakeTemplate("雛形");
    cEdWorldMap mine;
    mine.m_szBackImage = "作業";
    ASSERT_TRUE(mine.Save(F(FN_WORLD_MAP)));
    const auto mapBytes = FileBytes(F(FN_WORLD_MAP));
    const std::vector<uint8_t> junk = {1, 2};  // too short for a header
    const std::vector<uint8_t> newer = Bytes().i32(900).i32(0);
    struct Case {
        eFileName file;
        std::vector<uint8_t> bytes;
    } cases[] = {{FN_PRJ_OPTION, junk}, {FN_GVAL_INFO, newer}, {FN_SYSTEM, junk}, {FN_COMMON_PALETTE, newer}};
    for (auto& c : cases) PutFile(F(c.file), c.bytes);
    PutFile(DatabaseFileName(3).Str(), junk);

    LoadProjectFiles(Files());
    EXPECT_EQ(map.m_szBackImage, "作業");
    EXPECT_EQ(FileBytes(F(FN_WORLD_MAP)), mapBytes);
    EXPECT_EQ(opt.m_szGameProgram, "雛形");
    EXPECT_EQ(names[1].m_strName, "雛形");
    auto report = ReportLines();
    for (auto& c : cases) {
        SCOPED_ROW(F(c.file));
        EXPECT_EQ(FileBytes(F(c.file)), c.bytes);
        EXPECT_EQ(FileBytes((std::string(F(c.file)) + ".broken").c_str()), c.bytes);
        int named = 0;
        for (auto& line : report) named += line.find(F(c.file)) != std::string::npos;
        EXPECT_GE(named, 1);
    }
    EXPECT_EQ(FileBytes(DatabaseFileName(3).Str()), junk);
    EXPECT_EQ(FileBytes((DatabaseFileName(3) + ".broken").c_str()), junk);
    EXPECT_TRUE(FileExists(DatabaseFileName(4).Str()));  // a missing neighbour is written
}

TEST_F(ProjectLoad, DefaultStageIsCopiedFromTheTemplateUnderItsNumber) {
    CreateEditorFolders();
    PlatCreateDirectory("default");
    PlatCreateDirectory("default\\stg4");
    PutFile("default\\stg4\\Default.stg4_600", {6});
    PutFile("default\\stg4\\Default.stg4_645", {1, 2, 3});
    LoadProjectFiles(Files());
    EXPECT_EQ(FileBytes("data\\stg4\\Default.stg4_645"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(FileExists("data\\stg4\\Default.stg4_600"));

    // A default stage of data\ is the project's own: nothing is copied over or beside it.
    PutFile("default\\stg4\\Default.stg4_646", {9});
    PutFile("data\\stg4\\Default.stg4_645", {4});
    LoadProjectFiles(Files());
    EXPECT_EQ(FileBytes("data\\stg4\\Default.stg4_645"), (std::vector<uint8_t>{4}));
    EXPECT_FALSE(FileExists("data\\stg4\\Default.stg4_646"));
}

}  // namespace
