// The stage editor window: the editor's main window, owned by the root window. Its menu, tool
// bar, status bar and scrolled view of the open stage; the commands and keys of the editor; the
// drawing tools on the view; the other editors it opens and whose closing it hears of.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/ed_state.h"
#include "data/item.h"
#include "editor/shell/stage_edit.h"

class cEdPaletteWnd;
class cEdGroupWnd;
class cEdWorldMapWnd;
class cEdStageSettingFrame;
class cEdDatabaseFrame;
class cEdSystemFrame;
class cEdProjectOptionFrame;
class cEdNewStageDlg;
class cEdStageOptionDlg;
class cEdBmpConvertDlg;

class cEdStageWnd : public DLG_CLASS, public cEdStateHost {
public:
    using TOOLFUNC = void (cEdStageWnd::*)(UINT msg);

    cEdPaletteWnd* m_lpCommonBlockPlt = nullptr;
    cEdPaletteWnd* m_lpCommonCharaPlt = nullptr;
    cEdPaletteWnd* m_lpCommonItemPlt = nullptr;
    cEdPaletteWnd* m_lpStageBlockPlt = nullptr;
    cEdPaletteWnd* m_lpStageCharaPlt = nullptr;
    cEdPaletteWnd* m_lpStageItemPlt = nullptr;
    cEdGroupWnd* m_lpGroupWnd = nullptr;
    cEdWorldMapWnd* m_lpWorldMapWnd = nullptr;
    cEdStageSettingFrame* m_lpSettingFrame = nullptr;
    cEdDatabaseFrame* m_lpDatabaseFrame = nullptr;
    cEdSystemFrame* m_lpSystemFrame = nullptr;
    cEdProjectOptionFrame* m_lpProjectOptionFrame = nullptr;
    cEdNewStageDlg* m_lpNewStageDlg = nullptr;
    cEdStageOptionDlg* m_lpStageOptionDlg = nullptr;
    cEdBmpConvertDlg* m_lpBmpConvertDlg = nullptr;
    TOOLFUNC m_pfnTool[5] = {};
    int32_t m_nScrollX = 0, m_nScrollY = 0;  // the stage cell at the view's top-left
    int32_t m_bMinimized = 0;
    // The cell a fill starts from, per layer.
    cEdBlock m_FillBlock;
    cEdChara m_FillChara;
    cEdItem m_FillItem;

    cEdStageWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    ~cEdStageWnd() override;

    void Update() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    // cEdStateHost: the state's layer switch shows itself here.
    void ShowLayer(int layer) override;
    void SetPaletteTool(int layer, int tool) override;

    // Tool windows.
    void CreateToolWnds();
    void ShowToolWnds();
    void HideAll();
    void ShowBlockTools();
    void ShowCharaTools();
    void ShowItemTools();
    void RedrawPalettes();

    // Menu, tool bar and caption.
    void CheckLayerMenu();
    void CheckLayerButtons();
    void UpdateUndoMenu();
    void UpdateUndoButtons();
    void UpdateMenuStates();
    void UpdateToolButtons();
    void CheckViewMenu();
    void CheckMenu(UINT item, BOOL checked);
    void UpdateCaption();

    // Undo snapshots of the stage's layers before an edit.
    void PushUndo(int flags);
    void PushUndoLayer();
    void ResetUndo();

    // Stage files and test play.
    void TestPlay(BOOL wholeGame);
    // The game of the test play has ended, by its notice or without one.
    static void OnTestPlayEnd();
    int OpenStage();
    int SaveStage(BOOL overwrite);
    int AskSave();
    int LoadStagePalette();
    int SaveStagePalette();
    void CheckRenamed();
    // Writes data\CommonPalette.cplt4; the common-modified flag is cleared only when it was written.
    int SaveCommonPalette();

    // Close callbacks of the editors opened from here.
    void OnBlockEditorClosed();
    void OnCharaEditorClosed();
    void OnItemEditorClosed();
    void OnStageSettingsClosed();
    void OnWorldMapClosed();
    void OnDatabaseClosed();
    void OnSystemClosed();
    void OnProjectOptionClosed();

    void Minimize();

    // Mouse and tools.
    void MouseToCell(EDCURSOR* cursor, const cMouse& mouse);
    void OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void ToolPen(UINT msg);
    void ToolLine(UINT msg);
    void ToolRect(UINT msg);
    void ToolFill(UINT msg);
    void ToolEdit(UINT msg);
    void OnSelect(UINT msg);
    void CopySelection();
    void ClearSelection();
    void TurnSelection();
    void PushUndoSelection();
    void PasteCell(int cell, int b);
    void DrawToolOverlay(cDIBSurface* surface);
    void DrawBrushCell(cDIBSurface* surface, int x, int y, int b);
    void DrawLinePreview(cDIBSurface* surface);
    void DrawRectPreview(cDIBSurface* surface);
    void DrawSelectionRect(cDIBSurface* surface);
    void OpenEntryEditor();
    static BOOL IsShiftDown();

    // The view's drawing surface and size.
    cDIBSurface* ViewSurface() { return &m_cgPicture.m_Ctrl.m_dsBack; }

private:
    void Rebuild();
    void ClearLayers(int flags, const char* question);
    void ToggleView(UINT item);
    void OpenFrame(UINT item);
    void AfterEntryEditor(int layer);
    void LayoutView();
    cCellRect SelectionRect() const;
    cStageBrush Brush();
    int SelectionFlags() const;
    void EnableItems(const UINT* items, int count, BOOL enable);
};

// The current stage editor window; null while it is being rebuilt.
extern cEdStageWnd* g_lpEdStageWnd;

// The stage window's keys pressed in one of its tool windows act on the stage window; true when
// the command was one of them.
bool ForwardStageKey(cEdStageWnd* stage, WPARAM wParam, LPARAM lParam);
