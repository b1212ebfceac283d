// The palette windows: the common and the stage palette of each layer, from which the brush is
// taken and the entry editors are opened, and whose entries are cut, copied, pasted, inserted,
// deleted, counted and moved.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"
#include "editor/shell/palette_edit.h"

class cEdBlockDataFrame;
class cEdCharaDataFrame;
class cEdItemDataFrame;
class cEdDataMoveDlg;
class cEdStageWnd;
class cEdWindowPos;

class cEdPaletteWnd : public DLG_CLASS {
public:
    int32_t m_nTopRow = 0;  // first visible row of chips
    int32_t m_bStage = 0;   // 1 stage palette, 0 common palette
    int32_t m_nKind = 0;    // 0 blocks, 1 characters, 2 items
    // The list shown: only the one of the window's kind is set.
    cVector<cEdBlock>* m_pBlockList = nullptr;
    cVector<cEdChara>* m_pCharaList = nullptr;
    cVector<cEdItem>* m_pItemList = nullptr;
    // The entry editor opened from this window (or on a placed object of its layer).
    cEdBlockDataFrame* m_lpBlockFrame = nullptr;
    cEdCharaDataFrame* m_lpCharaFrame = nullptr;
    cEdItemDataFrame* m_lpItemFrame = nullptr;
    cEdDataMoveDlg* m_lpDataMoveDlg = nullptr;  // only while it runs
    cEdWindowPos* m_lpWindowPos = nullptr;      // the placement record of EditConfig
    HMENU m_hEntryMenuRes = nullptr;            // menu 179
    HMENU m_hEntryMenu = nullptr;               // its first sub-menu, the entry menu

    cEdPaletteWnd(uint32_t resID, WND_CLASS* owner, int stage, int layer, cWndList* list);
    ~cEdPaletteWnd() override;

    void Update() override {}
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    // Creates the modeless window, shown or hidden.
    void Create(BOOL show);
    // The pen and right-click buttons of the counterpart's tool bar.
    void SetTool(int tool);
    void SetRightClickButtons(int mode);
    void UpdateMaxHeight();
    void Relayout();
    // The palette's entries changed: laid out and shown again.
    void Refresh();
    int GetCount() const;
    int IndexAtCursor() const;
    void SelectAtCursor();
    void MakeBrush();
    void OpenEntryEditor(int n);
    void CopyToClip(int n);
    void PasteEntry(int n);
    void InsertNew(int n);
    void InsertCopied(int n);
    void DeleteEntry(int n);

    // The same list's operations without the window.
    cPaletteEdit Edit() const;
    // The window of the same kind on the other side, held by the stage window.
    cEdPaletteWnd* Counterpart() const;

private:
    void SetButtons(const UINT* ids, int count, int checked);
    void ShowEntryMenu();
    void ChangeCount();
    void MoveData();
    void AfterChange(bool brush);
    void OnSize();
    void StorePlacement();

    cEdStageWnd* m_lpStageWnd = nullptr;
    int32_t m_bMenuOpen = 0;
};
