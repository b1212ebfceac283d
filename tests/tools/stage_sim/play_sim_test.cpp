// The starter's hero at play in the headless runner: its fireball defeats an enemy, an enemy
// that walks into it costs it HP, and its goal clears the stage and runs the clear sequence.
#include "tests/tools/stage_sim/sim_fixture.h"

#include "game/stage/stage_scene.h"
#include "tools/host/starter/template/palette_ids.h"

#include <sstream>

using namespace starter::tpl;

namespace {

struct PLAYLINE {
    int phase = 0, heroHp = -1, score = 0;
    bool enemy = false;  // the first computer character is in the list and alive
    double enemyX = 0;
};

PLAYLINE Parse(const std::string& s) {
    std::istringstream in(s);
    PLAYLINE l;
    std::string f[5];
    int frame, lives, time;
    in >> frame >> l.phase >> f[0] >> f[1] >> f[2] >> f[3] >> f[4] >> lives >> l.score >> time;
    if (f[4] != "-") l.heroHp = std::stoi(f[4]);
    int id, hp, dead;
    double x, y;
    if (in >> id >> x >> y >> hp >> dead) {
        l.enemy = !dead;
        l.enemyX = x;
    }
    return l;
}

class PlaySimTest : public StarterSimTest {
protected:
    std::vector<PLAYLINE> Run(const std::string& script, int frames) {
        std::vector<PLAYLINE> lines;
        for (const std::string& l : RunLines(script, frames)) lines.push_back(Parse(l));
        return lines;
    }
    static std::vector<const char*> Flat() {
        std::vector<const char*> map(15, "..............................");
        for (int r = 11; r < 15; r++) map[(size_t)r] = "##############################";
        return map;
    }
};

TEST_F(PlaySimTest, FireballDefeatsAnEnemy) {
    WriteStage(Flat(), 3, 10, [&](cEdStage& s) { PutChara(s, kPalSlime, 11, 10); });
    const int P = PlayStart();
    ASSERT_GT(P, 0);
    // The hero faces right from its start; a press of X every 20 frames.
    std::string script;
    for (int f = P + 5; f < P + 200; f += 20) script += Keys(f, f + 1, "x");
    auto lines = Run(script, P + 200);
    ASSERT_EQ(lines.size(), (size_t)P + 200);
    ASSERT_TRUE(lines[(size_t)P].enemy);
    int defeated = -1;
    for (size_t f = (size_t)P; f < lines.size() && defeated < 0; f++)
        if (!lines[f].enemy) defeated = (int)f;
    ASSERT_GT(defeated, P + 5);
    EXPECT_EQ(lines.back().score, lines[(size_t)P].score + 100);  // the slime's score
    EXPECT_EQ(lines.back().heroHp, 5);
    EXPECT_EQ(lines.back().phase, PH_PLAY);
    // Without the fireball the slime stays.
    EXPECT_TRUE(Run("", P + 200).back().enemy);
}

TEST_F(PlaySimTest, EnemyThatTouchesTheHeroCostsHp) {
    WriteStage(Flat(), 5, 10, [&](cEdStage& s) { PutChara(s, kPalSlime, 7, 10); });
    const int P = PlayStart();
    ASSERT_GT(P, 0);
    auto lines = Run("", P + 300);
    ASSERT_EQ(lines.size(), (size_t)P + 300);
    EXPECT_EQ(lines[(size_t)P].heroHp, 5);
    int hit = -1;
    for (size_t f = (size_t)P; f < lines.size() && hit < 0; f++)
        if (lines[f].heroHp < 5) hit = (int)f;
    ASSERT_GT(hit, P);
    // The slime's body power is 1; the hero's invincibility after the hit keeps a second touch
    // in the next frames from costing more.
    EXPECT_EQ(lines[(size_t)hit].heroHp, 4);
    for (int f = hit; f < hit + 10 && f < (int)lines.size(); f++) EXPECT_GE(lines[(size_t)f].heroHp, 4);
}

TEST_F(PlaySimTest, GoalClearsTheStageAndTheClearSequenceRuns) {
    WriteStage(Flat(), 3, 10, [&](cEdStage& s) { PutItem(s, kPalGoal, 7, 10); });
    const int P = PlayStart();
    ASSERT_GT(P, 0);
    auto walk = Run(Keys(P, P + 150, "right"), P + 150);
    int cleared = -1;
    for (size_t f = (size_t)P; f < walk.size() && cleared < 0; f++)
        if (walk[f].phase == PH_CLEAR) cleared = (int)f;
    ASSERT_GT(cleared, P);
    EXPECT_EQ(walk[(size_t)cleared - 1].phase, PH_PLAY);
    // The clear waits for the decide key; a free play then starts the stage again.
    auto lines = Run(Keys(P, cleared, "right") + Keys(cleared + 60, cleared + 61, "z"), cleared + 200);
    ASSERT_EQ(lines.size(), (size_t)cleared + 200);
    EXPECT_EQ(lines[(size_t)cleared + 59].phase, PH_CLEAR);
    bool again = false;
    for (size_t f = (size_t)cleared + 60; f < lines.size(); f++) again = again || lines[f].phase == PH_PLAY;
    EXPECT_TRUE(again);
}

}  // namespace
