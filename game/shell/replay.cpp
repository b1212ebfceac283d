// Replay recording and playback, replay files, the F1/F2 saving rule and the save dialog.
#include "game/shell/replay.h"
#include "common/file_dialog.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/platform.h"
#include "data/system_tables.h"
#include "game/objects/play_versions.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The replay folder is relative, and ChooseReplayPath creates it before the dialog opens.
const char kReplayFolder[] = "user_data\\rpl4\\";

// Reads a count checked against sizeof(T) as the element size, then n * sizeof(T) raw bytes. With
// n = 0 no bytes are read, and a refused count leaves the vector empty.
template <class T>
bool ReadValues(cVector<T>& v, cFileStream* fp, const char* what) {
    v.clear();
    int32_t n = 0;
    if (!fp->ReadCount(n, sizeof(T), what)) return false;
    v.resize((size_t)n);
    return n == 0 || fp->ReadBytes(v.data(), (size_t)n * sizeof(T));
}

template <class T>
void WriteValues(const cVector<T>& v, cFileStream* fp) {
    fp->WriteInt((int32_t)v.size());
    if (!v.empty()) fp->WriteBytes(v.data(), v.size() * sizeof(T));
}

// Every run must last at least one frame.
bool RunsValid(const cVector<int32_t>& runs) {
    for (int32_t r : runs)
        if (r < 1) return false;
    return true;
}

// The values are run-length coded: a repeat of the last value lengthens its run while the run is
// below INT32_MAX, and any other value starts a new run of 1. For example, directions 2, 2, 2, 6
// give values {2, 6} and runs {3, 1}.
template <class T>
void Append(cVector<T>& values, cVector<int32_t>& runs, T value) {
    if (!values.empty() && values.back() == value && !runs.empty() && runs.back() < INT32_MAX) {
        runs.back()++;
        return;
    }
    values.push_back(value);
    runs.push_back(1);
}

}  // namespace

// --- the recording

void cReplay::DeclareFields(int) {
    ClearFields();
    AddInt(&m_nSeed);
}

void cReplay::Read(cFileStream* fp) {
    cDataRecord::Read(fp);
    // The four vectors come in a fixed order (directions, buttons, direction runs, button runs),
    // and Write uses the same order.
    ReadValues(m_vDir, fp, "リプレイの方向");
    ReadValues(m_vButton, fp, "リプレイのボタン");
    ReadValues(m_vDirRun, fp, "リプレイの方向の長さ");
    ReadValues(m_vButtonRun, fp, "リプレイのボタンの長さ");
    if (fp->Bad()) return;
    // Each value needs exactly one run, so differing counts fail the stream.
    if (m_vDirRun.size() != m_vDir.size() || m_vButtonRun.size() != m_vButton.size())
        fp->Fail("リプレイの値と長さの数が合いません");
    else if (!RunsValid(m_vDirRun) || !RunsValid(m_vButtonRun))
        fp->Fail("リプレイの長さが不正です");
}

void cReplay::Write(cFileStream* fp) {
    cDataRecord::Write(fp);
    WriteValues(m_vDir, fp);
    WriteValues(m_vButton, fp);
    WriteValues(m_vDirRun, fp);
    WriteValues(m_vButtonRun, fp);
}

void cReplay::Clear() {
    // The base reset also clears the seed, and playback restarts from the start.
    cDataRecord::Reset();
    m_vDir.clear();
    m_vButton.clear();
    m_vDirRun.clear();
    m_vButtonRun.clear();
    Rewind();
}

void cReplay::Rewind() {
    m_nDirIndex = m_nButtonIndex = 0;
    m_nDirFrames = m_nButtonFrames = 0;
}

// The playback position is not copied, and ReadParts rewinds after copying.
void cReplay::Copy(const cReplay& src) {
    if (this == &src) return;
    m_vDir = src.m_vDir;
    m_vButton = src.m_vButton;
    m_vDirRun = src.m_vDirRun;
    m_vButtonRun = src.m_vButtonRun;
    m_nSeed = src.m_nSeed;
}

