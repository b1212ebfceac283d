// The stage scene's calls into the objects of a stage (hero, characters, items, shots), their
// collisions, the stage drawing, the clear's rankings and the replays. Each one does what the
// game can do so far; a stage without those objects yet has nothing for the rest to act on.
#include "game/stage/stage_scene.h"

#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/objects/game_flags.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/objects/play_data.h"
#include "game/shell/replay.h"

#include <cstring>

// --- replays

int cScStage::CheckReplayKeys() { return ::CheckReplayKeys(); }
int cScStage::PlayReplayInput(cInput& in) { return g_Replay.Play(in.m_nDir, in.m_nButton); }
void cScStage::RecordReplayInput(const cInput& in) { g_Replay.Record(in.m_nDir, in.m_nButton); }

// The replay file read again: the stage into the live one, its settings into a scratch stage
// (the pristine settings are restored from the kept copy right after), the play state.
int cScStage::ReloadReplay() {
    cEdStage scratch(kStageFlat);
    scratch.Reset();
    const std::string path = g_StageData.m_strPath;
    const int ok = g_Replay.LoadFile(path.c_str(), g_StageData, scratch, g_Play);
    g_StageData.m_strPath = path;
    return ok;
}

// The recordings move down one place and the current one starts empty with the new seed.
void cScStage::NewReplayAttempt() {
    g_ReplayPlay2 = g_ReplayPlay;
    g_ReplayPlay = g_Play;
    g_Replay2.Copy(g_Replay);
    g_Replay.Clear();
    g_Replay.m_nSeed = m_nSeed;
}

int cScStage::RewindReplay() {
    g_Replay.Rewind();
    return g_Replay.m_nSeed;
}

void cScStage::ClearReplays() {
    g_Replay.Clear();
    g_Replay2.Clear();
}

// --- the stage's pictures

void cScStage::ReleaseStageBitmaps() {
    DDReleaseSurfaceVec(g_CharaExcSurface);
    DDReleaseSurfaceVec(g_SwordSurface);
    DDReleaseSurfaceVec(g_EffectSurface);
    DDReleaseSurfaceList(Off_Msg);
}

void cScStage::ResetPresentation() {
    m_ColorChange = COLORCHANGE();
    // The windows and effects go before the surfaces they draw from.
    EraseMessages();
    m_EffectList.clear();
    ReleasePictures();
    ReleaseMessageSurfaces();
}


void cScStage::RestoreStagePalette() {
    if (g_nBpp == 8) memcpy(g_PaletteWork, g_Palette, sizeof g_PaletteWork);
}

// --- drawing

