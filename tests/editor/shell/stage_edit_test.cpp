// The stage editor's cell operations: rectangle, line, pen, flood fill, selection, and the
// layer an entry editor opens.
#include "editor/shell/stage_edit.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

cEdBlock Block(int chip) {
    cEdBlock b;
    b.m_nGraphic = (int16_t)chip;
    return b;
}
// Control 0 is how these tests mark a player character. Every other chara defaults to control 1.
cEdChara Chara(int chip, int control = 1) {
    cEdChara c;
    c.m_nGraphic = (int16_t)chip;
    c.m_nControl = (int8_t)control;
    return c;
}
cEdItem Item(int chip) {
    cEdItem i;
    i.m_nGraphic = (int16_t)chip;
    return i;
}

// Its brush is built from the three vectors declared before it, and the tests read and change
// those vectors through this struct. For that reason brush has to stay declared after them.
struct Brushes {
    cVector<cEdBlock> b;
    cVector<cEdChara> c;
    cVector<cEdItem> i;
    cStageBrush brush{b, c, i, 1, 1};
    // A w x h block brush whose cell k has chip 10 + k.
    Brushes(int w, int h) {
        for (int k = 0; k < w * h; k++) b.push_back(Block(10 + k));
        brush.nSelW = w;
        brush.nSelH = h;
        c.assign(1, cEdChara());
        i.assign(1, cEdItem());
    }
};

class StageEditTest : public ::testing::Test {
protected:
    cEdStage s;
    // Every test starts on a 30 x 20 stage.
    void SetUp() override { ASSERT_TRUE(s.SetSize(30, 20, 0, 0)); }
    // Cells are reached through CellIndex, never as y * 30 + x, because the block vector's row
    // length is m_nPitch, which can differ from the width.
    int BlockAt(int x, int y) { return s.m_vBlock.CheckedAt(s.CellIndex(x, y)).m_nGraphic; }
    int Count(int chip) {
        int n = 0;
        for (int y = 0; y < s.m_nHeight; y++)
            for (int x = 0; x < s.m_nWidth; x++) n += BlockAt(x, y) == chip;
        return n;
    }
};

}  // namespace

TEST_F(StageEditTest, RectangleDraggedEitherWayTilesFromItsTopLeft) {
    Brushes br(2, 2);
    struct Case { int ax, ay, bx, by; } cases[] = {{3, 4, 7, 6}, {7, 6, 3, 4}, {3, 6, 7, 4}, {7, 4, 3, 6}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.ax) + "," + std::to_string(c.ay) + " -> " + std::to_string(c.bx) + "," +
                   std::to_string(c.by));
        ASSERT_TRUE(s.SetSize(30, 20, 0, 0));
        s.m_vBlock.assign(s.m_vBlock.size(), cEdBlock());
        // Any two opposite corners give the same rectangle: columns 3..7 and rows 4..6, which is
        // 15 cells.
        cCellRect r = CellRectFrom(c.ax, c.ay, c.bx, c.by);
        EXPECT_EQ(r.x, 3);
        EXPECT_EQ(r.y, 4);
        EXPECT_EQ(r.w, 5);
        EXPECT_EQ(r.h, 3);
        PasteRect(s, br.brush, r, kLayerBlock);
        EXPECT_EQ(Count(0), 30 * 20 - 15);
        for (int y = 4; y <= 6; y++)
            for (int x = 3; x <= 7; x++) ASSERT_EQ(BlockAt(x, y), 10 + (x - 3) % 2 + (y - 4) % 2 * 2) << x << "," << y;
    }
}

TEST_F(StageEditTest, RectangleStopsAtTheStageEdge) {
    Brushes br(1, 1);
    // Only columns 27..29 and rows 18..19 lie on the stage, which gives 3 x 2 cells. The unchanged
    // vector size shows nothing was written past its end.
    PasteRect(s, br.brush, CellRectFrom(27, 18, 35, 25), kLayerBlock);
    EXPECT_EQ(Count(10), 3 * 2);
    EXPECT_EQ(s.m_vBlock.size(), (size_t)s.m_nPitch * 20);
}

