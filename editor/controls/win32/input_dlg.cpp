// The generic input dialogs and the message pop-up.
#include "editor/controls/win32/input_dlg.h"
#include "common/message_box.h"
#include "editor/controls/app/controls_res.h"

#include <new>

// RunInput sets a holder just before DoModal and passes it to SafeDelete right after, so the value
// holders are set during a modal run. The pop-up holder stays set after ShowPopup until
// MessagePopupClose or the next MessagePopup.
cEdInputValueDlg* g_lpInputValueDlg = nullptr;
cEdInputStringDlg* g_lpInputStringDlg = nullptr;
cEdMessagePopupDlg* g_lpMessagePopup = nullptr;

namespace {

// The run of a modal input dialog held in holder: 1 after OK, else 0.
template <class D>
int RunInput(D*& holder, D* dlg) {
    // A failed nothrow allocation yields null. This is reported as out of memory and counted as a
    // cancel, and the holder is left as it was.
    if (!dlg) {
        OutOfMemory();
        return 0;
    }
    // The holder is set before the run, so code called while the dialog is open can reach it
    // through the global.
    holder = dlg;
    int r = holder->DoModal(0);
    // SafeDelete comes before the result is checked, so it runs on every outcome of DoModal, -1
    // included.
    SafeDelete(holder);
    if (r == -1) {
        ResourceError();
        return 0;
    }
    // Only 1 counts as OK. Any other code, such as 0 from cancel or the close box, gives 0.
    return r == 1 ? 1 : 0;
}

void ShowPopup(cEdMessagePopupDlg* dlg) {
    if (!dlg) {
        OutOfMemory();
        return;
    }
    g_lpMessagePopup = dlg;
    // The modeless run returns at once, so the caller carries on with its work while the pop-up
    // stays on screen.
    dlg->DoModeless(4, TRUE);
    // The text is set again once the window exists. The check skips this when creation left no
    // window.
    if (dlg->m_hWnd) SetDlgItemTextA(dlg->m_hWnd, IDC_POPUP_TEXT, dlg->m_strText.c_str());
}

// Shared message handling of the three dialogs: the close box ends the run with 0.
int InputMsgProc(DLG_CLASS* dlg, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Default handling runs first for every message, so WM_CLOSE still gets the base processing
    // before End(0).
    int r = dlg->DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        dlg->End(0);
        return 1;
    }
    // The dialog manager then puts the focus on the edit, with its text selected.
    if (msg == WM_INITDIALOG) return 1;
    // Any nonzero result of the default handling becomes 1.
    return r ? 1 : 0;
}

}  // namespace

// ---- number

cEdInputValueDlg::cEdInputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption)
    : DLG_CLASS(IDD_INPUT_VALUE, parent, 1, list) {
    // The three constructors differ only in the placement passed to DLG_CLASS: the template's own,
    // a screen point, or an anchor control. Init does the rest.
    Init(value, min, max, caption);
}

cEdInputValueDlg::cEdInputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption,
                                   int x, int y)
    : DLG_CLASS(IDD_INPUT_VALUE, parent, 1, list, x, y) {
    Init(value, min, max, caption);
}

cEdInputValueDlg::cEdInputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption,
                                   CTRL_CLASS* anchor, int centre)
    : DLG_CLASS(IDD_INPUT_VALUE, parent, 1, list, anchor, centre) {
    Init(value, min, max, caption);
}

cEdInputValueDlg::~cEdInputValueDlg() { Destroy(); }

void cEdInputValueDlg::Init(int* value, int min, int max, const char* caption) {
    m_lpValue = value;
    m_strCaption.Set(caption);
    // The dialog holds a single edit control group. Its data binds the edit to the caller's int,
    // with the range and the spin control IDC_INPUT_SPIN as its partner.
    m_cgEdit.resize(1, CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>());
    m_cgEdit[0].m_Data.Set(IDC_INPUT_EDIT, value, min, max, IDC_INPUT_SPIN, 1);
}

void cEdInputValueDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    if (!m_strCaption.empty()) SetWindowTextA(m_hWnd, m_strCaption.c_str());
    // The controls are attached before AllDataToCtrl, so the initial value has a control to go
    // into.
    AddCtrls(m_cgEdit);
    AllDataToCtrl();
    // Selecting characters 0 to 99 covers the whole text of a short number, so the first key typed
    // replaces it.
    SendDlgItemMessageA(m_hWnd, IDC_INPUT_EDIT, EM_SETSEL, 0, 99);
    // m_bInit is set only after the controls hold their data.
    m_bInit = 1;
}

void cEdInputValueDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_INPUT_OK: {
        // The edit's value is written to the caller's int before it is clamped. For example, with
        // range 1 to 10, "-" becomes 0 and is then raised to 1.
        AllCtrlToData();
        // A lone minus sign confirmed with Enter reads as 0, which may lie below the range.
        const CTRL_EDITVAL_CLASS<int>& e = m_cgEdit.CheckedAt(0).m_Ctrl;
        if (m_lpValue && *m_lpValue < e.m_Min) *m_lpValue = e.m_Min;
        if (m_lpValue && *m_lpValue > e.m_Max) *m_lpValue = e.m_Max;
        End(1);
        break;
    }
    // Cancel ends without AllCtrlToData, so the caller's value keeps what it held before.
    case IDC_INPUT_CANCEL: End(0); break;
    default: break;
    }
}

int cEdInputValueDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return InputMsgProc(this, hwnd, msg, wParam, lParam);
}

int InputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption,
                  CTRL_CLASS* anchor, int centre) {
    // Any earlier dialog in the holder is deleted before the new one is made, so the holder never
    // points at two objects in turn without a release.
    SafeDelete(g_lpInputValueDlg);
    return RunInput(g_lpInputValueDlg,
                    new (std::nothrow) cEdInputValueDlg(parent, list, value, min, max, caption, anchor, centre));
}

int InputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption, int x, int y) {
    SafeDelete(g_lpInputValueDlg);
    return RunInput(g_lpInputValueDlg, new (std::nothrow) cEdInputValueDlg(parent, list, value, min, max, caption, x, y));
}

// ---- text

cEdInputStringDlg::cEdInputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth,
                                     const char* caption)
    : DLG_CLASS(IDD_INPUT_STRING, parent, 1, list) {
    Init(text, max, doubleWidth, caption);
}

cEdInputStringDlg::cEdInputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth,
                                     const char* caption, int x, int y)
    : DLG_CLASS(IDD_INPUT_STRING, parent, 1, list, x, y) {
    Init(text, max, doubleWidth, caption);
}

cEdInputStringDlg::cEdInputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth,
                                     const char* caption, CTRL_CLASS* anchor, int centre)
    : DLG_CLASS(IDD_INPUT_STRING, parent, 1, list, anchor, centre) {
    Init(text, max, doubleWidth, caption);
}

cEdInputStringDlg::~cEdInputStringDlg() { Destroy(); }

void cEdInputStringDlg::Init(cString* text, int max, int doubleWidth, const char* caption) {
    m_lpText = text;
    m_strCaption.Set(caption);
    m_cgEdit.resize(1, CTRL_GROUP<CTRL_EDITSTR_CLASS>());
    // The text edit is bound to the caller's string, with max and doubleWidth passed through as
    // its limits.
    m_cgEdit[0].m_Data.Set(IDC_INPUT_EDIT, text, max, doubleWidth);
}

void cEdInputStringDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    if (!m_strCaption.empty()) SetWindowTextA(m_hWnd, m_strCaption.c_str());
    AddCtrls(m_cgEdit);
    AllDataToCtrl();
    SendDlgItemMessageA(m_hWnd, IDC_INPUT_EDIT, EM_SETSEL, 0, 99);
    m_bInit = 1;
}

void cEdInputStringDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_INPUT_OK:
        // The text is written back as typed, with no range step like the one in the number dialog.
        AllCtrlToData();
        End(1);
        break;
    case IDC_INPUT_CANCEL: End(0); break;
    default: break;
    }
}

int cEdInputStringDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return InputMsgProc(this, hwnd, msg, wParam, lParam);
}

int InputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth, const char* caption,
                   CTRL_CLASS* anchor, int centre) {
    SafeDelete(g_lpInputStringDlg);
    return RunInput(g_lpInputStringDlg,
                    new (std::nothrow) cEdInputStringDlg(parent, list, text, max, doubleWidth, caption, anchor, centre));
}

int InputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth, const char* caption,
                   int x, int y) {
    SafeDelete(g_lpInputStringDlg);
    return RunInput(g_lpInputStringDlg,
                    new (std::nothrow) cEdInputStringDlg(parent, list, text, max, doubleWidth, caption, x, y));
}

// ---- pop-up

cEdMessagePopupDlg::cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption,
                                       int waitCursor)
    : DLG_CLASS(IDD_MESSAGE_POPUP, parent, 1, list) {
    Init(text, caption, waitCursor);
}

cEdMessagePopupDlg::cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, int x,
                                       int y, int waitCursor)
    : DLG_CLASS(IDD_MESSAGE_POPUP, parent, 1, list, x, y) {
    Init(text, caption, waitCursor);
}

cEdMessagePopupDlg::cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption,
                                       CTRL_CLASS* anchor, int centre, int waitCursor)
    : DLG_CLASS(IDD_MESSAGE_POPUP, parent, 1, list, anchor, centre) {
    Init(text, caption, waitCursor);
}

cEdMessagePopupDlg::cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption,
                                       WND_CLASS* anchor, int centre, int waitCursor)
    : DLG_CLASS(IDD_MESSAGE_POPUP, parent, 1, list, anchor, centre) {
    Init(text, caption, waitCursor);
}

// The window goes first: its destruction enables the owner windows again.
cEdMessagePopupDlg::~cEdMessagePopupDlg() { Destroy(); }

void cEdMessagePopupDlg::Init(const char* text, const char* caption, int waitCursor) {
    m_strText.Set(text);
    m_strCaption.Set(caption);
    m_cgText.resize(1, CTRL_GROUP<CTRL_STATIC_CLASS>());
    m_cgText[0].m_Data.Set(IDC_POPUP_TEXT);
    // The wait cursor is set when the object is built, before its window exists. MessagePopupClose
    // sets the arrow cursor back.
    if (waitCursor) WaitCursor();
}

void cEdMessagePopupDlg::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    // The caption is set even when empty, unlike the input dialogs, which keep the template's
    // title for an empty caption.
    SetWindowTextA(m_hWnd, m_strCaption.c_str());
    AddCtrls(m_cgText);
    AllDataToCtrl();
    // The text is set after AllDataToCtrl, so the message is what the static control ends up
    // showing.
    SetDlgItemTextA(m_hWnd, IDC_POPUP_TEXT, m_strText.c_str());
    m_bInit = 1;
}

int cEdMessagePopupDlg::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This matches InputMsgProc except that WM_INITDIALOG gets no special case here.
    int r = DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) {
        End(0);
        return 1;
    }
    return r ? 1 : 0;
}

void MessagePopup(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, WND_CLASS* anchor,
                  int centre, int waitCursor) {
    // The earlier pop-up goes first, and its destructor destroys its window before the new one is
    // made.
    SafeDelete(g_lpMessagePopup);
    ShowPopup(new (std::nothrow) cEdMessagePopupDlg(parent, list, text, caption, anchor, centre, waitCursor));
}

void MessagePopup(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, int x, int y,
                  int waitCursor) {
    SafeDelete(g_lpMessagePopup);
    ShowPopup(new (std::nothrow) cEdMessagePopupDlg(parent, list, text, caption, x, y, waitCursor));
}

void MessagePopup(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, CTRL_CLASS* anchor,
                  int centre, int waitCursor) {
    SafeDelete(g_lpMessagePopup);
    ShowPopup(new (std::nothrow) cEdMessagePopupDlg(parent, list, text, caption, anchor, centre, waitCursor));
}

void MessagePopupClose() {
    // Closing both deletes the pop-up and sets the arrow cursor, undoing the wait cursor a pop-up
    // may have set.
    SafeDelete(g_lpMessagePopup);
    ArrowCursor();
}
