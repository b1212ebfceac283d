// The stage model: a new stage, row pitch, resizing with anchors, the hit level's speed
// members, validation and the single-player rule.
#include "data/stage_tables.h"
#include "tests/data/stage_fixture.h"

#include <cmath>

namespace {

// A block marking where it came from: graphic = 1 + column + 64 * row.
int Mark(int x, int y) { return 1 + x + 64 * y; }

// Writes Mark(x, y) into the block graphic of each visible cell and leaves padding columns alone,
// so after a resize any nonzero graphic names the old cell it came from; cell (3, 2) holds 1 + 3 +
// 128 = 132. The added 1 keeps cell (0, 0) apart from an empty cell, and marks stay distinct while
// the width is below 64.
void FillMarks(cEdStage& s) {
    for (int y = 0; y < s.m_nHeight; y++)
        for (int x = 0; x < s.m_nWidth; x++) s.m_vBlock[(size_t)s.CellIndex(x, y)].m_nGraphic = (int16_t)Mark(x, y);
}

// Scans the whole chara layer, padding included, and counts a cell only when it is occupied and
// its control is 0, so an empty record whose control happens to be 0 is not a player.
int CountHeroes(const cEdStage& s) {
    int n = 0;
    for (auto& c : s.m_vChara) n += (c.m_nGraphic != 0 && c.m_nControl == 0) ? 1 : 0;
    return n;
}

// Every padding column of every layer holds an empty record.
void ExpectPaddingEmpty(const cEdStage& s) {
    // Columns run from the width up to the pitch, so when the width is itself a power of two the
    // inner loop does nothing.
    for (int y = 0; y < s.m_nHeight; y++)
        for (int x = s.m_nWidth; x < s.m_nPitch; x++) {
            size_t i = (size_t)s.CellIndex(x, y);
            EXPECT_EQ(s.m_vBlock[i].m_nGraphic, 0);
            EXPECT_EQ(s.m_vChara[i].m_nGraphic, 0);
            EXPECT_EQ(s.m_vItem[i].m_nGraphic, 0);
        }
}

// The default 20 by 15 stage rounds its width up to a pitch of 32 (shift 5), so each layer holds
// 32 * 15 = 480 records, and each cell is 32 pixels: 20 * 32 = 640 by 15 * 32 = 480.
TEST_F(StageTest, NewStageHasItsDefaults) {
    cEdStage s;
    EXPECT_EQ(s.m_nWidth, 20);
    EXPECT_EQ(s.m_nHeight, 15);
    EXPECT_EQ(s.m_nPitch, 32);
    EXPECT_EQ(s.m_nPitchShift, 5);
    EXPECT_EQ(s.m_nPixelWidth, 640);
    EXPECT_EQ(s.m_nPixelHeight, 480);
    EXPECT_EQ(s.m_vBlock.size(), 480u);
    EXPECT_EQ(s.m_vChara.size(), 480u);
    EXPECT_EQ(s.m_vItem.size(), 480u);
    ExpectPaddingEmpty(s);
    EXPECT_EQ(s.m_vChara[0].m_nControl, 1);  // an empty chara cell is a computer's default
    EXPECT_EQ(s.m_vPltBlock.size(), 1u);
    EXPECT_EQ(s.m_vPltChara.size(), 1u);
    EXPECT_EQ(s.m_vPltItem.size(), 1u);
    EXPECT_EQ(s.m_vVarName.size(), 255u);
    ASSERT_EQ(s.m_vBack.size(), 1u);
    EXPECT_EQ(s.m_vBack[0].m_bUseColour, 1);
    EXPECT_EQ(s.m_vBack[0].m_bShowAtStart, 1);
    EXPECT_EQ(s.m_vBack[0].m_nColour, 16);
    EXPECT_EQ(s.m_vBack[0].m_dScrollX, 0.1);
    EXPECT_EQ(s.m_vRanking, cIntVector(5, 1));
    EXPECT_EQ(s.m_nTimeLimit, 200);
    EXPECT_EQ(s.m_nWarnTime, 20);
    EXPECT_EQ(s.m_dGravitySetting, 0.4);
    EXPECT_EQ(s.m_nFrameRate, 60);
    EXPECT_EQ(s.m_nHitLevel, 10);
    EXPECT_EQ(s.m_bUseZ, 1);
    EXPECT_EQ(s.m_bNoDamageOffscreen, 1);
    EXPECT_EQ(s.m_bShowStatus, 1);
    EXPECT_EQ(s.m_bShowStageX, 0);
    EXPECT_EQ(s.m_bShowReady, 1);
    EXPECT_EQ(s.m_bShowClear, 1);
    EXPECT_EQ(s.m_bShowGameOver, 1);
    EXPECT_EQ(s.m_nImmuneTimePlayer, 30);
    EXPECT_EQ(s.m_nImmuneTimeComputer, 30);
    EXPECT_EQ(s.m_nInvincibleTimePlayer, 0);
    EXPECT_EQ(s.m_nUndoLevels, 1);
    // Reset leaves the speed members to the next Validate.
    EXPECT_EQ(s.m_nFrameFactor, 0);
    EXPECT_EQ(s.m_dGravity, 0.0);

    // Expected vanish areas: the first three have every side off, the fourth every side on with
    // zero margins, the fifth every side on with margins of 10.
    struct Area { int flags, l, r, t, b; };
    const Area areas[5] = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 10, 10, 10, 10}};
    for (int i = 0; i < 5; i++) {
        SCOPED_ROW(i);
        const cEdVanishArea& a = s.m_VanishArea[i];
        EXPECT_EQ(a.m_bLeft, areas[i].flags);
        EXPECT_EQ(a.m_bRight, areas[i].flags);
        EXPECT_EQ(a.m_bTop, areas[i].flags);
        EXPECT_EQ(a.m_bBottom, areas[i].flags);
        EXPECT_EQ(a.m_nLeft, areas[i].l);
        EXPECT_EQ(a.m_nBottom, areas[i].b);
    }
    const int32_t hero[6][2] = {{16, 24}, {16, 16}, {16, 24}, {16, 16}, {12, 8}, {16, 16}};
    const int32_t enemy[5][2] = {{16, 24}, {16, 16}, {12, 24}, {12, 16}, {30, 30}};
    const int32_t other[5][2] = {{28, 28}, {16, 16}, {16, 16}, {16, 16}, {16, 16}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(s.m_aHeroBox[i][0], hero[i][0]) << i;
        EXPECT_EQ(s.m_aHeroBox[i][1], hero[i][1]) << i;
    }
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(s.m_aEnemyBox[i][0], enemy[i][0]) << i;
        EXPECT_EQ(s.m_aEnemyBox[i][1], enemy[i][1]) << i;
        EXPECT_EQ(s.m_aOtherBox[i][0], other[i][0]) << i;
        EXPECT_EQ(s.m_aOtherBox[i][1], other[i][1]) << i;
    }
    const int32_t pos[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(s.m_aHeroBoxPos[i], pos[i]);
        EXPECT_EQ(s.m_aEnemyBoxPos[i], pos[i]);
        EXPECT_EQ(s.m_aHeroBoxShow[i], 0);
        EXPECT_EQ(s.m_aHeroBoxColour[i], 0);
    }
}

