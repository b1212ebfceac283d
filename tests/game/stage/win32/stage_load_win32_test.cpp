// The stage read on the loader thread: the same stage as the read on the calling thread (the
// native build's way), and a quit request that ends the load.
#include "data/loader_wait.h"
#include "tests/game/stage/stage_fixture.h"

namespace {

TEST_F(StageLoadTest, ThreadedLoadGivesTheSameStageAsTheLoadOnTheCallingThread) {
    WriteStage("data\\stg4\\a.stg4_646", "threads", true, 64);
    ASSERT_EQ(LoadStageFile("data\\stg4\\a.stg4_646", 0, &g_PlayStage), 1);
    EXPECT_EQ(thLoad.m_hThread, nullptr);  // ended and forgotten
    const std::vector<uint8_t> threaded = StageBytes(g_StageData);

    cEdStage here(kStageFlat);
    {
        cLiveStageScope live(&here);
        ASSERT_EQ(LoadStageProc(&here), 1u);
    }
    EXPECT_EQ(here.m_bLoaded, 1);
    EXPECT_EQ(StageBytes(here), threaded);
    EXPECT_TRUE(m_Plat.boxes.empty());
}

TEST_F(StageLoadTest, QuitDuringTheLoadEndsItAndStaysPosted) {
    // Large enough that the load still runs when the quit is seen.
    WriteStage("data\\stg4\\big.stg4_646", "big", true, 128, true);
    g_StageData.m_strName = "live";
    PostQuitRequest(3);
    EXPECT_EQ(LoadStageFile("data\\stg4\\big.stg4_646", 0, &g_PlayStage), 0);
    EXPECT_EQ(g_StageData.m_strName, "live");
    EXPECT_EQ(g_StageData.m_bLoaded, 0);
    EXPECT_TRUE(m_Plat.boxes.empty());
    EXPECT_EQ(LiveStage(), &g_StageData);
    int code = 0;
    EXPECT_TRUE(TakeQuitRequest(code));
    EXPECT_EQ(code, 3);
}

}  // namespace