// Each call records one frame, and direction and button are coded independently.
void cReplay::Record(int16_t nDir, int16_t nButton) {
    Append(m_vDir, m_vDirRun, nDir);
    Append(m_vButton, m_vButtonRun, nButton);
}

// Returns 1, leaving the outputs unchanged, once either stream is used up, and 0 otherwise. With
// runs {3, 1}, frames 1–3 give the first value, frame 4 gives the second, and frame 5 returns 1.
int cReplay::Play(int16_t& nDir, int16_t& nButton) {
    if (m_nDirIndex < 0 || m_nButtonIndex < 0 || (size_t)m_nDirIndex >= m_vDir.size() ||
        (size_t)m_nButtonIndex >= m_vButton.size())
        return 1;
    nDir = m_vDir[(size_t)m_nDirIndex];
    if (++m_nDirFrames >= m_vDirRun.CheckedAt(m_nDirIndex)) {
        m_nDirFrames = 0;
        m_nDirIndex++;
    }
    nButton = m_vButton[(size_t)m_nButtonIndex];
    if (++m_nButtonFrames >= m_vButtonRun.CheckedAt(m_nButtonIndex)) {
        m_nButtonFrames = 0;
        m_nButtonIndex++;
    }
    return 0;
}

// --- files

int cReplay::SaveFile(const char* path, cEdStage& stage, cEdStage& play, cDataRecord& playState) {
    // The file holds the two stages, then the replay, then the play state. It reports 1 only when
    // the close succeeds, and a failed open or close is logged.
    cFileStream* fp = FileOpenWrite(path);
    if (fp) {
        cEdStage::WriteTwoObject(fp, play, stage);
        Write(fp);
        playState.Write(fp);
        if (FileClose(fp)) return 1;
    }
    ReportLog("リプレイファイル %s を保存できませんでした", path ? path : "");
    return 0;
}

int cReplay::LoadParts(const char* path, cEdStage& stage, cEdStage& play, cDataRecord* state, bool* hasState) {
    *hasState = false;
    cFileStream* fp = FileOpenRead(path);
    if (!fp) {
        ReportLog("リプレイファイル %s を開けません", path ? path : "");
        return 0;
    }
    const int ok = ReadParts(fp, stage, play, state, hasState);
    FileClose(fp);
    if (!ok) ReportLog("リプレイファイル %s が壊れているので読み込みませんでした", path);
    return ok;
}

int cReplay::ReadParts(cFileStream* fp, cEdStage& stage, cEdStage& play, cDataRecord* state, bool* hasState) {
    *hasState = false;
    // The end-of-stage mark and the play state are checked and read only from kRplVerPlayState on.
    const int version = g_nFileVersion;
    // Everything is read aside and taken over only when the whole file was read.
    auto loaded = std::make_unique<cEdStage>(kStageFlat);
    {
        cLiveStageScope scope(loaded.get());
        loaded->Read(fp);
    }
    if (!fp->Bad() && version >= kRplVerPlayState) {
        int32_t trailer = 0;
        const std::vector<uint8_t>& bytes = fp->Bytes();
        // The mark is the last four bytes before the current position, which is the final int32 of
        // the stage just read.
        if (fp->Pos() >= 4) memcpy(&trailer, bytes.data() + fp->Pos() - 4, 4);
        if (trailer != kStageTrailer) fp->Fail("ステージの終わりの印がありません");
    }
    cReplay rec;
    if (!fp->Bad()) rec.Read(fp);
    bool readState = false;
    if (!fp->Bad() && version >= kRplVerPlayState) {
        state->Read(fp);
        readState = true;
    }
    // On any failure, stage, play and this replay stay as they were, and hasState stays false.
    if (fp->Bad()) return 0;
    stage.TakeLoaded(*loaded);
    stage.m_bLoaded = 1;
    play.CopySettings(stage, true);
    Copy(rec);
    Rewind();
    *hasState = readState;
    return 1;
}