// Each entry DeclareFields lists is a single value; the six 8-byte entries add 48 bytes and the
// other 92 make up the remaining 368, four apiece on average, with one string declared beside
// them.
TEST_F(StageTest, BasePartHas98EntriesOf416Bytes) {
    cEdStage s;
    s.DeclareFields(kDataVersion);
    size_t bytes = 0, doubles = 0;
    for (auto& f : s.m_Field) {
        EXPECT_EQ(f.count, 1);
        bytes += (size_t)f.size;
        doubles += f.size == 8 ? 1 : 0;
    }
    EXPECT_EQ(s.m_Field.size(), 98u);
    EXPECT_EQ(doubles, 6u);
    EXPECT_EQ(bytes, 416u);
    EXPECT_EQ(s.m_String.size(), 1u);
}

// The pitch is the smallest power of two not below the width and the shift its base-2 logarithm:
// width 3 gives 4 and 2, width 33 gives 64 and 6, and exact powers such as 32 and 512 keep
// themselves.
TEST_F(StageTest, PitchIsThePowerOfTwoNotBelowTheWidth) {
    struct Case { int width, pitch, shift; };
    const Case cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 4, 2}, {20, 32, 5}, {32, 32, 5}, {33, 64, 6}, {257, 512, 9}, {512, 512, 9}};
    for (auto& c : cases) {
        SCOPED_ROW(c.width);
        int32_t pitch = 0, shift = 0;
        cEdStage::CalcPitch(c.width, pitch, shift);
        EXPECT_EQ(pitch, c.pitch);
        EXPECT_EQ(shift, c.shift);
    }
}

