// The stage window's file commands: the open and save dialogs around the stage file operations,
// the stage palette files, the save question, and the launch and watch of a test play.
#include "common/file_dialog.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "data/file_name.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"
#include "editor/shell/stage_files.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"
#include "editor/shell/win32/game_program.h"

#include <cstdio>
#include <string>

namespace {

// A filter of the file dialogs: one description and its pattern.
std::string Filter(const char* desc, const std::string& pattern) {
    return std::string(desc) + '\0' + pattern + '\0' + '\0';
}

class cWndStageFileHost : public cStageFileHost {
public:
    // wnd may be null (no stage window): then only the data takes part.
    explicit cWndStageFileHost(cEdStageWnd* wnd) : cStageFileHost(g_EdState, g_Stage), m_pWnd(wnd) {}
    WndHandle Owner() override { return m_pWnd ? m_pWnd->m_hWnd : nullptr; }
    BOOL AskSavePath(char* path) override {
        const std::string ext = CurrentStageExt();
        char desc[64];
        snprintf(desc, sizeof desc, "StageFile ( *.%s )", ext.c_str());
        const std::string filter = Filter(desc, "*." + ext);
        return SaveFileDialog(m_pWnd->m_hWnd, path, "data\\stg4\\", "保存先のファイルの選択", filter.c_str(),
                              ext.c_str(), TRUE);
    }
    void ShowPopup(const char* text, const char* caption) override {
        MessagePopup(m_pWnd, &g_WndList, text, caption, m_pWnd, 1, 1);
    }
    void ClosePopup() override { MessagePopupClose(); }
    void ResetUndo() override {
        if (m_pWnd) m_pWnd->ResetUndo();
        else cStageFileHost::ResetUndo();
    }
    void UndoChanged() override {
        if (!m_pWnd || !m_pWnd->m_hWnd) return;
        m_pWnd->UpdateUndoMenu();
        m_pWnd->UpdateUndoButtons();
    }
    void Activate() override {
        if (!m_pWnd || !m_pWnd->m_hWnd) return;
        SetActiveWindow(m_pWnd->m_hWnd);
        // A window manager may offer a palette the focus as the game's window goes, before or
        // after this: the tool windows turn it down until the user acts.
        g_bEdKeysToStage = 1;
    }
    int OldVersionChoice() override { return g_PrjOption.m_nStageMigration; }
    int SaveCommonPalette() override { return g_CommonPalette.Save(g_FileName[FN_COMMON_PALETTE].c_str()); }

private:
    cEdStageWnd* m_pWnd;
};

// The game started for the last test play: watched so that its end is noticed even when it
// never sends its end notice, and kept until it is gone so that the next launch can wait for it.
HANDLE s_hGame = nullptr;
DWORD s_dwGamePid = 0;
UINT_PTR s_nWatchTimer = 0;
constexpr UINT kWatchMs = 250;

void StopTimer() {
    if (s_nWatchTimer) KillTimer(nullptr, s_nWatchTimer);
    s_nWatchTimer = 0;
}

void StopWatch() {
    StopTimer();
    if (s_hGame) CloseHandle(s_hGame);
    s_hGame = nullptr;
    s_dwGamePid = 0;
}

void CALLBACK WatchGame(HWND, UINT, UINT_PTR, DWORD) {
    if (!s_hGame || WaitForSingleObject(s_hGame, 0) != WAIT_OBJECT_0) return;
    const DWORD pid = s_dwGamePid;
    StopWatch();
    if (!g_bEdTestPlay || g_dwEdGameProcessId != pid) return;
    // The game ended without a notice the editor accepted: the test play ends as on the notice.
    ReportLog("ゲームが終了の通知をせずに終了しました");
    cEdStageWnd::OnTestPlayEnd();
}

// Waits for the process to end; meanwhile the editor's windows paint and the messages other
// programs send are answered, while the user's input waits. FALSE when it still runs after ms.
BOOL WaitProcessEnd(HANDLE process, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD spent = GetTickCount() - start;
        const DWORD r = MsgWaitForMultipleObjects(1, &process, FALSE, spent < ms ? ms - spent : 0,
                                                  QS_PAINT | QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0) return TRUE;
        if (r != WAIT_OBJECT_0 + 1) return FALSE;
        // Sent messages are handled inside PeekMessage.
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&m);
        if (GetTickCount() - start >= ms) return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    }
}

// A game that has reported its end may still be closing; the next one would find it running
// and ask the user whether to end it. FALSE when it is still there after g_dwEdGameCloseMs.
BOOL WaitPreviousGame() {
    if (!s_hGame) return TRUE;
    // Its test play is over: only its end matters now.
    StopTimer();
    if (!WaitProcessEnd(s_hGame, g_dwEdGameCloseMs)) {
        ReportLog("前回のゲームがまだ終了していません");
        return FALSE;
    }
    StopWatch();
    return TRUE;
}

