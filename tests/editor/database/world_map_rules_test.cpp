// The world-map editor's window-free rules: the cell under the mouse, the brush taken by a right
// drag and painted, event placing with automatic world numbers, the undo store's estimate and
// depth, and what the close question's answer does.
#include "editor/database/world_map_rules.h"
#include "common/platform.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

uint64_t s_nFree = 1ull << 40;
uint64_t FakeFree() { return s_nFree; }

// A w x h map of ten chip kinds, every cell chip 1.
cEdWorldMap MakeMap(int w, int h) {
    cEdWorldMap m;
    m.m_vChip.resize(10);
    EXPECT_EQ(m.SetSize(w, h), 1);
    for (auto& c : m.m_vGrid) c = 1;
    return m;
}

int Chip(const cEdWorldMap& m, int x, int y) { return m.m_vGrid[((size_t)y << m.m_nPitchShift) + (size_t)x]; }

cEdWorldEvent World(int x, int y, int number, int type = 0) {
    cEdWorldEvent e;
    e.Init();
    e.m_nX = x;
    e.m_nY = y;
    e.m_vPage[0].m_nType = type;
    e.m_vPage[0].m_nWorldNo = number;
    return e;
}

class WorldMapRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_nFree = 1ull << 40;
        cEdWorldMapEdit::s_pfnFreeMemory = FakeFree;
        ed = std::make_unique<cEdWorldMapEdit>();
    }
    void TearDown() override { ed.reset(); }
    std::unique_ptr<cEdWorldMapEdit> ed;  // the brush alone is 120 KB
};

TEST_F(WorldMapRulesTest, CellUnderTheMouse) {
    struct Case { int line, mx, my, w, h, sx, sy; WORLD_CELL want; } cases[] = {
        {__LINE__, 0, 0, 640, 480, 0, 0, {0, 0, 0, 0}},
        {__LINE__, 95, 40, 640, 480, 0, 0, {2, 1, 64, 32}},
        {__LINE__, 95, 40, 640, 480, 10, 3, {12, 4, 64, 32}},
        // Outside the view: clamped to its edge cells first.
        {__LINE__, -30, -5, 640, 480, 4, 4, {4, 4, 0, 0}},
        {__LINE__, 700, 500, 640, 480, 0, 0, {19, 14, 608, 448}},
        {__LINE__, 200, 100, 100, 60, 0, 0, {3, 1, 96, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.line);
        const WORLD_CELL got = WorldCellAt(c.mx, c.my, c.w, c.h, c.sx, c.sy);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.px, c.want.px);
        EXPECT_EQ(got.py, c.want.py);
    }
}

TEST_F(WorldMapRulesTest, DragRectangleEitherWayRound) {
    struct Case { int line, ax, ay, cx, cy; WORLD_RECT want; } cases[] = {
        {__LINE__, 3, 4, 3, 4, {3, 4, 1, 1}},
        {__LINE__, 3, 4, 6, 5, {3, 4, 4, 2}},
        {__LINE__, 6, 5, 3, 4, {3, 4, 4, 2}},
        {__LINE__, 6, 4, 3, 5, {3, 4, 4, 2}},
        {__LINE__, 0, 0, 199, 149, {0, 0, 200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.line);
        const WORLD_RECT r = WorldDragRect(c.ax, c.ay, c.cx, c.cy);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
}

TEST_F(WorldMapRulesTest, BrushTakenFromTheMapIsCutAtItsEdges) {
    cEdWorldMap m = MakeMap(20, 15);
    m.m_vGrid[((size_t)14 << m.m_nPitchShift) + 19] = 7;
    ed->m_nSelIndex = 3;
    ed->m_bRangeSelect = 1;
    // From the map's last cell down-right past its corner: the cells beyond paint nothing.
    TakeChipBrush(*ed, m, 19, 14, 21, 16);
    EXPECT_EQ(ed->m_nBrushW, 3);
    EXPECT_EQ(ed->m_nBrushH, 3);
    EXPECT_EQ(ed->m_anBrush[0][0], 7);
    EXPECT_EQ(ed->m_anBrush[0][1], -1);
    EXPECT_EQ(ed->m_anBrush[2][2], -1);
    EXPECT_EQ(ed->m_nSelIndex, -1);
    EXPECT_EQ(ed->m_bRangeSelect, 0);
}

TEST_F(WorldMapRulesTest, PaintingStopsAtTheEdgesAndSkipsNoChip) {
    struct Case { int line, x, y, w, h, value, written; } cases[] = {
        {__LINE__, 0, 0, 1, 1, 4, 1},
        {__LINE__, 5, 5, 3, 2, 4, 6},
        // Only the part inside the map.
        {__LINE__, 18, 14, 3, 2, 4, 2},
        {__LINE__, 19, 14, 200, 150, 4, 1},
        // A value that is no chip kind leaves the cells alone.
        {__LINE__, 0, 0, 2, 2, -1, 0},
        {__LINE__, 0, 0, 2, 2, 10, 0},
        // An empty brush (the event palette's end line) paints nothing.
        {__LINE__, 0, 0, 0, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.line);
        cEdWorldMap m = MakeMap(20, 15);
        ed->m_nBrushW = c.w;
        ed->m_nBrushH = c.h;
        for (auto& row : ed->m_anBrush)
            for (auto& v : row) v = c.value;
        EXPECT_EQ(PaintChipBrush(m, *ed, c.x, c.y), c.written);
        if (c.written) EXPECT_EQ(Chip(m, c.x, c.y), c.value);
        else EXPECT_EQ(Chip(m, c.x, c.y), 1);
    }
}

TEST_F(WorldMapRulesTest, PlacedWorldsTakeTheLowestFreeNumber) {
    struct Case { int line; bool autoNumber; int atX, atY, templateType, want; } cases[] = {
        // Worlds 1 and 3 are placed: the gap is filled.
        {__LINE__, true, 5, 5, 0, 2},
        // The event replaced at (1, 1) had number 1: it is free again.
        {__LINE__, true, 1, 1, 0, 1},
        {__LINE__, false, 5, 5, 0, 9},
        // A road keeps no number.
        {__LINE__, true, 5, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.line);
        cEdWorldMap m = MakeMap(20, 15);
        m.m_vEvent.push_back(World(1, 1, 1));
        m.m_vEvent.push_back(World(2, 1, 3));
        m.m_vEvent.push_back(World(3, 1, 0, 1));
        cEdWorldEvent t = World(0, 0, c.templateType == 0 ? 9 : 0, c.templateType);
        PlaceEventCopy(m, t, c.atX, c.atY, c.autoNumber);
        cEdWorldEvent* placed = m.FindEventAt(c.atX, c.atY);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->m_vPage[0].m_nWorldNo, c.want);
        int atCell = 0;
        for (auto& e : m.m_vEvent) atCell += e.m_nX == c.atX && e.m_nY == c.atY;
        EXPECT_EQ(atCell, 1);
    }
}

TEST_F(WorldMapRulesTest, NumberShiftAndTypes) {
    struct Case { int line, number, shift; } cases[] = {
        {__LINE__, 1, 4}, {__LINE__, 9, 4}, {__LINE__, 10, 0}, {__LINE__, 99, 0}, {__LINE__, 100, -8}, {__LINE__, 999, -8},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.line);
        EXPECT_EQ(WorldNumberShift(c.number), c.shift);
    }
    EXPECT_TRUE(WorldTypeHasNumber(0));
    EXPECT_FALSE(WorldTypeHasNumber(1));
    EXPECT_FALSE(WorldTypeHasNumber(2));
}

