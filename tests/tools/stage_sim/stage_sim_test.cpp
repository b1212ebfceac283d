// The headless stage runner on a copy of the starter project: the banners and the time limit as
// the trace shows them, the pause menu, the clear and the game over driven by scripted keys,
// the loss of lives, and the refusal of missing or broken stages.
#include "tools/stage_sim/stage_sim.h"

#include "data/stage.h"
#include "data/system.h"
#include "game/graphics/native/null_renderer.h"
#include "game/shell/globals.h"
#include "game/shell/input_source.h"
#include "game/objects/play_data.h"
#include "game/shell/replay.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/stage_sim/sim_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct STAGESET {
    int stageX = 0, ready = 0, clear = 1, gameOver = 1;
    int timeLimit = 0;  // seconds, 0 none
    int noWait = 0;
};

struct LINE {
    int frame, phase, lives, score, time;
};

LINE ParseLine(const std::string& s) {
    std::istringstream in(s);
    LINE l{};
    std::string hero[5];
    in >> l.frame >> l.phase >> hero[0] >> hero[1] >> hero[2] >> hero[3] >> hero[4] >> l.lives >> l.score >> l.time;
    return l;
}

class StageSimTest : public StarterProjectTest {
protected:

    // A stage of 20 x 15 cells with the hero at cell (3, 10) on a row of blocks, written by the
    // data model.
    static void WriteStage(const char* name, const STAGESET& set) {
        cEdStage s;
        cLiveStageScope live(&s);
        s.SetSize(20, 15, 0, 0);
        cEdChara& hero = s.m_vChara[(size_t)s.CellIndex(3, 10)];
        hero.m_nGraphic = 1;
        hero.m_nControl = 0;
        // Ground under the hero, so that it stands.
        for (int x = 0; x < 20; x++) {
            cEdBlock& b = s.m_vBlock[(size_t)s.CellIndex(x, 11)];
            b.m_nGraphic = 1;
            b.m_nBlockType = 1;
        }
        s.m_bShowStageX = set.stageX;
        s.m_bShowReady = set.ready;
        s.m_bShowClear = set.clear;
        s.m_bShowGameOver = set.gameOver;
        s.m_bTimeLimit = set.timeLimit > 0;
        if (set.timeLimit > 0) s.m_nTimeLimit = set.timeLimit;
        s.m_bSkipClearWait = set.noWait;
        ASSERT_EQ(s.Save((std::string("proj/data/stg4/") + name + ".stg4_001").c_str()), 1);
    }

    // Free-play lives of the project: n, or unlimited.
    static void SetFreeLives(int n) {
        cEdSystem sys;
        ASSERT_EQ(sys.Load("proj/data/System.dat"), 1);
        sys.m_vInfiniteLives.CheckedAt(kPlayFree) = n < 0;
        sys.m_vLives.CheckedAt(kPlayFree) = n < 0 ? 5 : n;
        ASSERT_EQ(sys.Save("proj/data/System.dat"), 1);
    }

    // Plays the stage for up to frames frames; before frame f runs, poke(f) may change the scene.
    std::vector<LINE> Run(const char* stage, const std::string& script, int frames, eSimPlay play = kSimFree,
                          std::function<void(int)> poke = nullptr, const char* replay = nullptr) {
        SIMOPTIONS opt;
        opt.project = "proj";
        opt.stage = std::string("data\\stg4\\") + stage + ".stg4";
        if (replay) opt.replay = replay;
        opt.frames = frames;
        opt.play = play;
        std::vector<SIMHOLD> holds;
        std::string why;
        EXPECT_TRUE(ParseInputScript(script, holds, why)) << why;
        std::vector<LINE> lines;
        m_nStageBlits = m_nReadyBlits = 0;
        m_nCode = 0;
        cNullRecorder rec;
        cNullRecorder* old = SetNullRecorder(&rec);
        {
            cStageSim sim(stderr);
            m_nCode = sim.Start(opt, holds);
            for (int f = 0; m_nCode == kSimOk && f < frames; f++) {
                if (poke) poke(f);
                rec.Clear();
                const bool more = sim.Step(f);
                lines.push_back(ParseLine(sim.TraceLine(f)));
                for (const NULLCALL& c : rec.calls) {
                    if (c.name != "DDBlt" || c.lpSrc != &g_Surface[SF_WORD]) continue;
                    if (c.sx == 0 && c.sy == 0) m_nStageBlits++;
                    if (c.sx == 160 && c.sy == 0) m_nReadyBlits++;
                }
                m_nCloses = sim.m_Plat.m_nCloses;
                if (!more) break;
            }
        }
        SetNullRecorder(old);
        return lines;
    }

