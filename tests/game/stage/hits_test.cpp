// Contacts of a sub-step: shots against characters, characters against characters, shots
// against shots, the hero against items; killing and removing characters.
#include "game/objects/item_obj.h"
#include "game/objects/shot_obj.h"
#include "game/shell/game_host.h"
#include "game/objects/play_data.h"
#include "tests/game/objects/chara_fixture.h"

#include <algorithm>

namespace {
// The sound slots the stage asked for.
class cSoundHost : public cGameHost {
public:
    // Records the wParam of each WM_GAME_PLAYSE request as a sound slot and answers 0 to every
    // message, so a test can check which sounds the stage asked for.
    int Request(unsigned msg, uintptr_t wParam, intptr_t) override {
        if (msg == WM_GAME_PLAYSE) slots.push_back((int)wParam);
        return 0;
    }
    // Counts repeats too: two requests of slot 7 give 2.
    int Count(int slot) const { return (int)std::count(slots.begin(), slots.end(), slot); }
    std::vector<int> slots;
};

class HitsTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        // The previous host is kept so TearDown can put it back before CharaTest::TearDown runs.
        m_pOldHost = SetGameHost(&m_Host);
        // One empty list per faction for characters and for shots; Chara and Shot index these by
        // faction, so factions here stay below 8.
        m_Stage.m_vFactionCharas.assign(8, {});
        m_Stage.m_vFactionShots.assign(8, {});
        m_Stage.m_lShots.clear();
        g_ItemList.clear();
        // Zero is what lets shot tests run in any sub-step; only ShotTestsOnlyInTheFlaggedSubSteps
        // raises it to make m_vCheckShotHits count.
        g_StageData.m_nShotHitPrecision = 0;
    }
    void TearDown() override {
        m_Stage.m_vFactionCharas.assign(8, {});
        m_Stage.m_vFactionShots.assign(8, {});
        m_Stage.m_lShots.clear();
        g_ItemList.clear();
        SetGameHost(m_pOldHost);
        CharaTest::TearDown();
    }
    // A character of the faction at a cell, taking part, with a flow on "hit by a shot".
    cChara& Chara(int faction, int column, int hp = 100, int power = 0) {
        // Two flows, one on a shot hit and one on a body hit; HitFired looks at flow 0, the shot
        // one.
        cEdChara d = Def({Flow(TRIG_HIT_SHOT, {Cmd(34, 1)}), Flow(TRIG_HIT_CHARA, {Cmd(34, 1)})});
        d.m_nFaction = (int8_t)faction;
        d.m_nHP = hp;
        d.m_nRamPower = power;
        // Every character stands on row 5, so two made with the same column overlap, which the
        // faction and body tests rely on.
        cChara& c = Place(d, column, 5);
        c.m_bActive = c.m_bOnScreen = 1;
        // HitCharas finds characters through these per-faction lists, so a character not pushed
        // here takes part in no contact.
        m_Stage.m_vFactionCharas[(size_t)faction].push_back(&c);
        return c;
    }
    // A shot of the faction covering the rectangle.
    cShotObj* Shot(int faction, double x, double y, double w, double h, int power = 10) {
        cShotObj s;
        s.m_nFaction = faction;
        s.m_bShot = 1;
        // Instances count up from 1000, so each shot gets its own number.
        s.m_nInstance = m_nShots++;
        // Right and bottom are inclusive: x = 100 with w = 16 gives a right edge of 115.
        s.m_dX = x, s.m_dY = y, s.m_dRight = x + w - 1, s.m_dBottom = y + h - 1;
        s.m_HitBox.dLeft = x, s.m_HitBox.dTop = y, s.m_HitBox.dRight = x + w - 1, s.m_HitBox.dBottom = y + h - 1;
        s.m_Shot.m_nPower = power;
        s.m_bOnScreen = s.m_bActive = 1;
        m_Stage.m_lShots.push_back(s);
        cShotObj* p = &m_Stage.m_lShots.back();
        // The faction list holds the address of the element in m_lShots; Alive later looks for
        // that same address.
        m_Stage.m_vFactionShots[(size_t)faction].push_back(p);
        return p;
    }
    // A shot over a character's shot box.
    cShotObj* ShotOn(int faction, const cChara& c, int power = 10) {
        // An 8 x 8 shot at the top-left of the shot box, so it always overlaps the character.
        return Shot(faction, c.m_ShotBox.dLeft, c.m_ShotBox.dTop, 8, 8, power);
    }
    // A shot HitCharas removed no longer appears in m_lShots, so address comparison tells whether
    // it survived.
    bool Alive(const cShotObj* s) const {
        for (auto& o : m_Stage.m_lShots)
            if (&o == s) return true;
        return false;
    }
    static bool HitFired(cChara& c) { return c.m_vRunFlow[0].m_bRunning != 0; }

    cSoundHost m_Host;
    cGameHost* m_pOldHost = nullptr;
    int m_nShots = 1000;
};
}  // namespace