// An anchor of 0 keeps the left or top edge fixed, so nothing shifts; an anchor of 1 keeps the
// right or bottom edge, shifting by new size minus old size. In "narrower, anchor right" 40 to 20
// gives -20, so new column 0 holds old column 20.
TEST_F(StageTest, ResizeKeepsTheOverlapByItsAnchors) {
    struct Case {
        const char* name;
        int oldW, oldH, newW, newH, anchorX, anchorY;
        int colShift, rowShift;  // new column = old column + colShift, likewise rows
    };
    const Case cases[] = {
        {"wider, anchor left", 20, 15, 33, 15, 0, 0, 0, 0},
        {"narrower, anchor right", 40, 15, 20, 15, 1, 0, -20, 0},
        {"wider, anchor right", 20, 15, 25, 15, 1, 0, 5, 0},
        {"taller, anchor bottom", 20, 20, 20, 25, 0, 1, 0, 5},
        {"shorter, anchor bottom", 20, 25, 20, 20, 0, 1, 0, -5},
        {"smaller, anchor top left", 40, 30, 21, 16, 0, 0, 0, 0},
        {"both anchors", 30, 20, 20, 30, 1, 1, -10, 10},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cEdStage s;
        // The first SetSize builds the starting grid, anchored top left, before the marks go in;
        // SetSize returns 1 when it accepts the size.
        ASSERT_EQ(s.SetSize(c.oldW, c.oldH, 0, 0), 1);
        FillMarks(s);
        ASSERT_EQ(s.SetSize(c.newW, c.newH, c.anchorX, c.anchorY), 1);
        int32_t pitch, shift;
        cEdStage::CalcPitch(c.newW, pitch, shift);
        EXPECT_EQ(s.m_nPitch, pitch);
        EXPECT_EQ(s.m_nPixelWidth, c.newW * 32);
        EXPECT_EQ(s.m_nPixelHeight, c.newH * 32);
        ASSERT_EQ(s.m_vBlock.size(), (size_t)pitch * c.newH);
        ASSERT_EQ(s.m_vChara.size(), s.m_vBlock.size());
        ASSERT_EQ(s.m_vItem.size(), s.m_vBlock.size());
        int wrong = 0;
        for (int y = 0; y < c.newH; y++)
            for (int x = 0; x < c.newW; x++) {
                // Maps each new cell back to its old coordinates; cells without an old counterpart
                // must be empty. In "wider, anchor right" new column 5 maps to old column 0 and
                // must hold Mark(0, y), while new columns 0 to 4 must be 0.
                int ox = x - c.colShift, oy = y - c.rowShift;
                int want = (ox >= 0 && oy >= 0 && ox < c.oldW && oy < c.oldH) ? Mark(ox, oy) : 0;
                wrong += s.m_vBlock[(size_t)s.CellIndex(x, y)].m_nGraphic != want;
            }
        EXPECT_EQ(wrong, 0);
        ExpectPaddingEmpty(s);
    }
}

// Widths or heights of 0, and negative widths, are refused with 0 and leave the size and every
// block as they were.
TEST_F(StageTest, ResizeToZeroChangesNothing) {
    cRecordingPlatform plat;
    cEdStage s;
    FillMarks(s);
    EXPECT_EQ(s.SetSize(0, 15, 0, 0), 0);
    EXPECT_EQ(s.SetSize(20, 0, 0, 0), 0);
    EXPECT_EQ(s.SetSize(-3, 15, 0, 0), 0);
    EXPECT_EQ(s.m_nWidth, 20);
    EXPECT_EQ(s.m_vBlock[(size_t)s.CellIndex(19, 14)].m_nGraphic, Mark(19, 14));
    EXPECT_TRUE(plat.boxes.empty());  // the box shows only while the EC log is on
    // With the EC log on, the same refusal shows exactly one box with the message checked below;
    // the log goes off again so later calls add no boxes.
    ECLogInit(TRUE, "EC_Test.txt");
    EXPECT_EQ(s.SetSize(0, 0, 0, 0), 0);
    ECLogInit(FALSE, "EC_Test.txt");
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "SetSize()で 0 を指定しました！");
}

