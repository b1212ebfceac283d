// Stage files of the stage editor: backups while saving in place, older-version files, the paths
// kept relative to the project, and the checks and save before a test play.
#include "editor/shell/stage_files.h"
#include "common/file_stream.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/sjis.h"
#include "data/file_name.h"

#include <cstdio>
#include <cstring>
#include <vector>

uint32_t g_dwEdTestPlayTime = 0;

namespace {

constexpr char kDifferentDrive[] =
    "Brenvale4本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "Brenvale4における全てのデータファイルは同一ドライブに保存することを推奨します。";

// The path with one separator, ASCII letters in lower case and no leading ".\".
std::string Normal(const char* path) {
    std::string s = path ? path : "";
    ForEachSjisChar(s.c_str(), [&](int i) {
        char& c = s[(size_t)i];
        if (c == '/') c = '\\';
        else if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    });
    while (s.size() >= 2 && s[0] == '.' && s[1] == '\\') s.erase(0, 2);
    return s;
}

std::string FileNameOf(const char* path) {
    std::string name = path ? path : "";
    GetFileName(name);
    return name;
}

// The folder data\stg4\ as the path table names it.
std::string StageFolder() {
    char folder[kMaxPath];
    snprintf(folder, sizeof folder, "%s", g_FileName[FN_DEFAULT_STAGE].c_str());
    GetDirName(folder);
    return folder;
}

void SavingPopup(cStageFileHost& host) { host.ShowPopup("ステージを保存しています...", "ステージの保存"); }

}  // namespace

std::string CurrentStageExt() {
    char ext[32];
    snprintf(ext, sizeof ext, "%s_%d", g_FileExt[1].c_str(), kDataVersion);
    return ext;
}

bool HasCurrentStageExt(const char* path) {
    const int dot = FindExtDot(path ? path : "");
    return dot >= 0 && Normal(path + dot + 1) == Normal(CurrentStageExt().c_str());
}

bool SamePath(const char* a, const char* b) { return Normal(a) == Normal(b); }

bool SameStageBase(const char* a, const char* b) {
    std::string x = a ? a : "", y = b ? b : "";
    RemoveExt(x);
    RemoveExt(y);
    return SamePath(x.c_str(), y.c_str());
}

bool InStageFolder(const char* path) {
    const std::string p = Normal(path), folder = Normal(StageFolder().c_str());
    if (p.size() <= folder.size() || p.compare(0, folder.size(), folder) != 0) return false;
    const std::string rest = p.substr(folder.size());
    return rest.find('\\') == std::string::npos && rest != "." && rest != "..";
}

bool MoveStageFile(const char* source, const char* target) {
    if (PlatReplaceFile(source, target)) return true;
    // Another volume: a complete copy first, the source removed only then.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(source, bytes) || !WriteWholeFile(target, bytes.data(), bytes.size())) return false;
    if (!PlatDeleteFile(source)) ReportLog("%s を移動した後に削除できませんでした", source);
    return true;
}

int SaveStageToFile(cEdStage& stage, const char* path) {
    if (stage.Save(path)) return 1;
    ErrorBoxf("ステージファイル %s の保存に失敗しました！", path);
    return 0;
}

int SaveStageInPlace(cEdStage& stage, const char* path) {
    const std::string work = std::string(g_FileName[FN_WORK].c_str()) + FileNameOf(path);
    const bool had = PlatFileExists(path);
    if (had) {
        PlatCreateDirectory(g_FileName[FN_WORK].c_str());
        // A copy, not a move: the file stays in place until the new one replaces it whole, and
        // the copy is there for the repair at the next start should the program end meanwhile.
        // A work copy left by an earlier run is replaced: the file in place is the newer one.
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes) || !WriteWholeFile(work.c_str(), bytes.data(), bytes.size())) {
            ReportLog("%s を %s へ複製できませんでした", path, work.c_str());
            ErrorBoxf("ステージファイル %s のバックアップに失敗したので保存しませんでした！", path);
            return 0;
        }
    }
    // The save replaces the file only once the new one is complete.
    const bool saved = stage.Save(path) != 0;
    if (had && !PlatDeleteFile(work.c_str())) {
        ReportLog("バックアップ %s を削除できませんでした", work.c_str());
        DebugErrorBoxf("%s", "バックアップファイルの削除に失敗しました！");
    }
    if (saved) return 1;
    ErrorBoxf("ステージファイル %s の保存に失敗しました！", path);
    return 0;
}

int ApplyOldVersionChoice(const char* oldPath, int choice) {
    if (choice != 0 && choice != 2) return 1;
    // Only the stage folder's own files: a stage kept elsewhere is the user's to handle.
    if (!InStageFolder(oldPath) || !PlatFileExists(oldPath)) return 1;
    if (choice == 2) {
        if (PlatDeleteFile(oldPath)) return 1;
        ReportLog("旧バージョンのステージファイル %s を削除できませんでした", oldPath);
        return 0;
    }
    const char* folder = g_FileName[FN_STAGE_OLD].c_str();
    PlatCreateDirectory(folder);
    const std::string target = std::string(folder) + FileNameOf(oldPath);
    if (MoveStageFile(oldPath, target.c_str())) return 1;
    ReportLog("旧バージョンのステージファイル %s を %s へ移動できませんでした", oldPath, target.c_str());
    return 0;
}

