// The stage's own dialogs opened from the stage window: the new-stage dialog, the stage
// settings sheet with its three pages and the background dialog, and the stage options.
#pragma once
#include "common/win32/dlg_class.h"
#include "common/win32/prop_sheet.h"
#include "data/stage.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "editor/controls/win32/list_ctrl.h"

// The dialog that makes a new stage. It keeps its edit fields and its palette combo in vectors of
// control groups, and it paints nothing of its own because OnPaint is empty.
class cEdNewStageDlg : public DLG_CLASS {
public:
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgEdit;       // template path, palette file path
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;  // the stage-palette choice

    cEdNewStageDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdNewStageDlg() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateEnable();

private:
    // A private helper that works on the edit control whose id is given. It takes a start folder,
    // a dialog title, a file filter and a default extension.
    void Browse(WORD edit, const char* folder, const char* title, const char* filter, const char* ext);
    // A private helper; its int result is what the dialog uses to tell whether a stage was made.
    int MakeStage();
};

// These forward declarations let the frame hold pointers to the three page classes. Those classes
// are declared further down in this header.
class cEdStageBasicPage;
class cEdStageAdvPage;
class cEdStageAdv2Page;

// The stage settings property sheet. It reaches each of its three pages through its own pointer.
class cEdStageSettingFrame : public cPropSheet {
public:
    // Each page pointer starts null. Code that reads it before the pages exist must check for null
    // first.
    cEdStageBasicPage* m_lpBasicPage = nullptr;
    cEdStageAdvPage* m_lpAdvPage = nullptr;
    cEdStageAdv2Page* m_lpAdv2Page = nullptr;

    // Registers the frame with the stage window's slot for it (m_lpSettingFrame).
    cEdStageSettingFrame(int mode, WND_CLASS* owner, cWndList* list);
    ~cEdStageSettingFrame() override;
    void Create();
    void Apply();
};

// Edits one background of the basic page's working copy: the one at the list's current line.
class cEdBackgroundDlg : public DLG_CLASS {
public:
    // Starts null. While set, it is the background record that the controls below edit.
    cEdStageBack* m_lpBack = nullptr;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<double>>> m_cgReal;
    // A single picture control rather than a vector; it is used for the colour swatch.
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgSwatch;

    // Unlike the other dialogs, it takes a control to place itself by and a flag for centring.
    cEdBackgroundDlg(WORD resID, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place, BOOL center);
    ~cEdBackgroundDlg() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void UpdateEnable();
};

class cEdStageBasicPage : public DLG_CLASS {
public:
    // The list control shows the backgrounds, and its element type is the same cEdStageBack that
    // m_vBack holds.
    CTRL_GROUP<CTRL_LIST_CLASS<cEdStageBack>> m_cgBackList;
    cVector<cEdStageBack> m_vBack;  // the list's working copy
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<double>>> m_cgReal;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_STATIC_CLASS>> m_cgStatic;
    // The background dialog is held through cDlgPtr, so the page owns at most one of them at a
    // time.
    cDlgPtr<cEdBackgroundDlg> m_BackDlg;
    // The names used to fill the music choice on this page.
    cVector<cString> m_vBgmNames;
    // Both start at 0 until the page sets them. They are kept apart from the stage, so the stage's
    // own size stays unchanged until the page acts on them.
    int32_t m_nNewWidth = 0, m_nNewHeight = 0;  // the size entered, in cells
    // The sheet that owns this page. It starts null.
    cEdStageSettingFrame* m_lpFrame = nullptr;

    cEdStageBasicPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdStageBasicPage() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    // These are public so that code outside the page can run the resize and refresh the page's
    // derived text.
    void ResizeStage();
    void UpdateEstimate();
    void UpdateHiddenWidths();
    void UpdateEnable();

private:
    // Reads the integer control with the given id.
    int IntValue(WORD id);
    void PlayBgm();
};

class cEdStageAdvPage : public DLG_CLASS {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdStageAdvPage(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdStageAdvPage() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    // Apply only transfers every control's value into its bound data; this page has no further
    // step of its own.
    void Apply() { AllCtrlToData(); }
    void UpdateEnable();
};

class cEdStageAdv2Page : public DLG_CLASS {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    // There is one label per hit-box row.
    cVector<CTRL_GROUP<CTRL_STATIC_CLASS>> m_cgStatic;  // the sixteen row labels

    cEdStageAdv2Page(uint32_t resID, WND_CLASS* parent, int kind, cWndList* list);
    ~cEdStageAdv2Page() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    // Like the advanced page, Apply is just the base class's transfer from controls to data.
    void Apply() { AllCtrlToData(); }
    void UpdateEnable();
};

// The stage options dialog. It has only integer fields and combos, and no Apply step of its own.
class cEdStageOptionDlg : public DLG_CLASS {
public:
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdStageOptionDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdStageOptionDlg() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};
