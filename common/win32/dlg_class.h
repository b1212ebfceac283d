// Dialog base of every resource dialog and property page: modal and modeless runs, the
// bound controls and the routing of commands, notifications, scrolling and keys to them, the
// dialog's own scroll bars, and the keyboard hook that copies keys to the active dialog.
#pragma once
#include "common/checked.h"
#include "common/win32/ctrl_class.h"
#include "common/win32/wnd_class.h"

class cPropSheet;

// Private message the hook posts for its special keys; the dialog sends itself WM_KEYDOWN.
constexpr UINT WM_HOOKKEY = 2024;

// Forwards the keys of the active dialog to the dialog window itself (the focused control
// still gets them): one object per dialog, one thread hook for the process.
class cHook {
public:
    HWND m_hOwner = nullptr;
    int32_t m_bCtrlSuppress = 0;  // no copies while Ctrl is held

    virtual ~cHook();
    BOOL KeyboardHook(HWND owner, int flag);
    static LRESULT CALLBACK HookProc(int code, WPARAM key, LPARAM lParam);
    static BOOL IsHookKey(WPARAM key);
    static void Unhook();

    static HHOOK s_hHook;
    static int32_t s_bCtrl;
};

class DLG_CLASS : public WND_CLASS {
public:
    int32_t m_nMode = 0;        // 0 modal, 1 modeless
    int32_t m_nOwnerFlags = 0;  // 2 hides, 4 disables the owner list's windows
    WNDPROC m_lpOldProc = nullptr;
    int32_t m_nResult = 0;
    int32_t m_bPopup = 0;  // a page's (child) template run modally as a window of its own
    cHook m_Hook;
    WND_CLASS* m_lpParentClass = nullptr;
    cPropSheet* m_lpSheet = nullptr;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPicture;
    CTRL_GROUP<CTRL_SCROLL_CLASS> m_cgHScroll, m_cgVScroll;
    cVector<CTRL_CLASS*> m_vCtrl;

    DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place, BOOL center);
    DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, WND_CLASS* place, BOOL center);
    // At a screen point; -1000 leaves it unset.
    DLG_CLASS(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list, int x, int y);
    ~DLG_CLASS() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void RedrawList() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    void Prepare(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    void Setup(uint32_t resID, WND_CLASS* parent, cWndList* list);
    int DoModal(int flags);
    void DoModeless(int flags, BOOL show);
    void End(int result);
    // Ends a modeless run and leaves the owner list; derived destructors call it first.
    void Destroy();
    void RestoreOwner();

    void AllDataToCtrl();
    void OtherDataToCtrl(CTRL_CLASS* ctrl);
    void Refresh(int) { AllDataToCtrl(); }
    void RefreshOthers(int, CTRL_CLASS* ctrl) { OtherDataToCtrl(ctrl); }
    void AllCtrlToData();
    WORD IsDataChange(WPARAM wParam);
    void ScrollDialog(int* x, int* y);

    template <class C>
    void AddCtrl(CTRL_GROUP<C>& g) {
        g.m_Ctrl.Attach(this, &g.m_Data);
        m_vCtrl.push_back(&g.m_Ctrl);
    }
    template <class C>
    int AddCtrls(cVector<CTRL_GROUP<C>>& v) {
        for (auto& g : v) AddCtrl(g);
        return (int)v.size();
    }
    template <class C>
    void ReattachCtrl(CTRL_GROUP<C>& g) {
        g.m_Ctrl.Attach(this, &g.m_Data);
    }
    template <class C>
    int ReattachCtrls(cVector<CTRL_GROUP<C>>& v) {
        for (auto& g : v) ReattachCtrl(g);
        return (int)v.size();
    }

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static void SetDialogScrollIds(WORD horizontal, WORD vertical);
    static WORD s_wHScrollID, s_wVScrollID;

private:
    void PlaceScrollBars();
    void OnDialogScroll(UINT msg, WPARAM wParam, LPARAM lParam);
};
