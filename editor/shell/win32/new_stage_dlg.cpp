// The new-stage dialog: template, stage-palette choice and palette file, remembered in the
// editor configuration; OK replaces the open stage by the new one.
#include "common/file_dialog.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/new_stage.h"
#include "editor/shell/stage_dialogs.h"
#include "editor/shell/stage_wnd.h"

#include <memory>
#include <new>

namespace {
// Filters of the open dialog: pairs of NUL-ended texts, ended by a second NUL.
const char kStageFilter[] = "StageFile ( *.stg4_* )\0*.stg4_*\0";
const char kPaletteFilter[] = "PaletteFile ( *.plt4 )\0*.plt4\0";
}  // namespace

cEdNewStageDlg::cEdNewStageDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    m_cgEdit.resize(2);
    // The edits and the combo are bound straight to the configuration fields (paths up to 260
    // characters), so AllCtrlToData both reads the dialog and sets what the next dialog opens
    // with.
    m_cgEdit[0].m_Data.Set(IDC_NS_TEMPLATE, &EditConfig.m_szNewStageTemplate, 260, FALSE);
    m_cgEdit[1].m_Data.Set(IDC_NS_PALETTE_FILE, &EditConfig.m_szNewStagePaletteFile, 260, FALSE);
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_NS_PALETTE, &EditConfig.m_nNewStagePalette, g_NewStagePaletteText, 0);
}

cEdNewStageDlg::~cEdNewStageDlg() { Destroy(); }

void cEdNewStageDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgEdit);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    UpdateEnable();
    m_bInit = 1;
}

void cEdNewStageDlg::UpdateEnable() {
    HWND list = GetDlgItem(m_hWnd, IDC_NS_PALETTE);
    int sel = (int)SendMessageA(list, CB_GETCURSEL, 0, 0);
    // With no selection (CB_ERR is -1) or an index above kNewPaletteFile the enable state stays as
    // it was; only the kNewPaletteFile choice enables the file field and its browse button.
    if (sel < 0 || sel > kNewPaletteFile) return;
    const BOOL file = sel == kNewPaletteFile;
    EnableWindow(GetDlgItem(m_hWnd, IDC_NS_PALETTE_FILE), file);
    EnableWindow(GetDlgItem(m_hWnd, IDC_NS_PALETTE_BROWSE), file);
}

void cEdNewStageDlg::Browse(WORD edit, const char* folder, const char* title, const char* filter, const char* ext) {
    char path[kMaxPath] = "";
    // A cancelled dialog or a path ToRelativePath refuses leaves the field untouched; the chosen
    // path goes only into the edit, and reaches the configuration when AllCtrlToData runs.
    if (!OpenFileDialog(m_hWnd, path, sizeof path, folder, title, filter, ext, FALSE, nullptr)) return;
    if (!ToRelativePath(path)) return;
    for (auto& g : m_cgEdit)
        if (g.m_Ctrl.m_wID == edit) g.m_Ctrl.SetText(path);
}

void cEdNewStageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_NS_TEMPLATE_BROWSE:
        if (code == BN_CLICKED)
            Browse(IDC_NS_TEMPLATE, "data\\stg4\\", "ステージの選択", kStageFilter, "stg4_*");
        break;
    case IDC_NS_PALETTE_BROWSE:
        if (code == BN_CLICKED)
            Browse(IDC_NS_PALETTE_FILE, "data\\plt4\\", "ステージパレットの選択", kPaletteFilter, "plt4");
        break;
    case IDC_DLG_CANCEL:
    case IDCANCEL: End(0); break;
    case IDC_DLG_OK:
    // End receives IDOK only when MakeStage built and installed the stage; a refused confirmation
    // or a failed build returns 0, and the dialog ends either way.
    case IDOK: End(MakeStage()); break;
    default: break;
    }
    // Run after every command, so a new combo selection enables or disables the file field at
    // once.
    if (m_bInit && m_hWnd) UpdateEnable();
}

int cEdNewStageDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r;
}

// The stage is built aside and replaces the open one only when it was made whole.
int cEdNewStageDlg::MakeStage() {
    // The question is asked only while a stage is open; any answer but Yes keeps that stage and
    // returns 0.
    if (g_EdState.m_bStageOpen &&
        MesBox(m_hWnd, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認", mb::YesNo) != mb::IdYes)
        return 0;
    AllCtrlToData();
    // The progress popup sits over the stage window when one exists, else over this dialog.
    WND_CLASS* over = g_lpEdStageWnd ? (WND_CLASS*)g_lpEdStageWnd : (WND_CLASS*)this;
    MessagePopup(this, &g_WndList, "ステージを作成しています...", "ステージの新規作成", over, 1, 1);
    // Copies taken after AllCtrlToData, so the build and its error messages use the same paths.
    const cString tmpl = EditConfig.m_szNewStageTemplate;
    const cString file = EditConfig.m_szNewStagePaletteFile;
    // With nothrow a failed allocation becomes kNewStageNoMemory rather than an exception, and
    // BuildNewStage is never called on a null stage.
    std::unique_ptr<cEdStage> built(new (std::nothrow) cEdStage());
    eNewStageResult r = built ? BuildNewStage(*built, tmpl.c_str(), EditConfig.m_nNewStagePalette, file.c_str(),
                                              g_CommonPalette, &g_PrjOption)
                              : kNewStageNoMemory;
    if (r != kNewStageOk) {
        // The popup is closed before any error box so it does not stay over it.
        MessagePopupClose();
        switch (r) {
        case kNewStageNoPaletteFile: ErrorBoxf("ステージパレットファイル %s が見つかりません！", file.c_str()); break;
        case kNewStageNoTemplate: ErrorBoxf("ステージファイル %s が見つかりません！", tmpl.c_str()); break;
        case kNewStageBadPaletteFile:
            ErrorBoxf("ステージパレットファイル %s の読み込みに失敗しました！", file.c_str());
            break;
        default: ErrorBox("メモリが不足しています！"); break;
        }
        return 0;
    }
    // Undo is cleared before the install so no step refers to the discarded stage; the empty path
    // marks the new stage as not yet saved to a file, and the configuration is saved to keep the
    // dialog's choices.
    g_EdState.ClearUndo();
    InstallNewStage(g_Stage, *built);
    g_EdState.m_bStageOpen = 1;
    g_EdState.m_strStagePath.clear();
    EditConfig.Save(g_FileName[FN_EDIT_CONFIG].c_str());
    MessagePopupClose();
    return IDOK;
}
