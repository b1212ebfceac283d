// Modeless property sheets.
#include "common/win32/prop_sheet.h"
#include "common/message_box.h"

#include <commctrl.h>

#include <new>

namespace {
// Binds a page object to its dialog just before the sheet creates it, so the page's
// MsgProc sees the dialog's first message.
UINT CALLBACK PageCallback(HWND, UINT msg, LPPROPSHEETPAGEA page) {
    if (msg == PSPCB_CREATE) WND_CLASS::SetCreating((WND_CLASS*)page->lParam);
    // Returning nonzero lets the page be created.
    return 1;
}
}  // namespace

cPropSheet::cPropSheet(int mode, WND_CLASS* parent, cWndList* list)
    : m_nMode(mode), m_hParent(parent ? parent->m_hWnd : nullptr), m_lpParent(parent), m_lpWndList(list) {}

cPropSheet::~cPropSheet() {
    delete[] m_lpPageHandles;
    // The sheet must be registered in its window list. A missing list or entry is reported in an
    // error box.
    if (!m_lpWndList || !m_lpWndList->RemoveSheet(m_lpRegistKey)) ErrorBoxf("ウインドウの破棄に失敗！");
}

void cPropSheet::Create() {
    // The sheet is made modeless. Each page is marked modeless and given its sheet and parent
    // before any page dialog exists.
    m_nMode = 1;
    for (DLG_CLASS* p : m_vPage) {
        p->m_nMode = 1;
        p->m_lpSheet = this;
        p->m_lpParentClass = m_lpParent;
    }
    HINSTANCE inst = (HINSTANCE)GetWindowLongPtrA(m_hParent, GWLP_HINSTANCE);
    delete[] m_lpPageHandles;
    // At least one handle is allocated, so an empty page list still gets an array.
    m_lpPageHandles = new (std::nothrow) HPROPSHEETPAGE[m_vPage.size() ? m_vPage.size() : 1];
    if (!m_lpPageHandles) {
        OutOfMemory();
        return;
    }
    for (size_t i = 0; i < m_vPage.size(); i++) {
        PROPSHEETPAGEA psp = {};
        psp.dwSize = PROPSHEETPAGEA_V1_SIZE;
        psp.dwFlags = PSP_USECALLBACK;
        psp.hInstance = inst;
        psp.pszTemplate = MAKEINTRESOURCEA(m_vPage[i]->m_nResID);
        psp.pfnDlgProc = m_vPage[i]->m_lpProc;
        // The page travels as WND_CLASS* so that PageCallback can bind it.
        psp.lParam = (LPARAM)(WND_CLASS*)m_vPage[i];
        psp.pfnCallback = PageCallback;
        m_lpPageHandles[i] = CreatePropertySheetPageA(&psp);
    }
    PROPSHEETHEADERA h = {};
    h.dwSize = PROPSHEETHEADERA_V1_SIZE;
    h.dwFlags = PSH_USECALLBACK | PSH_MODELESS;
    h.hwndParent = m_hParent;
    h.hInstance = inst;
    h.nPages = (UINT)m_vPage.size();
    h.nStartPage = 0;
    h.phpage = m_lpPageHandles;
    h.pfnCallback = PropSheetCallback;
    // With PSH_MODELESS, PropertySheet returns the sheet's window at once.
    m_hSheet = (HWND)PropertySheetA(&h);
    // Clears any page binding that no dialog consumed, so a later window cannot take it.
    WND_CLASS::SetCreating(nullptr);
    if (!m_hSheet) {
        ErrorBox("ウインドウの生成に失敗！");
        // On failure the parent window is asked to close.
        PostMessageA(m_hParent, WM_CLOSE, 0, 0);
        return;
    }
    // Pages learn the sheet's handle only once it exists.
    for (DLG_CLASS* p : m_vPage) p->m_hSheet = m_hSheet;
}

void cPropSheet::Destroy(int) {
    // Only a modeless sheet with a live window is destroyed. The handle is reset, so repeated
    // calls do nothing.
    if (m_nMode == 1 && m_hSheet) {
        DestroyWindow(m_hSheet);
        m_hSheet = nullptr;
    }
}

void cPropSheet::SetCurSel(int index) { SendMessageA(m_hSheet, PSM_SETCURSEL, index, -1); }

int cPropSheet::GetCurSel() {
    HWND tab = (HWND)SendMessageA(m_hSheet, PSM_GETTABCONTROL, 0, 0);
    // TCM_GETCURSEL gives -1 when no tab is selected.
    return (int)SendMessageA(tab, TCM_GETCURSEL, 0, 0);
}

void cPropSheet::PaintCurrent() {
    if (DLG_CLASS* page = CheckedAt(m_vPage, GetCurSel())) page->OnPaint();
}

void cPropSheet::SetStyleBits(DWORD bits) {
    SetWindowLongPtrA(m_hSheet, GWL_STYLE, GetWindowLongPtrA(m_hSheet, GWL_STYLE) | (LONG_PTR)bits);
}

void cPropSheet::ClearStyleBits(DWORD bits) {
    SetWindowLongPtrA(m_hSheet, GWL_STYLE, GetWindowLongPtrA(m_hSheet, GWL_STYLE) & ~(LONG_PTR)bits);
}

int CALLBACK cPropSheet::PropSheetCallback(HWND hwnd, UINT msg, LPARAM lParam) {
    // PSCB_INITIALIZED comes once the sheet window exists, before it is shown.
    if (msg == PSCB_INITIALIZED)  // no "?" button
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & ~(LONG_PTR)WS_EX_CONTEXTHELP);
    return 0;
}
