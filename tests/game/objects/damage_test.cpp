// Damage, invincibility, immunity and death of characters.
#include "game/objects/item_obj.h"
#include "game/objects/shot_obj.h"
#include "game/objects/play_data.h"
#include "tests/game/objects/chara_fixture.h"

namespace {
// Fixture whose victims carry one flow per trigger, so whether a trigger fired is read from that
// flow's running flag.
class DamageTest : public CharaTest {
protected:
    // A victim with one flow per trigger it may fire: damage, impact, death.
    cChara& Victim(int hp = 100, int defence = 0) {
        // The flow order fixes the indices Fired uses: 0 damage, 1 impact, 2 death.
        cEdChara d = Def({Flow(TRIG_DAMAGE, {Cmd(34, 1)}), Flow(TRIG_IMPACT, {Cmd(34, 1)}), Flow(TRIG_DEATH, {Cmd(34, 1)})});
        d.m_nHP = hp;
        d.m_nDefence = defence;
        // The victim sits at cell (5, 5) and attackers at (6, 5), next to it.
        return Place(d, 5, 5);
    }
    cChara& Attacker(int power, int impact) {
        cEdChara d = Def();
        d.m_nFaction = 2;
        d.m_nRamPower = power;
        d.m_nRamImpact = (int8_t)impact;
        cChara& a = Place(d, 6, 5);
        a.m_dVx = 2;  // moving, so that an impact pushes
        return a;
    }
    // Reads the running flag through operator[], so the index must be below the flow count.
    static bool Fired(cChara& c, int flow) { return c.m_vRunFlow[(size_t)flow].m_bRunning != 0; }
};
}  // namespace