// Puts one player at row 3 of a 40-wide stage and shrinks it to 20 columns. When the anchor cuts
// the player's column away it ends up at (0, 0); otherwise it moves with its column, as in "kept
// by the right anchor", where old column 30 lands at 30 - 20 = 10.
TEST_F(StageTest, ResizeKeepsAPlayerThatWouldBeCutAway) {
    struct Case {
        const char* name;
        int oldW, heroX, newW, anchorX;
        int wantX;  // where the player is afterwards (row 3, or cell 0 when cut)
        int wantRow;
    };
    const Case cases[] = {
        {"cut on the right", 40, 25, 20, 0, 0, 0},
        {"cut on the left", 40, 5, 20, 1, 0, 0},
        {"kept by the right anchor", 40, 30, 20, 1, 10, 3},
        {"inside", 40, 10, 20, 0, 10, 3},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cEdStage s;
        s.SetSize(c.oldW, 15, 0, 0);
        s.m_vChara[(size_t)s.CellIndex(c.heroX, 3)] = Hero(7);
        s.m_vBlock[0].m_nGraphic = 9;
        ASSERT_EQ(s.SetSize(c.newW, 15, c.anchorX, 0), 1);
        // Exactly one player remains and it keeps its graphic 7, so it was moved, not replaced by
        // a default record.
        EXPECT_EQ(CountHeroes(s), 1);
        int x, y;
        ASSERT_TRUE(s.FindHero(x, y));
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantRow);
        EXPECT_EQ(s.m_vChara[(size_t)s.CellIndex(x, y)].m_nGraphic, 7);
    }
}

// Shrinking 100 by 100 to 30 by 20 pulls the scroll limits inside: each maximum becomes size minus
// 1 (29 and 19), and each minimum leaves a full 20 by 15 window below it, 29 - 20 + 1 = 10 and 19
// - 15 + 1 = 5.
TEST_F(StageTest, ScrollLimitsFollowTheSize) {
    cEdStage s;
    s.SetSize(100, 100, 0, 0);
    s.m_nScrollMinX = 90;
    s.m_nScrollMaxX = 99;
    s.m_nScrollMinY = 90;
    s.m_nScrollMaxY = 99;
    s.SetSize(30, 20, 0, 0);
    EXPECT_EQ(s.m_nScrollMinX, 10);
    EXPECT_EQ(s.m_nScrollMaxX, 29);
    EXPECT_EQ(s.m_nScrollMinY, 5);
    EXPECT_EQ(s.m_nScrollMaxY, 19);
}

// Levels 1 to 10 give a frame factor equal to the level, 11 to 19 give level minus 10, and 20
// gives 20. The per-frame limit is 6 times the factor except at 11 to 19, where it stays 60; the
// per-step limit divides that by the factor (60 / 3 = 20 at level 13), and gravity is 0.4 over the
// factor squared (0.4 / 9).
TEST_F(StageTest, HitLevelGivesTheSubStepsAndSpeeds) {
    struct Case { int level, factor; double limitFrame, limit, gravity; };
    const Case cases[] = {
        {1, 1, 6, 6, 0.4},
        {10, 10, 60, 6, 0.4 / 100},
        {11, 1, 60, 60, 0.4},
        {13, 3, 60, 20, 0.4 / 9},
        {19, 9, 60, 60.0 / 9, 0.4 / 81},
        {20, 20, 120, 6, 0.4 / 400},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.level);
        cEdStage s;
        s.SetHitLevel(c.level);
        EXPECT_EQ(s.m_nHitLevel, c.level);
        EXPECT_EQ(s.m_nFrameFactor, c.factor);
        EXPECT_EQ(s.m_nFrameFactor6, 6 * c.factor);
        EXPECT_EQ(s.m_nFrameFactor8, 8 * c.factor);
        EXPECT_EQ(s.m_dFrameScale, (double)c.factor);
        EXPECT_EQ(s.m_dFrameScaleSq, (double)c.factor * c.factor);
        EXPECT_DOUBLE_EQ(s.m_dSpeedLimitFrame, c.limitFrame);
        EXPECT_DOUBLE_EQ(s.m_dSpeedLimit, c.limit);
        EXPECT_DOUBLE_EQ(s.m_dGravity, c.gravity);
    }
}

// Validate writes the speeds of whichever stage is live, from that stage's own level: with g_Stage
// live, other.Validate() gives g_Stage factor 3 from level 13 and leaves other at 0. Under
// cLiveStageScope other is live, so its level 5 gives 5, and leaving the scope makes g_Stage live
// again.
TEST_F(StageTest, ValidateKeepsTheLiveStagesSpeedsCurrent) {
    g_Stage.m_nHitLevel = 13;
    cEdStage other;
    other.m_nHitLevel = 5;
    other.Validate();
    EXPECT_EQ(g_Stage.m_nFrameFactor, 3);  // the live stage's own level
    EXPECT_EQ(other.m_nFrameFactor, 0);    // another stage keeps what it had
    {
        cLiveStageScope live(&other);
        other.Validate();
    }
    EXPECT_EQ(other.m_nFrameFactor, 5);
    EXPECT_EQ(LiveStage(), &g_Stage);
}

