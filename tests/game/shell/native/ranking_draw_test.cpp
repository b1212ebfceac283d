// The ranking and result windows on the null back end: which texts are drawn where, the
// genre-switch hint, the genres a result shows and the new-record marks.
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/native/null_renderer.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking_draw.h"
#include "game/shell/scene_mgr.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {
// The back end keeps the array it was started with beyond one test.
DDSURFACEDATA s_Surfaces[1] = {};
DDSURFACEDEF s_Defs[1] = {};

class RankingDrawTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        m_System = g_System;
        m_Ranking = g_StageData.m_vRanking;
        ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, s_Surfaces, s_Defs, 1, 0));
        ASSERT_TRUE(DDCreateSurface(&g_Surface[SF_ACCESSORY], 64, 64, 1, 1, 0, nullptr, FALSE));
        ASSERT_TRUE(DDCreateSurface(&m_Target, 640, 480, 1, 1, 0, nullptr, FALSE));
        ASSERT_TRUE(DDCreateSurface(&m_Box, 48, 48, 1, 1, 0, nullptr, FALSE));
        m_OldBox = Font16.m_lpBoxSD;
        Font16.m_lpBoxSD = &m_Box;
        g_System.m_vTerm.assign(28, cString());
        const char* terms[] = {"Sc", "Left", "Clear", "HP", "SP"};
        for (int g = 0; g < 5; g++) g_System.m_vTerm[5 + (size_t)g] = terms[g];
        g_System.m_vTerm[24] = "V:genre";
        SetNullRecorder(&m_Rec);
    }
    void TearDown() override {
        SetNullRecorder(nullptr);
        Font16.m_lpBoxSD = m_OldBox;
        DDReleaseSurface(&m_Box);
        DDReleaseSurface(&m_Target);
        DDReleaseSurface(&g_Surface[SF_ACCESSORY]);
        g_Surface[SF_ACCESSORY] = DDSURFACEDATA{};
        DDRelease();
        g_System = m_System;
        g_StageData.m_vRanking = m_Ranking;
        g_bStartFile = 0;
        g_SceneMgr.m_nPlayKind = 0;
        g_Play.m_nTotalScore = g_Play.m_nClearTime = g_Play.m_nHpLeft = 0;
        ScratchTest::TearDown();
    }
    // The texts drawn on the target, as "text@x,y".
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const NULLCALL& c : m_Rec.calls)
            if (c.name == "Font::Draw" && c.lpDst == &m_Target)
                out.push_back(c.text + "@" + std::to_string(c.x) + "," + std::to_string(c.y));
        return out;
    }
    // The marks copied from the accessory picture's cell, as "x,y".
    std::vector<std::string> Marks() const {
        std::vector<std::string> out;
        for (const NULLCALL& c : m_Rec.calls)
            if (c.name == "DDBlt" && c.lpSrc == &g_Surface[SF_ACCESSORY] && c.sx == 16 && c.sy == 48 && c.w == 16 &&
                c.h == 16 && c.nValue == kBltTransmit)
                out.push_back(std::to_string(c.x) + "," + std::to_string(c.y));
        return out;
    }
    bool BoxDrawn() const {
        for (const NULLCALL& c : m_Rec.calls)
            if (c.lpSrc == &m_Box && c.lpDst == &m_Target) return true;
        return false;
    }
    void SetCategory(int kind, int ranking, std::vector<int8_t> genres) {
        g_SceneMgr.m_nPlayKind = kind;
        g_System.m_vRankItem.CheckedAt(kind).m_bRanking = ranking;
        g_System.m_vRankItem.CheckedAt(kind).m_vGenre.assign(genres.begin(), genres.end());
    }

    cNullRecorder m_Rec;
    DDSURFACEDATA m_Target = {}, m_Box = {};
    DDSURFACEDATA* m_OldBox = nullptr;
    cEdSystem m_System;
    cIntVector m_Ranking;
};

TEST_F(RankingDrawTest, RankingWindowOfTheGenreWithHintAndMark) {
    cRankFile file;
    file.Table(0).m_vEntry[0] = cRankEntry();
    for (int g : {0, 2}) {
        cRankEntry& e = file.Table(g).m_vEntry[0];
        e.m_bUsed = 1;
        e.m_strName = "ann";
        e.m_nValue = 12345;
    }
    struct Case {
        int kind, ranking, genre, highlight;
        std::vector<int8_t> genres;
        std::vector<std::string> texts, marks;
    };
    const std::string hint = "V:genre@" + std::to_string(10 + 136 - 8 * 7) + "," + std::to_string(20 + 16 * 21);
    const Case cases[] = {
        // Two genres ranked for the category: the hint below the rows; row 0 marked.
        {1, 1, 0, 0, {1, 0, 1, 0, 0},
         {"ランキング    Sc@10,20", "1@26,36", "ann@74,36", "12345@" + std::to_string(10 + 16 * 9) + ",36", hint},
         {"10,36"}},
        // Clear time as a time; one genre only: no hint; no highlight, no mark.
        {2, 1, 2, -1, {0, 0, 1, 0, 0}, {"ランキング    Clear@10,20", "1@26,36", "ann@74,36", "02:03.45@154,36"}, {}},
        // Ranking off for the category: no hint even with every genre on.
        {0, 0, 0, 2, {1, 1, 1, 1, 1},
         {"ランキング    Sc@10,20", "1@26,36", "ann@74,36", "12345@" + std::to_string(10 + 16 * 9) + ",36"},
         {"10,68"}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.genre);
        SetCategory(c.kind, c.ranking, c.genres);
        m_Rec.Clear();
        DrawRanking(file, &m_Target, 10, 20, c.genre, c.highlight);
        EXPECT_TRUE(BoxDrawn());
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Marks(), c.marks);
    }
}

TEST_F(RankingDrawTest, ResultWindowGenresFromStageAndCategory) {
    g_Play.m_nTotalScore = 420;
    g_Play.m_nClearTime = 5999;
    g_Play.m_nHpLeft = 7;
    g_StageData.m_vRanking = {1, 0, 1, 1, 0};
    const int valueX = 100 + 16 * 5 + 32;  // "Clear" is the longest term shown
    struct Case {
        int startFile;
        std::vector<int8_t> genres;
        cIntVector places;
        std::vector<std::string> texts, marks;
    };
    const Case cases[] = {
        // The category leaves HP out; the one ranked genre's mark on the first row.
        {0, {1, 1, 1, 0, 1}, {-1, -1, 3, -1, -1},
         {"Sc@116,50", "420@" + std::to_string(valueX) + ",50", "Clear@116,66",
          "00:59.99@" + std::to_string(valueX) + ",66"},
         {"100,50"}},
        // A start-file play shows what the stage ranks; two marks fill the rows from the top.
        {1, {0, 0, 0, 0, 0}, {0, -1, -1, 5, -1},
         {"Sc@116,50", "420@" + std::to_string(valueX) + ",50", "Clear@116,66",
          "00:59.99@" + std::to_string(valueX) + ",66", "HP@116,82", "7@" + std::to_string(valueX) + ",82"},
         {"100,50", "100,66"}},
        // No genre shown: nothing drawn; a short places list counts as unranked.
        {0, {0, 1, 0, 0, 1}, {2}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.startFile);
        g_bStartFile = c.startFile;
        SetCategory(1, 1, c.genres);
        m_Rec.Clear();
        DrawResult(&m_Target, 100, 50, c.places);
        EXPECT_EQ(BoxDrawn(), !c.texts.empty());
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Marks(), c.marks);
    }
}
}  // namespace
