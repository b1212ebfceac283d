// What the command and condition palettes and their kinds' dialogs have in common: the edit
// context of the record, closing by the close box, and the kind dialogs' OK and Cancel.
#pragma once
#include "common/win32/dlg_class.h"
#include "editor/commands/edit_context.h"

// A modal dialog on one record of a list; the close box ends it with 0 and a handled message
// repaints it.
class cEdContextDlg : public DLG_CLASS {
public:
    EDIT_CONTEXT m_Context;

    using DLG_CLASS::DLG_CLASS;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// The base of a kind's dialog: OK (1000) stores the bound controls, Cancel (1001) and Esc change
// nothing, and the kind's rules re-run after each change.
class cEdKindDlg : public cEdContextDlg {
public:
    cEdKindDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
               CTRL_CLASS* place, BOOL center);

    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    virtual void UpdateControls() {}
    // After OK has stored the controls, before the dialog ends: what the kind derives from them.
    virtual void OnAccept() {}
    // A control of the kind's own; true when handled (no rules re-run then).
    virtual bool OnKindCommand(WPARAM) { return false; }
};

// The base of a palette: made by a record list's EditItem (context points at an EDIT_CONTEXT),
// it opens its kinds' dialogs anchored on `place` and repaints the list it sits on.
class cEdKindPaletteDlg : public cEdContextDlg {
public:
    CTRL_CLASS* m_lpAnchor = nullptr;

    cEdKindPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
    void OnPaint() override;
};
