// The replay requests of the first thread and the F1/F2 check of the game thread.
#include "common/message_box.h"
#include "data/system.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input_source.h"
#include "game/objects/play_data.h"
#include "game/shell/replay.h"
#include "game/shell/scene_mgr.h"

namespace {
// Kept for the whole run rather than per call, because Step counts its error-sound countdown down
// across frames.
cReplayKeys s_ReplayKeys;
constexpr int kPlayModeReplay = 4;  // the title's replay choice
}  // namespace

int LoadReplayRequest(const char* path) {
    // LoadFile changes the stage, the play stage and g_Play only when the whole file was read;
    // otherwise the box names the path, with empty text for a null path.
    if (g_Replay.LoadFile(path, g_StageData, g_PlayStage, g_Play)) return 1;
    ErrorBoxf("リプレイファイル %s が読み込めません！", path ? path : "");
    return 0;
}

int SaveReplayRequest(int second, const char* path) {
    // Any nonzero second picks the previous attempt, so each recording is always saved with its
    // own play record.
    cReplay& rec = second ? g_Replay2 : g_Replay;
    cPlayData& play = second ? g_ReplayPlay2 : g_ReplayPlay;
    if (rec.SaveFile(path, g_StageData, g_PlayStage, play)) return 1;
    ErrorBoxf("リプレイファイル %s を保存できませんでした！", path ? path : "");
    return 0;
}

int CheckReplayKeys() {
    int sound = 0;
    // Step may ask for a sound even when it returns -1, for example the error sound when saving is
    // not allowed.
    const int which = s_ReplayKeys.Step(g_SceneMgr.m_nPlayMode == kPlayModeReplay, g_System.m_bReplayKeys != 0,
                                        KeyHeld(vk::F1), KeyHeld(vk::F2), g_Replay, g_Replay2, &sound);
    if (sound) RequestPlaySe(sound);
    if (which < 0) return 0;
    // Only asks the first thread to save, so the 1 returned means requested, not written.
    RequestSaveReplay(which);
    return 1;
}

int OpenReplay() { return RequestOpenReplay() ? 1 : 0; }