    static int FirstFrameOf(const std::vector<LINE>& lines, int phase) {
        for (const LINE& l : lines)
            if (l.phase == phase) return l.frame;
        return -1;
    }
    static int CountPhase(const std::vector<LINE>& lines, int phase) {
        int n = 0;
        for (const LINE& l : lines) n += l.phase == phase;
        return n;
    }
    // The frame at which play starts (the first frame of the play phase).
    int PlayStart(const char* stage) {
        auto lines = Run(stage, "", 400);
        return FirstFrameOf(lines, PH_PLAY) + 1;
    }

    int m_nCode = 0, m_nStageBlits = 0, m_nReadyBlits = 0, m_nCloses = 0;
};

// "STAGE X" and "READY" show 79 frames each; an editor test play of a stage file skips both.
TEST_F(StageSimTest, BannersLastTheirFrames) {
    struct Case {
        int stageX, ready;
        eSimPlay play;
        int startFrames, stageBlits, readyBlits;
    };
    const Case cases[] = {
        {1, 1, kSimFree, 159, 79, 79},  {1, 0, kSimFree, 80, 79, 0},      {0, 1, kSimFree, 80, 0, 79},
        {0, 0, kSimFree, 1, 0, 0},      {1, 1, kSimStartFile, 159, 79, 79}, {1, 1, kSimTestPlay, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.stageX) + std::to_string(c.ready) + " play " + std::to_string(c.play));
        STAGESET set;
        set.stageX = c.stageX;
        set.ready = c.ready;
        WriteStage("banner", set);
        auto lines = Run("banner", "", 300, c.play);
        ASSERT_EQ(m_nCode, kSimOk);
        ASSERT_EQ(lines.size(), 300u);
        EXPECT_EQ(CountPhase(lines, PH_START), c.startFrames);
        EXPECT_EQ(m_nStageBlits, c.stageBlits);
        EXPECT_EQ(m_nReadyBlits, c.readyBlits);
        const int start = FirstFrameOf(lines, PH_START);
        EXPECT_GT(start, 0);  // after the fade-in
        EXPECT_EQ(FirstFrameOf(lines, PH_PLAY), start + c.startFrames);
        EXPECT_EQ(lines.back().phase, PH_PLAY);
    }
}

// The time limit counts once per 60 play frames and runs out at play frame 60 x its seconds,
// which kills the hero; without a limit the counter stays at 999.
TEST_F(StageSimTest, TimeLimitRunsOut) {
    struct Case {
        int limit;
    };
    for (const Case& c : {Case{2}, Case{1}, Case{0}}) {
        SCOPED_ROW(c.limit);
        STAGESET set;
        set.timeLimit = c.limit;
        WriteStage("timed", set);
        auto lines = Run("timed", "", 300);
        ASSERT_EQ(lines.size(), 300u);
        if (c.limit == 0) {
            for (const LINE& l : lines) EXPECT_EQ(l.time, 999) << l.frame;
            continue;
        }
        const int play = FirstFrameOf(lines, PH_PLAY) + 1;  // first frame the play phase runs
        const int out = play + 60 * c.limit - 1;            // the frame the time runs out
        for (const LINE& l : lines) {
            if (l.frame > out) break;
            const int played = l.frame - play + 1;  // play frames run so far
            const int expect = played < 0 ? c.limit : std::max(0, c.limit - played / 60);
            EXPECT_EQ(l.time, expect) << "frame " << l.frame;
        }
        // The hero dies of it; once its death has been shown the stage starts again with the
        // whole time.
        ASSERT_LT((size_t)out + 1, lines.size());
        EXPECT_EQ(lines[(size_t)out].time, 0);
        int restart = -1;
        for (size_t f = (size_t)out + 1; f < lines.size() && restart < 0; f++)
            if (lines[f].phase == PH_START) restart = (int)f;
        ASSERT_GT(restart, out);
        EXPECT_EQ(lines[(size_t)restart - 1].time, 0);
        EXPECT_EQ(lines[(size_t)restart].time, c.limit);
    }
}

