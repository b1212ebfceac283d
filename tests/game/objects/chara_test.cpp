// The character base and ordinary characters: the definition copy and its statuses, HP and SP
// limits, knock-back, wall codes, activation and the carried item's icon.
#include "tests/game/objects/chara_fixture.h"

#include <cmath>

// Frame factor 2 is set before Place, so Setup derives the brake from it: the expected 30 x 0.01 /
// 4 is 0.075. The sight radius comes out at 16 per unit of sight range, so 5 x 16 = 80.
TEST_F(CharaTest, SetupCopiesTheDefinitionAndItsStatuses) {
    cEdChara def = Def({Flow(TRIG_ALWAYS, {Cmd(34, 1)})});
    def.m_nGiant = 0;
    def.m_nSightRange = 5;
    def.m_nStopEase = 30;
    def.m_bScrollSync = 1;
    SetFrameFactor(2);
    cChara& ch = Place(def, 3, 4);
    EXPECT_EQ(1, ch.m_Def.m_nGiant);  // 0 counts as 1
    EXPECT_EQ(100, ch.m_nHp);
    EXPECT_EQ(50, ch.m_nSp);
    EXPECT_EQ(80, ch.m_nSightRadius);
    EXPECT_DOUBLE_EQ(30 * 0.01 / 4, ch.m_dBrake);
    EXPECT_EQ(1, ch.m_bScrollSync);
    // A freshly set-up character starts airborne, with -1 in m_nJumpAux and nine character
    // variables.
    EXPECT_EQ(1, ch.m_bAirborne);
    EXPECT_EQ(-1, ch.m_nJumpAux);
    EXPECT_EQ(9u, ch.m_vCharaVar.size());
    // Statuses change in the copy only; the flows run from the copy.
    ch.m_Def.m_nHP = 7;
    // The caller's definition keeps its 100, so Setup works on its own copy in m_Def.
    EXPECT_EQ(100, def.m_nHP);
    ASSERT_EQ(1u, ch.m_vRunFlow.size());
    EXPECT_EQ(&ch.m_Def.m_vFlow[0], ch.m_vRunFlow[0].m_lpFlow);
    // A copied character runs its own copy.
    cChara copy(ch);
    // The copy constructor points each run flow and run command at the copy's own m_Def. Pointers
    // copied member by member would still lead into ch's definition.
    EXPECT_EQ(&copy.m_Def.m_vFlow[0], copy.m_vRunFlow[0].m_lpFlow);
    EXPECT_EQ(&copy.m_Def.m_vFlow[0].m_Commands[0], copy.m_vRunFlow[0].m_vRunCmd[0].m_lpCmd);
    EXPECT_EQ(7, copy.m_Def.m_nHP);
    // Placed at the cell of the stage (10 cells of margin) with its body offsets.
    EXPECT_DOUBLE_EQ((3 + 10) * 32 + ch.m_nDrawOffX + 0.5, ch.m_dX);
    EXPECT_DOUBLE_EQ((4 + 10) * 32 + ch.m_nDrawOffY, ch.m_dY);
}

// The hero is set up through the base Setup before any Place. Each placed character therefore
// takes it as its target and is appended to its m_vTargetedBy after the hero's own entry.
TEST_F(CharaTest, HeroIsEveryonesTargetAndCharactersAreFoundById) {
    Player.resize(1);
    cHero& hero = Player[0];
    const cEdChara heroDef = Def();
    hero.cCharaBase::Setup(&heroDef, 0, 0, 0);
    hero.m_nInstance = 100;
    cChara& a = Place(Def());
    cChara& b = Place(Def());
    EXPECT_EQ(&hero, a.m_lpTarget);
    ASSERT_EQ(3u, hero.m_vTargetedBy.size());  // itself, a and b
    EXPECT_EQ(&b, hero.m_vTargetedBy[2]);
    // FindCharaById finds both the hero and the characters in the list. An unknown id gives null.
    EXPECT_EQ(&hero, FindCharaById(100));
    EXPECT_EQ(&b, FindCharaById(b.m_nInstance));
    EXPECT_EQ(nullptr, FindCharaById(999));
}