BOOL LaunchGame(const std::string& exe, const std::string& param) {
    HANDLE process = nullptr;
    if (!StartGameProgram(exe.c_str(), param.c_str(), &process)) return FALSE;
    s_hGame = process;
    s_dwGamePid = g_dwEdGameProcessId;
    s_nWatchTimer = SetTimer(nullptr, 0, kWatchMs, WatchGame);
    return TRUE;
}

}  // namespace

int cEdStageWnd::OpenStage() {
    char path[kMaxPath] = "";
    const std::string filter = Filter("StageFile ( *.stg4_* )", "*.stg4_*");
    if (!OpenFileDialog(m_hWnd, path, sizeof path, "data\\stg4", "読み込むファイルの選択", filter.c_str(), nullptr,
                        FALSE, nullptr)) {
        CheckRenamed();
        return 0;
    }
    cWndStageFileHost host(this);
    return OpenStageFile(host, path);
}

int cEdStageWnd::SaveStage(BOOL overwrite) {
    cWndStageFileHost host(this);
    return SaveStageFile(host, overwrite);
}

int cEdStageWnd::LoadStagePalette() {
    char path[kMaxPath] = "";
    const std::string filter = Filter("StagePaletteFile ( *.plt4 )", "*.plt4");
    if (!OpenFileDialog(m_hWnd, path, sizeof path, "data\\plt4", "読み込むファイルの選択", filter.c_str(), "plt4",
                        FALSE, nullptr))
        return 0;
    // The palette is read aside: a file that cannot be read leaves the stage's palette.
    if (!g_Stage.LoadPalette(path, false)) {
        ErrorBoxfOwner(m_hWnd, "ステージパレット %s の読み込みに失敗しました！", path);
        return 0;
    }
    g_EdState.m_bStageModified = 0;
    return 1;
}

int cEdStageWnd::SaveStagePalette() {
    char path[kMaxPath] = "";
    const std::string filter = Filter("StagePaletteFile ( *.plt4 )", "*.plt4");
    if (!SaveFileDialog(m_hWnd, path, "data\\plt4\\", "保存先のファイルの選択", filter.c_str(), "plt4", FALSE))
        return 0;
    if (g_Stage.SavePalette(path)) return 1;
    ErrorBoxfOwner(m_hWnd, "ステージパレット %s の保存に失敗しました！", path);
    return 0;
}

int cEdStageWnd::SaveCommonPalette() {
    const char* path = g_FileName[FN_COMMON_PALETTE].c_str();
    if (g_CommonPalette.Save(path)) {
        g_EdState.m_bCommonModified = 0;
        return 1;
    }
    ErrorBoxfOwner(m_hWnd, "%s の保存に失敗しました！", path);
    return 0;
}

// Asks to save a changed stage and a changed common palette; 0 when the user cancels or a save
// fails, so that nothing unsaved is dropped.
int cEdStageWnd::AskSave() {
    if (g_EdState.m_bStageOpen && g_EdState.m_bStageModified) {
        const int answer =
            MesBox(m_hWnd, "ステージが変更された可能性があります。\n保存しますか？", "保存確認", mb::YesNoCancel);
        if (answer != mb::IdYes && answer != mb::IdNo) return 0;
        if (answer == mb::IdYes) {
            const int saved = SaveStage(TRUE);
            if (saved) g_EdState.m_bStageModified = 0;
            UpdateCaption();
            if (!saved) return 0;
        }
    }
    if (g_EdState.m_bCommonModified) {
        const int answer =
            MesBox(m_hWnd, "コモンパレットが変更された可能性があります。\n保存しますか？", "保存確認", mb::YesNoCancel);
        if (answer != mb::IdYes && answer != mb::IdNo) return 0;
        if (answer == mb::IdYes && !SaveCommonPalette()) return 0;
    }
    return 1;
}

void cEdStageWnd::CheckRenamed() { CheckStageRenamed(g_EdState, m_hWnd); }

void cEdStageWnd::OnTestPlayEnd() {
    cWndStageFileHost host(g_lpEdStageWnd);
    EndTestPlay(host);
    g_dwEdGameProcessId = 0;
}

void cEdStageWnd::TestPlay(BOOL wholeGame) {
    std::string exe;
    if (!FindGameProgram(exe)) {
        MesBox(m_hWnd, "ゲームプログラムが見つかりません！", "エラー", mb::Ok | mb::IconError);
        return;
    }
    cWndStageFileHost host(this);
    std::string param;
    const int ready = PrepareTestPlay(host, wholeGame, param);
    UpdateCaption();
    if (!ready) return;
    if (!WaitPreviousGame()) {
        g_bEdTestPlay = 0;
        MesBox(m_hWnd, "前回のテストプレイのゲームがまだ終了していません！\nゲームが終了してから、もう一度実行してください。",
               "エラー", mb::Ok | mb::IconError);
        return;
    }
    if (!LaunchGame(exe, param)) {
        g_bEdTestPlay = 0;
        MesBox(g_hwnd, "ゲームプログラムが呼び出せません！", "エラー", mb::Ok | mb::IconError);
    }
    // The game takes the screen; the editor's idle step rests until it is activated again.
    g_bAppActive = 0;
}