int MakeStagePathRelative(std::string& path, WndHandle owner) {
    if (ToRelativePath(path)) return 1;
    ReportLog("ステージファイル %s はプロジェクトと別のドライブにあります", path.c_str());
    MesBox(owner, kDifferentDrive, "エラー", mb::Ok | mb::IconError);
    return 0;
}

void CheckStageRenamed(const cEdState& state, WndHandle owner) {
    const char* path = state.m_strStagePath.c_str();
    if (!path[0] || PlatFileExists(path)) return;
    MesBox(owner,
           "現在編集中のステージのファイル名が変更された可能性があります。\n"
           "ステージファイルを開き直さないとデータの上書き保存やテストプレイに失敗する可能性があります。",
           "警告", mb::Ok | mb::IconWarning);
}

int SaveStageFile(cStageFileHost& host, BOOL overwrite) {
    cEdState& st = host.m_State;
    cEdStage& stage = host.m_Stage;
    if (!stage.HasHero())
        MesBox(host.Owner(), "まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", mb::Ok | mb::IconWarning);
    stage.RemoveExtraHeroes();

    const std::string prev = st.m_strStagePath.c_str();
    if (overwrite && !prev.empty() && HasCurrentStageExt(prev.c_str())) {
        if (!st.m_bStageModified) return 1;
        SavingPopup(host);
        const int ok = SaveStageInPlace(stage, prev.c_str());
        host.ClosePopup();
        if (!ok) return 0;
        st.m_bStageModified = 0;
        return 1;
    }

    // Under a name: an older version's file is offered under the current extension, as a full
    // path so that the dialog opens in its folder.
    char chosen[kMaxPath] = "";
    if (overwrite && !prev.empty()) {
        ChangeExt(chosen, prev.c_str(), CurrentStageExt().c_str());
        ToAbsolutePath(chosen);
    }
    if (!host.AskSavePath(chosen)) {
        CheckStageRenamed(st, host.Owner());
        return 0;
    }
    std::string path = chosen;
    if (path.empty() || !MakeStagePathRelative(path, host.Owner())) return 0;
    SavingPopup(host);
    if (!SaveStageToFile(stage, path.c_str())) {
        host.ClosePopup();
        return 0;
    }
    st.m_strStagePath = path;
    // The same stage now saved under the current version: its older file as the project says.
    // Never the file just written.
    if (overwrite && !prev.empty() && SameStageBase(prev.c_str(), path.c_str()) && !SamePath(prev.c_str(), path.c_str()))
        ApplyOldVersionChoice(prev.c_str(), host.OldVersionChoice());
    st.m_bStageModified = 0;
    host.ClosePopup();
    return 1;
}

int OpenStageFile(cStageFileHost& host, const char* chosen) {
    std::string path = chosen ? chosen : "";
    if (path.empty() || !MakeStagePathRelative(path, host.Owner())) return 0;
    host.ShowPopup("ステージを読み込んでいます...", "ステージの読み込み");
    // The loader reads into a stage of its own: a file that cannot be read leaves the open one.
    const int ok = LoadStageThreaded(path.c_str(), false, nullptr);
    host.ClosePopup();
    if (!ok) return 0;
    host.ResetUndo();
    host.m_State.m_bStageOpen = 1;
    host.m_State.m_strStagePath = path;
    return 1;
}

int PrepareTestPlay(cStageFileHost& host, BOOL wholeGame, std::string& param) {
    param.clear();
    cEdState& st = host.m_State;
    const uint32_t now = Platform().Ticks();
    if (g_bEdTestPlay) {
        // A second click or a key repeat right after a launch.
        if (now - g_dwEdTestPlayTime < kTestPlayRepeatMs) return 0;
        MesBox(host.Owner(), "二重起動はできません！", "エラー", mb::Ok | mb::IconError);
        return 0;
    }
    g_dwEdTestPlayTime = now;
    g_bEdTestPlay = 1;
    if (st.m_bStageOpen) {
        if (st.m_strStagePath.empty()) {
            MesBox(host.Owner(),
                   "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！",
                   "エラー", mb::Ok | mb::IconError);
            g_bEdTestPlay = 0;
            return 0;
        }
        if (!host.m_Stage.HasHero()) {
            MesBox(host.Owner(), "プレイヤーが配置されていません！", "エラー", mb::Ok | mb::IconError);
            g_bEdTestPlay = 0;
            return 0;
        }
        if (!SaveStageFile(host, TRUE)) {
            MesBox(host.Owner(), "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！", "エラー",
                   mb::Ok | mb::IconError);
            g_bEdTestPlay = 0;
            return 0;
        }
        // The game reads the common palette from its file too.
        if (host.SaveCommonPalette()) st.m_bCommonModified = 0;
        else ErrorBoxf("%s の保存に失敗しました！", g_FileName[FN_COMMON_PALETTE].c_str());
        st.m_bStageModified = 0;
        host.ResetUndo();
        if (!wholeGame) param = st.m_strStagePath.c_str();
    }
    return 1;
}

void EndTestPlay(cStageFileHost& host) {
    cEdState& st = host.m_State;
    if (!st.m_strStagePath.empty())
        st.InitUndo(host.m_Stage.m_nUndoLevels, host.m_Stage.m_nPitch, host.m_Stage.m_nHeight);
    host.UndoChanged();
    host.Activate();
    g_bEdTestPlay = 0;
}
