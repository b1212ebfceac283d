// The record list box control CTRL_LIST_CLASS<T>: the portable record list bound to a list
// box of a dialog, its subclassing, its command maps' resources and its edit dialogs.
#pragma once
#include "common/message_box.h"
#include "common/win32/dlg_class.h"
#include "editor/controls/record_list.h"

#include <new>

// The part of every record list box that does not depend on the record type: the list-box
// messages, the subclass procedure and the accelerator and pop-up resources.
class CTRL_LIST_BASE : public CTRL_CLASS, public cListBoxPort {
public:
    cListSelect* m_lpSelect = nullptr;  // the same object, seen as its selection

    CTRL_LIST_BASE() { m_nType = CTRL_TYPE_LIST; }
    ~CTRL_LIST_BASE() override;

    // Command maps by command-set type (1-4) and insert/delete flag (0 add/clear, 1
    // insert/delete), or with explicit identifiers. The list window must exist.
    BOOL SetCommands(WORD accelTable, WORD menu, int flag, int type);
    BOOL SetAccel(WORD accelTable, int flag, int type);
    BOOL SetPopup(WORD menu, int flag, int type);
    void SetAccelCustom(WORD accelTable, WORD cut, WORD copy, WORD paste, WORD add, WORD insert, WORD clear,
                        WORD del);
    void SetPopupCustom(WORD menu, WORD cut, WORD copy, WORD paste, WORD add, WORD insert, WORD clear, WORD del);

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // cListBoxPort
    void LbResetContent() override;
    void LbAddString(const char* text) override;
    int LbGetCount() override;
    void LbSetSel(BOOL select, int line) override;
    int LbGetSel(int line) override;
    void LbSetCurSel(int line) override;
    int LbGetCurSel() override;
    void LbSetCaretIndex(int line) override;
    int LbGetCaretIndex() override;
    void LbSetAnchorIndex(int line) override;
    int LbGetAnchorIndex() override;
    void LbSetTopIndex(int line) override;
    int LbGetTopIndex() override;
    void LbSetRedraw(BOOL on) override;
    void LbBeep() override;
    BOOL LbHasFocus() override;
    void LbSetFocus() override;
    void LbSendCommand(uint16_t id) override;
    BOOL LbHitTest(int x, int y) override;
    int LbWindowTop() override;

protected:
    int32_t m_bRedrawOff = 0;  // WM_SETREDRAW is off: the box is invalidated when it goes on
    // Finds the list box, clears LBS_SORT and subclasses the window once.
    void AttachWindow(DLG_CLASS* parent, WORD id);
    // Owner mode 1 hides, 2 disables the owner windows while an edit dialog is open.
    static void HoldOwners(cWndList* owners, int ownerMode, BOOL release);
    void LoadPopup(WORD menu);
};

template <class T>
class CTRL_LIST_CLASS : public CTRL_LIST_BASE, public cRecordList<T> {
public:
    CTRL_LIST_CLASS() {
        this->m_lpBox = this;
        m_lpSelect = this;
    }

    void Attach(DLG_CLASS* parent, const CTRL_LIST_DATA<T>* data) {
        AttachWindow(parent, (WORD)data->wId);
        this->Bind(data);
    }

    void DataToCtrl() override { cRecordList<T>::DataToCtrl(); }
    void CtrlToData() override { cRecordList<T>::CtrlToData(); }
    void Redraw() override { cListSelect::Redraw(); }
    void OnKillFocus() override { cListSelect::OnKillFocus(); }
    void OnKeyDown(WPARAM key, LPARAM lParam, int ctrlHeld) override { cListSelect::OnKeyDown((uint32_t)key, ctrlHeld); }
    BOOL SelectAtPoint(const POINT* pt) { return cListSelect::SelectAtPoint(pt->x, pt->y); }

    // Opens the dialog D on the current record, modally; its result (1 OK, 0 cancelled). The
    // dialog finds and edits the record itself. withList centres it over this list.
    template <class D>
    int EditItem(cDlgPtr<D>& holder, WORD dlgId, cWndList* owners, int ownerMode, BOOL withList) {
        CTRL_CLASS* place = withList ? (CTRL_CLASS*)this : nullptr;
        return RunEdit(holder, owners, ownerMode, [&] {
            return new (std::nothrow) D(dlgId, m_lpParent, 1, owners, place, withList);
        });
    }
    // The same, passing the owner page's edit context, and an owner control to place it by.
    template <class D>
    int EditItem(cDlgPtr<D>& holder, WORD dlgId, const void* context, cWndList* owners, int ownerMode, BOOL withList,
                 CTRL_CLASS* owner) {
        CTRL_CLASS* place = owner ? owner : withList ? (CTRL_CLASS*)this : nullptr;
        return RunEdit(holder, owners, ownerMode, [&] {
            return new (std::nothrow) D(dlgId, m_lpParent, 1, context, owners, place, withList);
        });
    }
    template <class D>
    int EditByDialog(cDlgPtr<D>& holder, WORD dlgId, cWndList* owners, int ownerMode, BOOL withList) {
        return EditItem(holder, dlgId, owners, ownerMode, withList);
    }
    template <class D>
    int EditByDialog(cDlgPtr<D>& holder, WORD dlgId, const void* context, cWndList* owners, int ownerMode,
                     BOOL withList, CTRL_CLASS* owner) {
        return EditItem(holder, dlgId, context, owners, ownerMode, withList, owner);
    }
    // Inserts a default record before the current line and edits it; a cancelled dialog
    // leaves the list as it was. FALSE when cancelled or when the list is full.
    template <class D>
    BOOL InsertByDialog(cDlgPtr<D>& holder, WORD dlgId, cWndList* owners, int ownerMode, BOOL withList) {
        return this->InsertAndEdit([&] { return EditItem(holder, dlgId, owners, ownerMode, withList); });
    }

private:
    template <class D, class Make>
    int RunEdit(cDlgPtr<D>& holder, cWndList* owners, int ownerMode, Make make) {
        if (this->GetCurIndex() == -1) return 0;
        HoldOwners(owners, ownerMode, FALSE);
        holder.m_pDlg = make();
        if (!holder.m_pDlg) {
            HoldOwners(owners, ownerMode, TRUE);
            OutOfMemory();
            return 0;
        }
        int result = holder.m_pDlg->DoModal(0);
        SafeDelete(holder.m_pDlg);
        if (result) this->Refresh();
        HoldOwners(owners, ownerMode, TRUE);
        return result;
    }
};
