// The generic input dialogs: a whole number, a text, and the pop-up shown while a long
// operation runs. Each class has at most one object, kept in its global holder.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/cstring.h"
#include "editor/controls/win32/ctrl_editval.h"

// Asks for a number in [min, max] (template 101): 1 after OK with *value written, 0 after
// cancel or close with *value unchanged. Placed at the anchor control (centred on it when
// centre is set) or at the screen point x, y.
int InputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption,
                  CTRL_CLASS* anchor, int centre);
int InputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption, int x, int y);
// Asks for a text of at most max characters (bytes unless doubleWidth) (template 102).
int InputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth, const char* caption,
                   CTRL_CLASS* anchor, int centre);
int InputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth, const char* caption,
                   int x, int y);
// Shows a one-line message (template 132) and disables the list's windows until
// MessagePopupClose; a second call replaces the first pop-up.
void MessagePopup(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, WND_CLASS* anchor,
                  int centre, int waitCursor);
void MessagePopup(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, int x, int y,
                  int waitCursor);
void MessagePopup(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, CTRL_CLASS* anchor,
                  int centre, int waitCursor);
void MessagePopupClose();

class cEdInputValueDlg : public DLG_CLASS {
public:
    int* m_lpValue = nullptr;
    cString m_strCaption;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgEdit;

    cEdInputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption);
    cEdInputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption, int x, int y);
    cEdInputValueDlg(WND_CLASS* parent, cWndList* list, int* value, int min, int max, const char* caption,
                     CTRL_CLASS* anchor, int centre);
    ~cEdInputValueDlg() override;
    void Init(int* value, int min, int max, const char* caption);
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

class cEdInputStringDlg : public DLG_CLASS {
public:
    cString* m_lpText = nullptr;
    cString m_strCaption;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgEdit;

    cEdInputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth, const char* caption);
    cEdInputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth, const char* caption,
                      int x, int y);
    cEdInputStringDlg(WND_CLASS* parent, cWndList* list, cString* text, int max, int doubleWidth, const char* caption,
                      CTRL_CLASS* anchor, int centre);
    ~cEdInputStringDlg() override;
    void Init(cString* text, int max, int doubleWidth, const char* caption);
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

class cEdMessagePopupDlg : public DLG_CLASS {
public:
    cString m_strText;
    cString m_strCaption;
    cVector<CTRL_GROUP<CTRL_STATIC_CLASS>> m_cgText;

    cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, int waitCursor);
    cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, int x, int y,
                       int waitCursor);
    cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, CTRL_CLASS* anchor,
                       int centre, int waitCursor);
    cEdMessagePopupDlg(WND_CLASS* parent, cWndList* list, const char* text, const char* caption, WND_CLASS* anchor,
                       int centre, int waitCursor);
    ~cEdMessagePopupDlg() override;
    void Init(const char* text, const char* caption, int waitCursor);
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

// The open dialog of each class, null while none exists.
extern cEdInputValueDlg* g_lpInputValueDlg;
extern cEdInputStringDlg* g_lpInputStringDlg;
extern cEdMessagePopupDlg* g_lpMessagePopup;
