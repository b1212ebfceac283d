// The stage settings' arithmetic: hidden widths, the memory estimate, the resize on apply,
// the undo level count of the stage options, the background lines and the hit-box rows.
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/stage_settings.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

// Free memory the state is told about through FakeFree; each test sets it before the call it means
// to limit.
uint64_t s_nFree = 0;
uint64_t FakeFree() { return s_nFree; }

class StageSettingsTest : public ScratchTest {
protected:
    cEdState state;
    void SetUp() override {
        ScratchTest::SetUp();
        // The state asks FakeFree for free memory, and 1 << 40 bytes lets every allocation through
        // unless a test lowers it.
        state.m_pfnFreeMem = FakeFree;
        s_nFree = 1ull << 40;
        // The global stage is reset here and in TearDown, so no test sees a size or block left by
        // another.
        g_Stage = cEdStage();
    }
    void TearDown() override {
        g_Stage = cEdStage();
        ScratchTest::TearDown();
    }
    // The bytes of one undo copy of a w × h stage: CalcPitch turns the width into the row pitch,
    // and UndoSize multiplies it out by the height.
    static uint64_t Snapshot(int w, int h) {
        int32_t pitch = 0, shift = 0;
        cEdStage::CalcPitch(w, pitch, shift);
        return cEdState::UndoSize(pitch, h);
    }
};

}  // namespace

TEST_F(StageSettingsTest, HiddenWidthsLowerTheLimitsToTheSize) {
    struct Case {
        int w, h, left, right, top, bottom;
        int hidden[4];
    } cases[] = {
        {30, 20, 25, 29, 0, 19, {10, 0, 0, 0}},  // the left limit is lowered to 30 - 20
        {30, 20, 3, 25, 2, 15, {3, 4, 2, 4}},
        {20, 15, 0, 511, 497, 511, {0, 0, 0, 0}},
    };
    for (auto& c : cases) {
        // Failures are labelled by the left limit, which differs in each case (25, 3, 0).
        SCOPED_ROW(c.left);
        int out[4];
        HiddenWidths(c.w, c.h, c.left, c.right, c.top, c.bottom, out);
        for (int i = 0; i < 4; i++) EXPECT_EQ(out[i], c.hidden[i]) << i;
    }
    cString text;
    HiddenWidthText(text, 10);
    EXPECT_EQ(text, "隠れる幅 10(bl)");
}

TEST_F(StageSettingsTest, TheEstimateCountsTheLevelsThatFit) {
    const uint64_t s = Snapshot(40, 30);
    // The current 40 x 30 store's memory counts as free: room for the two copies and one level.
    UNDO_ESTIMATE e = EstimateUndo(40, 30, 64, 30, 1 * s);
    EXPECT_EQ(e.need, 2 * s);
    EXPECT_EQ(e.limit, 2 * s);
    EXPECT_EQ(e.levels, 0);
    // Doubling the free memory to 2 * s leaves room for one level beyond the copies.
    e = EstimateUndo(40, 30, 64, 30, 2 * s);
    EXPECT_EQ(e.levels, 1);
    cString text;
    UndoNoteText(text, 3, e.levels);
    EXPECT_EQ(text, "※元に戻せる回数 3 → 1");
    // With a current count of 1 and one level that fits, there is nothing to warn of, so the note
    // is empty.
    UndoNoteText(text, 1, e.levels);
    EXPECT_EQ(text, "");
    // Memory for less than the copies: no level at all.
    e = EstimateUndo(512, 512, 64, 30, 0);
    EXPECT_EQ(e.levels, 0);
    EstimateText(text, EstimateUndo(40, 30, 64, 30, 0));
    char expect[64];
    // Two lines, each nine characters wide and right-aligned: the need 2 * s and one copy s, in KB
    // by dropping ten bits.
    snprintf(expect, sizeof expect, "%9u KB\r\n%9u KB\r\n", (unsigned)(2 * s >> 10), (unsigned)(s >> 10));
    EXPECT_EQ(text, expect);
}

TEST_F(StageSettingsTest, AResizeBelowTheMinimumAppliesTheMinimum) {
    g_Stage.SetSize(40, 30, 0, 0);
    state.InitUndo(2, g_Stage.m_nPitch, g_Stage.m_nHeight);
    int w = 10, h = 5, waits = 0;
    // The callback counts its calls: two for one resize. ResizeStage also writes the applied size
    // back into w and h.
    EXPECT_EQ(ResizeStage(g_Stage, state, w, h, 0, 0, [&](bool) { waits++; }), kResizeDone);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(g_Stage.m_nWidth, 20);
    EXPECT_EQ(g_Stage.m_nHeight, 15);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(state.UndoLevels(), 0);  // emptied before the resize
    // The same size again: nothing happens, the store is not emptied a second time.
    state.InitUndo(2, g_Stage.m_nPitch, g_Stage.m_nHeight);
    // A null callback is accepted when the size does not change.
    EXPECT_EQ(ResizeStage(g_Stage, state, w, h, 0, 0, nullptr), kResizeSame);
    EXPECT_EQ(state.UndoLevels(), 2);
}

