// Finding a page's controls by dialog item id, and the watches that tie a page's handlers to
// the value changes of single controls.
#pragma once
#include "common/message_box.h"
#include "common/platform.h"
#include "common/win32/dlg_class.h"

// The control of the first group whose attached id is id. A missing id is a fault of the
// program: it is reported (debug box), the editor is ended and the result is null.
template <class C>
C* FindCtrl(cVector<CTRL_GROUP<C>>& v, WORD id) {
    for (int i = 0; i < (int)v.size(); i++) {
        C& c = v.CheckedAt(i).m_Ctrl;
        if (c.m_wID == id) return &c;
    }
    DebugErrorBoxf("コントロールID 【%u】 が見つかりません！", (unsigned)id);
    Platform().DestroyMainWindow();
    return nullptr;
}

// Through the virtual Enable, so a control with a companion window switches both.
template <class C>
void EnableCtrl(cVector<CTRL_GROUP<C>>& v, WORD id, BOOL enable) {
    if (C* c = FindCtrl(v, id)) c->Enable(enable);
}

// The control window alone.
template <class C>
void ShowCtrl(cVector<CTRL_GROUP<C>>& v, WORD id, BOOL show) {
    if (C* c = FindCtrl(v, id)) c->CTRL_CLASS::Show(show);
}

// Whether a WM_COMMAND reports a value change of a control of type kind with that id.
BOOL IsCtrlChange(int kind, WORD id, WPARAM wParam);

// A handler of page P run when one control's value changes.
template <class P>
struct CTRL_WATCH {
    int32_t nKind;
    WORD wID;
    void (P::*lpHandler)();

    void Set(int kind, WORD id, void (P::*handler)()) {
        nKind = kind;
        wID = id;
        lpHandler = handler;
    }
    BOOL IsChange(WPARAM wParam) const { return IsCtrlChange(nKind, wID, wParam); }
};

// Runs the handler of the first watch that fires; TRUE when one did.
template <class P>
BOOL RunWatches(P* page, const CTRL_WATCH<P>* watches, int count, WPARAM wParam) {
    for (int i = 0; i < count; i++) {
        if (!watches[i].IsChange(wParam)) continue;
        if (watches[i].lpHandler) (page->*watches[i].lpHandler)();
        return TRUE;
    }
    return FALSE;
}
