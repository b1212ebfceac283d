// The steps every database page shares: binding, the record list's commands, the data step
// after a change, the right-click menu and the name that follows a file.
#include "common/file_dialog.h"
#include "common/paths.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/controls/win32/input_dlg.h"
#include "editor/core/globals.h"
#include "editor/database/app/database_res.h"
#include "editor/database/win32/db_pages.h"

namespace {
// The stage window's table of the record lists' keys (cut, copy, paste, add, clear).
constexpr WORD kRecordAccel = 105;
}  // namespace

// The count button IDC_DB_COUNT is bound as the first entry of m_cgButton here, before OnInit
// registers every bound group.
cEdDbPageBase::cEdDbPageBase(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int page)
    : DLG_CLASS(resID, parent, kind, list), m_nPage(page) {
    SetWindowInfo(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    m_cgButton.resize(1);
    m_cgButton[0].m_Data.Set(IDC_DB_COUNT);
}

cEdDbPageBase::~cEdDbPageBase() {}

// Returns null when the sheet holding this page is not a cEdDatabaseFrame, because dynamic_cast on
// a pointer yields null when the type does not match.
cEdDatabaseFrame* cEdDbPageBase::Frame() const { return dynamic_cast<cEdDatabaseFrame*>(m_lpSheet); }

void cEdDbPageBase::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    AttachOwn();
    AddCtrls(m_cgText);
    AddCtrls(m_cgInt);
    AddCtrls(m_cgShort);
    AddCtrls(m_cgCheck);
    AddCtrls(m_cgCombo);
    AddCtrls(m_cgByteCombo);
    AddCtrls(m_cgButton);
    AddCtrls(m_cgStatic);
    if (m_bSample) AddCtrl(m_cgSample);
    // Gives the record list the stage window's accelerator table for cut, copy, paste, add and
    // clear, and its pop-up menu resource.
    RecordList().SetCommands(kRecordAccel, IDR_LIST_POPUP_1_ADD, 0, 1);
    ReloadCurrent();
    SelectRecordLine(0);
    AllDataToCtrl();
    InitOwn();
    m_bInit = 1;
}

void cEdDbPageBase::OnRecordSelected() {}

void cEdDbPageBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    // While ShowRecord fills the controls, m_nQuiet is above zero. The notifications that filling
    // causes must not write a half-shown record back, so the whole command is dropped.
    if (m_nQuiet) return;
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    CTRL_LIST_BASE& list = RecordList();
    if (id == list.m_wID) {
        if (code == LBN_SELCHANGE) OnRecordSelected();
    } else if (id == IDC_DB_NEW && code == BN_CLICKED) {
        if (AddRecord()) ShowRecord();
    } else if (id == IDC_DB_CLEAR && code == BN_CLICKED) {
        if (ClearRecord()) ShowRecord();
    } else if (id == IDC_DB_COUNT && code == BN_CLICKED) {
        // The count excludes the leading nFirst records. For example, 12 working records with
        // nFirst 2 show as 10, and the dialog limits the new value to 1..nMax.
        int n = ShownCount();
        const int most = g_DbPages[m_nPage].nMax;
        if (InputValueDlg(this, &g_WndList, &n, 1, most, "データ数", FindCtrl(m_cgButton, IDC_DB_COUNT), 1) &&
            SetShownCount(n))
            OnRecordSelected();
    } else if (!lParam) {
        // Keys and menu items of the two lists share their ids: the menu's list, else the one
        // with the focus.
        CTRL_LIST_BASE* target = m_lpMenuList;
        // The menu list is cleared at once, so a menu choice routes only this one command; later
        // keys go by focus.
        m_lpMenuList = nullptr;
        if (!target) target = SubListAt(GetFocus());
        if (!target || target == &list) {
            // A handled record-list command may change the current line, so the other controls are
            // reloaded from it.
            if (RecordListCommand(wParam)) OnRecordSelected();
        } else {
            SubListCommand(wParam);
        }
    }
    if (!OwnCommand(id, code, wParam)) return;
    if (m_bInit) {
        RefreshOwn();
        if (IsDataChange(wParam)) {
            // The record list is skipped because its CtrlToData is what StoreToDatabase uses to
            // write the working copy to the source. That write belongs to the sheet's apply, not
            // to each edit.
            for (CTRL_CLASS* c : m_vCtrl)
                if (c->m_nType != CTRL_TYPE_LIST) c->CtrlToData();
            // Writes the just-read m_Current back into its line of the working copy.
            ApplyCurrentRecord();
        }
        AfterData();
    }
    RecordSelect().Redraw();
    RedrawOwn();
    // PSM_CHANGED enables the sheet's Apply button.
    if (m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

int cEdDbPageBase::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = DefMsgProc(hwnd, msg, wParam, lParam);
    // A right click on a line of the current page's lists opens that list's menu there.
    if (msg == WM_CONTEXTMENU && (!m_hSheet || (HWND)SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == hwnd)) {
        CTRL_LIST_BASE* target = (HWND)wParam == RecordList().m_hWnd ? &RecordList() : SubListAt((HWND)wParam);
        // This is the click position held by the base window. The line under it becomes the
        // selection before the menu opens, and when no line is there, no menu opens.
        POINT pt = {m_nPopupX, m_nPopupY};
        if (target && target->m_hMenu && target->m_lpSelect && target->m_lpSelect->SelectAtPoint(pt.x, pt.y)) {
            if (target == &RecordList()) OnRecordSelected();
            m_lpMenuList = target;
            PopupMenu(target->m_hMenu);
            MSG pending;
            // If the menu closed without a choice, no WM_COMMAND is queued. Clearing m_lpMenuList
            // then keeps a later key command from going to this list instead of the focused one.
            if (!PeekMessageA(&pending, hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) m_lpMenuList = nullptr;
        }
        return 1;
    }
    if (msg == WM_NOTIFY) {
        const NMHDR* hdr = (const NMHDR*)lParam;
        // Each time the page becomes the active tab, m_Current is reloaded from the working copy's
        // selected line, or from line nFirst when nothing is selected.
        if (hdr && hdr->code == (UINT)PSN_SETACTIVE) ReloadCurrent();
    }
    if (msg == WM_DESTROY) return 1;
    return r;
}

// Nothing happens unless all three controls are bound. Clearing the check re-enables the name edit
// for typing. The name is rewritten only when it differs from the derived one, so a matching name
// leaves the edit untouched.
void cEdDbPageBase::SyncNameWithFile(WORD pathId) {
    CTRL_CHECK_CLASS<int>* same = FindCtrl(m_cgCheck, IDC_DB_SAME_NAME);
    CTRL_EDITSTR_CLASS* name = Text(IDC_DB_NAME);
    CTRL_EDITSTR_CLASS* path = Text(pathId);
    if (!same || !name || !path) return;
    const BOOL follow = same->GetCheck() == BST_CHECKED;
    name->Enable(!follow);
    if (!follow) return;
    std::string p;
    path->GetText(p);
    cString n;
    if (!NameFromPath(n, p.c_str())) return;
    std::string shown;
    name->GetText(shown);
    if (shown != n) name->SetText(n);
}

BOOL cEdDbPageBase::Browse(WORD pathId, const char* folder, const char* title, const char* filter, const char* ext) {
    char path[kMaxPath] = "";
    // Cancelling the dialog returns TRUE and leaves the edit unchanged.
    if (!OpenFileDialog(m_hWnd, path, sizeof path, folder, title, filter, ext, FALSE, nullptr)) return TRUE;
    // A path that has no relative form (another drive) is not taken.
    if (!ToRelativePath(path)) return FALSE;
    if (CTRL_EDITSTR_CLASS* edit = Text(pathId)) edit->SetText(path);
    return TRUE;
}