// The pause menu: SPACE opens it; continue and cancel go back to play, retry sets the stage up
// again, quit fades out to the title (a start-file play closes the game).
TEST_F(StageSimTest, PauseMenu) {
    WriteStage("pause", STAGESET{});
    const int P = PlayStart("pause");
    ASSERT_GT(P, 0);
    auto at = [&](int d) { return std::to_string(P + d); };
    struct Case {
        const char* name;
        std::string script;
        eSimPlay play;
        std::vector<std::pair<int, int>> phases;  // (frame after play start, phase)
        bool ends;
    };
    const Case cases[] = {
        {"continue", at(5) + " space\n" + at(10) + " z", kSimFree, {{4, 2}, {5, 3}, {9, 3}, {10, 2}, {20, 2}}, false},
        {"cancel", at(5) + " space\n" + at(10) + " x", kSimFree, {{5, 3}, {10, 2}, {20, 2}}, false},
        {"retry", at(5) + " space\n" + at(8) + " down\n" + at(10) + " z", kSimFree, {{9, 3}, {10, 1}, {11, 2}}, false},
        {"quit", at(5) + " space\n" + at(8) + " up\n" + at(10) + " z", kSimFree, {{9, 3}, {10, 7}}, true},
        {"space held", at(5) + "-" + at(12) + " space\n" + at(10) + " z", kSimFree, {{10, 2}, {11, 3}}, false},
        {"quit start file", at(5) + " space\n" + at(8) + " up\n" + at(10) + " z", kSimStartFile, {{10, 7}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        auto lines = Run("pause", c.script, P + 60, c.play);
        for (auto [d, phase] : c.phases) {
            ASSERT_LT((size_t)(P + d), lines.size());
            EXPECT_EQ(lines[(size_t)(P + d)].phase, phase) << "play frame " << d;
        }
        EXPECT_EQ(lines.size() < (size_t)(P + 60), c.ends);
        if (c.play == kSimStartFile) {
            EXPECT_EQ(m_nCloses, 1);
        }
        if (c.ends && c.play == kSimFree) {
            EXPECT_EQ(lines.back().phase, -1);
        }
    }
}

// A button that closed the menu is ignored in play until every button is released.
TEST_F(StageSimTest, ButtonLatchAfterMenu) {
    WriteStage("latch", STAGESET{});
    const int P = PlayStart("latch");
    std::vector<int> latch;
    Run("latch", std::to_string(P + 5) + " space\n" + std::to_string(P + 10) + "-" + std::to_string(P + 14) + " z", P + 20,
        kSimFree, [&](int f) { latch.push_back(g_lpStage ? g_lpStage->m_bButtonLatch : -1); });
    ASSERT_EQ(latch.size(), (size_t)(P + 20));
    EXPECT_EQ(latch[(size_t)P + 11], 1);  // set by the menu, z still held
    EXPECT_EQ(latch[(size_t)P + 15], 1);  // z held through P + 14
    EXPECT_EQ(latch[(size_t)P + 16], 0);  // released
}

// The clear phase accepts the decide button from its 51st frame with the "CLEAR!" picture, from
// its second without; the no-wait setting leaves by itself. A free play then starts the stage
// again.
TEST_F(StageSimTest, ClearPhase) {
    struct Case {
        int picture, noWait, press;  // press: frame of the clear phase (1 = its first) with z, 0 none
        int leavesAt;                // clear frame at which the fade-out starts, 0 never
    };
    const Case cases[] = {
        {1, 0, 50, 0}, {1, 0, 51, 51}, {0, 0, 1, 0}, {0, 0, 2, 2}, {1, 1, 0, 51}, {0, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.picture) + std::to_string(c.noWait) + " " + std::to_string(c.press));
        STAGESET set;
        set.clear = c.picture;
        set.noWait = c.noWait;
        WriteStage("clear", set);
        const int P = PlayStart("clear");
        // The end request of a stage-clear command in the fifth play frame.
        const int cleared = P + 4;
        std::string script = c.press ? std::to_string(cleared + c.press) + " z" : "";
        auto lines = Run("clear", script, cleared + 120, kSimFree, [&](int f) {
            if (f == cleared && g_lpStage) g_lpStage->m_nEndRequest = 1;
        });
        ASSERT_GT(lines.size(), (size_t)cleared + 60);
        EXPECT_EQ(lines[(size_t)cleared].phase, PH_CLEAR);
        const int fade = FirstFrameOf(lines, PH_FADEOUT);
        EXPECT_EQ(fade, c.leavesAt ? cleared + c.leavesAt : -1);
        if (c.leavesAt) {
            // The fade-out ends in the stage scene again, which starts from its fade-in.
            EXPECT_EQ(lines.back().phase == PH_PLAY || lines.back().phase == PH_START ||
                          lines.back().phase == PH_FADEIN,
                      true);
            EXPECT_GT(CountPhase(lines, -1), 0);
        }
    }
}

// Lives: entering the stage costs one; a lost life restarts the stage, the last one ends in the
// game over, whose decide button leaves for the title; SPACE pauses the game over too.
TEST_F(StageSimTest, LivesAndGameOver) {
    struct Case {
        const char* name;
        int freeLives;  // -1 unlimited
        eSimPlay play;
        int deaths;
        int livesAfter, phaseAfter;
    };
    const Case cases[] = {
        {"three lives", 3, kSimFree, 1, 1, PH_START},
        {"last life", 3, kSimFree, 2, 0, PH_START},
        {"none left", 3, kSimFree, 3, 0, PH_GAMEOVER},
        {"unlimited", -1, kSimFree, 3, kUnlimitedLives, PH_START},
        {"start file", 3, kSimStartFile, 3, kUnlimitedLives, PH_START},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        SetFreeLives(c.freeLives);
        WriteStage("lives", STAGESET{});
        const int P = PlayStart("lives");
        int entered = -1;
        auto lines = Run("lives", "", P + 20, c.play, [&](int f) {
            if (f == P && entered < 0) entered = g_Play.m_nLives;
            if (f == P + 5 && g_lpStage)
                for (int i = 0; i < c.deaths; i++) g_lpStage->HeroDeathEnded();
        });
        ASSERT_GT(lines.size(), (size_t)P + 5);
        if (c.freeLives == 3 && c.play == kSimFree) {
            EXPECT_EQ(entered, 2);
        }
        EXPECT_EQ(g_Play.m_nLives, c.livesAfter);
        EXPECT_EQ(lines[(size_t)P + 5].phase, c.phaseAfter == PH_START ? PH_PLAY : c.phaseAfter);
    }

    // The game over: SPACE opens the pause menu over it, cancel goes back, decide leaves.
    SetFreeLives(1);
    WriteStage("over", STAGESET{});
    const int P = PlayStart("over");
    auto at = [&](int d) { return std::to_string(P + d); };
    auto lines = Run("over", at(8) + " space\n" + at(10) + " x\n" + at(14) + " z", P + 80, kSimFree, [&](int f) {
        if (f == P + 5 && g_lpStage) g_lpStage->HeroDeathEnded();
    });
    ASSERT_GT(lines.size(), (size_t)P + 14);
    EXPECT_EQ(lines[(size_t)P + 6].phase, PH_GAMEOVER);
    EXPECT_EQ(lines[(size_t)P + 8].phase, PH_PAUSE);
    EXPECT_EQ(lines[(size_t)P + 10].phase, PH_GAMEOVER);
    EXPECT_EQ(lines[(size_t)P + 14].phase, PH_FADEOUT);
    EXPECT_EQ(lines.back().phase, -1);  // the title follows
    EXPECT_LT(lines.size(), (size_t)P + 80);
}

// A recorded attempt saved as a replay plays back with the trace of its recording, and starts
// again when the recording has run out.
TEST_F(StageSimTest, RecordedAttemptReplays) {
    {
        cEdSystem sys;
        ASSERT_EQ(sys.Load("proj/data/System.dat"), 1);
        sys.m_bReplayKeys = 1;
        ASSERT_EQ(sys.Save("proj/data/System.dat"), 1);
    }
    STAGESET set;
    set.stageX = 1;  // as long as the replay banner
    set.timeLimit = 3;
    WriteStage("rec", set);
    const int frames = 260;
    std::vector<LINE> recorded;
    {
        recorded = Run("rec", "100-180 right\n150 z\n", frames, kSimFree, [&](int f) {
            if (f == frames - 1) {
                // Saved as F1 would save it (the run is in the project folder), before the last frame.
                ASSERT_EQ(g_Replay.SaveFile("rec.rpl4_646", g_StageData, g_PlayStage, g_ReplayPlay), 1);
            }
        });
    }
    ASSERT_EQ(recorded.size(), (size_t)frames);
    const int played = frames - 1 - FirstFrameOf(recorded, PH_PLAY);  // frames in the recording
    ASSERT_GT(played, 100);
    auto replayed = Run("rec", "", frames + 5, kSimFree, nullptr, "rec.rpl4_646");
    ASSERT_EQ(m_nCode, kSimOk);
    ASSERT_EQ(replayed.size(), (size_t)frames + 5);
    for (int f = 0; f < frames - 1; f++) {
        SCOPED_ROW(f);
        EXPECT_EQ(replayed[(size_t)f].phase, recorded[(size_t)f].phase);
        EXPECT_EQ(replayed[(size_t)f].time, recorded[(size_t)f].time);
        EXPECT_EQ(replayed[(size_t)f].lives, recorded[(size_t)f].lives);
    }
    EXPECT_EQ(replayed[(size_t)frames].phase, PH_START);  // ran out: the replay starts again
}

// A starter stage spawns its characters on the cells it places them, numbered after the hero;
// the trace lists each with its id, x, y, HP and dead flag.
TEST_F(StageSimTest, StarterStageSpawnsItsCharacters) {
    struct Case {
        const char* stage;
        std::vector<std::pair<int, int>> cells;  // stage cells of the computer characters
    };
    const Case cases[] = {
        {"stage1", {{22, 11}, {37, 11}, {50, 9}, {67, 11}, {88, 11}, {103, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.stage);
        SIMOPTIONS opt;
        opt.project = "proj";
        opt.stage = std::string("data\\stg4\\") + c.stage + ".stg4";
        opt.frames = 1;
        std::string line;
        {
            cStageSim sim(stderr);
            ASSERT_EQ(sim.Start(opt, {}), kSimOk);
            sim.Step(0);
            line = sim.TraceLine(0);
        }
        std::istringstream in(line);
        std::string field;
        for (int i = 0; i < 10; i++) in >> field;  // frame, phase, hero (5), lives, score, time
        std::vector<std::pair<int, int>> cells;
        int id, hp, dead, expectId = 1;
        double x, y;
        while (in >> id >> x >> y >> hp >> dead) {
            EXPECT_EQ(id, expectId++);
            EXPECT_GT(hp, 0);
            EXPECT_EQ(dead, 0);
            cells.push_back({((int)x >> 5) - 10, ((int)y >> 5) - 10});
        }
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(cells, c.cells) << line;
    }
}

// Stages that cannot be played are refused with a message and exit code 1, never a crash.
TEST_F(StageSimTest, RefusesMissingOrBrokenStage) {
    WriteStage("whole", STAGESET{});
    const auto bytes = FileBytes("proj/data/stg4/whole.stg4_001");
    PutFile("proj/data/stg4/broken.stg4_001", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    {
        cEdStage s;
        cLiveStageScope live(&s);
        s.SetSize(20, 15, 0, 0);
        ASSERT_EQ(s.Save("proj/data/stg4/nohero.stg4_001"), 1);
    }
    PutFile("proj/data/stg4/garbage.stg4_001", {1, 2, 3});
    for (const char* name : {"missing", "broken", "nohero", "garbage"}) {
        SCOPED_ROW(name);
        auto lines = Run(name, "", 10);
        EXPECT_EQ(m_nCode, kSimLoadFailed);
        EXPECT_TRUE(lines.empty());
    }
    const char* bad[][8] = {
        {"stage_sim", "--stage", "x", "--frames", "3"},
        {"stage_sim", "--project", "proj", "--stage", "x", "--frames", "ten"},
        {"stage_sim", "--project", "proj", "--stage", "x"},
        {"stage_sim", "--project", "proj", "--stage", "x", "--frames", "3", "--bogus"},
    };
    for (auto& argv : bad) {
        int argc = 0;
        while (argc < 8 && argv[argc]) argc++;
        SIMOPTIONS opt;
        std::string why;
        EXPECT_FALSE(ParseSimArgs(argc, argv, opt, why));
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(StageSimMain(5, bad[0], stderr), kSimUsage);
}

// Input scripts: single frames, ranges, several keys, comments; bad lines name themselves.
TEST(StageSimScript, Parses) {
    std::vector<SIMHOLD> holds;
    std::string why;
    ASSERT_TRUE(ParseInputScript("0-59 right\n60 z\n# note\n\n70-71 left, x  # both\n", holds, why)) << why;
    ASSERT_EQ(holds.size(), 3u);
    EXPECT_EQ(holds[0].first, 0);
    EXPECT_EQ(holds[0].last, 59);
    EXPECT_EQ(holds[0].keys, std::vector<int>{vk::Right});
    EXPECT_EQ(holds[1].first, 60);
    EXPECT_EQ(holds[1].last, 60);
    EXPECT_EQ(holds[2].keys, (std::vector<int>{vk::Left, vk::X}));
    for (const char* bad : {"5-2 z", "x z", "3 jump", "4"}) {
        holds.clear();
        why.clear();
        EXPECT_FALSE(ParseInputScript(bad, holds, why)) << bad;
        EXPECT_NE(why.find("line 1"), std::string::npos) << why;
    }
}

}  // namespace