TEST_F(StageEditTest, LineWithATwoCellBrushAlternates) {
    Brushes br(2, 1);
    struct Case { int x0, y0, x1, y1, cells; } cases[] = {
        {0, 0, 9, 0, 10}, {9, 2, 0, 2, 10}, {2, 3, 2, 12, 10}, {0, 5, 8, 9, 9}, {5, 5, 5, 5, 1}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.x0) + "," + std::to_string(c.y0) + " -> " + std::to_string(c.x1) + "," +
                   std::to_string(c.y1));
        s.m_vBlock.assign(s.m_vBlock.size(), cEdBlock());
        std::vector<std::pair<int, int>> cells;
        // The third argument of the callback cycles through the brush width: 0, 1, 0, 1... One
        // cell is visited per step of the longer axis, so (0, 5) to (8, 9) takes 8 + 1 = 9 cells
        // and a single point takes 1.
        TraceLine(c.x0, c.y0, c.x1, c.y1, 2, [&](int x, int y, int u) {
            EXPECT_EQ(u, (int)cells.size() % 2);
            cells.push_back({x, y});
        });
        ASSERT_EQ((int)cells.size(), c.cells);
        EXPECT_EQ(cells.front(), std::make_pair(c.x0, c.y0));
        EXPECT_EQ(cells.back(), std::make_pair(c.x1, c.y1));
        for (size_t k = 1; k < cells.size(); k++) {
            // Consecutive cells touch, diagonals included, so the line has no gaps.
            EXPECT_LE(std::abs(cells[k].first - cells[k - 1].first), 1);
            EXPECT_LE(std::abs(cells[k].second - cells[k - 1].second), 1);
        }
        PasteLine(s, br.brush, c.x0, c.y0, c.x1, c.y1, kLayerBlock);
        for (size_t k = 0; k < cells.size(); k++)
            EXPECT_EQ(BlockAt(cells[k].first, cells[k].second), 10 + (int)k % 2) << k;
        EXPECT_EQ(Count(0), 30 * 20 - c.cells);
    }
}

TEST_F(StageEditTest, LineStopsAfterTwoHundredCells) {
    ASSERT_TRUE(s.SetSize(400, 20, 0, 0));
    Brushes br(1, 1);
    // The line would cover 351 cells. The painting stops at kLineMaxSteps, so cells 0..199 on row
    // 3 are filled and cell 200 stays empty.
    PasteLine(s, br.brush, 0, 3, 350, 3, kLayerBlock);
    EXPECT_EQ(Count(10), kLineMaxSteps);
    EXPECT_EQ(BlockAt(199, 3), 10);
    EXPECT_EQ(BlockAt(200, 3), 0);
}

TEST_F(StageEditTest, PenStampsTheBrushCutAtTheEdges) {
    Brushes br(3, 2);
    // Of the 3 x 2 brush stamped at (28, 19), only its top-left two cells, (28, 19) and (29, 19),
    // lie on the stage.
    PasteBrush(s, br.brush, 28, 19, kLayerBlock);
    EXPECT_EQ(BlockAt(28, 19), 10);
    EXPECT_EQ(BlockAt(29, 19), 11);
    EXPECT_EQ(Count(0), 30 * 20 - 2);
    // The character brush holds one cell: the other five paste nothing there.
    br.c.assign(1, Chara(4));
    PasteBrush(s, br.brush, 2, 2, kLayerAll);
    int charas = 0;
    for (auto& c : s.m_vChara) charas += c.m_nGraphic != 0;
    EXPECT_EQ(charas, 1);
    EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(2, 2)).m_nGraphic, 4);
    // Brush cell (2, 1) lands at (4, 3), and 10 + 1 * 3 + 2 gives chip 15.
    EXPECT_EQ(BlockAt(4, 3), 15);
}

TEST_F(StageEditTest, FillCoversAWholeEmptyLayerOfTheLargestSize) {
    ASSERT_TRUE(s.SetSize(kStageMaxSize, kStageMaxSize, 0, 0));
    Brushes br(1, 1);
    // The return value is the number of cells filled. The entire layer is one empty region, so a
    // fill from any cell covers all kStageMaxSize squared cells.
    EXPECT_EQ(FloodFillBlock(s, 100, 200, 0, 0, br.brush), kStageMaxSize * kStageMaxSize);
    EXPECT_EQ(Count(10), kStageMaxSize * kStageMaxSize);
}

TEST_F(StageEditTest, FillTilesTheBrushFromTheClickedCellInsideItsRegion) {
    // A wall of blocks at column 10 bounds the region on the left side.
    for (int y = 0; y < 20; y++) s.m_vBlock.CheckedAt(s.CellIndex(10, y)) = Block(99);
    Brushes br(2, 3);
    // Columns 0..9 form the region, 10 x 20 = 200 cells. The wall column stays chip 99 and column
    // 11 beyond it stays empty.
    EXPECT_EQ(FloodFillBlock(s, 4, 7, 0, 0, br.brush), 10 * 20);
    EXPECT_EQ(Count(99), 20);
    for (int y = 0; y < 20; y++) {
        for (int x = 0; x < 10; x++) {
            // Adding the period before taking % again keeps the offset non-negative left of and
            // above the clicked cell. x = 3 gives ((-1) % 2 + 2) % 2 = 1, and the clicked cell (4,
            // 7) gets brush cell 0, chip 10.
            int u = ((x - 4) % 2 + 2) % 2, v = ((y - 7) % 3 + 3) % 3;
            ASSERT_EQ(BlockAt(x, y), 10 + u + v * 2) << x << "," << y;
        }
        EXPECT_EQ(BlockAt(11, y), 0);
    }
    // Filling the wall itself takes only the wall.
    Brushes one(1, 1);
    // The wall's 20 cells share chip 99 and form the region, so all 20 are replaced by chip 10.
    EXPECT_EQ(FloodFillBlock(s, 10, 0, 0, 0, one.brush), 20);
    EXPECT_EQ(Count(99), 0);
}

