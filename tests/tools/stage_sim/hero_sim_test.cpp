// The starter project's hero in the headless runner, on small stages made with the data model:
// a landing, a push out of a wall, a bump against a ceiling and a jump cut short as the trace
// shows them, and a scripted play that walks, jumps onto a ledge and dies in a pit.
#include "tests/tools/stage_sim/sim_fixture.h"

#include "game/stage/stage_scene.h"
#include "game/objects/play_data.h"
#include "game/shell/globals.h"

#include <sstream>
#include <tuple>

namespace {

struct HEROLINE {
    int frame = 0, phase = 0;
    bool hero = false;
    double x = 0, y = 0, vx = 0, vy = 0;
    int lives = 0;
};

HEROLINE ParseLine(const std::string& s) {
    std::istringstream in(s);
    HEROLINE l;
    std::string f[5];
    in >> l.frame >> l.phase >> f[0] >> f[1] >> f[2] >> f[3] >> f[4] >> l.lives;
    if (f[0] != "-") {
        l.hero = true;
        l.x = std::stod(f[0]), l.y = std::stod(f[1]), l.vx = std::stod(f[2]), l.vy = std::stod(f[3]);
    }
    return l;
}

// A position of the trace (two decimals) within the dot at d.
bool AtDot(double v, int d) { return v > d - 0.006 && v < d + 1.006; }

class HeroSimTest : public StarterSimTest {
protected:
    std::vector<HEROLINE> Run(const std::string& script, int frames, std::function<void(int)> poke = nullptr) {
        std::vector<HEROLINE> lines;
        for (const std::string& l : RunLines(script, frames, poke)) lines.push_back(ParseLine(l));
        return lines;
    }
};

// The standing body is 16 x 24 on the bottom of its 32 x 32 cell (the stage's default boxes).
TEST_F(HeroSimTest, LandsPushesOutOfWallsAndBumpsCeilings) {
    const char* empty = "..............................";
    const char* ground = "##############################";
    const char* wall = "......#.......................";
    const char* ceiling = "##########....................";  // 41 dots above the head
    std::vector<const char*> flat(15, empty);
    for (int r = 11; r < 15; r++) flat[(size_t)r] = ground;
    std::vector<const char*> walled = flat;
    walled[9] = walled[10] = wall;
    std::vector<const char*> roofed = flat;
    roofed[8] = ceiling;

    enum { kLand, kWall, kCeiling };
    struct Case {
        const char* name;
        const std::vector<const char*>* map;
        int heroX, heroY, kind;
    };
    const Case cases[] = {
        {"landing", &flat, 3, 4, kLand},
        {"wall", &walled, 2, 10, kWall},
        {"ceiling", &roofed, 2, 10, kCeiling},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        WriteStage(*c.map, c.heroX, c.heroY);
        const int P = PlayStart();
        ASSERT_GT(P, 0);
        std::string script;
        if (c.kind == kWall) script = Keys(P, P + 90, "right");
        if (c.kind == kCeiling) script = Keys(P + 5, P + 40, "z");
        auto lines = Run(script, P + 90);
        ASSERT_EQ(lines.size(), (size_t)P + 90);
        const HEROLINE& end = lines.back();
        ASSERT_TRUE(end.hero);
        EXPECT_EQ(end.phase, PH_PLAY);
        // Standing on the ground: the bottom on the last dot above row 11. Gravity pulls the
        // fraction of a dot below it until the bottom enters the row and is set back.
        EXPECT_TRUE(AtDot(end.y, Dot(11) - 24)) << end.y;
        EXPECT_GE(end.vy, 0);
        EXPECT_LT(end.vy, 3);
        switch (c.kind) {
        case kLand: {
            // It fell from its cell and came to rest where the ground stopped it.
            EXPECT_LT(lines[(size_t)P].y, Dot(5));
            int landed = -1;
            for (size_t f = (size_t)P + 1; f < lines.size() && landed < 0; f++)
                if (lines[f].vy == 0) landed = (int)f;
            ASSERT_GT(landed, P);
            EXPECT_GT(lines[(size_t)landed - 1].vy, 1);
            EXPECT_LT(lines[(size_t)landed - 1].y, Dot(11) - 23);
            EXPECT_TRUE(AtDot(lines[(size_t)landed].y, Dot(11) - 24)) << lines[(size_t)landed].y;
            break;
        }
        case kWall:
            // Walking on into the wall: the right edge stays on the last dot before column 6,
            // the half dot of its placement kept.
            EXPECT_EQ(end.x, Dot(6) - 16 + 0.5);
            EXPECT_GT(end.vx, 0);
            break;
        case kCeiling: {
            // The rise stops with the head on the first dot below row 8, then the hero falls.
            double top = 1e9;
            size_t at = 0;
            for (size_t f = (size_t)P; f < lines.size(); f++)
                if (lines[f].y < top) top = lines[f].y, at = f;
            EXPECT_TRUE(AtDot(top, Dot(9))) << top;
            EXPECT_EQ(lines[at].vy, 0);
            EXPECT_GT(lines[at + 1].vy, 0);
            break;
        }
        }
    }
}

// Letting the jump key go early cuts the rising speed to 30 % once, so the jump stays lower.
TEST_F(HeroSimTest, EarlyReleaseLowersTheJump) {
    std::vector<const char*> map(15, "..............................");
    for (int r = 11; r < 15; r++) map[(size_t)r] = "##############################";
    WriteStage(map, 5, 10);
    const int P = PlayStart();
    ASSERT_GT(P, 0);
    double gravity = 0;
    auto rise = [&](int held, int* releaseFrame) {
        auto lines = Run(Keys(P + 5, P + 5 + held - 1, "z"), P + 80, [&](int) { gravity = g_StageData.m_dGravity; });
        EXPECT_EQ(lines.size(), (size_t)P + 80);
        double top = 1e9;
        for (const HEROLINE& l : lines) top = std::min(top, l.y);
        *releaseFrame = P + 5 + held;
        const HEROLINE& before = lines[(size_t)*releaseFrame - 1];
        const HEROLINE& cut = lines[(size_t)*releaseFrame];
        return std::make_tuple(lines[(size_t)P].y - top, before.vy, cut.vy);
    };
    int r3 = 0, r40 = 0;
    auto [short3, before3, cut3] = rise(3, &r3);
    auto [full, before40, after40] = rise(40, &r40);
    ASSERT_LT(before3, 0);
    // The frame of the release: 30 % of the speed, then gravity of that frame.
    EXPECT_NEAR(cut3, before3 * 0.3 + gravity, 0.011);
    EXPECT_GT(short3, 0);
    EXPECT_LT(short3, full / 2);
    EXPECT_GT(full, 40);  // held, the starter's jump rises at the stage's speed limit
}

// Right held all along, a jump near the ledge: the hero walks, climbs onto the ledge (one cell
// high), walks off its far end into the pit and dies; the stage starts again with one life less.
TEST_F(HeroSimTest, WalksJumpsOntoLedgeAndDiesInPit) {
    std::vector<const char*> map(15, "..............................");
    map[10] = "..........#####...............";
    for (int r = 11; r < 15; r++) map[(size_t)r] = "###############........#######";
    WriteStage(map, 2, 10);
    const int P = PlayStart();
    ASSERT_GT(P, 0);
    int lives = -1;
    auto lines = Run(Keys(P, P + 300, "right") + Keys(P + 60, P + 90, "z"), P + 300, [&](int f) {
        if (f == P) lives = g_Play.m_nLives;
    });
    ASSERT_GT(lines.size(), (size_t)P + 10);
    // Walking right on the ground.
    EXPECT_GT(lines[(size_t)P + 20].x, lines[(size_t)P].x + 30);
    EXPECT_TRUE(AtDot(lines[(size_t)P + 20].y, Dot(11) - 24));
    // On the ledge, one cell higher.
    int onLedge = -1;
    for (size_t f = (size_t)P; f < lines.size() && onLedge < 0; f++)
        if (lines[f].phase == PH_PLAY && AtDot(lines[f].y, Dot(10) - 24) && lines[f].vy == 0) onLedge = (int)f;
    ASSERT_GT(onLedge, P + 60);
    EXPECT_GE(lines[(size_t)onLedge].x + 16, Dot(10));
    // Into the pit: past the ledge's end it falls below the ground; then a life is gone and the
    // stage starts again with the hero on its cell.
    int died = -1;
    for (size_t f = (size_t)onLedge; f < lines.size() && died < 0; f++)
        if (lines[f].phase == PH_START) died = (int)f;
    ASSERT_GT(died, onLedge);
    EXPECT_GT(lines[(size_t)died - 1].y, Dot(11));
    EXPECT_GE(lines[(size_t)died - 1].x, Dot(15) - 16);
    EXPECT_EQ(lines[(size_t)died].lives, lives - 1);
    EXPECT_LT(lines[(size_t)died].x, Dot(3));
}

}  // namespace
