// Frame benchmark: writes a stress stage through the data model (a screen full of blocks over a
// picture background, 1,000 characters and 1,000 shots flying among them), plays it through the
// real stage scene and prints the mean and worst cost of a frame (play frame + Draw) beside one
// bare 640x480 full-screen copy: natively with the null back end, on Windows with DirectDraw 7
// and Direct3D 9.
//   bench_frame [--project DIR] [--frames N] [--backend dd|d3d|both]
#include "tools/bench/bench_platform.h"

#include "common/log.h"
#include "common/platform.h"
#include "common/record.h"
#include "data/common_palette.h"
#include "data/default_data.h"
#include "data/file_name.h"
#include "data/stage.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/objects/chara.h"
#include "game/objects/shot_fire.h"
#include "game/objects/shot_obj.h"
#include "game/shell/globals.h"
#include "game/stage/stage_scene.h"
#include "tools/stage_sim/stage_sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCharas = 1000, kShots = 1000;
constexpr int kCloneCount = 4;  // characters per placement
constexpr double kBudget = 1.0 / 60;
const char kStageFile[] = "bench_stress.stg4_646";

// Entries of the starter's common palette the stage copies (its own template numbering).
constexpr int kPalHero = 1, kPalSlime = 2, kPalBat = 5;
constexpr int kChipBrick = 3;

// The stress stage: one screen, every cell a block (nothing collides with them but the floor
// of the bottom row), the hero in the lower left corner, kCharas flying characters in placements of kCloneCount, a background picture.
bool WriteStressStage(const char* path) {
    const cEdCommonPalette& pal = g_CommonPalette;
    if (pal.m_vBlock.size() <= (size_t)kChipBrick || pal.m_vChara.size() <= (size_t)kPalBat) {
        fprintf(stderr, "bench_frame: the project's common palette is not the starter's\n");
        return false;
    }
    cEdStage s;
    s.Reset();
    s.SetSize(20, 15, 0, 0);
    s.m_strName = "ストレステスト";
    s.m_vPltBlock.push_back(pal.m_vBlock[1]);
    s.m_vPltChara.push_back(pal.m_vChara[1]);
    s.m_vPltItem.push_back(pal.m_vItem[1]);
    cEdStageBack& back = s.m_vBack[0];
    back.m_bUseColour = 0;
    back.m_strImage = "bmp\\back\\Mountains.bmp";
    s.m_bTimeLimit = 0;

    cEdBlock block = pal.m_vBlock[(size_t)kChipBrick];
    block.m_nInheritKind = 0;
    for (int y = 0; y < 15; y++) {
        block.m_nBlockType = y == 14 ? 1 : 0;  // the bottom row is the hero's floor
        for (int x = 0; x < 20; x++) s.m_vBlock[(size_t)s.CellIndex(x, y)] = block;
    }

    // Nothing may end the play while it is measured: the hero cannot be hurt and the
    // characters do not ram it.
    cEdChara hero = pal.m_vChara[(size_t)kPalHero];
    hero.m_bFaceRight = 1;
    hero.m_nInvincible = 1;
    s.PutCharaAt(0, 13, hero);
    int placed = 0;
    for (int y = 0; y < 14 && placed < kCharas; y++) {
        for (int x = 0; x < 20 && placed < kCharas; x++) {
            if (x == 0 && y == 13) continue;
            cEdChara c = pal.m_vChara[(size_t)((x + y) % 2 ? kPalSlime : kPalBat)];
            c.m_nInheritKind = 0;
            c.m_nFlying = 1;
            c.m_nClones = kCloneCount - 1;
            c.m_nShiftStepX = 6;
            c.m_nShiftStepY = 4;
            c.m_nActRange = 0;
            c.m_nRamPower = 0;
            c.m_bFaceRight = (int8_t)(x % 2);
            s.PutCharaAt(x, y, c);
            placed += kCloneCount;
        }
    }
    return s.Save(path) != 0;
}

// Keeps kShots shots flying: slow shots at spread angles that pass blocks and characters, fired
// by the characters in turn. Run between frames, never inside a timed one.
void TopUpShots(cScStage& stage, int& nNext) {
    if (g_CharaList.empty()) return;
    cEdShot shot;
    shot.m_nGraphic = 1;
    shot.m_nFaction = 1;
    shot.m_bPassBlock = 1;
    shot.m_bPassChara = 1;
    shot.m_bPassBlockChara = 1;
    shot.m_nPower = 0;
    auto firer = g_CharaList.begin();
    while ((int)stage.m_lShots.size() < kShots) {
        const int k = nNext++;
        SHOTLAUNCH launch;
        const double angle = (k * 37 % 360) * 3.14159265358979 / 180;
        launch.dVx = std::cos(angle) * 0.8;
        launch.dVy = std::sin(angle) * 0.8;
        launch.nX = 320 + 10 * 32 + (k * 97) % 600 - 300;
        launch.nY = 240 + 10 * 32 + (k * 53) % 440 - 220;
        std::advance(firer, 1);
        if (firer == g_CharaList.end()) firer = g_CharaList.begin();
        cShotObj s;
        s.Setup(k, &*firer, 11, shot, launch);
        PushShot(stage.m_lShots, s);
    }
}

struct FRAMESTATS {
    double mean = 0, worst = 0;
};

FRAMESTATS Stats(const std::vector<double>& t) {
    FRAMESTATS s;
    for (double v : t) {
        s.mean += v;
        s.worst = std::max(s.worst, v);
    }
    if (!t.empty()) s.mean /= (double)t.size();
    return s;
}