// Music numbers are kept only inside the reference database's three tracks, 0 to 2; 3 and -1
// become 0. The scroll maximum of 500 returns to 19, the last column of the 20-wide stage.
TEST_F(StageTest, ValidateClampsScrollAndMusic) {
    cEdDatabase db;
    db.m_vBgm.resize(3);
    SetReferenceDatabase(&db);
    struct Case { int bgm, want; };
    const Case cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}};
    for (auto& c : cases) {
        SCOPED_ROW(c.bgm);
        g_Stage.m_nBgm = c.bgm;
        g_Stage.Validate();
        EXPECT_EQ(g_Stage.m_nBgm, c.want);
    }
    g_Stage.m_nScrollMaxX = 500;
    g_Stage.Validate();
    EXPECT_EQ(g_Stage.m_nScrollMaxX, 19);

    struct Level { int level, want; };
    // Validate keeps levels 1 to 19 and turns anything else into 10, including 20, which
    // SetHitLevel on its own accepts, and the largest int; the frame factor always ends positive.
    const Level levels[] = {{1, 1}, {19, 19}, {0, 10}, {20, 10}, {-7, 10}, {0x7fffffff, 10}};
    for (auto& c : levels) {
        SCOPED_ROW(c.level);
        g_Stage.m_nHitLevel = c.level;
        g_Stage.Validate();
        EXPECT_EQ(g_Stage.m_nHitLevel, c.want);
        EXPECT_GT(g_Stage.m_nFrameFactor, 0);
    }
}

// Validate gives each stage palette at least two entries and leaves a longer list alone, so the
// item list keeps its third entry. With project options set, entry 1 takes the option's default
// for its kind and the parent the options name for the stage role.
TEST_F(StageTest, ValidateGivesEachPaletteTwoEntries) {
    cEdPrjOption opt;
    opt.m_DefBlock.m_szName = "標準ブロック";
    opt.m_DefChara.m_szName = "標準キャラ";
    opt.m_DefItem.m_szName = "標準アイテム";
    // The stage role's block default gets the common palette as parent with every block inherit
    // group on, so entry 1 copies all of common block 1.
    opt.DefParent(kRoleStage, kKindBlock) = kInheritCommon;
    opt.DefInherit(kRoleStage, kKindBlock) = cByteVector(kBlockInheritGroups, 1);
    cVector<cEdBlock> commonBlock(2);
    commonBlock[1].m_szName = "コモン1";
    commonBlock[1].m_nGraphic = 4;
    cVector<cEdChara> commonChara(2);
    cVector<cEdItem> commonItem(2);
    // The common lists go in block, chara, item order and must be set before Validate, since entry
    // 1 copies from common block 1 at once.
    g_CommonPaletteLists = {&commonBlock, &commonChara, &commonItem};
    g_pNormalizeDefaults = &opt;

    g_Stage.m_vPltBlock.resize(1);
    g_Stage.m_vPltChara.clear();
    g_Stage.m_vPltItem.resize(3);
    g_Stage.m_vPltItem[2].m_szName = "kept";
    g_Stage.Validate();
    ASSERT_EQ(g_Stage.m_vPltBlock.size(), 2u);
    ASSERT_EQ(g_Stage.m_vPltChara.size(), 2u);
    ASSERT_EQ(g_Stage.m_vPltItem.size(), 3u);
    // Entry 1 is the project's default with its parent from the options: here common block 1,
    // whose values it takes at once.
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_nInheritKind, kInheritCommon);
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_nInheritIndex, 1);
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_szName, "コモン1");
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_nGraphic, 4);
    EXPECT_EQ(g_Stage.m_vPltChara[0].m_nGraphic, 0);
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_szName, "標準キャラ");
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_nInheritKind, kInheritNone);
    EXPECT_EQ(g_Stage.m_vPltItem[2].m_szName, "kept");

    // Without project options (the game) the entries are plain defaults.
    g_pNormalizeDefaults = nullptr;
    cEdStage game(kStageFlat);
    game.m_vPltChara.clear();
    game.Validate();
    ASSERT_EQ(game.m_vPltChara.size(), 2u);
    EXPECT_EQ(game.m_vPltChara[1].m_szName, "");
}

