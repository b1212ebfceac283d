// The state-change and item-gain dialogs under Wine.
#include "data/common_palette.h"
#include "data/stage.h"
#include "data/stage_tables.h"
#include "editor/commands/cmd_state.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"

namespace {

// Drives the state-change dialog (command kind 23) and the item-gain dialog (kind 24) through
// CmdKindTest's Run. Run opens a dialog on a cEdCommand and hands its window to a lambda, which
// reads and sets controls and then presses 1000 or 1001. Each test checks Run's result and the
// command afterwards. IDOK stores the controls into m_nKind, m_bParallel and m_Params, while 0
// leaves the command equal to its earlier copy. The item-gain fixture swaps in small item palettes
// and editor state, and its TearDown puts them back.
class CmdStateDlgTest : public CmdKindTest {
protected:
    void SetUp() override {
        CmdKindTest::SetUp();
        // Fills the scroll kind table from g_szScrollMode; the system subject's state and value
        // lists checked below are built from it.
        InitScrollKindTable(g_szScrollMode);
    }
};

}  // namespace

TEST_F(CmdStateDlgTest, GiantRaisesZeroToOneOnOkOnly) {
    cEdCommand c = Command(23, {0, 5, 0});  // 自分の巨大化 = 0, below its lowest value
    const cEdCommand before = c;
    // bNew 0 opens the kind 23 dialog on the existing command; the first run only reads the shown
    // value and presses 1001.
    int r = Run(c, 0, 23, "ステータスの操作2", [](HWND d) {
        EXPECT_EQ(Item(d, IDC_ST_VALUE, Selected(d, IDC_ST_VALUE)), "しない");
        PressButton(d, 1001);
        return true;
    });
    // Pressing 1001 returns 0 and must leave every field as copied into before.
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);  // cancelled: the raise is not kept
    // Same command, now confirmed with 1000: the shown first entry is stored as 1, so params
    // {0,5,0} become {0,5,1}.
    r = Run(c, 0, 23, "ステータスの操作2", [](HWND d) {
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[2], 1);
}

TEST_F(CmdStateDlgTest, SystemShowsTheScrollStates) {
    // State 5 and value 3 both lie beyond the two entries the system subject offers.
    cEdCommand c = Command(23, {0, 5, 3});
    const int r = Run(c, 0, 23, "ステータスの操作2", [](HWND d) {
        Choose(d, IDC_ST_SUBJECT, 2);
        EXPECT_EQ(Items(d, IDC_ST_STATE), 2);
        EXPECT_EQ(Item(d, IDC_ST_STATE, 0), "横スクロール");
        EXPECT_EQ(Selected(d, IDC_ST_STATE), 1);  // 5 clamped into the two states
        EXPECT_EQ(Items(d, IDC_ST_VALUE), 2);
        EXPECT_EQ(Item(d, IDC_ST_VALUE, 1), "オートスクロール");
        PressButton(d, 1000);
        return true;
    });
    // Both out-of-range positions end at the last entry, so state 5 becomes 1 and value 3 becomes
    // 1; subject 2 comes from the Choose.
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_Params[0], 2);
    EXPECT_EQ(c.m_Params[1], 1);
    EXPECT_EQ(c.m_Params[2], 1);
}

TEST_F(CmdStateDlgTest, ANewStateChangeIsParallel) {
    cEdCommand c;
    // bNew 1 opens the dialog for a blank command; on OK the dialog fills in the kind and the
    // parallel flag itself.
    const int r = Run(c, 1, 23, "ステータスの操作2", [](HWND d) {
        Choose(d, IDC_ST_STATE, 3);  // 飛行
        EXPECT_EQ(Items(d, IDC_ST_VALUE), 4);
        Choose(d, IDC_ST_VALUE, 2);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_nKind, 23);
    EXPECT_EQ(c.m_bParallel, 1);
    // Params are {subject, state, value}: the default subject 0, state position 3 and value
    // position 2 are stored exactly as chosen.
    EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), (std::vector<int>{0, 3, 2}));
}

class CmdGetItemDlgTest : public CmdKindTest {
protected:
    void SetUp() override {
        CmdKindTest::SetUp();
        // Saves both item palettes so that TearDown can restore them after the resizes below.
        m_vOldCommon = g_CommonPalette.m_vItem;
        m_vOldStage = g_Stage.m_vPltItem;
        // Four common entries with only entry 1 named, and three stage entries with only entry 2
        // named.
        g_CommonPalette.m_vItem.resize(4);
        g_CommonPalette.m_vItem[1].m_szName = "薬草";
        g_Stage.m_vPltItem.resize(3);
        g_Stage.m_vPltItem[2].m_szName = "鍵";
    }
    void TearDown() override {
        g_CommonPalette.m_vItem = m_vOldCommon;
        g_Stage.m_vPltItem = m_vOldStage;
        // Clears the editor fields that the tests set, so the next test starts with no character
        // frame and edit source 0.
        g_EdState.m_nEditFrom = 0;
        g_EdState.m_lpCharaDataFrame = nullptr;
        CmdKindTest::TearDown();
    }
    cVector<cEdItem> m_vOldCommon, m_vOldStage;
};

TEST_F(CmdGetItemDlgTest, ANewGainTakesTheFirstCommonItem) {
    cEdCommand c;
    int frame = 0;
    g_EdState.m_lpCharaDataFrame = reinterpret_cast<cPropSheet*>(&frame);  // a character's flow; only tested for null
    const int r = Run(c, 1, 24, "アイテムの取得", [](HWND d) {
        EXPECT_EQ(Items(d, IDC_GI_PALETTE), 2);
        EXPECT_EQ(Item(d, IDC_GI_ITEM, Selected(d, IDC_GI_ITEM)), "001 薬草");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_GI_NOTE)));
        Choose(d, IDC_GI_PALETTE, 1);
        EXPECT_EQ(Items(d, IDC_GI_ITEM), 2);
        Choose(d, IDC_GI_ITEM, 1);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), (std::vector<int>{1, 2}));
}

TEST_F(CmdGetItemDlgTest, ACommonEntryOffersOnlyTheCommonPaletteAndCancelKeepsAll) {
    // Edit source 2 cuts the palette list to a single entry and hides IDC_GI_NOTE, unlike the
    // character-frame case above.
    g_EdState.m_nEditFrom = 2;
    cEdCommand c = Command(24, {0, 3});
    const cEdCommand before = c;
    const int r = Run(c, 0, 24, "アイテムの取得", [](HWND d) {
        EXPECT_EQ(Items(d, IDC_GI_PALETTE), 1);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_GI_NOTE)));
        Choose(d, IDC_GI_ITEM, 0);
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}