void PrintRow(const char* what, const FRAMESTATS& s, double copy) {
    printf("  %-26s mean %8.3f ms (%6.1f x copy)  worst %8.3f ms (%6.1f x copy)%s\n", what, s.mean * 1e3,
           s.mean / copy, s.worst * 1e3, s.worst / copy, s.worst > kBudget ? "  over 1/60 s" : "");
}

// One back end: the stage played until its play phase, then measured frames.
int RunBackEnd(const std::string& project, int nBackEnd, int nFrames) {
    cStageSim sim(stderr);
    sim.m_bDirect3D = nBackEnd == kBenchD3D ? 1 : 0;
    sim.m_hScreenWnd = BenchWindow();
    SIMOPTIONS opt;
    opt.project = project;
    opt.stage = kStageFile;
    opt.frames = nFrames;
    if (sim.Start(opt, {}) != kSimOk) return 1;
    if (!BenchScreenReady()) return 1;
    fprintf(stderr, "bench_frame: %s opened\n", BenchBackEndName(nBackEnd));
    // Fade-in and banner, drawn as the game draws them.
    int f = 0;
    for (; f < 600 && !(g_lpStage && g_lpStage->m_nPhase == PH_PLAY); f++) {
        if (!sim.Step(f)) return 1;
        BenchPresent();
    }
    cScStage* stage = g_lpStage;
    if (!stage || stage->m_nPhase != PH_PLAY) {
        fprintf(stderr, "bench_frame: the stage did not reach its play phase\n");
        return 1;
    }
    int nextShot = 0;
    // Warm-up: caches, glyphs and textures settle before anything is timed.
    for (int i = 0; i < 30; i++, f++) {
        TopUpShots(*stage, nextShot);
        if (!sim.Step(f)) return 1;
        BenchPresent();
    }

    std::vector<double> frame, framePresent;
    size_t charas = 0, shots = 0;
    for (int i = 0; i < nFrames; i++, f++) {
        TopUpShots(*stage, nextShot);
        charas += g_CharaList.size();
        shots += stage->m_lShots.size();
        BenchPump();
        const double t0 = BenchSeconds();
        if (!sim.Step(f)) return 1;
        const double t1 = BenchSeconds();
        BenchPresent();
        const double t2 = BenchSeconds();
        frame.push_back(t1 - t0);
        framePresent.push_back(t2 - t0);
    }
    if (stage->m_nPhase != PH_PLAY) {
        fprintf(stderr, "bench_frame: the play phase ended while measuring (phase %d)\n", stage->m_nPhase);
        return 1;
    }

    // The yardstick: one opaque copy of the 640x480 background onto the back buffer.
    std::vector<double> copy, copyPresent;
    for (int i = 0; i < nFrames; i++) {
        BenchPump();
        const double t0 = BenchSeconds();
        BenchBareCopy(&g_BackBuffer, &g_Surface[SF_BACK1]);
        const double t1 = BenchSeconds();
        BenchPresent();
        const double t2 = BenchSeconds();
        copy.push_back(t1 - t0);
        copyPresent.push_back(t2 - t0);
    }
    const double c = Stats(copy).mean, cp = Stats(copyPresent).mean;
    printf("%s: %d frames, %.0f characters and %.0f shots a frame on %d blocks\n", BenchBackEndName(nBackEnd), nFrames,
           (double)charas / nFrames, (double)shots / nFrames, 20 * 15);
    printf("  bare 640x480 copy          mean %8.3f ms", c * 1e3);
    if (BenchPresents()) printf(", with presenting %8.3f ms", cp * 1e3);
    printf("\n");
    PrintRow("frame (play + Draw)", Stats(frame), c);
    if (BenchPresents()) PrintRow("frame + presenting", Stats(framePresent), cp);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string project = BenchDefaultProject(argv[0]);
    int frames = 600;
    std::string backEnd = "both";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--project") project = argv[i + 1];
        else if (a == "--frames") frames = atoi(argv[i + 1]);
        else if (a == "--backend") backEnd = argv[i + 1];
        else {
            fprintf(stderr, "bench_frame [--project DIR] [--frames N] [--backend dd|d3d|both]\n");
            return 2;
        }
    }
    if (frames < 1) frames = 1;
    setvbuf(stdout, nullptr, _IONBF, 0);  // each line as it comes, also through a pipe
    ReportLogInit("Report_Bench.txt");
    ECLogInit(0, "EC_Bench.txt");

    // The stress stage goes into the project folder, written from its own common palette.
    {
        // As the runner does: boxes (the offer to make data\ from default\) are answered yes.
        cSimPlatform plat(stderr);
        cBenchFolder in(project);
        if (!in.Entered()) return 1;
        g_nDataVersion = kDataVersion;
        if (!CreateDefaultData(nullptr) || !g_CommonPalette.Load(g_FileName[FN_COMMON_PALETTE].Str())) {
            fprintf(stderr, "bench_frame: %s has no project data\n", project.c_str());
            return 1;
        }
        if (!WriteStressStage(kStageFile)) return 1;
    }
    if (!BenchOpenWindow()) return 1;
    int rc = 0;
    for (int b : BenchBackEnds(backEnd)) {
        rc = RunBackEnd(project, b, frames);
        if (rc) break;
    }
    BenchCloseWindow();
    {
        cBenchFolder in(project);
        PlatDeleteFile(kStageFile);
    }
    return rc;
}