// The stage palette holds entries 0 to 2, so inherit index 5 is cleared to none and the item
// reference to 7 to kind 0. Column 25 lies in the padding of the 20-wide, 32-pitch grid and is
// cleared too, so Validate walks the whole layer.
TEST_F(StageTest, ValidateChecksEveryRecordsReferences) {
    g_Stage.m_vPltBlock.resize(3);
    cEdBlock& cell = g_Stage.m_vBlock[(size_t)g_Stage.CellIndex(2, 2)];
    cell = Placed<cEdBlock>(3);
    cell.m_nInheritKind = kInheritStage;
    cell.m_nInheritIndex = 5;  // beyond the stage palette
    cell.m_nItemKind = kInheritStage;
    cell.m_nItemIndex = 7;
    cEdBlock& empty = g_Stage.m_vBlock[(size_t)g_Stage.CellIndex(25, 2)];  // padding, checked too
    empty.m_nItemKind = kInheritStage;
    empty.m_nItemIndex = 9;
    g_Stage.Validate();
    EXPECT_EQ(cell.m_nInheritKind, kInheritNone);
    EXPECT_EQ(cell.m_nItemKind, 0);
    EXPECT_EQ(empty.m_nItemKind, 0);
}

// An empty stage reports no player with -1 for both coordinates. Scanning goes by rows: (9, 4)
// sits at 4 * 32 + 9 = 137 and (3, 5) at 163, so (9, 4) is found first; (1, 1) has control 0 but
// graphic 0 and is skipped.
TEST_F(StageTest, FindHeroLooksRowByRow) {
    cEdStage s;
    int x, y;
    EXPECT_FALSE(s.FindHero(x, y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_FALSE(s.HasHero());
    cEdChara ghost = Hero();
    ghost.m_nGraphic = 0;  // an empty cell is never a player
    s.m_vChara[(size_t)s.CellIndex(1, 1)] = ghost;
    s.m_vChara[(size_t)s.CellIndex(9, 4)] = Hero();
    s.m_vChara[(size_t)s.CellIndex(3, 5)] = Hero();
    ASSERT_TRUE(s.FindHero(x, y));
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 4);
    EXPECT_TRUE(s.HasHero());

    // A kStageFlat stage keeps charas in a plain list. Entry 0 keeps the constructor's computer
    // control, so entry 2 is the player found.
    cEdStage flat(kStageFlat);
    EXPECT_EQ(flat.FindHeroIndex(), -1);
    flat.ResetCharaList(3);
    flat.m_vChara[0] = Placed<cEdChara>(2);
    flat.m_vChara[2] = Hero();
    EXPECT_EQ(flat.FindHeroIndex(), 2);
    EXPECT_TRUE(flat.HasHero());
}

// Placing a second player removes the first: its cell (4, 2) gets stage palette entry 0, named
// "entry0" here, not a blank record.
TEST_F(StageTest, PlacingAPlayerKeepsOnePlayer) {
    cEdStage s;
    s.m_vPltChara[0].m_szName = "entry0";
    cEdChara first = Hero(5);
    s.PutCharaAt(4, 2, first);
    cEdChara next = Hero(6);
    // Set so the test can see PutCharaAt clear it in the caller's own record, which it therefore
    // takes by non-const reference.
    next.m_bbInherit[1] = 1;
    s.PutCharaAt(7, 9, next);
    EXPECT_EQ(next.m_bbInherit[1], 0);  // the control group is the placement's own
    EXPECT_EQ(CountHeroes(s), 1);
    EXPECT_EQ(s.m_vChara[(size_t)s.CellIndex(7, 9)].m_nGraphic, 6);
    EXPECT_EQ(s.m_vChara[(size_t)s.CellIndex(4, 2)].m_szName, "entry0");  // stage palette entry 0

    // A computer chara on the player's cell moves the player to the first empty cell.
    s.m_vChara[0] = Placed<cEdChara>(8);
    // Cell 0 was filled just before, so the displaced player goes to cell 1, the first empty one,
    // keeping graphic 6.
    cEdChara enemy = Placed<cEdChara>(9);
    s.PutCharaAt(7, 9, enemy);
    EXPECT_EQ(s.m_vChara[(size_t)s.CellIndex(7, 9)].m_nGraphic, 9);
    EXPECT_EQ(s.m_vChara[1].m_nGraphic, 6);
    EXPECT_EQ(CountHeroes(s), 1);
}

// Puts a new player on the existing player's cell with PutChara. With an empty cell before it one
// player remains; when every visible cell before it is filled the count is two until
// RemoveExtraHeroes. Either way the new record, graphic 6, holds the target.
TEST_F(StageTest, PlacingAPlayerOnThePlayer) {
    struct Case {
        const char* name;
        int heroX, heroY;     // the placed player, where the new one goes too
        int firstEmpty;       // a cell left empty before it, or -1: cells before it are full
        int heroes;           // players afterwards
    };
    const Case cases[] = {
        {"empty cell before it", 5, 5, 0, 1},
        {"empty cell after it", 5, 5, -1, 2},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cEdStage s;
        int target = s.CellIndex(c.heroX, c.heroY);
        if (c.firstEmpty < 0) {
            // (i & 31) < 20 picks the 20 visible columns of each 32-wide row; padding cells are
            // left empty.
            for (int i = 0; i < target; i++)
                if ((i & 31) < 20) s.m_vChara[(size_t)i] = Placed<cEdChara>(2);
        }
        s.m_vChara[(size_t)target] = Hero(5);
        cEdChara rec = Hero(6);
        s.PutChara(target, rec);
        EXPECT_EQ(CountHeroes(s), c.heroes);
        EXPECT_EQ(s.m_vChara[(size_t)target].m_nGraphic, 6);
        if (c.heroes == 2) {
            s.RemoveExtraHeroes();
            EXPECT_EQ(CountHeroes(s), 1);
        }
    }
}

// RemoveExtraHeroes keeps the player found last in row order: of (1, 1), (5, 0) and (2, 7) at
// indexes 33, 5 and 231, (2, 7) survives. A lone player is untouched, and a removed cell becomes
// empty with computer control 1.
TEST_F(StageTest, RemoveExtraHeroesKeepsTheLast) {
    cEdStage s;
    s.m_vChara[(size_t)s.CellIndex(1, 1)] = Hero(3);
    s.RemoveExtraHeroes();
    EXPECT_EQ(CountHeroes(s), 1);
    s.m_vChara[(size_t)s.CellIndex(5, 0)] = Hero(4);
    s.m_vChara[(size_t)s.CellIndex(2, 7)] = Hero(5);
    s.RemoveExtraHeroes();
    EXPECT_EQ(CountHeroes(s), 1);
    int x, y;
    ASSERT_TRUE(s.FindHero(x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(s.m_vChara[(size_t)s.CellIndex(5, 0)].m_nGraphic, 0);
    EXPECT_EQ(s.m_vChara[(size_t)s.CellIndex(5, 0)].m_nControl, 1);
}

// Common block 1 has graphic 11 and name "common". Stage entry 1 inherits only the graphic group
// from it; cell (1, 1) inherits the graphic from stage entry 1, and cell (2, 1) takes name and
// graphic straight from common entry 1.
TEST_F(StageTest, RelinkReappliesParentsInOrder) {
    cVector<cEdBlock> common(2);
    cVector<cEdChara> commonChara(1);
    cVector<cEdItem> commonItem(1);
    common[1] = Placed<cEdBlock>(11, "common");
    g_CommonPaletteLists = {&common, &commonChara, &commonItem};
    cEdStage& s = g_Stage;
    s.m_vPltBlock.resize(2);
    s.m_vPltBlock[1] = Placed<cEdBlock>(1, "stage");
    s.m_vPltBlock[1].m_nInheritKind = kInheritCommon;
    s.m_vPltBlock[1].m_nInheritIndex = 1;
    s.m_vPltBlock[1].m_bbInherit.Fill(0);
    s.m_vPltBlock[1].m_bbInherit[2] = 1;  // graphic
    cEdBlock fromStage = Placed<cEdBlock>(1);
    fromStage.m_nInheritKind = kInheritStage;
    fromStage.m_nInheritIndex = 1;
    fromStage.m_bbInherit[2] = 1;
    s.m_vBlock[(size_t)s.CellIndex(1, 1)] = fromStage;
    cEdBlock fromCommon = fromStage;
    fromCommon.m_nInheritKind = kInheritCommon;
    fromCommon.m_bbInherit[0] = 1;  // name
    s.m_vBlock[(size_t)s.CellIndex(2, 1)] = fromCommon;

    // Cell (1, 1) ends at 11, not the stale 1 its parent held, so the stage palette must be
    // relinked before the cells.
    s.RelinkPalette(0);
    EXPECT_EQ(s.m_vPltBlock[1].m_nGraphic, 11);
    EXPECT_EQ(s.m_vBlock[(size_t)s.CellIndex(1, 1)].m_nGraphic, 11);  // after its parent changed
    EXPECT_EQ(s.m_vBlock[(size_t)s.CellIndex(2, 1)].m_szName, "common");

    // ReapplyStageInherit touches only cells whose parent is in the stage palette: (1, 1) takes
    // the new 12 while (2, 1), linked to the common palette, keeps 11.
    s.m_vPltBlock[1].m_nGraphic = 12;
    s.ReapplyStageInherit(0);
    EXPECT_EQ(s.m_vBlock[(size_t)s.CellIndex(1, 1)].m_nGraphic, 12);
    EXPECT_EQ(s.m_vBlock[(size_t)s.CellIndex(2, 1)].m_nGraphic, 11);
}

// CopySettings takes the stage settings from src. With false the destination's layers stay as they
// were, though its width now reads 40; with true the layers and stage palette are emptied and
// their storage released. src's blocks are left as they were.
TEST_F(StageTest, CopySettingsTakesTheSettingsOnly) {
    cEdStage src;
    src.m_strName = "ステージ名";
    src.SetSize(40, 30, 0, 0);
    src.m_nTimeLimit = 77;
    src.m_vBack.resize(3);
    src.m_vBack[2].m_strImage = "back.bmp";
    src.m_vVarName[4].m_strName = "鍵";
    src.m_VanishArea[2].m_nTop = 9;
    src.m_vRanking = {1, 0, 1, 0, 1};
    src.m_vBlock[5].m_nGraphic = 3;
    cEdStage dst;
    dst.m_vBlock[0].m_nGraphic = 4;
    dst.CopySettings(src, false);
    EXPECT_EQ(dst.m_strName, "ステージ名");
    EXPECT_EQ(dst.m_nWidth, 40);
    EXPECT_EQ(dst.m_nTimeLimit, 77);
    EXPECT_EQ(dst.m_vBack.size(), 3u);
    EXPECT_EQ(dst.m_vBack[2].m_strImage, "back.bmp");
    EXPECT_EQ(dst.m_vVarName[4].m_strName, "鍵");
    EXPECT_EQ(dst.m_VanishArea[2].m_nTop, 9);
    EXPECT_EQ(dst.m_vRanking, src.m_vRanking);
    EXPECT_EQ(dst.m_vBlock.size(), 480u);  // the layers are not copied
    EXPECT_EQ(dst.m_vBlock[0].m_nGraphic, 4);
    dst.CopySettings(src, true);
    EXPECT_TRUE(dst.m_vBlock.empty());
    EXPECT_TRUE(dst.m_vChara.empty());
    EXPECT_TRUE(dst.m_vItem.empty());
    EXPECT_TRUE(dst.m_vPltBlock.empty());
    EXPECT_EQ(dst.m_vBlock.capacity(), 0u);
    EXPECT_EQ(src.m_vBlock[5].m_nGraphic, 3);
}

// A kStageFlat stage has no grid layers or variable names and width 0, yet gets one background,
// the five-entry ranking and one item palette entry. ResetItemList(n) sizes the item list to n,
// and 0 releases its storage.
TEST_F(StageTest, GameResetKeepsSizeAndNames) {
    cEdStage s(kStageFlat);
    EXPECT_TRUE(s.m_vBlock.empty());
    EXPECT_TRUE(s.m_vVarName.empty());
    EXPECT_EQ(s.m_nWidth, 0);
    EXPECT_EQ(s.m_vBack.size(), 1u);
    EXPECT_EQ(s.m_vRanking, cIntVector(5, 1));
    EXPECT_EQ(s.m_vPltItem.size(), 1u);
    s.ResetItemList(4);
    EXPECT_EQ(s.m_vItem.size(), 4u);
    s.ResetItemList(0);
    EXPECT_EQ(s.m_vItem.capacity(), 0u);
}

// Each row gives a table, its count as OptionCount reports it, and one entry checked by index.
TEST_F(StageTest, OptionTables) {
    struct Case { const cString* table; int count; int index; const char* text; };
    const Case cases[] = {
        {g_szScrollMode, 2, 1, "オートスクロール"},
        {g_szResizeAnchorX, 2, 1, "左方向へ拡張（または左を削除）"},
        {g_szResizeAnchorY, 2, 0, "下方向へ拡張（または下を削除）"},
        {g_szHitLevel, 19, 10, "レベル1 (速度制限=600)"},
        {g_szHitLevel, 19, 9, "レベル10 (速度制限=600)"},
        {g_szShotHitPrecision, 6, 0, "最大 (当たり判定レベルと同じ)"},
        {g_szShotHitPrecision, 6, 2, "2 (対応速度=最大120)"},
        {g_szBoxPos, 2, 0, "中央"},
        {g_szBoxPosShort, 2, 1, "下"},
        {g_szBoxShow, 3, 2, "枠のみ表示"},
        {g_szBoxColour, 8, 7, "虹"},
        {g_szWheelDir, 2, 1, "垂直方向"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(OptionCount(cases[i].table), cases[i].count);
        EXPECT_EQ(cases[i].table[cases[i].index], cases[i].text);
    }
}

}  // namespace
