// The starter's editor configuration, e_data\EditConfig.dat, as the editor reads it on its first
// start in a fresh copy of the project: after data\ is made from default\, it names the first
// story stage as the stage open last, and that stage opens.
#include "common/platform.h"
#include "data/default_data.h"
#include "data/edit_config.h"
#include "data/file_name.h"
#include "data/stage.h"
#include "tests/tools/starter_files.h"
#include "tools/host/starter/template/template.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
class StarterEditConfig : public ScratchTest {
protected:
    void TearDown() override {
        g_Stage.Reset();
        ScratchTest::TearDown();
    }
};
}  // namespace

TEST_F(StarterEditConfig, FirstStartReopensTheFirstStoryStage) {
    // A fresh project folder: the template and the editor's configuration, no data\ yet.
    ASSERT_TRUE(fs::exists(StarterFile("e_data/EditConfig.dat"))) << StarterFile("e_data/EditConfig.dat");
    fs::copy(StarterFile("default"), "default", fs::copy_options::recursive);
    fs::copy(StarterFile("e_data"), "e_data", fs::copy_options::recursive);
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    ASSERT_EQ(CreateDefaultData(nullptr), 1);

    cEditConfig config;
    ASSERT_EQ(config.Load(g_FileName[FN_EDIT_CONFIG].Str()), 1);
    EXPECT_TRUE(cDataRecord::LastReadComplete());
    const std::string first = std::string(".\\data\\stg4\\") + starter::tpl::kStoryStages[0] + ".stg4_" +
                              std::to_string(kDataVersion);
    EXPECT_EQ(std::string(config.m_szLastStage), first);

    // Everything else is what the editor uses without the file: windows at their own places.
    cEditConfig defaults;
    defaults.m_szLastStage = config.m_szLastStage;
    ASSERT_EQ(defaults.Save("defaults.dat"), 1);
    EXPECT_EQ(FileBytes("defaults.dat"), FileBytes(g_FileName[FN_EDIT_CONFIG].Str()));

    // The stage opens as the editor opens it at start-up, asking nothing more.
    EXPECT_EQ(CheckStageFile(config.m_szLastStage.Str()), 1);
    ASSERT_EQ(LoadStageThreaded(config.m_szLastStage.Str(), false, nullptr), 1);
    EXPECT_EQ(plat.boxes.size(), 1u);
    int hx, hy;
    EXPECT_TRUE(g_Stage.FindHero(hx, hy));
}
