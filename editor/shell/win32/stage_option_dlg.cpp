// The stage options: undo levels and the mouse wheel's scroll direction of the open stage.
#include "common/message_box.h"
#include "data/stage_tables.h"
#include "editor/core/globals.h"
#include "editor/shell/app/stage_dialogs_res.h"
#include "editor/shell/stage_dialogs.h"
#include "editor/shell/stage_settings.h"

cEdStageOptionDlg::cEdStageOptionDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    m_cgInt.resize(1);
    // The number of undo levels is limited to 0 through 9.
    m_cgInt[0].m_Data.Set(IDC_SO_UNDO, &g_Stage.m_nUndoLevels, 0, 9, IDC_SO_UNDO_SPIN, 1);
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_SO_WHEEL, &g_Stage.m_nWheelDir, g_szWheelDir, 0);
}

cEdStageOptionDlg::~cEdStageOptionDlg() { Destroy(); }

void cEdStageOptionDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    m_bInit = 1;
}

void cEdStageOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_DLG_OK:
    case IDOK: {
        // The old level is kept because AllCtrlToData overwrites it, and ApplyUndoLevels needs
        // both values.
        const int old = g_Stage.m_nUndoLevels;
        AllCtrlToData();
        // The stage is marked modified on every OK, even when nothing changed.
        g_EdState.m_bStageModified = 1;
        // After a refusal the error is shown, and the dialog still ends with IDOK.
        if (ApplyUndoLevels(g_Stage, g_EdState, old) == kUndoLevelsRefused)
            ErrorBoxf("メモリ不足により、「元に戻せる回数」が変更できませんでした！");
        End(IDOK);
        break;
    }
    case IDC_DLG_CANCEL:
    case IDCANCEL: End(0); break;
    default: break;
    }
}

int cEdStageOptionDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    // Closing the window ends the dialog as a cancel, with no data written back.
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r;
}
