// The graphic, animation-set and animation dialogs under Wine.
#include "editor/commands/cmd_graphic.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"

namespace {

class CmdGraphicDlgTest : public CmdKindTest {
protected:
    void SetUp() override {
        CmdKindTest::SetUp();
        // Saves only the three lists the tests resize and puts them back after each test.
        m_vOldExc = g_Database.m_vBmpCharaExc;
        m_vOldSet = g_Database.m_vAnimeSet;
        m_vOldAnime = g_Database.m_vAnime;
        // Four own-bitmap records give that kind the numbers 1 to 3. Set record 0 and anime record
        // 1 get names.
        g_Database.m_vBmpCharaExc.resize(4);
        g_Database.m_vAnimeSet.resize(3);
        g_Database.m_vAnimeSet[0].m_strName = "基本";
        g_Database.m_vAnime.resize(3);
        g_Database.m_vAnime[1].m_strName = "歩き";
    }
    void TearDown() override {
        g_Database.m_vBmpCharaExc = m_vOldExc;
        g_Database.m_vAnimeSet = m_vOldSet;
        g_Database.m_vAnime = m_vOldAnime;
        CmdKindTest::TearDown();
    }
    cVector<cEdBmpCharaExc> m_vOldExc;
    cVector<cEdAnimeSet> m_vOldSet;
    cVector<cEdAnime> m_vOldAnime;
};

}  // namespace

TEST_F(CmdGraphicDlgTest, OwnBitmapsNarrowTheGraphicRange) {
    // The command starts as kind 1 with number 100 and shift 200, and the shift edit already shows
    // 19, the top of the キャラ range.
    cEdCommand c = Command(25, {1, 100, 200});
    const int r = Run(c, 0, 25, "グラフィックの変更", [](HWND d) {
        EXPECT_EQ(Text(d, IDC_GR_SHIFT), "19");  // キャラ: -19..19
        Choose(d, IDC_GR_KIND, 0);                // ブロック
        // A disabled shift edit keeps its text.
        EXPECT_FALSE(Enabled(d, IDC_GR_SHIFT));
        EXPECT_EQ(Text(d, IDC_GR_SHIFT), "19");
        EXPECT_TRUE(Enabled(d, IDC_GR_LIST));
        Choose(d, IDC_GR_KIND, 4);  // 専用bmp: records 1 to 3
        EXPECT_TRUE(Enabled(d, IDC_GR_SHIFT));
        EXPECT_FALSE(Enabled(d, IDC_GR_LIST));
        // 100 is brought down to 3, the last own bitmap.
        EXPECT_EQ(Text(d, IDC_GR_NO), "3");
        // Type without Leave skips the edit's correction, so OK stores -200 as typed.
        Type(d, IDC_GR_SHIFT, "-200");
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), (std::vector<int>{4, 3, -200}));
}

TEST_F(CmdGraphicDlgTest, ANewGraphicAndCancel) {
    cEdCommand c;
    // A new graphic selects キャラ with number 1 and runs in parallel.
    int r = Run(c, 1, 25, "グラフィックの変更", [](HWND d) {
        EXPECT_EQ(Item(d, IDC_GR_KIND, Selected(d, IDC_GR_KIND)), "キャラ");
        EXPECT_EQ(Text(d, IDC_GR_NO), "1");
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_bParallel, 1);
    const cEdCommand before = c;
    // Changing kind and number and then cancelling leaves the command as stored.
    r = Run(c, 0, 25, "グラフィックの変更", [](HWND d) {
        Choose(d, IDC_GR_KIND, 2);
        Type(d, IDC_GR_NO, "50");
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}

TEST_F(CmdGraphicDlgTest, AnimationSetListStartsAtRecordZero) {
    cEdCommand c = Command(26, {0});
    const cEdCommand before = c;
    int r = Run(c, 0, 26, "基本アニメセットの変更", [](HWND d) {
        // All three sets are listed from record 0, shown as "001", and position 2 is stored as 2.
        EXPECT_EQ(Items(d, IDC_AS_SET), 3);
        EXPECT_EQ(Item(d, IDC_AS_SET, 0), "001 基本");
        Choose(d, IDC_AS_SET, 2);
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
    r = Run(c, 0, 26, "基本アニメセットの変更", [](HWND d) {
        Choose(d, IDC_AS_SET, 2);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[0], 2);
}

TEST_F(CmdGraphicDlgTest, ANewAnimationStartsAtRecordOne) {
    cEdCommand c;
    int r = Run(c, 1, 27, "アニメの実行", [](HWND d) {
        // Anime record 0 is left out of the list, so three records give two items and position 0
        // stores 1.
        EXPECT_EQ(Items(d, IDC_PA_ANIME), 2);
        EXPECT_EQ(Item(d, IDC_PA_ANIME, Selected(d, IDC_PA_ANIME)), "001 歩き");
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[0], 1);
    const cEdCommand before = c;
    r = Run(c, 0, 27, "アニメの実行", [](HWND d) {
        // Cancel after choosing position 1 keeps record 1.
        Choose(d, IDC_PA_ANIME, 1);
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}