// The faction-1 shot over its own faction's character does nothing; the faction-0 shot over a also
// covers b, takes 10 off each (100 to 90) and is removed, with sound slot 7 once per character
// hit.
TEST_F(HitsTest, ShotsHitOtherFactionsOnlyAndGoAfterHitting) {
    cChara& own = Chara(1, 5);
    cChara& a = Chara(2, 8);
    cChara& b = Chara(3, 8);  // the same place as a, another faction
    cShotObj* s1 = ShotOn(1, own);
    cShotObj* s0 = ShotOn(0, a);
    EXPECT_EQ(kStepGoOn, m_Stage.HitCharas());
    EXPECT_EQ(100, own.m_nHp);
    EXPECT_FALSE(HitFired(own));
    EXPECT_TRUE(Alive(s1));
    EXPECT_EQ(90, a.m_nHp);
    EXPECT_EQ(90, b.m_nHp);
    EXPECT_FALSE(Alive(s0));
    EXPECT_TRUE(m_Stage.m_vFactionShots[0].empty());
    EXPECT_EQ(2, m_Host.Count(7));
}

TEST_F(HitsTest, InvincibilityKinds) {
    struct Case {
        int line, invincible, wantHp, wantFired, wantShot;
    } cases[] = {
        {__LINE__, 0, 90, 1, 0},
        {__LINE__, 1, 100, 1, 0},   // hit, consumes the shot, takes no damage
        {__LINE__, 2, 100, 0, 1},   // not tested at all
    };
    // Each case clears every list afterwards, so the next case's character and shot meet alone.
    for (const auto& c : cases) {
        cChara& k = Chara(1, 5);
        k.m_Def.m_nInvincible = (int8_t)c.invincible;
        cShotObj* s = ShotOn(0, k);
        m_Stage.HitCharas();
        EXPECT_EQ(c.wantHp, k.m_nHp) << "line " << c.line;
        EXPECT_EQ(c.wantFired, (int)HitFired(k)) << "line " << c.line;
        EXPECT_EQ(c.wantShot, (int)Alive(s)) << "line " << c.line;
        m_Stage.m_vFactionCharas.assign(8, {});
        m_Stage.m_vFactionShots.assign(8, {});
        m_Stage.m_lShots.clear();
        g_CharaList.clear();
    }
}

// Over three passes each shot hurts k once even though its invincibility count is reset: 100 - 10
// - 10 = 80, and both shots stay.
TEST_F(HitsTest, PiercingShotsAndSwordsHitEachCharacterOnce) {
    cChara& k = Chara(1, 5);
    cShotObj* pierce = ShotOn(0, k);
    pierce->m_Shot.m_bPassChara = 1;
    cShotObj* sword = ShotOn(2, k);
    sword->m_bShot = 0;
    for (int step = 0; step < 3; step++) {
        k.m_nInvincibleCount = 0;  // each would hurt again if it could
        m_Stage.HitCharas();
    }
    EXPECT_EQ(80, k.m_nHp);
    EXPECT_TRUE(Alive(pierce));
    EXPECT_TRUE(Alive(sword));
    // A block character needs the other pierce flag.
    cEdChara d = Def();
    d.m_bBlock = 1;
    d.m_nFaction = 3;
    cChara& blk = Place(d, 12, 5);
    blk.m_bActive = blk.m_bOnScreen = 1;
    m_Stage.m_vFactionCharas[3].push_back(&blk);
    // m_bPassChara alone does not let a shot pass a block character: it is removed after hitting.
    cShotObj* s = ShotOn(0, blk);
    s->m_Shot.m_bPassChara = 1;
    m_Stage.HitCharas();
    EXPECT_FALSE(Alive(s));
}

// With precision 1 the flags are read by sub-step: sub-step 2 reads element 1 (0, no test),
// sub-step 1 reads element 0 (1, so 100 becomes 90).
TEST_F(HitsTest, ShotTestsOnlyInTheFlaggedSubSteps) {
    cChara& k = Chara(1, 5);
    ShotOn(0, k);
    g_StageData.m_nShotHitPrecision = 1;
    m_Stage.m_vCheckShotHits = {1, 0};
    m_Stage.m_nSubStep = 2;
    m_Stage.HitCharas();
    EXPECT_EQ(100, k.m_nHp);
    m_Stage.m_nSubStep = 1;
    m_Stage.HitCharas();
    EXPECT_EQ(90, k.m_nHp);
}

