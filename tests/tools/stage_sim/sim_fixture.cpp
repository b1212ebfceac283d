// Small stages of the starter project for the headless runner.
#include "tests/tools/stage_sim/sim_fixture.h"

#include "data/system.h"
#include "game/objects/play_data.h"
#include "game/stage/stage_scene.h"

#include <filesystem>

namespace fs = std::filesystem;

void StarterProjectTest::SetUp() {
    ScratchTest::SetUp();
    const fs::path starter = AssetPath("../starter");
    ASSERT_TRUE(fs::exists(starter / "default")) << starter;
    fs::create_directories("proj");
    fs::copy(starter / "bmp", "proj/bmp", fs::copy_options::recursive);
    fs::copy(starter / "default", "proj/data", fs::copy_options::recursive);
}

void StarterSimTest::SetUp() {
    StarterProjectTest::SetUp();
    // A failed assertion in the base set-up leaves no copied project, so the palette and
    // System.dat below could not load.
    if (HasFatalFailure()) return;
    ASSERT_EQ(m_Palette.Load("proj/data/CommonPalette.cplt4"), 1);
    // Entry 1 must exist because WriteStage places it as the hero.
    ASSERT_GT(m_Palette.m_vChara.size(), 1u);
    // Three lives in free play, so that a death shows in the trace.
    cEdSystem sys;
    ASSERT_EQ(sys.Load("proj/data/System.dat"), 1);
    // Free play gets a finite count of three lives, so a death lowers the lives field of the trace
    // and the stage starts again instead of ending.
    sys.m_vInfiniteLives.CheckedAt(kPlayFree) = 0;
    sys.m_vLives.CheckedAt(kPlayFree) = 3;
    ASSERT_EQ(sys.Save("proj/data/System.dat"), 1);
}

void StarterSimTest::PutChara(cEdStage& s, int entry, int x, int y) {
    ASSERT_LT((size_t)entry, m_Palette.m_vChara.size());
    cEdChara c = m_Palette.m_vChara[(size_t)entry];
    // Inherit kind 0 makes the placement keep the values copied from the palette entry.
    c.m_nInheritKind = 0;
    s.PutCharaAt(x, y, c);
}

void StarterSimTest::PutItem(cEdStage& s, int entry, int x, int y) {
    ASSERT_LT((size_t)entry, m_Palette.m_vItem.size());
    cEdItem it = m_Palette.m_vItem[(size_t)entry];
    it.m_nInheritKind = 0;
    s.m_vItem[(size_t)s.CellIndex(x, y)] = it;
}

void StarterSimTest::WriteStage(const std::vector<const char*>& rows, int heroX, int heroY,
                                std::function<void(cEdStage&)> place) {
    cEdStage s;
    cLiveStageScope live(&s);
    s.SetSize(30, 15, 0, 0);
    for (int y = 0; y < (int)rows.size(); y++)
        for (int x = 0; rows[(size_t)y][x]; x++) {
            if (rows[(size_t)y][x] != '#') continue;
            cEdBlock& b = s.m_vBlock[(size_t)s.CellIndex(x, y)];
            b.m_nGraphic = 1;
            b.m_nBlockType = 1;
        }
    // The hero placement relies on palette entry 1 having control 0.
    ASSERT_EQ(m_Palette.m_vChara[1].m_nControl, 0);
    PutChara(s, 1, heroX, heroY);
    if (place) place(s);
    s.m_bShowStageX = s.m_bShowReady = 0;
    s.SetHitLevel(1);  // one sub-step per frame: the trace shows every step
    s.m_bTimeLimit = 0;
    ASSERT_EQ(s.Save("proj/data/stg4/hero.stg4_001"), 1);
}

std::vector<std::string> StarterSimTest::RunLines(const std::string& script, int frames,
                                                  std::function<void(int)> poke) {
    SIMOPTIONS opt;
    opt.project = "proj";
    opt.stage = "data\\stg4\\hero.stg4";
    opt.frames = frames;
    std::vector<SIMHOLD> holds;
    std::string why;
    EXPECT_TRUE(ParseInputScript(script, holds, why)) << why;
    std::vector<std::string> lines;
    cStageSim sim(stderr);
    EXPECT_EQ(sim.Start(opt, holds), kSimOk);
    for (int f = 0; f < frames; f++) {
        if (poke) poke(f);
        // poke runs before Step, so it can read or change the state going into frame f. The line
        // of a frame on which Step reports the end is still kept.
        const bool more = sim.Step(f);
        lines.push_back(sim.TraceLine(f));
        if (!more) break;
    }
    return lines;
}

int StarterSimTest::PlayStart() {
    const std::vector<std::string> lines = RunLines("", 60);
    for (size_t f = 0; f < lines.size(); f++)
        if (std::stoi(lines[f].substr(lines[f].find(' ') + 1)) == PH_PLAY) return (int)f;
    return -1;
}
