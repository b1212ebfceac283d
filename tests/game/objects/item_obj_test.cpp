// Items at run time: the set-up from a definition (body, size factor, carried items), the
// placement on a cell with the graphic growing up from the cell's bottom, and the palette look-up.
#include "data/common_palette.h"
#include "game/objects/item_obj.h"
#include "game/shell/globals.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

namespace {

// A 40 x 30 stage with a 24 x 20 item hit box; the view at the stage's start.
class ItemObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_StageData = cEdStage(kStageFlat);
        g_StageData.m_nWidth = 40, g_StageData.m_nHeight = 30;
        g_StageData.m_nPixelWidth = 40 * 32, g_StageData.m_nPixelHeight = 30 * 32;
        g_StageData.SetHitLevel(1);
        g_StageData.m_aOtherBox[0][0] = 24, g_StageData.m_aOtherBox[0][1] = 20;
        m_Stage.m_ScrollX.Setup(0, g_StageData);
        m_Stage.m_ScrollY.Setup(1, g_StageData);
    }
    void TearDown() override { g_StageData = cEdStage(kStageFlat); }
    cScStage m_Stage;
};

TEST_F(ItemObjTest, SetupMakesTheBodyTheHitBox) {
    cEdItem def;
    def.m_nGraphic = 7;
    def.m_nGiant = 0;
    cItemObj item;
    item.Setup(3, def, 0);
    EXPECT_EQ(def.m_nGiant, 1);  // the definition given is corrected too
    EXPECT_EQ(item.m_ItemDef.m_nGiant, 1);
    EXPECT_EQ(item.m_nInstance, 3);
    EXPECT_EQ(item.m_nGraphic, 7);
    EXPECT_EQ(item.m_nWidth, 24);
    EXPECT_EQ(item.m_nHeight, 20);
    EXPECT_EQ(item.m_nDrawOffX, 4);
    EXPECT_EQ(item.m_nDrawOffY, 6);
    EXPECT_EQ(item.m_nGraphW, 32);
    EXPECT_EQ(item.m_bFly, 1);
    EXPECT_EQ(item.m_nBlockMode, 0);
    EXPECT_EQ(item.m_bActive, 0);
    EXPECT_EQ(item.m_bCarried, 0);

    // A carried item is active and keeps its size.
    def.m_nGiant = 3;
    cItemObj held;
    held.Setup(4, def, 1);
    EXPECT_EQ(held.m_bActive, 1);
    EXPECT_EQ(held.m_bCarried, 1);
    EXPECT_EQ(held.m_nWidth, 24);
    EXPECT_EQ(held.m_nGraphW, 32);
}

// On cell (c, r) an item keeps its graphic centred on the cell and the graphic's bottom on the
// cell's bottom, whatever its size factor (0 counts as 1).
TEST_F(ItemObjTest, SetCellPositionGrowsUpFromTheCell) {
    for (int giant : {0, 1, 2, 3}) {
        SCOPED_ROW(giant);
        cEdItem def;
        def.m_nGraphic = 1;
        def.m_nGiant = (int8_t)giant;
        cItemObj item;
        item.Setup(1, def, 0);
        EXPECT_EQ(item.SetCellPosition(5, 6), kClampInside);
        const int scale = giant < 1 ? 1 : giant;
        const double left = item.m_dX - item.m_nDrawOffX, top = item.m_dY - item.m_nDrawOffY;
        EXPECT_EQ(item.m_nGraphW, 32 * scale);
        EXPECT_EQ(item.m_nWidth, 24 * scale);
        EXPECT_DOUBLE_EQ(left + item.m_nGraphW / 2.0, 15 * 32 + 16 + 0.5);
        EXPECT_DOUBLE_EQ(top + item.m_nGraphH, 17 * 32);
        EXPECT_DOUBLE_EQ(item.m_dRight, item.m_dX + item.m_nWidth - 1);
        EXPECT_EQ(item.m_nCellY, (int)item.m_dY >> 5);
    }
}

TEST_F(ItemObjTest, FindPaletteItem) {
    g_CommonPalette.m_vItem.assign(2, cEdItem());
    g_StageData.m_vPltItem.assign(3, cEdItem());
    struct Case {
        int kind, index;
        const cEdItem* expect;
    };
    const Case cases[] = {
        {1, 1, &g_CommonPalette.m_vItem[1]}, {1, 2, nullptr}, {2, 2, &g_StageData.m_vPltItem[2]},
        {2, 3, nullptr}, {2, -1, nullptr}, {0, 0, nullptr}, {3, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.kind) + " " + std::to_string(c.index));
        EXPECT_EQ(FindPaletteItem(c.kind, c.index), c.expect);
    }
    g_CommonPalette.m_vItem.clear();
}

}  // namespace