// --- saving with F1 and F2

int cReplayKeys::Step(bool bReplayMode, bool bAllowed, bool bF1, bool bF2, const cReplay& first,
                      const cReplay& second, int* pSound) {
    *pSound = 0;
    // During replay playback, or when saving is not allowed, the countdown does not run.
    if (bReplayMode || !bAllowed) return -1;
    if (m_nCountdown > 0) m_nCountdown--;
    int which;
    // F1 wins when both keys are pressed.
    if (bF1) which = 0;
    else if (bF2) which = 1;
    else return -1;
    // With an empty replay, the error sound plays at most once per 60 calls while the key is held.
    if ((which == 0 ? first : second).Empty()) {
        if (m_nCountdown <= 0) {
            *pSound = kSeError;
            m_nCountdown = 60;
        }
        return -1;
    }
    *pSound = kSeDecide;
    // Returns 0 for the first replay and 1 for the second, with the decide sound.
    return which;
}

std::string ReplayExt() {
    char ext[32];
    // The extension carries the data version: for example, version 5 gives "rpl4_5".
    snprintf(ext, sizeof ext, "rpl4_%d", g_nDataVersion);
    return ext;
}

std::string ProposeReplayName(const char* stageFile, bool* pTaken) {
    if (pTaken) *pTaken = false;
    if (!stageFile || !*stageFile) return std::string();
    const std::string ext = ReplayExt();
    char name[kMaxPath];
    if (!ChangeExt(name, stageFile, ext.c_str())) return std::string();
    GetFileName(name);
    const std::string base = std::string(kReplayFolder) + name;
    // Three characters are kept free for the number.
    if (base.size() + 3 >= (size_t)kMaxPath) return std::string();  // no room for the number
    char numbered[kMaxPath] = "";
    bool taken = true;
    // Tries up to 81 numbered names, with i and j each 0–8, and stops at the first free one. When
    // all are taken, the last one tried is returned and pTaken is set to true.
    for (int i = 0; i < 9 && taken; i++) {
        for (int j = 0; j < 9 && taken; j++) {
            if (!NumberedName(numbered, base.c_str(), i, j)) return std::string();
            taken = PlatFileExists(numbered);
        }
    }
    if (pTaken) *pTaken = taken;
    // Only the file name is returned, without the folder.
    GetFileName(numbered);
    return numbered;
}

int ChooseReplayPath(char* out, const char* stageFile) {
    const std::string ext = ReplayExt();
    // out must hold kMaxPath bytes.
    memset(out, 0, kMaxPath);
    snprintf(out, kMaxPath, "%s", ProposeReplayName(stageFile).c_str());
    // The dialog opens in the replay folder even before the first replay.
    PlatCreateDirectory("user_data");
    PlatCreateDirectory("user_data\\rpl4");
    // Description and pattern, each ended by a NUL, and a NUL after both.
    std::string filter = "ReplayFile ( *." + ext + " )";
    filter.push_back('\0');
    filter += "*." + ext;
    // The string keeps a NUL after its last character, so c_str ends the filter with two NULs.
    filter.push_back('\0');

    // Replay dialog mode is switched on around the dialog and off afterwards on every path.
    ReplayDialogMode(true);
    const WndHandle owner = Platform().ActiveWindow();
    BOOL chosen = SaveFileDialog(owner, out, kReplayFolder, "保存先のファイル選択", filter.c_str(), ext.c_str(), TRUE);
    // The system's dialog asks before it replaces a file except in Direct3D mode: ask here then.
    if (chosen && g_bFileDialogD3D && PlatFileExists(out)) {
        char text[kMaxPath + 64];
        snprintf(text, sizeof text, "%s は既にあります。\n上書きしますか？", out);
        // The file is overwritten only when Yes is chosen.
        chosen = MesBox(owner, text, "確認", mb::YesNo | mb::IconQuestion) == mb::IdYes;
    }
    ReplayDialogMode(false);
    return chosen ? 1 : 0;
}
