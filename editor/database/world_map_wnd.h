// The world-map editor: its window, the map-chip and event palettes, the settings dialog and the
// event dialog. They edit g_WorldMap in place with the undo of g_WorldMapEdit.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/world_map.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"
#include "editor/controls/win32/list_ctrl.h"

class cEdMapChipPaletteWnd;
class cEdEventPaletteWnd;
class cEdWorldMapSettingDlg;
class cEdWorldEventDlg;

class cEdWorldMapWnd : public DLG_CLASS {
public:
    cEdMapChipPaletteWnd* m_lpChipPalette = nullptr;
    cEdEventPaletteWnd* m_lpEventPalette = nullptr;
    cEdWorldMapSettingDlg* m_lpSettingDlg = nullptr;  // only while it runs
    cDlgPtr<cEdWorldEventDlg> m_EventDlg;              // only while it runs; the event palette shares it
    void (cEdWorldMapWnd::*m_pfnMouse[1])(UINT msg);   // by the edit mode of g_WorldMapEdit
    int32_t m_nScrollX = 0, m_nScrollY = 0;
    cEdWorldEvent m_WorkEvent;  // an event made or placed before it goes into the map
    HMENU m_hPopupRes = nullptr;
    HMENU m_hPopup = nullptr;  // first sub-menu of menu 163

    cEdWorldMapWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdWorldMapWnd() override;
    // Shows the window modelessly and gives it the focus.
    void Create();

    void Update() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    void OpenChipPalette();
    void OpenEventPalette();
    // Saves and loads the palette states of g_WorldMapEdit and opens the palette p (0 chips, 1 events).
    void SwitchPalette(int p);
    void TogglePalette();
    void ShowAll();
    void HideAll();
    void EnableAll(BOOL enable);
    void PushUndo();
    void RefreshPalette();
    void UpdateUndoButtons();
    void UpdateUndoMenu();
    void CheckPaletteButtons();
    void CheckPaletteMenu();
    // Writes data\WorldMap.dat; a failed write is reported with the file's name.
    BOOL Save();
    // 1 when the window may close and reload the file (saved, answered No, or nothing changed).
    int AskSave();
    // The event dialog on target, modal with the owner windows disabled; 1 when OK wrote it back.
    int EditEvent(cEdWorldEvent* target);

    void OnLButton(UINT msg);

private:
    void OnMouse(UINT msg, LPARAM lParam);
    void MouseToCell(int x, int y);
    void OnRButton(UINT msg);
    void FinishDrag();
    void PopupCommand(UINT id);
    void Settings();
    void Layout();
    void Close();
    void DrawBack(cDIBSurface* s, int w, int h);
    void DrawChips(cDIBSurface* s, int w, int h);
    void DrawEvents(cDIBSurface* s);
    void DrawCursor(cDIBSurface* s);
    int32_t m_bMenuOpen = 0;
    int32_t m_nMenuX = 0, m_nMenuY = 0;  // the cell the pop-up menu opened on
};

class cEdMapChipPaletteWnd : public DLG_CLASS {
public:
    int32_t m_nTopRow = 0;

    cEdMapChipPaletteWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdMapChipPaletteWnd() override;
    void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

class cEdEventPaletteWnd : public DLG_CLASS {
public:
    CTRL_GROUP<CTRL_LIST_CLASS<cEdWorldEvent>> m_cgList;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cEdWorldMapWnd* m_lpWorldWnd = nullptr;

    cEdEventPaletteWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdEventPaletteWnd() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void ApplySelection();
    // The template the list's current line shows, or null at the end line.
    cEdWorldEvent* CurrentTemplate();
};

class cEdWorldMapSettingDlg : public DLG_CLASS {
public:
    int32_t m_nNewWidth = 0, m_nNewHeight = 0;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgSwatch;

    cEdWorldMapSettingDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdWorldMapSettingDlg() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

class cEdWorldEventDlg : public DLG_CLASS {
public:
    cEdWorldEvent* m_lpTarget = nullptr;
    cEdWorldEvent m_Event;                  // the copy edited
    cVector<cEdWorldEventPage> m_vPage;     // the page list's working copy
    cEdWorldEventPage m_CurPage;            // bound to the page controls
    cVector<cString> m_vGraphicItems, m_vVarItems;
    CTRL_GROUP<CTRL_LIST_CLASS<cEdWorldEventPage>> m_cgPages;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgName;
    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgText;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int>>> m_cgCheck;
    CTRL_GROUP<CTRL_PICTURE_CLASS> m_cgPreview;

    // On an event of the map or a new one.
    cEdWorldEventDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list, cEdWorldEvent* target);
    // Opened by the event palette's template list: the template of its current line.
    cEdWorldEventDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list, CTRL_CLASS* place, BOOL center);
    ~cEdWorldEventDlg() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

private:
    void Bind();
    void ApplyEnable();
    void StorePage();
    void RefreshPage();
    void MakeVarItems();
};

// The world-map window while its editor is open, else null.
cEdWorldMapWnd* WorldMapWnd();
