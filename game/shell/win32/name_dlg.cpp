// The ranking name-entry dialog, at a fixed place over the game screen.
#include "game/shell/win32/name_dlg.h"
#include "common/log.h"
#include "common/message_box.h"

#include <new>

// Builds the name dialog at a fixed corner, binds its single edit control to the target string
// with at most kNameChars characters, and records itself in g_lpNameDlg until destroyed. OnInit
// fills the control from the string and selects its text; OK copies the edit back into the string
// before ending with IDOK, while Cancel ends with 0 and leaves the string as it was. RunNameDialog
// creates, runs and deletes one dialog per request.
cNameDlg* g_lpNameDlg = nullptr;

namespace {

// Top-left corner: (240, 220) from the game window in window mode, from the screen otherwise.
POINT NameDlgCorner(WND_CLASS* parent, bool bWindowMode) {
    POINT pt = {240, 220};
    RECT rc = {};
    // In full screen, or when the window's rectangle cannot be read, the offsets stay screen
    // coordinates; e.g. a window at (100, 50) puts the corner at (340, 270).
    if (bWindowMode && parent && parent->m_hWnd && GetWindowRect(parent->m_hWnd, &rc)) {
        pt.x += rc.left;
        pt.y += rc.top;
    }
    return pt;
}

}  // namespace

cNameDlg::cNameDlg(WND_CLASS* parent, cWndList* list, std::string* target, bool bWindowMode)
    : DLG_CLASS(IDD_NAME, parent, 0, list, NameDlgCorner(parent, bWindowMode).x, NameDlgCorner(parent, bWindowMode).y) {
    g_lpNameDlg = this;
    if (target) {
        m_cgEdit.resize(1);
        m_cgEdit[0].m_Data.Set(IDC_NAME_EDIT, target, kNameChars, TRUE);
    }
    // Moves the mouse pointer onto the dialog, 80 and 65 pixels in from its stored position.
    SetCursorPos(m_nStoreX + 80, m_nStoreY + 65);
}

cNameDlg::~cNameDlg() {
    if (m_hWnd && IsWindow(m_hWnd)) End(0);
    Destroy();
    m_cgEdit.clear();
    if (g_lpNameDlg == this) g_lpNameDlg = nullptr;
}

int cNameDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int r = DefMsgProc(hwnd, msg, wParam, lParam);
    // The focus stays where OnInit put it.
    if (msg == WM_INITDIALOG) return FALSE;
    return r ? 1 : 0;
}

void cNameDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AddCtrls(m_cgEdit);
    AllDataToCtrl();
    HWND edit = GetDlgItem(m_hWnd, IDC_NAME_EDIT);
    SetFocus(edit);
    // Selects all the text, so typing replaces the name held.
    SendMessageA(edit, EM_SETSEL, 0, 0x7fffffff);
    m_bInit = 1;
}

void cNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_NAME_OK:
        AllCtrlToData();
        End(IDOK);
        break;
    case IDC_NAME_CANCEL: End(0); break;
    default: break;
    }
}

std::string* NameDlgTarget(int nPlayMode, std::string* optionName, std::string* stageName) {
    if (nPlayMode == 5) return optionName;
    return stageName;
}

int RunNameDialog(WND_CLASS* parent, cWndList* list, std::string* target, bool bWindowMode) {
    cNameDlg* dlg = new (std::nothrow) cNameDlg(parent, list, target, bWindowMode);
    if (!dlg) {
        OutOfMemory();
        return 0;
    }
    const int result = dlg->DoModal(0);
    delete dlg;
    if (result == -1) {
        // The play goes on and its results are registered under the name held.
        ReportLogEC("名前入力ダイアログ(%d)を開けません！", IDD_NAME);
        return 0;
    }
    return result;
}
