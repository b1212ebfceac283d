// The palette data-move dialog: the range, target and mode, the question when references would
// name other entries, and the operation.
#include "editor/palettes/data_move_dlg.h"
#include "common/message_box.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"
#include "editor/palettes/app/data_move_res.h"
#include "editor/palettes/data_move.h"

#include <algorithm>
#include <cstdio>

namespace {
// Labels of the mode combo, in the order of m_nMode's values; mode 2 is the one that has no
// target.
const cString kModes[] = {"移動", "コピー＆挿入", "削除", ""};
}  // namespace

cEdDataMoveDlg::cEdDataMoveDlg(uint32_t resID, WND_CLASS* parent, int flag, cWndList* list, cVector<cEdBlock>* blocks,
                               cVector<cEdChara>* charas, cVector<cEdItem>* items, int stage, int kind, int x, int y)
    : DLG_CLASS(resID, parent, flag, list, x, y), m_pBlockList(blocks), m_pCharaList(charas), m_pItemList(items),
      m_bStage(stage ? 1 : 0), m_nKind(kind >= 0 && kind <= 2 ? kind : 0) {
    // Counts the entries of the chosen kind. A missing list counts as 0, and a kind outside 0..2
    // has already fallen back to blocks.
    switch (m_nKind) {
    case 1: m_nCount = m_pCharaList ? (int)m_pCharaList->size() : 0; break;
    case 2: m_nCount = m_pItemList ? (int)m_pItemList->size() : 0; break;
    default: m_nCount = m_pBlockList ? (int)m_pBlockList->size() : 0; break;
    }
    // A list of entry 0 alone has nothing to choose: the ranges stay valid and OK moves nothing.
    const int last = std::max(1, m_nCount - 1), end = std::max(1, m_nCount);
    m_cgInt.resize(3);
    m_cgInt[0].m_Data.Set(IDC_DM_FIRST, &m_nFirst, 1, last, IDC_DM_FIRST_SPIN, 1);
    m_cgInt[1].m_Data.Set(IDC_DM_LAST, &m_nLast, 1, last, IDC_DM_LAST_SPIN, 1);
    // The target may be one past the last entry. With 5 entries, first and last run 1..4 and the
    // target runs 1..5. Entry 0 is never offered.
    m_cgInt[2].m_Data.Set(IDC_DM_TARGET, &m_nTarget, 1, end, IDC_DM_TARGET_SPIN, 1);
    m_cgCombo.resize(1);
    m_cgCombo[0].m_Data.Set(IDC_DM_MODE, &m_nMode, kModes, 0);
}

cEdDataMoveDlg::~cEdDataMoveDlg() { Destroy(); }

void cEdDataMoveDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgCombo);
    AllDataToCtrl();
    // Runs after AllDataToCtrl so the target box's enabled state matches the mode just shown.
    UpdateTarget();
    m_bInit = 1;
}

void cEdDataMoveDlg::UpdateTarget() {
    // Reads the combo's live choice once its window exists, and the stored m_nMode before that.
    const int mode = m_cgCombo.CheckedAt(0).m_Ctrl.m_hWnd ? m_cgCombo.CheckedAt(0).m_Ctrl.GetCurData() : m_nMode;
    EnableCtrl(m_cgInt, IDC_DM_TARGET, mode != 2);
}

bool cEdDataMoveDlg::Run() {
    // Pulls the controls into the fields first, so the operation uses what is on screen.
    AllCtrlToData();
    const DATA_MOVE op{m_nMode, m_nFirst, m_nLast, m_nTarget};
    // With one entry or none, nothing can be renumbered, so the reference check and its question
    // are skipped.
    if (m_nCount > 1) {
        const DATA_MOVE_REFS refs = DataMoveChangedRefs(g_Stage, g_CommonPalette, m_bStage, m_nKind, op);
        if (refs.Any()) {
            char text[512];
            snprintf(text, sizeof text,
                     "この操作で、番号で参照している次のデータの参照先が別のデータに変わります。\n"
                     "（番号は付け替えられません）\n\n"
                     "　配置済みのオブジェクト：%d 個\n"
                     "　パレットデータの継承：%d 個\n\n"
                     "実行しますか？",
                     refs.nPlaced, refs.nEntries);
            // Any answer but Yes returns false, so OnCommand keeps the dialog open and nothing
            // changes.
            if (MesBox(m_hWnd, text, "データの移動", mb::YesNo | mb::IconQuestion) != mb::IdYes) return false;
        }
    }
    ApplyDataMove(g_EdState, g_Stage, g_CommonPalette, m_bStage, m_nKind, op);
    return true;
}

void cEdDataMoveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_DM_OK:
    case IDOK:
        if (Run()) End(IDOK);
        return;
    case IDC_DM_CANCEL:
    case IDCANCEL: End(0); return;
    default: break;
    }
    // Change notifications before OnInit has finished are ignored.
    if (m_bInit && IsDataChange(wParam)) UpdateTarget();
}

int cEdDataMoveDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Default processing runs first; closing the window then ends the dialog with 0, the same as
    // Cancel.
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r;
}