// The same shot is kept after the first pass, so clearing the flag lets it hit on the second: 100
// to 90.
TEST_F(HitsTest, OffScreenObjectsMeetOnlyWhenTheStageSaysSo) {
    cChara& k = Chara(1, 5);
    k.m_bOnScreen = 0;
    ShotOn(0, k);
    g_StageData.m_bNoDamageOffscreen = 1;
    m_Stage.HitCharas();
    EXPECT_EQ(100, k.m_nHp);
    g_StageData.m_bNoDamageOffscreen = 0;
    m_Stage.HitCharas();
    EXPECT_EQ(90, k.m_nHp);
}

// l and n, of factions 1 and 2, ram each other for 10; n is touched by l and its friend, so 80,
// while l and its friend, one faction, do not hurt each other. With a 30-frame immunity the second
// pass changes nothing.
TEST_F(HitsTest, BodiesHurtEachOtherOnceAndBecomeImmune) {
    g_StageData.m_nImmuneTimeComputer = 30;
    cChara& l = Chara(1, 5, 100, 10);
    cChara& n = Chara(2, 5, 100, 10);
    cChara& friendOfL = Chara(1, 5, 100, 10);
    EXPECT_EQ(kStepGoOn, m_Stage.HitCharas());
    EXPECT_EQ(90, l.m_nHp);
    EXPECT_EQ(80, n.m_nHp);  // l and its friend both touch it
    EXPECT_EQ(90, friendOfL.m_nHp);
    EXPECT_TRUE(l.IsImmuneTo(n.m_nInstance));
    EXPECT_TRUE(n.IsImmuneTo(l.m_nInstance));
    EXPECT_EQ(2, m_Host.Count(7));
    EXPECT_EQ(kStepGoOn, m_Stage.HitCharas());
    EXPECT_EQ(90, l.m_nHp);
    EXPECT_EQ(80, n.m_nHp);
}

// A ram of 50 against 40 HP kills n: its score of 7 is added and slot 9 is heard once, while n's
// zero ram power leaves l untouched.
TEST_F(HitsTest, BodyHitThatKillsRunsTheDeath) {
    g_Play.m_nScore = 0;
    cChara& l = Chara(1, 5, 100, 50);
    cChara& n = Chara(2, 5, 40, 0);
    n.m_Def.m_nScore = 7;
    EXPECT_EQ(kStepGoOn, m_Stage.HitCharas());
    EXPECT_EQ(1, n.m_bDead);
    EXPECT_EQ(7, g_Play.m_nScore);
    EXPECT_EQ(1, m_Host.Count(9));
    EXPECT_EQ(100, l.m_nHp);
    g_Play.m_nScore = 0;
}

// An operation-0 character with 5 HP hit for 10 makes HitCharas return kStepHeroDied instead of
// kStepGoOn.
TEST_F(HitsTest, AHeroKilledByAShotEndsThePass) {
    cChara& hero = Chara(0, 5, 5);
    hero.m_nOperation = 0;
    ShotOn(1, hero, 10);
    EXPECT_EQ(kStepHeroDied, m_Stage.HitCharas());
}

