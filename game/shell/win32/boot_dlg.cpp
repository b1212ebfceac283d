// The start-up draw-mode dialog over the middle of the game window.
#include "game/shell/win32/boot_dlg.h"
#include "data/file_name.h"
#include "data/system.h"
#include "game/shell/boot_data.h"

cBootDlg* g_lpBootDlg = nullptr;

// Places the dialog at a fixed offset from the centre of a 640x480 area whose top-left is the
// parent's top-left corner, with its origin 187 left of and 136 above that centre; without a
// parent window the rectangle stays zero, so the screen origin is used instead.
cBootDlg::cBootDlg(WND_CLASS* parent, cWndList* list) : DLG_CLASS(IDD_BOOT, parent, 0, list) {
    g_lpBootDlg = this;
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    RECT rc = {};
    if (parent && parent->m_hWnd) GetWindowRect(parent->m_hWnd, &rc);
    const int x = (rc.left + 320) - 187, y = (rc.top + 240) - 136;
    m_nStoreX = x;
    m_nStoreY = y;
    SetCursorPos((int)(x + 181.9), (int)(y + 198.9));
    // Both radio rows point at g_Boot.m_nDrawMode, with Direct3D writing 1 and DirectDraw writing
    // 0, so DataToCtrl checks whichever row matches the stored value.
    m_vRadio = {{IDC_BOOT_D3D, &g_Boot.m_nDrawMode, 1}, {IDC_BOOT_DDRAW, &g_Boot.m_nDrawMode, 0}};
    m_vCheck = {{IDC_BOOT_NODIALOG, &g_Boot.m_bNoDialog}};
}

// Clears the global only while it still points at this dialog, so a pointer to a newer dialog
// survives.
cBootDlg::~cBootDlg() {
    if (g_lpBootDlg == this) g_lpBootDlg = nullptr;
}

void cBootDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    SetWindowTextA(m_hWnd, g_System.m_strTitle.Str());
    DataToCtrl();
    m_bCreated = 1;
}

int cBootDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    // WM_CLOSE ends the dialog with 0, the same result as Cancel, which RunBootDialog treats as a
    // refusal to start.
    case WM_DESTROY: return 1;
    case WM_CLOSE:
        End(0);
        return 1;
    default: return r ? 1 : 0;
    }
}

void cBootDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_BOOT_START:
        // The controls are copied into g_Boot and saved before the dialog ends, so the next start
        // reads the choice.
        CtrlToData();
        g_Boot.Save(g_FileName[FN_BOOT].Str());
        End(IDOK);
        break;
    case IDC_BOOT_CANCEL: End(0); break;
    }
}

void cBootDlg::DataToCtrl() {
    for (const RADIO& r : m_vRadio) CheckDlgButton(m_hWnd, r.nID, *r.pData == r.nValue ? BST_CHECKED : BST_UNCHECKED);
    for (const CHECK& c : m_vCheck) CheckDlgButton(m_hWnd, c.nID, *c.pData ? BST_CHECKED : BST_UNCHECKED);
}

// A radio row writes only when it is checked, so the value stays as it was if none is; a checkbox
// always writes 1 or 0.
void cBootDlg::CtrlToData() {
    for (const RADIO& r : m_vRadio)
        if (IsDlgButtonChecked(m_hWnd, r.nID) == BST_CHECKED) *r.pData = r.nValue;
    for (const CHECK& c : m_vCheck) *c.pData = IsDlgButtonChecked(m_hWnd, c.nID) == BST_CHECKED;
}
