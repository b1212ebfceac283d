// The headless stage runner: loads a project through the game's own readers, plays one stage
// frame by frame through the stage scene with scripted input, and writes one trace line per
// frame (frame, phase, hero x y vx vy HP, lives, score, time left, then per character id x y HP
// dead). With --title the whole game is played from the title instead, the scene before the
// phase on each line. Used by the stage_sim program and, in-process, by its tests and tools.
#pragma once
#include "common/platform.h"
#include "game/shell/game_host.h"
#include "game/shell/scripted_input.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Exit codes of a run.
constexpr int kSimOk = 0, kSimLoadFailed = 1, kSimUsage = 2;

// How the stage is being played: chosen at the title as a stage file, given to the game at
// start, or started by the editor for a test play.
enum eSimPlay { kSimFree, kSimStartFile, kSimTestPlay };

struct SIMOPTIONS {
    std::string project;  // the project folder (holding data\)
    std::string stage;    // stage file, relative to the project folder (unused with a replay)
    std::string input;    // input script, or empty
    std::string replay;   // replay file, or empty
    std::string trace;    // trace file, or empty for the standard output
    int frames = -1;
    eSimPlay play = kSimFree;
    bool title = false;   // the whole game from the title instead of one stage
};

// One line of an input script (the reader is the scripted input's).
using SIMHOLD = INPUTHOLD;

// The platform of a run: boxes are written out and answered yes, a close request is counted,
// and the clock runs with the frames so that every run sees the same times.
class cSimPlatform : public cPlatform {
public:
    explicit cSimPlatform(FILE* err);
    ~cSimPlatform() override;
    WndHandle MainWindow() override { return nullptr; }
    void PostCloseMainWindow() override { m_nCloses++; }
    void DestroyMainWindow() override { m_nCloses++; }
    int ShowMessageBox(WndHandle, const char* text, const char* caption, unsigned type) override;
    WndHandle ActiveWindow() override { return nullptr; }
    uint32_t Ticks() override { return m_nNow; }
    void Sleep(uint32_t ms) override { m_nNow += ms; }

    int m_nCloses = 0;
    uint32_t m_nNow = 0;

private:
    FILE* m_pErr;
    cPlatform* m_pOld;
};

// What the window thread does for the game thread: of the music requests, the stage music asked
// for last is recorded in the play state; sounds are counted; a replay is saved under the name
// the save dialog offers, as a player who accepts it; other dialogs do nothing.
class cSimHost : public cGameHost {
public:
    cSimHost();
    ~cSimHost() override;
    int Request(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    std::vector<int> m_vSounds;         // sound slots asked for, in order (see kSeProjectBase)
    std::vector<std::string> m_vSaved;  // replay files written, in order

private:
    cGameHost* m_pOld;
};

// One run: the project loaded in its folder, the stage scene played frame by frame. The
// destructor releases everything and goes back to the folder the run started in.
class cStageSim {
public:
    explicit cStageSim(FILE* err);
    ~cStageSim();
    cStageSim(const cStageSim&) = delete;
    cStageSim& operator=(const cStageSim&) = delete;

    // Loads the project and the stage for the play chosen; an exit code (kSimOk: ready).
    int Start(const SIMOPTIONS& opt, const std::vector<SIMHOLD>& holds);
    // Runs frame f; false when the run is over after it (the stage scene ended, unless the
    // game runs from the title, or the game was closed). From the title the script's frame is
    // the count of frames read, held ones included, and the trace line shows it.
    bool Step(int f);
    std::string TraceLine(int f) const;

    cSimPlatform m_Plat;
    cSimHost m_Host;
    cScriptedInput m_Input;
    // The back end Start opens: DirectDraw (0) or Direct3D (1), in this window (null: none,
    // the null back end's way). The frame benchmark opens the real ones on Windows.
    int m_bDirect3D = 0;
    WndHandle m_hScreenWnd = nullptr;
    uint32_t m_nClockBase = 0;  // the clock at frame 0 (it runs 16 ms a frame)

private:
    FILE* m_pErr;
    std::string m_strOldFolder;
    cInputSource* m_pOldInput;
    bool m_bTitle = false;
    int m_nLineFrame = 0;  // the script's frame of the last step
    bool LoadProject();
    int Begin();  // the scene manager at the stage scene, clocks and fades at their start
};

// Reads the command line; false with the reason in err.
bool ParseSimArgs(int argc, const char* const* argv, SIMOPTIONS& opt, std::string& err);
// Runs the stage and writes the trace; messages go to err. Returns an exit code.
int RunStageSim(const SIMOPTIONS& opt, FILE* err);
// The whole program: arguments, run, exit code.
int StageSimMain(int argc, const char* const* argv, FILE* err);
