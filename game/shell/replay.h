// Replays: the input of one attempt at a stage, run-length encoded per frame, with the seed of
// its random numbers; saved with the stage and the play state of the attempt's start.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/stage.h"
#include "game/shell/input.h"

#include <cstdint>
#include <string>

class cReplay : public cDataRecord {
public:
    cVector<int16_t> m_vDir;       // direction word of each run
    cVector<int16_t> m_vButton;    // button word of each run
    cVector<int32_t> m_vDirRun;    // frames of each direction run
    cVector<int32_t> m_vButtonRun;  // frames of each button run
    int32_t m_nSeed = 0;
    // Playback position (not stored).
    int32_t m_nDirIndex = 0, m_nButtonIndex = 0;
    int32_t m_nDirFrames = 0, m_nButtonFrames = 0;

    cReplay() { cReplay::DeclareFields(kDataVersion); }
    cReplay(const cReplay&) = default;
    cReplay& operator=(const cReplay&) = default;
    void DeclareFields(int nVersion) override;
    // A recording whose streams do not pair each value with a run of at least one frame is
    // damaged: the stream is marked bad.
    void Read(cFileStream* fp) override;
    void Write(cFileStream* fp) override;

    // Empty streams, seed 0, playback at the start.
    void Clear();
    void Rewind();
    bool Empty() const { return m_vDir.empty(); }
    // The recording and the seed of src; the playback position stays.
    void Copy(const cReplay& src);

    // Appends one frame: the direction and button words of the input record.
    void Record(int16_t nDir, int16_t nButton);
    // Writes the next frame into the two words; 1 when the recording is exhausted (nothing written).
    int Play(int16_t& nDir, int16_t& nButton);
    // The same with the input record's direction and button words.
    void Record(const cInput& in) { Record(in.m_nDir, in.m_nButton); }
    int Play(cInput& in) { return Play(in.m_nDir, in.m_nButton); }

    // Version, the stage (the settings of play, the palettes and placements of stage), the
    // recording and the play state, through the atomic save. 0 (logged) when not written.
    int SaveFile(const char* path, cEdStage& stage, cEdStage& play, cDataRecord& playState);
    // Reads a replay file into the stage, its settings into play as stage loading does, the
    // recording into this and, from files newer than 172, the play state. A file that cannot be
    // read whole is refused (0, logged) and nothing changes. PLAY: the play-state record.
    template <class PLAY>
    int LoadFile(const char* path, cEdStage& stage, cEdStage& play, PLAY& playState) {
        PLAY state;
        bool hasState = false;
        if (!LoadParts(path, stage, play, &state, &hasState)) return 0;
        if (hasState) playState = state;
        return 1;
    }

    // The parts of a replay file from an open stream of version g_nFileVersion: 1 when all were
    // read whole, and then taken over (state: a fresh record read when *hasState comes back true).
    int ReadParts(cFileStream* fp, cEdStage& stage, cEdStage& play, cDataRecord* state, bool* hasState);

private:
    int LoadParts(const char* path, cEdStage& stage, cEdStage& play, cDataRecord* state, bool* hasState);
};

// The F1/F2 saving of one frame of play.
class cReplayKeys {
public:
    int32_t m_nCountdown = 0;  // frames until the error sound may sound again

    // The recording to save (0 the current attempt, 1 the previous one), or -1. *pSound: the
    // system sound to play (1 decide, 3 error) or 0.
    int Step(bool bReplayMode, bool bAllowed, bool bF1, bool bF2, const cReplay& first, const cReplay& second,
             int* pSound);
};

// The extension of replay files: "rpl4_" and the data version.
std::string ReplayExt();
// The name offered for a replay of a stage (stage file name as the play state keeps it): the
// first free of stage_00 ... stage_88 in user_data\rpl4\, the last when all are taken; empty for
// no stage. *pTaken: the offered file exists already.
std::string ProposeReplayName(const char* stageFile, bool* pTaken = nullptr);
// The save dialog for a replay; out (260 bytes) receives the path. 1 when a file was chosen
// (and, when it exists, the player agreed to replace it).
int ChooseReplayPath(char* out, const char* stageFile);
// The dialog mode of the screen around a file dialog (the graphics back end on Windows).
void ReplayDialogMode(bool bOn);

// The first thread's replay requests: the chosen file loaded into g_Replay, g_StageData,
// g_PlayStage and g_Play; recording 0 (g_Replay with g_ReplayPlay) or 1 (g_Replay2 with
// g_ReplayPlay2) saved with g_StageData and g_PlayStage. A failure is shown and gives 0.
int LoadReplayRequest(const char* path);
int SaveReplayRequest(int second, const char* path);
// The game thread's F1/F2 check of one frame of play; 1 when a recording was saved.
int CheckReplayKeys();
// Asks the first thread for a replay file to play; 1 when one was chosen.
int OpenReplay();

extern cReplay g_Replay;   // the current attempt (F1)
extern cReplay g_Replay2;  // the previous attempt (F2)