TEST_F(StageSettingsTest, AGrowingResizeNeedsFreeMemoryAShrinkingOneDoesNot) {
    g_Stage.SetSize(40, 30, 0, 0);
    // A marked cell in the far corner shows whether the blocks are kept or moved.
    g_Stage.m_vBlock[(size_t)g_Stage.CellIndex(39, 29)].m_nGraphic = 5;
    // One byte short of two copies of the 100 × 30 stage, so the grow is refused and the stage
    // stays 40 wide with its mark.
    s_nFree = 2 * Snapshot(100, 30) - 1;
    int w = 100, h = 30;
    EXPECT_EQ(ResizeStage(g_Stage, state, w, h, 0, 0, nullptr), kResizeNoMemory);
    EXPECT_EQ(g_Stage.m_nWidth, 40);
    EXPECT_EQ(g_Stage.m_vBlock[(size_t)g_Stage.CellIndex(39, 29)].m_nGraphic, 5);
    s_nFree = 0;
    w = 30;
    h = 30;
    // A shrink goes through with no free memory. With anchor 1, the ten columns are cut on the
    // left, so column 39 becomes 29.
    EXPECT_EQ(ResizeStage(g_Stage, state, w, h, 1, 0, nullptr), kResizeDone);
    EXPECT_EQ(g_Stage.m_vBlock[(size_t)g_Stage.CellIndex(29, 29)].m_nGraphic, 5);  // anchored right
}

TEST_F(StageSettingsTest, MoreUndoLevelsAreRefusedOnLowMemory) {
    g_Stage.SetSize(40, 30, 0, 0);
    const uint64_t s = cEdState::UndoSize(g_Stage.m_nPitch, g_Stage.m_nHeight);
    struct Case {
        int from, to;
        uint64_t free;
        eUndoLevelResult result;
        int levels;  // the stage's count afterwards
        int held;    // levels in the store
    } cases[] = {
        {3, 9, 2 * 6 * s - 1, kUndoLevelsRefused, 3, -1},
        {3, 9, 1ull << 40, kUndoLevelsApplied, 9, 9},
        {9, 0, 0, kUndoLevelsApplied, 0, 0},
        {4, 4, 0, kUndoLevelsSame, 4, -1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.to);
        // The store is first filled with `from` levels at ample memory. Only the apply sees the
        // case's free memory.
        s_nFree = 1ull << 40;
        state.InitUndo(c.from, g_Stage.m_nPitch, g_Stage.m_nHeight);
        s_nFree = c.free;
        g_Stage.m_nUndoLevels = c.to;
        EXPECT_EQ(ApplyUndoLevels(g_Stage, state, c.from), c.result);
        EXPECT_EQ(g_Stage.m_nUndoLevels, c.levels);
        // A held count of -1 means the store keeps its `from` levels untouched.
        EXPECT_EQ(state.UndoLevels(), c.held == -1 ? c.from : c.held);
    }
}

TEST_F(StageSettingsTest, BackgroundLines) {
    cEdStageBack b;
    b.m_bUseColour = 1;
    b.m_nColour = 16;
    b.m_bShowAtStart = 1;
    cString text;
    // ○ when shown at start, ‐ otherwise. Then the colour number while m_bUseColour is set, else
    // the image path.
    BackgroundLine(text, b);
    EXPECT_EQ(text, "○ 色番号16");
    b.m_bShowAtStart = 0;
    BackgroundLine(text, b);
    EXPECT_EQ(text, "‐ 色番号16");
    b.m_bUseColour = 0;
    b.m_strImage = "bmp\\back\\sky.bmp";
    BackgroundLine(text, b);
    EXPECT_EQ(text, "‐ bmp\\back\\sky.bmp");
}

TEST_F(StageSettingsTest, HitBoxRowsNameTheirFieldsAndDefaults) {
    struct Case {
        uint16_t width;
        const char* text;
        int32_t* size;
        int32_t* pos;
        int max;
    } cases[] = {
        {1312, " (16,24,下)", g_Stage.m_aHeroBox[0], &g_Stage.m_aHeroBoxPos[0], 32},
        {1272, " (16,16)", g_Stage.m_aHeroBox[5], nullptr, 32},
        {1276, " (12,8)", g_Stage.m_aHeroBox[4], nullptr, 32},
        {1280, " (12,24,下)", g_Stage.m_aEnemyBox[2], &g_Stage.m_aEnemyBoxPos[2], 32},
        {1307, " (12,16,中)", g_Stage.m_aEnemyBox[3], &g_Stage.m_aEnemyBoxPos[3], 32},
        {1288, " (30,30)", g_Stage.m_aEnemyBox[4], nullptr, 32},
        {1282, " (28,28)", g_Stage.m_aOtherBox[0], nullptr, 32},
        {1298, " (16,16)", g_Stage.m_aOtherBox[4], nullptr, 16},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.width);
        const HITBOX_ROW* row = nullptr;
        for (auto& r : g_HitBoxRows)
            if (r.wWidth == c.width) row = &r;
        ASSERT_NE(row, nullptr);
        cString text;
        HitBoxDefaultText(text, *row);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(HitBoxSize(g_Stage, *row), c.size);
        EXPECT_EQ(HitBoxPos(g_Stage, *row), c.pos);
        EXPECT_EQ(row->nMax, c.max);
    }
    // Every field of the page has one row.
    int hero = 0, enemy = 0, other = 0;
    // Each row sets the bit of its index in its table's mask, and any nTable other than 0 or 1
    // counts as other. 0x3F is indices 0 to 5; 0x1F is 0 to 4.
    for (auto& r : g_HitBoxRows) (r.nTable == 0 ? hero : r.nTable == 1 ? enemy : other) |= 1 << r.nIndex;
    EXPECT_EQ(hero, 0x3F);
    EXPECT_EQ(enemy, 0x1F);
    EXPECT_EQ(other, 0x1F);
}