TEST_F(WorldMapRulesTest, SnapshotSizeCountsCellsEventsAndPages) {
    struct Case { int line, w, h, events, pages; uint64_t want; } cases[] = {
        {__LINE__, 20, 15, 0, 0, 32u * 15 * 4},
        {__LINE__, 20, 15, 1, 1, 32u * 15 * 4 + 76 + 16},
        {__LINE__, 20, 15, 2, 3, 32u * 15 * 4 + 2 * (76 + 3 * 16)},
        {__LINE__, 200, 150, 0, 0, 256u * 150 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.line);
        cEdWorldMap m = MakeMap(c.w, c.h);
        for (int i = 0; i < c.events; i++) {
            cEdWorldEvent e = World(i, 0, 0);
            e.m_vPage.resize((size_t)c.pages);
            m.m_vEvent.push_back(e);
        }
        EXPECT_EQ(cEdWorldMapEdit::SnapshotSize(m.m_vGrid, m.m_vEvent), c.want);
    }
}

// Four painted changes, each after its snapshot as the window takes it: three come back.
TEST_F(WorldMapRulesTest, FourChangesLeaveThreeUndoable) {
    cEdWorldMap m = MakeMap(20, 15);
    ed->m_nBrushW = ed->m_nBrushH = 1;
    for (int k = 0; k < 4; k++) {
        ed->PushUndo(ed->m_lUndoChips, ed->m_lUndoEvents, m.m_vGrid, m.m_vEvent);
        ed->m_anBrush[0][0] = 2 + k;
        PaintChipBrush(m, *ed, 0, 0);
    }
    EXPECT_EQ(Chip(m, 0, 0), 5);
    int undone = 0;
    while (ed->Undo(m.m_vGrid, m.m_vEvent)) undone++;
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(Chip(m, 0, 0), 2);  // the first change stays
    ed->Redo(m.m_vGrid, m.m_vEvent);
    EXPECT_EQ(Chip(m, 0, 0), 3);
}

TEST_F(WorldMapRulesTest, CloseAnswers) {
    struct Case { int line, button; bool modified, written; int want; } cases[] = {
        {__LINE__, 0, false, false, kWorldReloadAndClose},
        {__LINE__, mb::IdYes, true, true, kWorldReloadAndClose},
        {__LINE__, mb::IdNo, true, false, kWorldReloadAndClose},
        {__LINE__, mb::IdCancel, true, false, kWorldKeepOpen},
        // A write that failed keeps the window and its work.
        {__LINE__, mb::IdYes, true, false, kWorldKeepOpen},
        // No box could be shown.
        {__LINE__, 0, true, false, kWorldKeepOpen},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.line);
        EXPECT_EQ(WorldCloseAction(c.button, c.modified, c.written), c.want);
    }
}

}  // namespace