TEST_F(DamageTest, BodyHitDamageAndTriggers) {
    struct Case {
        // line holds __LINE__ so a failing row is named in the message.
        int line, power, impact, defence, hp, maxHp;
        int wantHp, wantDead, wantDamage, wantImpact;
    } cases[] = {
        {__LINE__, 30, 0, 10, 100, 100, 80, 0, 1, 0},
        {__LINE__, 5, 0, 10, 100, 100, 100, 0, 1, 0},     // no damage, still a hit
        {__LINE__, 0, 3, 0, 100, 100, 100, 0, 0, 1},      // only the impact
        {__LINE__, -50, 0, 10, 70, 100, 100, 0, 1, 0},    // heals, not beyond the maximum
        {__LINE__, 2000000, 0, 0, 1000000, 2000000, 1, 0, 1, 0},  // at most 999999 per hit
        {__LINE__, 100, 0, 0, 100, 100, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        // The list is cleared so each row places a fresh victim and attacker.
        g_CharaList.clear();
        cChara& v = Victim(c.maxHp, c.defence);
        v.m_nHp = c.hp;
        cChara& a = Attacker(c.power, c.impact);
        EXPECT_EQ(c.wantDead, v.TakeBodyHit(a)) << "line " << c.line;
        EXPECT_EQ(c.wantHp, v.m_nHp) << "line " << c.line;
        EXPECT_EQ(c.wantDamage, (int)Fired(v, 0)) << "line " << c.line;
        EXPECT_EQ(c.wantImpact, (int)Fired(v, 1)) << "line " << c.line;
        // Inertia is pushed in positive x only when the attacker has an impact, since the attacker
        // moves with vx 2.
        EXPECT_EQ(c.impact != 0, v.m_dInertiaX > 0) << "line " << c.line;
    }
}

TEST_F(DamageTest, ShotHitUsesTheShotAndPushesAlongItsFacingWhenAtRest) {
    // Power 25 minus defence 5 takes 20 from 100, leaving 80.
    cChara& v = Victim(100, 5);
    cShotObj s;
    s.m_Shot.m_nPower = 25;
    s.m_Shot.m_nImpact = 2;
    s.m_nFacing = 0;  // left, no velocity
    EXPECT_EQ(0, v.TakeShotHit(s));
    EXPECT_EQ(80, v.m_nHp);
    EXPECT_TRUE(Fired(v, 0));
    EXPECT_TRUE(Fired(v, 1));
    // With the shot at rest, facing 0 pushes toward negative x and leaves y inertia at 0.
    EXPECT_LT(v.m_dInertiaX, 0);
    EXPECT_EQ(0, v.m_dInertiaY);
}

TEST_F(DamageTest, InvincibleSettingIgnoresDamageButNotHealing) {
    cChara& v = Victim();
    v.m_Def.m_nInvincible = 1;
    v.m_nHp = 50;
    // Setting 1 ignores 30 damage but still lets -30 heal 50 up to 80.
    EXPECT_EQ(0, v.TakeBodyHit(Attacker(30, 0)));
    EXPECT_EQ(50, v.m_nHp);
    EXPECT_EQ(0, v.TakeBodyHit(Attacker(-30, 0)));
    EXPECT_EQ(80, v.m_nHp);
}

TEST_F(DamageTest, ImmunityOutlastsInvincibilityPerAttacker) {
    // Frame factor 2 doubles every stage time: invincible 2 becomes 4, immunity 5 becomes 10 and
    // the player's 7 becomes 14.
    SetFrameFactor(2);
    g_StageData.m_nInvincibleTimeComputer = 2;  // 4 frames at factor 2
    g_StageData.m_nImmuneTimeComputer = 5;      // 10 frames
    g_StageData.m_nInvincibleTimePlayer = 7;
    cChara& v = Victim();
    v.AddImmunity(42);
    EXPECT_EQ(4, v.m_nInvincibleCount);
    EXPECT_TRUE(v.IsImmuneTo(7));  // invincible: immune to everyone
    for (int f = 0; f < 4; f++) v.TickInvincibility();
    EXPECT_FALSE(v.IsInvincible());
    EXPECT_FALSE(v.IsImmuneTo(7));
    // After the 4 invincible ticks only attacker 42 stays excluded, until tick 10 of its immunity.
    EXPECT_TRUE(v.IsImmuneTo(42));
    for (int f = 0; f < 5; f++) v.TickInvincibility();
    EXPECT_TRUE(v.IsImmuneTo(42));
    v.TickInvincibility();
    EXPECT_FALSE(v.IsImmuneTo(42));
    EXPECT_EQ(0, v.m_nImmunityCount);
    EXPECT_EQ(0, v.m_nInvincibleCount);
    v.TickInvincibility();
    EXPECT_EQ(0, v.m_nInvincibleCount);  // never below 0
    // A player-operated character takes the player's time.
    v.m_nOperation = 0;
    v.StartInvincibility();
    EXPECT_EQ(14, v.m_nInvincibleCount);
}

TEST_F(DamageTest, DeathScoresUnlinksAndStartsTheDeathEffect) {
    // 999990 plus the score 50 is held at 999999.
    g_Play.m_nScore = 999990;
    cChara& v = Victim();
    v.m_Def.m_nScore = 50;
    cChara& other = Attacker(0, 0);
    other.m_lpTarget = &v;
    v.m_vTargetedBy.push_back(&other);
    cChara& target = Attacker(0, 0);
    v.m_lpTarget = &target;
    target.m_vTargetedBy.push_back(&v);
    cShotObj shot;
    shot.m_nOwnerId = v.m_nInstance;
    v.m_vAttachedShots.push_back(&shot);

    // Death clears the links both ways: who targets the victim, its own target, and the owner of
    // its attached shots, which becomes -1.
    EXPECT_EQ(0, v.Die());
    EXPECT_EQ(999999, g_Play.m_nScore);
    EXPECT_TRUE(Fired(v, 2));
    EXPECT_EQ(1, v.m_bDead);
    EXPECT_EQ(nullptr, other.m_lpTarget);
    EXPECT_TRUE(v.m_vTargetedBy.empty());
    EXPECT_EQ(nullptr, v.m_lpTarget);
    EXPECT_TRUE(target.m_vTargetedBy.empty());
    EXPECT_EQ(-1, shot.m_nOwnerId);
    EXPECT_TRUE(v.m_vAttachedShots.empty());
    g_Play.m_nScore = 0;
}

TEST_F(DamageTest, DeathDuringAClearKeepsItsLinks) {
    g_Play.m_nScore = 0;
    cChara& v = Victim();
    v.m_Def.m_nScore = 10;
    cChara& target = Attacker(0, 0);
    v.m_lpTarget = &target;
    // With an end request pending, Die returns 1, still adds the score, but leaves the victim
    // alive and its target link in place.
    m_Stage.m_nEndRequest = 1;
    EXPECT_EQ(1, v.Die());
    EXPECT_EQ(10, g_Play.m_nScore);
    EXPECT_EQ(0, v.m_bDead);
    EXPECT_EQ(&target, v.m_lpTarget);
    m_Stage.m_nEndRequest = 0;
    g_Play.m_nScore = 0;
}

TEST_F(DamageTest, EndingAFlowsAnimationsRemovesFinishedOnesAndMarksTheRest) {
    cChara& v = Victim();
    CHARAANIME done, running, other;
    done.nSerial = running.nSerial = 3;
    other.nSerial = 4;
    // The animation whose sequence is already finished is removed; the running one of serial 3
    // stays and is marked; serial 4 is left alone.
    done.Player.SetData(ANIMESEQS{{ANIMESTEP{-4, 0, 0}}});
    running.Player.SetData(ANIMESEQS{{ANIMESTEP{1, 5, 0}, ANIMESTEP{-2, 0, 0}}});
    other.Player.SetData(ANIMESEQS{{ANIMESTEP{1, 5, 0}, ANIMESTEP{-2, 0, 0}}});
    v.m_lAnime.assign({done, running, other});
    v.EndAnimationsOfFlow(3);
    ASSERT_EQ(2u, v.m_lAnime.size());
    EXPECT_EQ(1, v.m_lAnime.front().bEndMark);
    EXPECT_EQ(0, v.m_lAnime.back().bEndMark);
    // Resuming clears the end mark on the remaining animation of serial 3.
    v.ResumeAnimationsOfFlow(3);
    EXPECT_EQ(0, v.m_lAnime.front().bEndMark);
}