TEST_F(StageEditTest, PlayerFillLeavesOnePlayer) {
    Brushes br(1, 1);
    br.c.assign(1, Chara(3, 0));
    // The fill puts a player in all 600 cells. Only RemoveExtraHeroes brings the count down.
    int n = FloodFillChara(s, 5, 5, 0, 0, br.brush);
    EXPECT_EQ(n, 30 * 20);
    s.RemoveExtraHeroes();
    int heroes = 0, hx = -1, hy = -1;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 30; x++) {
            const cEdChara& c = s.m_vChara.CheckedAt(s.CellIndex(x, y));
            if (c.m_nGraphic && c.m_nControl == 0) {
                heroes++;
                hx = x;
                hy = y;
            }
        }
    EXPECT_EQ(heroes, 1);
    EXPECT_EQ(hx, 29);  // the last in row-major order stays
    EXPECT_EQ(hy, 19);
}

TEST_F(StageEditTest, SelectionCopyClearAndTurn) {
    for (int x = 0; x < 5; x++) s.m_vBlock.CheckedAt(s.CellIndex(x, 1)) = Block(20 + x);
    s.m_vChara.CheckedAt(s.CellIndex(2, 1)) = Chara(5);
    cEdChara fixedFacing = Chara(6);
    fixedFacing.m_bbInherit.assign(kCharaInheritGroups, 0);
    fixedFacing.m_bbInherit[5] = 1;
    s.m_vChara.CheckedAt(s.CellIndex(3, 1)) = fixedFacing;
    s.m_vItem.CheckedAt(s.CellIndex(1, 2)) = Item(7);

    Brushes br(1, 1);
    // The corners (3, 2) and (1, 1) give columns 1..3 and rows 1..2. Brush cell k is column 1 + k
    // % 3, row 1 + k / 3, so cell 3 is (1, 2).
    cCellRect r = CellRectFrom(3, 2, 1, 1);  // 3 x 2 cells from (1, 1)
    CopySelection(s, br.brush, r, kLayerBlock);
    EXPECT_EQ(br.brush.nSelW, 3);
    EXPECT_EQ(br.brush.nSelH, 2);
    ASSERT_EQ(br.b.size(), 6u);
    EXPECT_EQ(br.b[0].m_nGraphic, 21);
    EXPECT_EQ(br.b[2].m_nGraphic, 23);
    EXPECT_EQ(br.b[3].m_nGraphic, 0);
    // With kLayerBlock only the block brush is resized to 6. The character and item brushes keep
    // their single entry.
    EXPECT_EQ(br.c.size(), 1u);  // other layers' brushes unchanged without Shift

    CopySelection(s, br.brush, r, kLayerAll);
    ASSERT_EQ(br.c.size(), 6u);
    EXPECT_EQ(br.c[1].m_nGraphic, 5);
    EXPECT_EQ(br.i[3].m_nGraphic, 7);

    TurnSelection(s, r);
    EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(2, 1)).m_bFaceRight, 1);
    // A character whose inherit flag 5 is set keeps m_bFaceRight at 0 through the turn. Character
    // 5 flips, and flips back on the second turn.
    EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(3, 1)).m_bFaceRight, 0);  // inherits its facing
    TurnSelection(s, r);
    EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(2, 1)).m_bFaceRight, 0);

    ClearSelection(s, r, kLayerChara);
    EXPECT_EQ(s.m_vChara.CheckedAt(s.CellIndex(2, 1)).m_nGraphic, 0);
    // Clearing the character layer leaves the block at (2, 1), chip 22, in place.
    EXPECT_EQ(BlockAt(2, 1), 22);
    // A rectangle reaching past the stage edge is clipped, so the whole stage is cleared.
    ClearSelection(s, CellRectFrom(0, 0, 40, 40), kLayerAll);
    EXPECT_EQ(Count(0), 30 * 20);
    EXPECT_EQ(s.m_vItem.CheckedAt(s.CellIndex(1, 2)).m_nGraphic, 0);
}

TEST_F(StageEditTest, EntryEditorLayerOrder) {
    int cell = s.CellIndex(4, 4);
    // Each case gives which layers hold something, the layer asked for, and the layer expected
    // back. A filled layer that was asked for is returned. Otherwise a character or item is chosen
    // over the block in these cases. -1 means all three layers are empty.
    struct Case { bool block, chara, item; int layer, want; } cases[] = {
        {true, true, true, 0, 0},    {false, true, true, 0, 1},  {false, false, true, 0, 2},
        {true, false, true, 1, 2},   {true, false, false, 1, 0}, {true, true, false, 2, 1},
        {true, false, false, 2, 0},  {false, false, false, 0, -1}, {false, false, false, 2, -1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.block) + std::to_string(c.chara) + std::to_string(c.item) + " layer " +
                   std::to_string(c.layer));
        s.m_vBlock.CheckedAt(cell) = Block(c.block ? 1 : 0);
        s.m_vChara.CheckedAt(cell) = Chara(c.chara ? 1 : 0);
        s.m_vItem.CheckedAt(cell) = Item(c.item ? 1 : 0);
        EXPECT_EQ(EntryLayerAt(s, cell, c.layer), c.want);
    }
}
