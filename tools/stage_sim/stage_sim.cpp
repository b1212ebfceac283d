// The headless stage runner.
#include "tools/stage_sim/stage_sim.h"

#include "common/log.h"
#include "common/platform.h"
#include "data/database.h"
#include "data/default_data.h"
#include "data/file_name.h"
#include "data/flow.h"
#include "common/paths.h"
#include "common/record.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "game/objects/game_rand.h"
#include "game/shell/free_play.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/key_config.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_scene.h"
#include "game/objects/play_data.h"
#include "game/shell/replay.h"
#include "game/objects/run_tables.h"
#include "game/shell/scene_mgr.h"
#include "game/shell/scripted_input.h"
#include "game/graphics/sys_ini.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_scene.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <direct.h>
// These map the folder calls to the underscore-named functions of the Windows C runtime; other
// systems get the POSIX `chdir` and `getcwd` from unistd.h.
#define b4_chdir _chdir
#define b4_getcwd _getcwd
#else
#include <unistd.h>
#define b4_chdir chdir
#define b4_getcwd getcwd
#endif

namespace {

// StageSimMain prints this after the reason whenever ParseSimArgs rejects the command line.
const char kUsage[] =
    "usage: stage_sim --project DIR --stage FILE [--input SCRIPT | --replay FILE] --frames N\n"
    "                 [--trace FILE] [--play free|start|test]\n"
    "       stage_sim --project DIR --title [--input SCRIPT] --frames N [--trace FILE]\n"
    "  --stage    the stage file or stage name (its newest numbered file), relative to DIR\n"
    "  --replay   a replay file (relative to DIR): its stage is played back with its keys\n"
    "  --input    keys held per frame range: lines like \"0-59 right\", \"60 z\"\n"
    "  --play     free: a stage file chosen at the title (default); start: a stage file given\n"
    "             to the game at start; test: a test play started by the editor\n"
    "  --title    the whole game from the title: each trace line has the scene after the frame;\n"
    "             a replay saved with F1 or F2 is written under the name the dialog offers\n"
    "trace: one line per frame: frame phase heroX heroY heroVx heroVy heroHP lives score time,\n"
    "then id x y HP dead for each character (\"-\" where there is no hero)\n";

// Only 1 to 9 plain decimal digits pass, so `atoi` cannot overflow an int (999999999 is below
// INT_MAX). A sign, a space or an empty string fails, and "0600" gives 600.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!isdigit((unsigned char)c)) return false;
    out = atoi(s.c_str());
    return true;
}

// Project paths use backslashes, as the game's data does.
std::string ProjectPath(std::string p) {
    // Every slash is turned, so "stages/w1.stg" becomes "stages\\w1.stg"; backslashes already
    // there stay as they are.
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// Each field brings its own leading space, so a trace line is the frame followed by
// space-separated fields; 3.5 is written as " 3.50".
void WriteNumber(std::string& line, double v) {
    char buf[64];
    snprintf(buf, sizeof buf, " %.2f", v);
    line += buf;
}

// This works like WriteNumber for integers, so 42 is written as " 42".
void WriteInt(std::string& line, long long v) {
    char buf[32];
    snprintf(buf, sizeof buf, " %lld", v);
    line += buf;
}

}  // namespace