// ChangeHp returns 1 only when HP ends at 0, and HP stays between 0 and the maximum 100.
// Invincible 1 blocks damage but not healing or a zero change. The forced row takes damage even
// through invincible 2.
TEST_F(CharaTest, HpAndSpLimits) {
    struct Case { const char* name; int hp, invincible, delta, force, result, after; };
    const Case cases[] = {
        {"damage", 100, 0, -30, 0, 0, 70},
        {"damage on invincible", 100, 1, -30, 0, 0, 100},
        {"forced damage on invincible", 100, 2, -30, 1, 0, 70},
        {"zero on invincible", 100, 1, 0, 0, 0, 100},
        {"exactly to 0", 30, 0, -30, 0, 1, 0},
        {"below 0", 30, 0, -999, 0, 1, 0},
        {"heal stops at maximum", 90, 0, 50, 0, 0, 100},
        {"heal on invincible", 90, 1, 5, 0, 0, 95},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_CharaList.clear();
        cEdChara def = Def();
        def.m_nInvincible = (int8_t)c.invincible;
        cChara& ch = Place(def);
        ch.m_nHp = c.hp;
        EXPECT_EQ(c.result, ch.ChangeHp(c.delta, c.force, 1));
        EXPECT_EQ(c.after, ch.m_nHp);
    }
    cChara& ch = Place(Def());
    // SP clamps at 0 from 50 - 80. Raising it to 25 starts a 120-frame gauge that records the
    // change of 25.
    ch.ChangeSp(-80, 1);
    EXPECT_EQ(0, ch.m_nSp);
    ch.ChangeSp(25, 1);
    EXPECT_EQ(25, ch.m_nSp);
    EXPECT_EQ(120, ch.m_SpGauge.nFrames);
    EXPECT_EQ(25, ch.m_SpGauge.nBar);  // 25 x 50 / 50
    EXPECT_DOUBLE_EQ(25.0, ch.m_SpGauge.dChange);
    // With 0 as the last argument the change still clamps at the maximum 50.
    ch.ChangeSp(999, 0);
    EXPECT_EQ(50, ch.m_nSp);
}

// With a resistance of 3, a knock-back of 25 becomes 22 and is then cut to 20. The inertia
// therefore equals the slide speed for 20 and not the one for 22.
TEST_F(CharaTest, KnockbackDistanceIsLimitedAfterTheResistance) {
    cEdChara def = Def();
    def.m_nImpactResist = 3;
    cChara& ch = Place(def);
    ch.m_dAx = -1;
    ch.Knockback(25, 1, 0);
    double v20 = 0, v22 = 0, unused = 0;
    SlideSpeedForDistance(&v20, &unused, 20, 1, 0);
    SlideSpeedForDistance(&v22, &unused, 22, 1, 0);
    EXPECT_DOUBLE_EQ(v20, ch.m_dInertiaX);
    EXPECT_NE(v22, ch.m_dInertiaX);
    EXPECT_EQ(0, ch.m_dAx);  // it opposed the slide
    EXPECT_EQ(1, ch.m_bKnockedBack);

    cChara& still = Place(def);
    cChara& attacker = Place(Def());
    attacker.m_Def.m_nRamImpact = 10;
    // Attacker and target share a cell, and the knock-back leaves both inertia axes at 0 despite
    // the ram impact of 10.
    still.KnockbackFromChara(attacker);
    EXPECT_EQ(0, still.m_dInertiaX);
    EXPECT_EQ(0, still.m_dInertiaY);
}

// Three X decay steps from 2.5 and one Y step from -0.4 end exactly on 0; the checks use exact
// equality, not a tolerance.
TEST_F(CharaTest, InertiaDecaysToExactlyZero) {
    cChara& ch = Place(Def());
    ch.m_dInertiaX = 2.5;
    ch.m_dInertiaY = -0.4;
    for (int i = 0; i < 3; i++) ch.DecayInertiaX();
    ch.DecayInertiaY();
    EXPECT_EQ(0, ch.m_dInertiaX);
    EXPECT_EQ(0, ch.m_dInertiaY);
}

// Each row places the character at cell 10,10 and then overrides y and vy directly, so StepY meets
// the edge in a single step. A walking character leaving the stage gets kWallFellOut; a flying one
// gets kWallFlyEdgeY.
TEST_F(CharaTest, WallCodesOfWalkingAndFlyingCharacters) {
    struct Case { const char* name; int flying; double y, vy; int code; };
    const Case cases[] = {
        {"walking falls out of the stage", 0, 40 * 32 - 20, 6, kWallFellOut},
        {"walking at the map's bottom", 0, 50 * 32 - 40, 30, kWallFellOut},
        {"flying at the map's top", 1, 3, -10, kWallFlyEdgeY},
        {"flying at the map's bottom", 1, 50 * 32 - 20, 30, kWallFlyEdgeY},
        {"inside", 0, 20 * 32, 1, kClampInside},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        g_CharaList.clear();
        cEdChara def = Def();
        def.m_nFlying = (int8_t)c.flying;
        cChara& ch = Place(def, 10, 10);
        ch.m_dY = c.y;
        ch.m_dVy = c.vy;
        EXPECT_EQ(c.code, ch.StepY());
    }
    cChara& ch = Place(Def(), 10, 10);
    // Two pixels from the left, moving 10 left reaches the map edge in X.
    ch.m_dX = 2;
    ch.m_dVx = -10;
    EXPECT_EQ(kWallMapEdgeX, ch.StepX());
    // An inertia slide overrides the character's own acceleration.
    ch.m_dX = 600, ch.m_dVx = 0, ch.m_dAx = -3, ch.m_dInertiaX = 2;
    ch.StepX();
    // 600 plus 2 of inertia gives 602; the -3 acceleration adds nothing.
    EXPECT_DOUBLE_EQ(602, ch.m_dX);
}

