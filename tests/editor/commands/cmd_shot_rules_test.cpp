// The shot, sword and summon dialogs' rules that need no window.
#include "editor/commands/cmd_shot_rules.h"
#include "tests/support/test_support.h"

namespace {

// remembered is the choice shown before this update, or -1 on the first update. chosen is the new
// choice. slot indexes the PARAM_LABEL array for that choice. current is the stored value. An
// unused slot expects an empty label, a range of 0 to 0, disabled, and value 0.
struct ParamRow {
    int line;
    bool move;  // movement type instead of formation
    int remembered, chosen, slot;
    int16_t current;
    const char* label;
    int16_t min, max;
    bool enabled;
    int16_t value;
};

}  // namespace

TEST(ShotRules, ParameterEditsFollowTheFormationOrMovementType) {
    const ParamRow rows[] = {
        // A change of formation gives the new formation's defaults.
        {__LINE__, false, 0, 2, 0, 0, "角度", 0, 180, true, 30},
        {__LINE__, false, 0, 3, 0, 7, "間隔(hbl)", 0, 40, true, 0},
        {__LINE__, false, 0, 3, 1, 0, "列の数", 1, 50, true, 1},
        {__LINE__, false, 0, 3, 2, 9, "列の間隔(hbl)", 0, 40, true, 0},
        {__LINE__, false, 2, 5, 0, 30, "距離(hbl)", 0, 40, true, 6},
        {__LINE__, false, 3, 4, 0, 5, "", 0, 0, false, 0},
        // The first update keeps a stored value, only clamped.
        {__LINE__, false, -1, 5, 0, 12, "距離(hbl)", 0, 40, true, 12},
        {__LINE__, false, -1, 5, 0, 55, "距離(hbl)", 0, 40, true, 40},
        {__LINE__, false, -1, 0, 1, 8, "", 0, 0, false, 0},
        // The same choice again keeps the value.
        {__LINE__, false, 2, 2, 0, 90, "角度", 0, 180, true, 90},
        {__LINE__, true, 0, 8, 0, 0, "波の最大(hbl)", 0, 100, true, 4},
        {__LINE__, true, 0, 8, 1, 0, "波の速度", 0, 100, true, 4},
        {__LINE__, true, 0, 8, 2, 9, "開始角度", 0, 359, true, 0},
        {__LINE__, true, 8, 0, 0, 4, "", 0, 0, false, 0},
        {__LINE__, true, 1, 5, 1, 0, "誘導終了(hbl)", 0, 999, true, 999},
    };
    // The rows trace three rules. A new choice gives the slot's default (formation 3, slot 0 → 0
    // even though current is 7). The first update clamps the stored value (55 → 40). The same
    // choice again keeps the value (90 stays 90).
    for (const ParamRow& r : rows) {
        SCOPED_ROW_AT(r.line, r.chosen);
        // Movement types and formations have separate label tables, both indexed by the chosen
        // number and then by slot.
        const PARAM_LABEL* d = r.move ? MoveTypeParams(r.chosen) : FormationParams(r.chosen);
        const SHOT_PARAM_VIEW v = ShotParamView(d[r.slot], r.current, r.remembered, r.chosen);
        EXPECT_EQ(v.strLabel, r.label);
        EXPECT_EQ(v.nMin, r.min);
        EXPECT_EQ(v.nMax, r.max);
        EXPECT_EQ(v.bEnabled, r.enabled);
        EXPECT_EQ(v.nValue, r.value);
    }
}

TEST(ShotRules, FormationSetsTheAimAndPositionChecks) {
    struct Row {
        int line, f;
        bool aimEnabled;
        int aimForced;
        bool posEnabled;
    } rows[] = {
        {__LINE__, 0, true, -1, true},  {__LINE__, 1, true, -1, false}, {__LINE__, 2, true, -1, true},
        {__LINE__, 3, false, 1, false}, {__LINE__, 4, false, 0, false}, {__LINE__, 5, false, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.f);
        // Formations 0 to 2 leave the aim box enabled and untouched. Formations 3 to 5 disable it
        // and force it to 1, 0 and 1. The position-by-angle box is enabled only for 0 and 2.
        const FORMATION_CHECKS c = FormationChecks(r.f);
        EXPECT_EQ(c.bAimEnabled, r.aimEnabled);
        EXPECT_EQ(c.nAimForced, r.aimForced);
        EXPECT_EQ(c.bPosByAngleEnabled, r.posEnabled);
    }
}

// The stored time is clamped to 1 through 9999. For example, 12345 becomes 9999, 0, -1 and -200
// become 1, and 37 stays 37.
TEST(ShotRules, SwordTimeIsHeldToTheTimeEdit) {
    const struct {
        int line, swing, stored;
    } rows[] = {{__LINE__, 12345, 9999}, {__LINE__, 9999, 9999}, {__LINE__, 0, 1},
                {__LINE__, -1, 1},       {__LINE__, 37, 37},     {__LINE__, -200, 1}};
    for (const auto& r : rows) {
        SCOPED_ROW_AT(r.line, r.swing);
        EXPECT_EQ(SwordStoredTime(r.swing), r.stored);
    }
}

