// The starter project played from the title by the scripts of play/ (found by play_search): a new
// story through every story stage to the game clear and back at the title, then the challenge
// world to its end; the replays saved at each clear play back to the traces of the play.
#include "tools/stage_sim/stage_sim.h"

#include "game/objects/play_data.h"
#include "game/shell/scene_mgr.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/stage_sim/sim_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct TRACE {
    int scene = -1, phase = -1;
    std::string state;  // the fields after the phase: hero, lives, score, time, characters
};

// A trace line: with the scene (from the title) or without (one stage).
TRACE Parse(const std::string& line, bool scene) {
    std::istringstream in(line);
    TRACE t;
    int frame;
    in >> frame;
    if (scene) in >> t.scene;
    in >> t.phase;
    std::getline(in, t.state);
    return t;
}

std::vector<INPUTHOLD> Script(const char* name) {
    std::ifstream f(SourcePath((std::string("tests/tools/stage_sim/play/") + name).c_str()), std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    std::vector<INPUTHOLD> holds;
    std::string why;
    EXPECT_TRUE(f && ParseInputScript(text.str(), holds, why)) << name << ": " << why;
    return holds;
}

// The lines of one stage's play: from its first frame of play to the frame of its clear.
std::vector<std::string> PlayToClear(const std::vector<TRACE>& lines, size_t& from) {
    std::vector<std::string> out;
    while (from < lines.size() && !(lines[from].scene == SCENE_STAGE && lines[from].phase == PH_PLAY)) from++;
    for (; from < lines.size() && lines[from].scene == SCENE_STAGE; from++) {
        out.push_back(lines[from].state);
        if (lines[from].phase == PH_CLEAR) break;
    }
    return out;
}

using PlayThroughTest = StarterProjectTest;

TEST_F(PlayThroughTest, StarterFromTheTitleThroughTheStoryAndTheChallengeAndItsReplays) {
    const std::vector<INPUTHOLD> script = Script("through.txt");
    ASSERT_FALSE(script.empty());
    int end = 0;
    for (const INPUTHOLD& h : script) end = std::max(end, h.last);

    std::vector<TRACE> lines;
    std::vector<std::string> saved;
    {
        SIMOPTIONS opt;
        opt.project = "proj";
        opt.title = true;
        cStageSim sim(stderr);
        ASSERT_EQ(sim.Start(opt, script), kSimOk);
        for (int f = 0; sim.m_Input.Frame() <= end + 60; f++) {
            ASSERT_TRUE(sim.Step(f)) << f;
            lines.push_back(Parse(sim.TraceLine(f), true));
        }
        saved = sim.m_Host.m_vSaved;
        // The challenge world is marked cleared.
        ASSERT_EQ(g_Play.m_vChallenge.size(), 1u);
        EXPECT_EQ(g_Play.m_vChallenge[0].m_bClear, 1);
    }

    // The scenes in the order of the play: the map and a stage for each story world, the title
    // after the castle, the challenge list and its stage, the title at the end.
    std::vector<int> scenes;
    for (const TRACE& t : lines)
        if (scenes.empty() || scenes.back() != t.scene) scenes.push_back(t.scene);
    const std::vector<int> expect = {SCENE_TITLE,  SCENE_WORLDMAP, SCENE_STAGE, SCENE_WORLDMAP, SCENE_STAGE,
                                     SCENE_WORLDMAP, SCENE_STAGE,  SCENE_TITLE, SCENE_CHALLENGE, SCENE_STAGE,
                                     SCENE_CHALLENGE, SCENE_TITLE};
    EXPECT_EQ(scenes, expect);
    EXPECT_EQ(lines.back().scene, SCENE_TITLE);
    EXPECT_EQ(lines.back().phase, 1);
    EXPECT_TRUE(FileExists("proj/user_data/challenge/Challenge.dat"));

    // Each stage was cleared without a death, and its replay was saved at the clear.
    const std::vector<std::string> replays = {"user_data\\rpl4\\stage1_00.rpl4_646", "user_data\\rpl4\\stage2_00.rpl4_646",
                                              "user_data\\rpl4\\stage3_00.rpl4_646", "user_data\\rpl4\\c01_00.rpl4_646"};
    ASSERT_EQ(saved, replays);
    size_t at = 0;
    for (const std::string& replay : replays) {
        SCOPED_TRACE(replay);
        std::vector<std::string> played = PlayToClear(lines, at);
        ASSERT_GT(played.size(), 600u);
        ASSERT_EQ(lines[at].phase, PH_CLEAR);

        // The replay played back by the runner: the same frames from the first of play to the clear.
        SIMOPTIONS opt;
        opt.project = "proj";
        opt.replay = replay;
        cStageSim sim(stderr);
        ASSERT_EQ(sim.Start(opt, {}), kSimOk);
        std::vector<TRACE> back;
        for (int f = 0; f < (int)played.size() + 400; f++) {
            ASSERT_TRUE(sim.Step(f));
            back.push_back(Parse(sim.TraceLine(f), false));
            if (back.back().phase == PH_CLEAR) break;
        }
        for (TRACE& t : back) t.scene = SCENE_STAGE;
        size_t from = 0;
        EXPECT_EQ(PlayToClear(back, from), played);
    }
}

}  // namespace