// m_nActJudge takes the loop value. With 1 the character stays active after leaving the area. With
// 0, TryActivate gives 0 once the character is 2000 pixels right of the view.
TEST_F(CharaTest, ActivationOnceStaysActiveAfterLeavingTheArea) {
    for (int once = 0; once < 2; once++) {
        SCOPED_ROW(once);
        g_CharaList.clear();
        cEdChara def = Def();
        def.m_nActJudge = (int8_t)once;
        cChara& ch = Place(def, 5, 5);
        // One flag per group number, all cleared at first; UpdateActivation writes into it.
        cVector<uint8_t> groups(60, 0);
        ASSERT_EQ(1, ch.UpdateActivation(groups));
        EXPECT_EQ(1, ch.TryActivate(groups));
        ch.m_dX += 2000;  // far right of the view
        ch.ClampX(99);
        ch.UpdateActivation(groups);
        EXPECT_EQ(once, ch.TryActivate(groups));
    }
}

// Both characters share group 7. near is updated first and sets groups[7]. far is out of range and
// answers 0 itself, yet it still activates through the group flag.
TEST_F(CharaTest, GroupMemberInRangeActivatesTheGroup) {
    cEdChara def = Def();
    def.m_bGrouped = 1;
    def.m_nGroupNo = 7;
    cChara& near = Place(def, 5, 5);
    cChara& far = Place(def, 5, 5);
    far.m_dX += 3000;
    far.ClampX(99);
    cVector<uint8_t> groups(60, 0);
    near.UpdateActivation(groups);
    EXPECT_EQ(0, far.UpdateActivation(groups));
    EXPECT_EQ(1, groups[7]);
    EXPECT_EQ(1, far.TryActivate(groups));
}

// With g = 0.5 and 8 x 64 = 512, sqrt(0.5 x 512.5) is about 16.008, so v is about -8.254. The
// duration is (int)(1 + 16.508) = 17; 17 / 6 = 2, and adding 1 gives 3.
TEST_F(CharaTest, JumpSpeedAndDuration) {
    g_StageData.m_dGravitySetting = 0.5;
    SetFrameFactor(1);
    cChara& ch = Place(Def());
    double g = 0.5;
    double v = (-g - std::sqrt(g * (8 * 64 + g))) * 0.5;  // 4 hbl
    EXPECT_DOUBLE_EQ(v, ch.JumpSpeed(4));
    EXPECT_EQ((int)(1 - v / g) / 6 + 1, ch.JumpDuration(4));
    ch.m_nOperation = 0;  // the player's jump is a little lower
    // The factor 0.99 - 0.025 x 0.4 is 0.98 of the speed.
    EXPECT_DOUBLE_EQ(v * (0.99 - 0.025 * 0.4), ch.JumpSpeed(4));
}

// LandOnBlock snaps the bottom to pixel 31 of a cell and clears the jump and airborne flags. It
// also sets the lower contact and starts only the flow on the lower-block trigger; the upper one
// stays idle.
TEST_F(CharaTest, LandingClearsTheJumpAndFiresBlockTriggers) {
    cChara& ch = Place(Def({Flow(TRIG_BLOCK_D, {Cmd(34, 1)}), Flow(TRIG_BLOCK_U, {Cmd(35, 1)})}), 5, 5);
    ch.m_bJumping = 1;
    ch.m_dVy = 3;
    ch.m_dY = 200;
    ch.ClampY(99);
    ch.LandOnBlock();
    EXPECT_EQ(0, ch.m_bJumping);
    EXPECT_EQ(0, ch.m_bAirborne);
    EXPECT_EQ(1, ch.m_bContactD);
    EXPECT_EQ(31, (int)ch.m_dBottom % 32);
    EXPECT_TRUE(ch.m_vRunFlow[0].m_bRunning);
    EXPECT_FALSE(ch.m_vRunFlow[1].m_bRunning);
}