// All five rows fit x = g / 30 × 32 and y = g % 30 × 16. For example, g = 31 gives column 1 and
// row 1, which is (32, 16).
TEST(ShotRules, PreviewCellOfAGraphic) {
    const struct {
        int line, g, x, y;
    } rows[] = {{__LINE__, 31, 32, 16}, {__LINE__, 1, 0, 16}, {__LINE__, 29, 0, 464}, {__LINE__, 30, 32, 0},
                {__LINE__, 120, 128, 0}};
    for (const auto& r : rows) {
        SCOPED_ROW_AT(r.line, r.g);
        // Both outputs start at -1, so a call that left either one unwritten would fail the check.
        int x = -1, y = -1;
        ShotPreviewCell(r.g, &x, &y);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
    }
}

TEST(ShotRules, NewCommandsStartWithTheirKindsValues) {
    cEdCommand shot, sword, block, chara, item;
    SetNewShotCommand(shot, 11);
    SetNewShotCommand(sword, 12);
    SetNewShotCommand(block, 13);
    SetNewShotCommand(chara, 14);
    SetNewShotCommand(item, 15);
    // Each of the five kinds 11 to 15 must get a shot record and share these animation, sound,
    // mirror, faction and size values.
    for (cEdCommand* c : {&shot, &sword, &block, &chara, &item}) {
        ASSERT_TRUE(c->m_pShot);
        EXPECT_EQ(c->m_nAnime, 1);
        EXPECT_EQ(c->m_nSound, 1);
        EXPECT_EQ(c->m_pShot->m_bMirrorX, 1);
        EXPECT_EQ(c->m_pShot->m_bSameFaction, 1);
        EXPECT_EQ(c->m_pShot->m_nGiant, 1);
    }
    const cEdShot& s = *shot.m_pShot;
    EXPECT_EQ(shot.m_nTime, 1);
    EXPECT_EQ(s.m_nGraphic, 1);
    EXPECT_EQ(s.m_nSpeed, 20);
    EXPECT_EQ(s.m_nPower, 1);
    EXPECT_EQ(s.m_nZ, 3);
    EXPECT_EQ(s.m_nEffect, 1);
    EXPECT_EQ(s.m_bPassBlock, 1);
    EXPECT_EQ(s.m_bPassChara, 0);
    EXPECT_EQ(s.m_nFormation, 0);
    // The sword differs from the shot only in power 10 and passing through characters. Its Z of 3
    // is the same.
    EXPECT_EQ(sword.m_pShot->m_nPower, 10);
    EXPECT_EQ(sword.m_pShot->m_bPassChara, 1);
    EXPECT_EQ(sword.m_pShot->m_nZ, 3);

    // The block summon starts at entry 1, fails only on an enemy, and has no life time.
    EXPECT_EQ(block.m_pShot->m_nSummonIndex, 1);
    EXPECT_EQ(block.m_pShot->m_bFailOnHero, 0);
    EXPECT_EQ(block.m_pShot->m_bFailOnEnemy, 1);
    EXPECT_EQ(block.m_pShot->m_bLifeTime, 0);
    // Character and item summons share entry 1, a zero score, and a life time that is switched on
    // at 100.
    for (cEdCommand* c : {&chara, &item}) {
        EXPECT_EQ(c->m_nTime, 1);
        EXPECT_EQ(c->m_pShot->m_nSummonIndex, 1);
        EXPECT_EQ(c->m_pShot->m_bZeroScore, 1);
        EXPECT_EQ(c->m_pShot->m_bLifeTime, 1);
        EXPECT_EQ(c->m_pShot->m_nLifeTime, 100);
    }
}

TEST(ShotRules, RemovingBlocksLeavesTheEntryUnused) {
    // Mode 1 removes blocks, so it is the only one of modes 0 to 2 that uses no palette entry.
    EXPECT_TRUE(BlockSummonUsesEntry(0));
    EXPECT_FALSE(BlockSummonUsesEntry(1));  // ブロックを消す
    EXPECT_TRUE(BlockSummonUsesEntry(2));
    EXPECT_EQ(g_szBlockSummonMode[1], "ブロックを消す");
    // Among modes 0 to 2, only mode 2 uses the force setting.
    EXPECT_FALSE(SummonForceUsed(0));
    EXPECT_FALSE(SummonForceUsed(1));
    EXPECT_TRUE(SummonForceUsed(2));
}

TEST(ShotRules, ACommonPaletteEntryOffersNoStagePalette) {
    // With source 2, the item source table's entry 1 names the common palette and entry 2 is
    // empty. With source 1, entry 2 holds the stage palette.
    EXPECT_EQ(ItemSourceTable(2)[1], "コモンパレット");
    EXPECT_TRUE(ItemSourceTable(2)[2].empty());
    EXPECT_EQ(ItemSourceTable(1)[2], "ステージパレット");
    // The summon table behaves the same way: source 2 leaves entry 1 empty, while source 0 puts
    // the stage palette there.
    EXPECT_TRUE(SummonSourceTable(2)[1].empty());
    EXPECT_EQ(SummonSourceTable(0)[1], "ステージパレット");
}
