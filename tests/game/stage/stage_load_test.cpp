// Stage loading for play: the live stage and its pristine copy, the newest numbered file, and
// the refusals of a broken file, a missing file and a stage without a hero.
#include "tests/game/stage/stage_fixture.h"

#include <cstring>

namespace {

template <class T>
bool Released(const cVector<T>& v) { return v.empty() && v.capacity() == 0; }

TEST_F(StageLoadTest, LoadsTheLiveStageAndItsPristineCopy) {
    WriteStage("data\\stg4\\a.stg4_646", "first");
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_ROW(pass);
        ASSERT_EQ(LoadStageFile("data\\stg4\\a.stg4_646", 0, &g_PlayStage), 1);
        EXPECT_EQ(g_StageData.m_strName, "first");
        EXPECT_EQ(g_StageData.m_strPath, "data\\stg4\\a.stg4_646");
        EXPECT_EQ(g_StageData.m_bLoaded, 1);
        EXPECT_EQ(g_StageData.m_bLatest, 0);
        EXPECT_EQ(g_StageData.m_vBlock.size(), 1u);
        ASSERT_EQ(g_StageData.m_vChara.size(), 2u);
        EXPECT_EQ(g_StageData.FindHeroIndex(), 1);  // the player in the last placed cell
        EXPECT_EQ(g_StageData.m_vChara[1].m_nX, 7);
        EXPECT_EQ(g_StageData.m_vChara[1].m_nY, 6);
        EXPECT_EQ(g_StageData.m_vItem.size(), 1u);

        EXPECT_EQ(g_PlayStage.m_strName, "first");
        EXPECT_EQ(g_PlayStage.m_nTimeLimit, 123);
        EXPECT_EQ(g_PlayStage.m_nWidth, 25);
        EXPECT_EQ(g_PlayStage.m_vBack.size(), 2u);
        EXPECT_EQ(g_PlayStage.m_vRanking.size(), 5u);
        EXPECT_TRUE(Released(g_PlayStage.m_vBlock) && Released(g_PlayStage.m_vChara) && Released(g_PlayStage.m_vItem));
        EXPECT_TRUE(Released(g_PlayStage.m_vPltBlock) && Released(g_PlayStage.m_vPltChara) && Released(g_PlayStage.m_vPltItem));
    }
    EXPECT_TRUE(m_Plat.boxes.empty());
    EXPECT_EQ(m_Plat.posts, 0);
    EXPECT_EQ(LiveStage(), &g_StageData);

    // The same stage, read as a flat stage straight from the file.
    cEdStage direct(kStageFlat);
    {
        cLiveStageScope live(&direct);
        ASSERT_EQ(direct.Load("data\\stg4\\a.stg4_646"), 1);
    }
    EXPECT_EQ(StageBytes(g_StageData), StageBytes(direct));
}

TEST_F(StageLoadTest, NewestNumberedFileOfASeriesIsLoaded) {
    WriteStage("data\\stg4\\n-1.stg4_646", "older");
    WriteStage("data\\stg4\\n-1.stg4_700", "newer");
    ASSERT_EQ(LoadStageFile("data\\stg4\\n-1.stg4", 1, &g_PlayStage), 1);
    EXPECT_EQ(g_StageData.m_strName, "newer");
    EXPECT_EQ(g_StageData.m_strPath, "data\\stg4\\n-1.stg4_700");
    EXPECT_EQ(g_StageData.m_bLatest, 1);
    EXPECT_EQ(g_PlayStage.m_strName, "newer");

    // No numbered file at all: refused without a word.
    EXPECT_EQ(LoadStageFile("data\\stg4\\none.stg4", 1, &g_PlayStage), 0);
    EXPECT_EQ(g_StageData.m_strName, "newer");
    EXPECT_TRUE(m_Plat.boxes.empty());
}

TEST_F(StageLoadTest, RefusedStagesLeaveBothStagesAsTheyWere) {
    WriteStage("data\\stg4\\good.stg4_646", "good");
    ASSERT_EQ(LoadStageFile("data\\stg4\\good.stg4_646", 0, &g_PlayStage), 1);
    const std::vector<uint8_t> live = StageBytes(g_StageData), pristine = StageBytes(g_PlayStage);
    const std::vector<uint8_t> good = FileBytes("data\\stg4\\good.stg4_646");

    WriteStage("data\\stg4\\nohero.stg4_646", "nohero", false);
    ASSERT_GT(good.size(), 8u);
    std::vector<uint8_t> wrongTrailer = good;
    wrongTrailer[good.size() - 4] ^= 1;
    std::vector<uint8_t> cut(good.begin(), good.begin() + (long)good.size() / 2);
    std::vector<uint8_t> old172 = cut;  // too old for the trailer check, and cut short
    int32_t v = 172;
    memcpy(old172.data(), &v, 4);

    // posts -1: not counted (the misread records of the old file report bad indices as well).
    struct Case { const char* name; const std::vector<uint8_t>* bytes; const char* text; int posts; bool read; };
    const Case cases[] = {
        {"wrong trailer", &wrongTrailer, "ステージファイル data\\stg4\\x.stg4_646 が破損しています！", 1, false},
        {"cut short", &cut, "ステージファイル data\\stg4\\x.stg4_646 が破損しています！", 1, false},
        {"old and cut short", &old172, "ステージファイル data\\stg4\\x.stg4_646 の読み込みに失敗しました！", -1, true},
        {"missing", nullptr, "ステージファイル data\\stg4\\x.stg4_646 の読み込みに失敗しました！", 0, true},
        {"no hero", nullptr, "主人公が配置されていないのでプレイできません！", 1, true},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        m_Plat.boxes.clear();
        m_Plat.posts = 0;
        PlatDeleteFile("data\\stg4\\x.stg4_646");
        if (c.bytes) PutFile("data\\stg4\\x.stg4_646", *c.bytes);
        const char* path = strcmp(c.name, "no hero") == 0 ? "data\\stg4\\nohero.stg4_646" : "data\\stg4\\x.stg4_646";
        EXPECT_EQ(LoadStageFile(path, 0, &g_PlayStage), 0);
        ASSERT_EQ(m_Plat.boxes.size(), 1u);
        EXPECT_EQ(m_Plat.boxes[0].text, c.text);
        EXPECT_EQ(m_Plat.boxes[0].caption, "エラー");
        if (c.posts >= 0) {
            EXPECT_EQ(m_Plat.posts, c.posts);
        }
        // A file refused before the read leaves the flag of the last load.
        EXPECT_EQ(g_StageData.m_bLoaded, c.read ? 0 : 1);
        EXPECT_EQ(StageBytes(g_StageData), live);
        EXPECT_EQ(StageBytes(g_PlayStage), pristine);
        if (c.bytes) {
            EXPECT_EQ(FileBytes("data\\stg4\\x.stg4_646"), *c.bytes);  // nothing repaired
        }
    }
}

TEST_F(StageLoadTest, WithoutATargetOnlyTheLiveStageIsLoaded) {
    WriteStage("data\\stg4\\a.stg4_646", "solo");
    g_PlayStage.m_strName = "kept";
    ASSERT_EQ(LoadStageFile("data\\stg4\\a.stg4_646", 0, nullptr), 1);
    EXPECT_EQ(g_StageData.m_strName, "solo");
    EXPECT_EQ(g_PlayStage.m_strName, "kept");
}

}  // namespace
