// Undo and redo rings of the stage layers, and the editor state's layer, tool and brush steps.
#include "data/ed_state.h"
#include "data/stage.h"
#include "tests/support/test_support.h"

namespace {

uint64_t s_nFreeMem = 0;
uint64_t FakeFreeMem() { return s_nFreeMem; }

class EdUndoTest : public ::testing::Test {
protected:
    cEdStage stage;
    cLiveStageScope live{&stage};
    cEdState s;

    void SetUp() override {
        stage.Reset();  // 20 x 15 cells, pitch 32
        s_nFreeMem = UINT64_C(1) << 40;
        s.m_pfnFreeMem = FakeFreeMem;
    }
    void Init(int levels) { s.InitUndo(levels, stage.m_nPitch, stage.m_nHeight); }
    cEdBlock& Block(int x, int y) { return stage.m_vBlock[(size_t)stage.CellIndex(x, y)]; }
    cEdChara& Chara(int x, int y) { return stage.m_vChara[(size_t)stage.CellIndex(x, y)]; }
    void Place(int x, int g) { Block(x, 0).m_nGraphic = (int16_t)g; }
    void Push(int flags) { s.PushUndo(flags, stage.m_vBlock, stage.m_vChara, stage.m_vItem); }
    void Undo() { s.Undo(stage.m_vBlock, stage.m_vChara, stage.m_vItem); }
    void Redo() { s.Redo(stage.m_vBlock, stage.m_vChara, stage.m_vItem); }
    // One edit as the tools make it: snapshot first, then the change.
    void Edit(int x, int g) {
        Push(kLayerBlock);
        Place(x, g);
    }
};

TEST_F(EdUndoTest, SizeEstimateIsPerCellOfAllThreeLayers) {
    EXPECT_EQ(cEdState::UndoSize(32, 15), 32u * 15u * 2273u);
    EXPECT_EQ(cEdState::UndoSize(512, 512), UINT64_C(512) * 512 * 2273);
}

TEST_F(EdUndoTest, InitShapesBothRingsAndEmptiesThem) {
    s.m_nUndoCount = 4;
    s.m_nRedoCount = 2;
    Init(3);
    EXPECT_EQ(s.UndoLevels(), 3);
    EXPECT_EQ(s.m_nUndoCount, 0);
    EXPECT_EQ(s.m_nRedoCount, 0);
    for (auto* ring : {&s.m_vUndoBlock, &s.m_vRedoBlock}) {
        ASSERT_EQ(ring->size(), 3u);
        for (auto& e : *ring) EXPECT_EQ(e.size(), 32u * 15u);
    }
    EXPECT_EQ(s.m_vRedoChara.size(), 3u);
    EXPECT_EQ(s.m_vUndoItem[2].size(), 32u * 15u);
    EXPECT_EQ(s.m_vRedoFlags, cVector<int32_t>(3, 0));
}

// With levels 3, four edits leave three entries; undoing them all gives the first edit's state.
TEST_F(EdUndoTest, RingKeepsTheNewestLevels) {
    Init(3);
    for (int i = 1; i <= 4; i++) Edit(i, i);
    EXPECT_EQ(s.m_nUndoCount, 3);
    for (int i = 0; i < 3; i++) Undo();
    EXPECT_EQ(s.m_nUndoCount, 0);
    EXPECT_EQ(Block(1, 0).m_nGraphic, 1);
    for (int x = 2; x <= 4; x++) EXPECT_EQ(Block(x, 0).m_nGraphic, 0) << x;
    Undo();  // nothing left: no change
    EXPECT_EQ(Block(1, 0).m_nGraphic, 1);
    // Everything undone can be redone, in order.
    EXPECT_EQ(s.m_nRedoCount, 3);
    Redo();
    EXPECT_EQ(Block(2, 0).m_nGraphic, 2);
    EXPECT_EQ(Block(3, 0).m_nGraphic, 0);
    Redo();
    Redo();
    EXPECT_EQ(Block(4, 0).m_nGraphic, 4);
    EXPECT_EQ(s.m_nRedoCount, 0);
    EXPECT_EQ(s.m_nUndoCount, 3);
}

TEST_F(EdUndoTest, NewEditEmptiesTheRedoHistory) {
    Init(5);
    Edit(1, 1);
    Edit(2, 2);
    Undo();
    EXPECT_EQ(s.m_nRedoCount, 1);
    Edit(3, 3);
    EXPECT_EQ(s.m_nRedoCount, 0);
    Redo();
    EXPECT_EQ(Block(2, 0).m_nGraphic, 0);
    EXPECT_EQ(Block(3, 0).m_nGraphic, 3);
}

// Only the layers of an entry are restored: clearing blocks and undoing leaves the others.
TEST_F(EdUndoTest, UndoRestoresOnlyTheFlaggedLayers) {
    Init(2);
    Block(1, 1).m_nGraphic = 5;
    Block(1, 1).m_szName = "wall";
    Block(2, 3).m_nGraphic = 6;
    Push(kLayerBlock);
    for (auto& b : stage.m_vBlock) b.m_nGraphic = 0;
    Chara(4, 4).m_nGraphic = 9;  // changed after the snapshot, not part of it
    Undo();
    EXPECT_EQ(Block(1, 1).m_nGraphic, 5);
    EXPECT_EQ(Block(1, 1).m_szName, "wall");
    EXPECT_EQ(Block(2, 3).m_nGraphic, 6);
    EXPECT_EQ(Chara(4, 4).m_nGraphic, 9);
    // The redo entry holds the cleared blocks.
    EXPECT_EQ(s.m_vRedoFlags[0], kLayerBlock);
    Redo();
    EXPECT_EQ(Block(1, 1).m_nGraphic, 0);
    EXPECT_EQ(Chara(4, 4).m_nGraphic, 9);
}

TEST_F(EdUndoTest, AllLayersSnapshot) {
    Init(1);
    Chara(3, 2).m_nGraphic = 7;
    stage.m_vItem[(size_t)stage.CellIndex(5, 5)].m_nGraphic = 8;
    Push(kLayerAll);
    Chara(3, 2).m_nGraphic = 0;
    stage.m_vItem[(size_t)stage.CellIndex(5, 5)].m_nGraphic = 0;
    Place(0, 1);
    Undo();
    EXPECT_EQ(Chara(3, 2).m_nGraphic, 7);
    EXPECT_EQ(stage.m_vItem[(size_t)stage.CellIndex(5, 5)].m_nGraphic, 8);
    EXPECT_EQ(Block(0, 0).m_nGraphic, 0);
}

// Free memory decides the levels held; the stage's own count is never changed by it.
TEST_F(EdUndoTest, MemoryShortageCutsTheLevelsInMemoryOnly) {
    const uint64_t size = cEdState::UndoSize(stage.m_nPitch, stage.m_nHeight);
    struct Case {
        uint64_t free;
        int levels, want;
    } cases[] = {
        {size * 19, 9, 9},          // enough for one in use and two rings of nine
        {size * 19 - 1, 9, 8},
        {size * 7 + 5, 9, 3},
        {size * 2, 9, 0},           // one snapshot beyond the current one: no history
        {size - 1, 9, 0},
        {0, 3, 0},
        {UINT64_C(1) << 40, 0, 0},  // a stage with no history
    };
    stage.m_nUndoLevels = 9;
    for (auto& c : cases) {
        SCOPED_ROW(c.free);
        s_nFreeMem = c.free;
        Init(c.levels);
        EXPECT_EQ(s.UndoLevels(), c.want);
        EXPECT_EQ((int)s.m_vRedoFlags.size(), c.want);
        EXPECT_EQ(stage.m_nUndoLevels, 9);
        // Without history every step is refused quietly.
        Edit(1, 1);
        EXPECT_EQ(s.m_nUndoCount, c.want > 0 ? 1 : 0);
        Undo();
        EXPECT_EQ(Block(1, 0).m_nGraphic, c.want > 0 ? 0 : 1);
        Place(1, 0);
    }
}

TEST_F(EdUndoTest, NoSnapshotDuringATestPlay) {
    Init(3);
    g_bEdTestPlay = 1;
    Edit(1, 1);
    g_bEdTestPlay = 0;
    EXPECT_EQ(s.m_nUndoCount, 0);
    Edit(2, 2);
    EXPECT_EQ(s.m_nUndoCount, 1);
}

TEST_F(EdUndoTest, ClearEmptiesEverything) {
    Init(3);
    Edit(1, 1);
    s.ClearUndo();
    EXPECT_EQ(s.UndoLevels(), 0);
    EXPECT_TRUE(s.m_vUndoBlock.empty());
    EXPECT_TRUE(s.m_vRedoItem.empty());
    EXPECT_EQ(s.m_nUndoCount, 0);
    Undo();
    EXPECT_EQ(Block(1, 0).m_nGraphic, 1);
}

// A restored object takes its inherited properties from the palette as it is now.
TEST_F(EdUndoTest, RestoredObjectsInheritFromThePaletteAgain) {
    Init(2);
    stage.m_vPltBlock.resize(2);
    stage.m_vPltBlock[1].m_nGraphic = 3;
    stage.m_vPltBlock[1].m_nBlockType = 2;
    cEdBlock& b = Block(2, 2);
    b.m_nGraphic = 3;
    b.m_nInheritKind = 2;
    b.m_nInheritIndex = 1;
    b.m_bbInherit.assign(kBlockInheritGroups, 1);
    b.ApplyInherit();
    ASSERT_EQ(b.m_nBlockType, 2);
    Push(kLayerBlock);
    b.m_nGraphic = 0;
    stage.m_vPltBlock[1].m_nBlockType = 0;
    Undo();
    EXPECT_EQ(Block(2, 2).m_nGraphic, 3);
    EXPECT_EQ(Block(2, 2).m_nBlockType, 0);
}

// A ring of another shape than the stage (a resize not yet followed by InitUndo) is not
// written beyond its end.
TEST_F(EdUndoTest, RingOfAnotherShapeStaysInBounds) {
    s.InitUndo(2, 8, 4);
    Place(19, 1);
    Block(3, 14).m_nGraphic = 2;
    Push(kLayerAll);
    Undo();
    Redo();
    EXPECT_EQ(Block(19, 0).m_nGraphic, 1);
}

// Undo and redo give back every cell of every layer exactly, on a stage wider than the
// default (rows of a wider pitch), in place: the layers keep their storage.
TEST_F(EdUndoTest, UndoAndRedoGiveBackEveryCellExactly) {
    ASSERT_TRUE(stage.SetSize(96, 40, 0, 0));
    Init(3);
    struct LAYERS {
        cVector<cEdBlock> block;
        cVector<cEdChara> chara;
        cVector<cEdItem> item;
    };
    auto take = [&] { return LAYERS{stage.m_vBlock, stage.m_vChara, stage.m_vItem}; };
    auto same = [&](const LAYERS& want, const char* when) {
        int bad = 0;
        auto check = [&](const auto& got, const auto& exp) {
            ASSERT_EQ(got.size(), exp.size());
            for (size_t i = 0; i < got.size(); i++)
                if (got[i].m_nGraphic != exp[i].m_nGraphic || got[i] != exp[i] || got[i].m_szName != exp[i].m_szName)
                    bad++;
        };
        check(stage.m_vBlock, want.block);
        check(stage.m_vChara, want.chara);
        check(stage.m_vItem, want.item);
        EXPECT_EQ(bad, 0) << when;
    };
    const cEdBlock* storage = stage.m_vBlock.data();
    // The lower half bricks, a few characters with flows and long names, items here and there.
    cEdBlock brick;
    brick.m_nGraphic = 4;
    for (int y = 20; y < 40; y++)
        for (int x = 0; x < 96; x++) {
            brick.m_nFrame = (int16_t)(x % 7);
            Block(x, y) = brick;
        }
    for (int x = 3; x < 96; x += 9) {
        cEdChara& c = Chara(x, 19);
        c.m_nGraphic = (int16_t)(1 + x % 5);
        c.m_szName = "a character with a name longer than a short string";
        c.m_vFlow.resize(2);
        stage.m_vItem[(size_t)stage.CellIndex(x + 1, 10)].m_nGraphic = 6;
    }
    std::vector<LAYERS> states{take()};
    // Four edits of different layers; the ring of three keeps the last three.
    Push(kLayerAll);
    for (int x = 0; x < 96; x++) Block(x, 12).m_nGraphic = 2;  // a pen stroke
    Chara(3, 19).m_nGraphic = 0;                                // a character rubbed out
    states.push_back(take());
    Push(kLayerBlock);
    for (int y = 20; y < 40; y++)
        for (int x = 0; x < 48; x++) Block(x, y).m_nGraphic = 0;  // half the floor cleared
    states.push_back(take());
    Push(kLayerChara | kLayerItem);
    Chara(12, 19).m_szName = "renamed";
    stage.m_vItem[(size_t)stage.CellIndex(50, 30)].m_nGraphic = 7;
    states.push_back(take());
    Push(kLayerAll);
    Block(95, 39).m_nGraphic = 0;
    Chara(30, 19).m_vFlow.clear();
    states.push_back(take());
    ASSERT_EQ(s.m_nUndoCount, 3);
    for (int i = 3; i >= 1; i--) {
        Undo();
        same(states[(size_t)i], "undo");
    }
    Undo();  // nothing left
    same(states[1], "undo with an empty ring");
    for (int i = 2; i <= 4; i++) {
        Redo();
        same(states[(size_t)i], "redo");
    }
    EXPECT_EQ(s.m_nUndoCount, 3);
    EXPECT_EQ(s.m_nRedoCount, 0);
    EXPECT_EQ(stage.m_vBlock.data(), storage);
    // A cell the undo empties keeps the rest of its record; only its chip is cleared.
    Undo();
    EXPECT_EQ(Block(95, 39).m_nGraphic, 4);
    Redo();
    EXPECT_EQ(Block(95, 39).m_nGraphic, 0);
    EXPECT_EQ(Block(95, 39).m_nFrame, 95 % 7);
}

class cCountingHost : public cEdStateHost {
public:
    std::vector<int> shown;
    std::vector<std::pair<int, int>> tools;
    void ShowLayer(int layer) override { shown.push_back(layer); }
    void SetPaletteTool(int layer, int tool) override { tools.push_back({layer, tool}); }
};

TEST(EdStateOps, EveryLayerKeepsItsOwnBrush) {
    cEdState s;
    s.m_nEditIndex = 4;
    s.m_nSelW = 3;
    s.m_nSelH = 2;
    s.SetLayer(1);
    EXPECT_EQ(s.m_nLayer, 1);
    EXPECT_EQ(s.m_nEditIndex, 0);
    EXPECT_EQ(s.m_nSelW, 1);
    EXPECT_EQ(s.m_nSelH, 1);
    s.m_nEditIndex = 7;
    s.SetLayer(0);
    EXPECT_EQ(s.m_nEditIndex, 4);
    EXPECT_EQ(s.m_nSelW, 3);
    EXPECT_EQ(s.m_nSelH, 2);
    EXPECT_EQ(s.m_aRange[1].nIndex, 7);
    EXPECT_EQ(s.m_aRange[1].nReserved, 0);
    // Applying the current layer again keeps the brush as it is.
    s.m_nSelW = 5;
    s.ApplyLayer(0);
    EXPECT_EQ(s.m_nSelW, 5);
}

TEST(EdStateOps, LayerChangesEmptyThePaletteClipboard) {
    cEdState s;
    cCountingHost host;
    s.m_pHost = &host;
    auto fill = [&] {
        s.m_bPltClip = s.m_bPltClipCut = 1;
        s.m_nPltClipIndex = 5;
        s.m_spClipBlock = std::make_shared<cEdBlock>();
        s.m_spClipChara = std::make_shared<cEdChara>();
        s.m_spClipItem = std::make_shared<cEdItem>();
    };
    for (int layer : {2, 0, 7, -1}) {
        SCOPED_ROW(layer);
        fill();
        s.ApplyLayer(layer);
        EXPECT_EQ(s.m_bPltClip, 0);
        EXPECT_EQ(s.m_bPltClipCut, 0);
        EXPECT_FALSE(s.m_spClipBlock);
        EXPECT_FALSE(s.m_spClipChara);
        EXPECT_FALSE(s.m_spClipItem);
        EXPECT_EQ(s.m_nPltClipIndex, 5);
    }
    // A bad layer changes nothing else and updates no window.
    EXPECT_EQ(s.m_nLayer, 0);
    EXPECT_EQ(host.shown, (std::vector<int>{2, 0}));
    fill();
    s.SetRightClickMode(1);
    EXPECT_EQ(s.m_nRightClickMode, 1);
    EXPECT_EQ(s.m_bPltClip, 0);
    EXPECT_FALSE(s.m_spClipItem);
}

TEST(EdStateOps, NextLayerCyclesAndTheTemporarySwitchRemembersTheWayBack) {
    cEdState s;
    cCountingHost host;
    s.m_pHost = &host;
    s.NextLayer();
    s.NextLayer();
    EXPECT_EQ(s.m_nLayer, 2);
    s.NextLayer();  // Space on the item layer goes to blocks
    EXPECT_EQ(s.m_nLayer, 0);
    EXPECT_EQ(s.m_nReturnLayer, 0);
    s.SwitchLayerTemp(1);
    EXPECT_EQ(s.m_nLayer, 1);
    EXPECT_EQ(s.m_nReturnLayer, 0);
    s.SetLayer(s.m_nReturnLayer);
    EXPECT_EQ(s.m_nLayer, 0);
    EXPECT_EQ(host.shown, (std::vector<int>{1, 2, 0, 1, 0}));
}

TEST(EdStateOps, ToolsSetTheMouseMode) {
    struct Case {
        int tool, mode;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}};
    cEdState s;
    for (auto& c : cases) {
        SCOPED_ROW(c.tool);
        s.m_nMouseMode = 5;
        s.SetTool(c.tool);
        EXPECT_EQ(s.m_nTool, c.tool);
        EXPECT_EQ(s.m_nMouseMode, c.mode);
    }
    s.SetTool(9);
    EXPECT_EQ(s.m_nTool, 9);
    EXPECT_EQ(s.m_nMouseMode, 3);
    // The layer switch re-derives the mode from the tool and hands the tool to the palettes.
    cCountingHost host;
    s.m_pHost = &host;
    s.SetTool(2);
    s.m_nMouseMode = 5;
    s.SetLayer(1);
    EXPECT_EQ(s.m_nMouseMode, 2);
    EXPECT_EQ(host.tools, (std::vector<std::pair<int, int>>{{1, 2}}));
}

}  // namespace