// Shots clash only where a flag is set: equal strengths remove both, the stronger survives, and a
// shot without the flag removes the clashing one and stays. Removal also empties the faction list.
TEST_F(HitsTest, ShotClashes) {
    struct Case {
        int line, qFlag, qStrength, pFlag, pStrength, wantQ, wantP;
    } cases[] = {
        {__LINE__, 1, 3, 1, 3, 0, 0},  // equal: both go
        {__LINE__, 1, 3, 1, 2, 1, 0},
        {__LINE__, 1, 2, 1, 3, 0, 1},
        {__LINE__, 1, 5, 0, 0, 0, 1},  // only a clashing shot goes
        {__LINE__, 0, 0, 1, 5, 1, 0},
        {__LINE__, 0, 0, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        cShotObj* q = Shot(1, 100, 100, 16, 16, 0);
        // q covers 100..115 and p starts at 115, so they share the single dot (115, 115).
        cShotObj* p = Shot(4, 115, 115, 16, 16, 0);  // touching corners overlap
        q->m_Shot.m_bShotBreaks = (int8_t)c.qFlag, q->m_Shot.m_nBreakValue = (int8_t)c.qStrength;
        p->m_Shot.m_bShotBreaks = (int8_t)c.pFlag, p->m_Shot.m_nBreakValue = (int8_t)c.pStrength;
        m_Stage.HitCharas();
        EXPECT_EQ(c.wantQ, (int)Alive(q)) << "line " << c.line;
        EXPECT_EQ(c.wantP, (int)Alive(p)) << "line " << c.line;
        EXPECT_EQ((size_t)c.wantQ, m_Stage.m_vFactionShots[1].size()) << "line " << c.line;
        m_Stage.m_vFactionShots.assign(8, {});
        m_Stage.m_lShots.clear();
    }
}

TEST_F(HitsTest, ItemsAreTakenByTheirTakeType) {
    cEdChara hd = Def({Flow(TRIG_HIT_ITEM, {Cmd(34, 1)})});
    hd.m_nControl = 0;
    Player.resize(1);
    cHero& hero = Player[0];
    // The hero's item box spans 100..131 on both axes; items at x = 110 lie inside it, the one at
    // 300 does not.
    hero.cCharaBase::Setup(&hd, 0, 0, 0);
    hero.InsertFlows(hero.m_Def.m_vFlow, 0, 0, -1);
    hero.m_ItemBox.dLeft = 100, hero.m_ItemBox.dTop = 100, hero.m_ItemBox.dRight = 131, hero.m_ItemBox.dBottom = 131;
    auto item = [](int type, int graphic, int sound, double x) {
        cEdItem d;
        d.m_nTakeMode = (int8_t)type;
        d.m_nGraphic = (int16_t)graphic;
        d.m_nTakeSound = (int16_t)sound;
        g_ItemList.push_back(cItemObj());
        cItemObj& it = g_ItemList.back();
        it.Setup((int)g_ItemList.size(), d, 0);
        it.m_bActive = 1;
        it.m_dX = x, it.m_dY = 110, it.m_dRight = x + 15, it.m_dBottom = 125;
        return &it;
    };
    item(0, 3, 1, 110);          // taken and gone
    cItemObj* again = item(1, 3, 2, 110);
    item(2, 3, 3, 110);          // never taken
    item(0, 0, 4, 110);          // no graphic: touched, not taken
    item(0, 3, 5, 300);          // out of reach
    // Of five items three remain in g_ItemList and the item flow starts; slot 17 and 18 are heard
    // once each, 19 and 20 never.
    EXPECT_EQ(kStepGoOn, m_Stage.HitItems());
    EXPECT_EQ(1, m_Host.Count(17));
    EXPECT_EQ(1, m_Host.Count(18));
    EXPECT_EQ(0, m_Host.Count(19));
    EXPECT_EQ(0, m_Host.Count(20));
    EXPECT_EQ(3u, g_ItemList.size());
    EXPECT_TRUE(hero.m_vRunFlow[0].m_bRunning);
    // Still touching: not taken again until it has been left.
    m_Stage.HitItems();
    EXPECT_EQ(1, m_Host.Count(18));
    // Moving the take-type-1 item out of reach and back lets it be taken again, so slot 18 is
    // heard a second time.
    again->m_dX = 400, again->m_dRight = 415;
    m_Stage.HitItems();
    again->m_dX = 110, again->m_dRight = 125;
    m_Stage.HitItems();
    EXPECT_EQ(2, m_Host.Count(18));
}

// The dying character is killed, scores 3 and leaves both g_CharaList and its faction list; the
// vanished one leaves without score, and a's target, which pointed at it, is cleared.
TEST_F(HitsTest, CheckHitPointsKillsAndRemoves) {
    g_Play.m_nScore = 0;
    cChara& a = Chara(1, 5);
    cChara& dying = Chara(1, 6);
    cChara& gone = Chara(2, 7);
    dying.m_nHp = 0;
    dying.m_Def.m_nScore = 3;
    gone.m_bVanished = 1;
    gone.m_nHp = 0;
    a.m_lpTarget = &dying;
    EXPECT_EQ(0, m_Stage.CheckHitPoints());
    EXPECT_EQ(1u, g_CharaList.size());
    EXPECT_EQ(3, g_Play.m_nScore);  // the vanished one gives nothing
    EXPECT_EQ(nullptr, a.m_lpTarget);
    EXPECT_EQ(1u, m_Stage.m_vFactionCharas[1].size());
    EXPECT_TRUE(m_Stage.m_vFactionCharas[2].empty());
    g_Play.m_nScore = 0;
}
