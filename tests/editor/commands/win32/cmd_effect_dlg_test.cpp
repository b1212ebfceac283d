// The effect, character-effect, screen-effect and picture dialogs under Wine.
#include "editor/commands/cmd_effect.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"

namespace {

// Copies all of g_Database, then names record 1 of each effect and picture list. The copy is put
// back after each test.
class CmdEffectDlgTest : public CmdKindTest {
protected:
    void SetUp() override {
        CmdKindTest::SetUp();
        m_Old = g_Database;
        g_Database.m_vEffect.resize(3);
        g_Database.m_vEffect[1].m_strName = "爆発";
        g_Database.m_vCharaEffect.resize(2);
        g_Database.m_vCharaEffect[1].m_strName = "点滅";
        g_Database.m_vScrEffect.resize(2);
        g_Database.m_vScrEffect[1].m_strName = "揺れ";
        g_Database.m_vPicture.resize(2);
        g_Database.m_vPicture[1].m_strName = "タイトル";
    }
    void TearDown() override {
        g_Database = m_Old;
        CmdKindTest::TearDown();
    }
    cEdDatabase m_Old;
};

// Builds an existing command of the given kind with `count` parameters, all zero.
cEdCommand Command(int kind, size_t count) {
    cEdCommand c;
    c.m_nKind = (int8_t)kind;
    c.m_Params.assign(count, 0);
    return c;
}

}  // namespace

TEST_F(CmdEffectDlgTest, EffectParallelFollowsPauseEvenWhenErasing) {
    // Parameter 0 at 1 selects record 1 of the effect list, which position 0 reserves for erasing,
    // so position n is record n.
    cEdCommand c = Command(28, 8);
    c.m_Params[0] = 1;
    c.m_Params[6] = 100;
    int r = Run(c, 0, 28, "エフェクトの実行", [](HWND d) {
        EXPECT_EQ(Item(d, IDC_EF_EFFECT, 0), "エフェクトの消去");
        EXPECT_EQ(Item(d, IDC_EF_EFFECT, 1), "001 爆発");
        EXPECT_FALSE(Enabled(d, IDC_EF_X));
        // Position mode 4 is the one that enables the coordinate edits.
        Choose(d, IDC_EF_POS, 4);
        EXPECT_TRUE(Enabled(d, IDC_EF_X));
        Tick(d, IDC_EF_PAUSE);
        // Choosing erase disables pause and scale but leaves pause ticked. OK still stores it,
        // giving pause 1 and parallel 0.
        Choose(d, IDC_EF_EFFECT, 0);
        EXPECT_FALSE(Enabled(d, IDC_EF_PAUSE));
        EXPECT_FALSE(Enabled(d, IDC_EF_SCALE));
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[0], 0);
    EXPECT_EQ(c.m_Params[kEfPause], 1);
    EXPECT_EQ(c.m_bParallel, 0);
    // The second run changes the effect and pause and then cancels, and the command must come back
    // unchanged.
    const cEdCommand before = c;
    r = Run(c, 0, 28, "エフェクトの実行", [](HWND d) {
        Choose(d, IDC_EF_EFFECT, 2);
        Tick(d, IDC_EF_PAUSE);
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}

TEST_F(CmdEffectDlgTest, CharaAndScreenEffects) {
    // Kinds 29 and 30 each have their own effect list but share the mode and loop controls.
    for (int kind : {29, 30}) {
        SCOPED_TRACE(kind);
        const int combo = kind == 29 ? IDC_KE_EFFECT : IDC_SE_EFFECT;
        cEdCommand c;
        int r = Run(c, 1, kind, kind == 29 ? "キャラエフェクトの実行" : "画面エフェクトの実行", [combo, kind](HWND d) {
            EXPECT_EQ(Item(d, combo, 0), "なし");
            // A new command selects record 1, which is shown after "なし" at position 0.
            EXPECT_EQ(Item(d, combo, Selected(d, combo)), kind == 29 ? "001 点滅" : "001 揺れ");
            Choose(d, IDC_KE_MODE, 2);
            Tick(d, IDC_KE_LOOP);
            PressButton(d, 1000);
            return true;
        });
        EXPECT_EQ(r, IDOK);
        EXPECT_EQ(c.m_bParallel, 1);
        // The stored values 1, 2 and 1 match the record kept, the mode chosen and the ticked loop
        // box, with parallel 1.
        EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), (std::vector<int>{1, 2, 1}));
        const cEdCommand before = c;
        r = Run(c, 0, kind, kind == 29 ? "キャラエフェクトの実行" : "画面エフェクトの実行", [combo](HWND d) {
            Choose(d, combo, 0);
            PressButton(d, 1001);
            return true;
        });
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(c == before);
    }
}

TEST_F(CmdEffectDlgTest, ANewPictureWaitsForAKeyAndPauses) {
    cEdCommand c;
    // A new picture starts with pause ticked and locked, the id edit disabled and scale at 100. It
    // stores pause 1, parallel 0 and time 10.
    const int r = Run(c, 1, 31, "ピクチャーの表示", [](HWND d) {
        EXPECT_EQ(Item(d, IDC_PI_PICTURE, Selected(d, IDC_PI_PICTURE)), "001 タイトル");
        EXPECT_TRUE(Checked(d, IDC_EF_PAUSE));
        EXPECT_FALSE(Enabled(d, IDC_EF_PAUSE));
        EXPECT_FALSE(Enabled(d, IDC_PI_ID));
        EXPECT_EQ(Text(d, IDC_EF_SCALE), "100");
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[kPiPause], 1);
    EXPECT_EQ(c.m_bParallel, 0);
    EXPECT_EQ(c.m_Params[kPiTime], 10);
    EXPECT_EQ(c.m_Params[kPiScale], 100);
    EXPECT_EQ(c.m_Params[kPiUseId], 0);
}

TEST_F(CmdEffectDlgTest, PictureUntilStageEndRunsInParallelAndCancelKeepsAll) {
    cEdCommand c = Command(31, 14);
    c.m_Params[0] = 1;
    c.m_Params[kPiPause] = 1;
    const cEdCommand before = c;
    int r = Run(c, 0, 31, "ピクチャーの表示", [](HWND d) {
        // Time mode 1 unticks pause, so OK then stores pause 0 with parallel 1, the reverse of a
        // new picture.
        Choose(d, IDC_PI_TIME_MODE, 1);
        EXPECT_FALSE(Checked(d, IDC_EF_PAUSE));
        Choose(d, IDC_PI_PICTURE, 0);
        Tick(d, IDC_PI_USE_ID);
        EXPECT_TRUE(Enabled(d, IDC_PI_ID));  // even while erasing
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    // Cancel after changing time mode, picture and id leaves all 14 parameters as they were.
    EXPECT_TRUE(c == before);
    r = Run(c, 0, 31, "ピクチャーの表示", [](HWND d) {
        Choose(d, IDC_PI_TIME_MODE, 1);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[kPiPause], 0);
    EXPECT_EQ(c.m_bParallel, 1);
}