// Scanning starts at argv[1]; a repeated option overwrites the earlier value. The combination
// checks run in order and only the first failure is reported. The result is `err.empty()`, so err
// must be empty on entry.
bool ParseSimArgs(int argc, const char* const* argv, SIMOPTIONS& opt, std::string& err) {
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // This reads the next argument and advances i past it, so the loop does not see the value
        // as an option; at the end of argv the option is reported as needing a value.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                err = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--project") {
            if (!value(opt.project)) return false;
        } else if (a == "--stage") {
            if (!value(opt.stage)) return false;
        } else if (a == "--input") {
            if (!value(opt.input)) return false;
        } else if (a == "--replay") {
            if (!value(opt.replay)) return false;
        } else if (a == "--trace") {
            if (!value(opt.trace)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // "--frames 0" is accepted and runs no frame; frames stays -1 only when the option is
            // absent, which the check below reports as missing.
            if (!ParseInt(v, opt.frames)) {
                err = "--frames takes a number of frames, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--title") {
            // This option takes no value, so it does not consume the next argument.
            opt.title = true;
        } else if (a == "--play") {
            if (!value(v)) return false;
            if (v == "free") opt.play = kSimFree;
            else if (v == "start") opt.play = kSimStartFile;
            else if (v == "test") opt.play = kSimTestPlay;
            else {
                err = "--play takes free, start or test, not \"" + v + "\"";
                return false;
            }
        } else {
            err = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    // For example, "--project p --title --stage s" fails on the second check. "--input" together
    // with "--title" is allowed.
    if (opt.project.empty()) err = "--project is missing";
    else if (opt.title && (!opt.stage.empty() || !opt.replay.empty())) err = "--title excludes --stage and --replay";
    else if (!opt.title && opt.stage.empty() && opt.replay.empty()) err = "--stage is missing";
    else if (opt.frames < 0) err = "--frames is missing";
    else if (!opt.input.empty() && !opt.replay.empty()) err = "--input and --replay exclude each other";
    return err.empty();
}

// The constructor installs this object as the platform and keeps the previous one, which the
// destructor reinstalls; nested instances must therefore end in reverse order of creation.
cSimPlatform::cSimPlatform(FILE* err) : m_pErr(err) { m_pOld = SetPlatform(this); }
cSimPlatform::~cSimPlatform() { SetPlatform(m_pOld); }

int cSimPlatform::ShowMessageBox(WndHandle, const char* text, const char* caption, unsigned type) {
    fprintf(m_pErr, "stage_sim: [%s] %s\n", caption ? caption : "", text ? text : "");
    // The low four bits of type select the button set. Yes/no boxes are answered Yes and all
    // others OK, so the run carries on without waiting on a box.
    const unsigned buttons = type & 0xF;
    return buttons == mb::YesNo || buttons == mb::YesNoCancel ? mb::IdYes : mb::IdOk;
}

// Like the platform, the host is swapped in for the object's lifetime and the previous one is
// restored.
cSimHost::cSimHost() { m_pOld = SetGameHost(this); }
cSimHost::~cSimHost() { SetGameHost(m_pOld); }

int cSimHost::Request(unsigned msg, uintptr_t wParam, intptr_t lParam) {
    if (msg == WM_GAME_PLAYSE) m_vSounds.push_back((int)wParam);
    // Only requests for the kBgmStage slot are kept, and each later one overwrites the last in the
    // play state.
    if (msg == WM_GAME_PLAYBGM && wParam == (uintptr_t)kBgmStage) g_Play.m_nBgm = (int)lParam;
    if (msg == WM_GAME_SAVEREPLAY) {
        // The dialog opens in the replay folder with this name.
        const std::string name = ProposeReplayName(g_Play.m_szStageFile.Str());
        // The relative path lands under the project folder because Start has entered it. The two
        // folder creations are not checked, so an already existing folder does no harm.
        const std::string path = "user_data\\rpl4\\" + name;
        PlatCreateDirectory("user_data");
        PlatCreateDirectory("user_data\\rpl4");
        // An empty proposed name or a failed save answers 0 and records nothing in m_vSaved.
        if (name.empty() || !SaveReplayRequest(wParam != 0, path.c_str())) return 0;
        m_vSaved.push_back(path);
        return 1;
    }
    return 0;
}

// The working folder is remembered so the destructor can return to it; if getcwd fails, the string
// stays empty and the destructor does not change folder.
cStageSim::cStageSim(FILE* err) : m_Plat(err), m_pErr(err) {
    char buf[4096];
    if (b4_getcwd(buf, sizeof buf)) m_strOldFolder = buf;
    m_pOldInput = SetInputSource(&m_Input);
}

// This undoes Start in reverse: scenes and fonts go before the drawing back end, the live stage
// returns to g_Stage, and the start and test flags are cleared so a later in-process run begins
// clean.
cStageSim::~cStageSim() {
    g_SceneMgr.DeleteScenes();
    for (Font& f : g_Font) f.Release();
    DDRelease();
    SetLiveStage(&g_Stage);
    SetInputSource(m_pOldInput);
    g_bStartFile = g_bTestPlay = 0;
    if (!m_strOldFolder.empty() && b4_chdir(m_strOldFolder.c_str()) != 0)
        fprintf(m_pErr, "stage_sim: cannot go back to %s\n", m_strOldFolder.c_str());
}

// The game's start-up as far as a stage needs it, without a window, sound or music.
bool cStageSim::LoadProject() {
    // The order matters: the run tables are built from the loaded database, the test-play flag and
    // ini keys come from the System record, and g_bTestPlay must already be set by Start before it
    // is copied here.
    FILE* err = m_pErr;
    g_nDataVersion = kDataVersion;
    g_bRemoveCR = 1;
    g_TestPlayFlows.bGame = 1;
    g_TestPlayFlows.bTestPlay = g_bTestPlay;
    if (!CreateDefaultData(nullptr)) {
        fprintf(err, "stage_sim: the project has no data folder (and no default folder to make it from)\n");
        return false;
    }
    if (!g_Database.LoadAllForGame()) {
        fprintf(err, "stage_sim: the database of the project could not be read\n");
        return false;
    }
    BuildRunTables();
    // Each file name id selects its record; the first record that fails to load stops loading and
    // is reported with its path.
    for (int fn : {(int)FN_SYSTEM, (int)FN_WORLD_MAP, (int)FN_COMMON_PALETTE}) {
        const char* path = g_FileName[fn].Str();
        cDataRecord& rec = fn == FN_SYSTEM       ? (cDataRecord&)g_System
                           : fn == FN_WORLD_MAP ? (cDataRecord&)g_WorldMap
                                                : (cDataRecord&)g_CommonPalette;
        if (!rec.Load(path)) {
            fprintf(err, "stage_sim: %s could not be read\n", path);
            return false;
        }
    }
    g_TestPlayFlows.bAlways = g_System.m_bTestPlayFlowsAlways;
    SetSysIniDefaults(g_SysIni, g_System.m_vIniKey);
    g_SysIni.ShowFps = 0;
    DefaultKeyConfig(g_KeyConfig);
    g_Option = cOption();
    g_SceneMgr.m_nFps = 60;
    g_SceneMgr.m_nFadeSpeed = 10;
    // There is a single input entry, set up as the game sets up its devices.
    g_Input.assign(1, cInput());
    for (cInput& in : g_Input) {
        in.SetRepeat(18, 6);
        in.SetButtonMasks();
    }
    // The m_bDirect3D and m_hScreenWnd members are set by the caller before Start; left at their
    // defaults, they give the null back end with no window.
    if (!DDInit(m_bDirect3D, m_hScreenWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_Surface, g_SurfaceDef, kSurfaceCount, 0)) {
        fprintf(err, "stage_sim: the drawing back end could not be opened\n");
        return false;
    }
    CreateFonts(g_Font, g_FontDef, kFontCount);
    return true;
}

// The input script is already parsed, and the holds are added before entering the project folder.
// After the folder change, the data, stage, replay and user_data paths all resolve inside the
// project. Three branches follow: title, replay or stage file.
int cStageSim::Start(const SIMOPTIONS& opt, const std::vector<SIMHOLD>& holds) {
    FILE* err = m_pErr;
    m_Input.AddHolds(holds);
    if (b4_chdir(opt.project.c_str()) != 0) {
        fprintf(err, "stage_sim: the project folder %s cannot be entered\n", opt.project.c_str());
        return kSimLoadFailed;
    }
    // Both flags are set before LoadProject, which copies g_bTestPlay into the test-play flows.
    g_bStartFile = opt.play != kSimFree ? 1 : 0;
    g_bTestPlay = opt.play == kSimTestPlay ? 1 : 0;
    g_SceneMgr.DeleteScenes();
    // The run plays on g_StageData; the destructor sets the live stage back to g_Stage.
    SetLiveStage(&g_StageData);
    if (!LoadProject()) return kSimLoadFailed;

    if (opt.title) {
        // As the game starts: its folders, no save slot read yet, the title first.
        for (const char* f : {"user_data", "user_data\\story", "user_data\\challenge", "user_data\\free",
                              "user_data\\rpl4"})
            PlatCreateDirectory(f);
        RegisterMenuScenes();
        g_Play = cPlayData();
        g_SlotList.assign(kSlotCount, cSlotInfo());
        m_bTitle = true;
        g_SceneMgr.m_nPlayKind = g_SceneMgr.m_nPlayMode = 0;
        g_SceneMgr.m_nChallengeRow = g_SceneMgr.m_nChallengeTop = 0;
        g_SceneMgr.m_bRanking = 0;
        // Begin is used here for its cursor, clock, fade and seed resets; its scene choice is
        // overwritten on the next line with the title.
        Begin();
        g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene = g_SceneMgr.m_nPrevScene = SCENE_TITLE;
        return kSimOk;
    }
    if (!opt.replay.empty()) {
        // As the title's replay choice: the file holds the stage, the recording and the play state.
        const std::string path = ProjectPath(opt.replay);
        if (!LoadReplayRequest(path.c_str())) {
            fprintf(err, "stage_sim: the replay file %s cannot be played\n", opt.replay.c_str());
            return kSimLoadFailed;
        }
        // The stored path keeps the backslashed form that was loaded.
        g_StageData.m_strPath = path;
        g_SceneMgr.m_nPlayKind = kPlayFourth;
        g_SceneMgr.m_bRanking = 0;
        g_SceneMgr.m_nPlayMode = 4;
        return Begin();
    }
    // The stage as named, else the newest numbered file of that name.
    const std::string stage = ProjectPath(opt.stage);
    // When the name is not an existing file, the numbered lookup serves here only to report a
    // missing stage before any play starts. StartFreePlay receives the name with 1, or the exact
    // file with 0.
    const int exact = PlatFileExists(stage.c_str()) ? 1 : 0;
    std::string latest;
    if (!exact && !FindLatestNumbered(latest, stage, g_FileExt[1].Str())) {
        fprintf(err, "stage_sim: no stage file %s in %s\n", opt.stage.c_str(), opt.project.c_str());
        return kSimLoadFailed;
    }
    if (!StartFreePlay(stage.c_str(), exact ? 0 : 1)) {
        fprintf(err, "stage_sim: the stage file %s cannot be played\n", opt.stage.c_str());
        return kSimLoadFailed;
    }
    g_SceneMgr.m_nPlayKind = kPlayFree;
    g_SceneMgr.m_bRanking = 1;
    g_SceneMgr.m_nPlayMode = 3;
    return Begin();
}

// Next and previous scenes are the title, so leaving the stage scene changes m_nScene, which Step
// detects. The random seed is fixed at 0, so two runs with the same project and input produce the
// same trace.
int cStageSim::Begin() {
    g_SceneMgr.m_nScene = SCENE_STAGE;
    g_SceneMgr.m_nNextScene = SCENE_TITLE;
    g_SceneMgr.m_nPrevScene = SCENE_TITLE;
    g_Cursor.Reset();
    // The headless run is the active application: waits that hold the game count frames.
    g_bActive = 1;
    FrameCounter(0, 0);
    g_dFadeInLevelDD = g_dFadeInLevelD3D = 0;
    g_dFadeOutLevelDD = g_dFadeOutLevelD3D = 90;
    GameSrand(0);
    return kSimOk;
}

// In stage mode the script frame is the loop frame f. From the title, the script's own counter is
// used and advanced after the scene frame.
bool cStageSim::Step(int f) {
    // From the title every frame read counts, also those of a held game (a message, a notice),
    // as in the game program: the script's frame moves on after each read.
    if (!m_bTitle) m_Input.SetFrame(f);
    m_nLineFrame = m_bTitle ? m_Input.Frame() : f;
    // The clock is rebuilt from the frame each step: with base 0, frame 60 reads 960 ms. Sleep
    // calls during a frame add to it, but the next step resets it.
    m_Plat.m_nNow = m_nClockBase + (uint32_t)m_nLineFrame * 16u;
    g_SceneMgr.Frame();
    if (m_bTitle) m_Input.NextFrame();
    // Only stage mode ends when the scene leaves the stage; the scene number reported is the scene
    // it moved to.
    if (!m_bTitle && g_SceneMgr.m_nScene != SCENE_STAGE) {
        fprintf(m_pErr, "stage_sim: the stage scene ended at frame %d (next scene %d)\n", f, g_SceneMgr.m_nScene);
        return false;
    }
    // Any close or destroy request during the frame ends the run, from the title as well.
    if (m_Plat.m_nCloses) {
        fprintf(m_pErr, "stage_sim: the game was closed at frame %d\n", f);
        return false;
    }
    return true;
}

// From the title, the first field is the script frame, then the scene number and that scene's
// phase (-1 without a scene). For a stage it is the frame and the stage phase. Stage fields come
// only while the current scene is the stage.
std::string cStageSim::TraceLine(int frame) const {
    std::string line = std::to_string(m_bTitle ? m_nLineFrame : frame);
    cScStage* s = g_SceneMgr.m_nScene == SCENE_STAGE ? g_lpStage : nullptr;
    if (m_bTitle) {
        WriteInt(line, g_SceneMgr.m_nScene);
        cScene* sc = g_SceneMgr.Scene(g_SceneMgr.m_nScene);
        WriteInt(line, sc ? sc->m_nPhase : -1);
    } else {
        WriteInt(line, s ? s->m_nPhase : -1);
    }
    STAGEOBJSTATE hero;
    if (s && s->GetHeroState(hero)) {
        WriteNumber(line, hero.dX);
        WriteNumber(line, hero.dY);
        WriteNumber(line, hero.dVx);
        WriteNumber(line, hero.dVy);
        WriteInt(line, hero.nHP);
    } else {
        // The five dashes keep the column count equal to that of a line with a hero.
        line += " - - - - -";
    }
    WriteInt(line, g_Play.m_nLives);
    WriteInt(line, g_Play.m_nScore);
    WriteInt(line, s ? s->m_nTimeLeft : 0);
    if (s) {
        std::vector<STAGEOBJSTATE> charas;
        s->GetCharaStates(charas);
        // Each character adds five fields in the order GetCharaStates returns them, so line length
        // varies with the character count.
        for (const STAGEOBJSTATE& c : charas) {
            WriteInt(line, c.nId);
            WriteNumber(line, c.dX);
            WriteNumber(line, c.dY);
            WriteInt(line, c.nHP);
            WriteInt(line, c.bDead);
        }
    }
    line += '\n';
    return line;
}

// The input script and trace file are opened before Start changes folder, so their relative paths
// resolve against the caller's folder. Any failure here is a usage error (2), and the trace file
// is truncated on opening.
int RunStageSim(const SIMOPTIONS& opt, FILE* err) {
    std::vector<SIMHOLD> holds;
    if (!opt.input.empty()) {
        std::ifstream f(opt.input, std::ios::binary);
        if (!f) {
            fprintf(err, "stage_sim: the input script %s cannot be read\n", opt.input.c_str());
            return kSimUsage;
        }
        std::stringstream text;
        text << f.rdbuf();
        std::string why;
        if (!ParseInputScript(text.str(), holds, why)) {
            fprintf(err, "stage_sim: %s\n", why.c_str());
            return kSimUsage;
        }
    }
    FILE* trace = stdout;
    if (!opt.trace.empty()) {
        trace = fopen(opt.trace.c_str(), "wb");
        if (!trace) {
            fprintf(err, "stage_sim: the trace file %s cannot be written\n", opt.trace.c_str());
            return kSimUsage;
        }
    }
    int rc;
    {
        cStageSim sim(err);
        rc = sim.Start(opt, holds);
        // No frame runs if Start failed. The frame that ends the run still gets its line, so a
        // stage left at frame 40 writes 41 lines (0 to 40).
        for (int f = 0; rc == kSimOk && f < opt.frames; f++) {
            const bool more = sim.Step(f);
            fputs(sim.TraceLine(f).c_str(), trace);
            if (!more) break;
        }
    }
    // The standard output is only flushed, never closed, so the caller can keep using it.
    if (trace != stdout) fclose(trace);
    else fflush(trace);
    return rc;
}

// A rejected command line prints the reason and the usage text to err and gives exit code 2
// without running anything.
int StageSimMain(int argc, const char* const* argv, FILE* err) {
    SIMOPTIONS opt;
    std::string why;
    if (!ParseSimArgs(argc, argv, opt, why)) {
        fprintf(err, "stage_sim: %s\n%s", why.c_str(), kUsage);
        return kSimUsage;
    }
    return RunStageSim(opt, err);
}
