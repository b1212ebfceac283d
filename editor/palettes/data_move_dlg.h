// The data-move dialog of one palette list (template 138): moves, copies and inserts, or
// deletes a range of the list's entries. Run modally from the palette window of that list.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

class cEdDataMoveDlg : public DLG_CLASS {
public:
    // Only the list of the palette's kind is set.
    cVector<cEdBlock>* m_pBlockList = nullptr;
    cVector<cEdChara>* m_pCharaList = nullptr;
    cVector<cEdItem>* m_pItemList = nullptr;
    int32_t m_bStage = 0;  // 1 stage palette, 0 common palette
    int32_t m_nKind = 0;   // 0 blocks, 1 characters, 2 items

    int32_t m_nCount = 0;  // entries when the dialog opened
    int32_t m_nFirst = 1, m_nLast = 1, m_nTarget = 1;
    int32_t m_nMode = 0;  // 0 移動, 1 コピー＆挿入, 2 削除
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int>>> m_cgInt;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>> m_cgCombo;

    cEdDataMoveDlg(uint32_t resID, WND_CLASS* parent, int flag, cWndList* list, cVector<cEdBlock>* blocks,
                   cVector<cEdChara>* charas, cVector<cEdItem>* items, int stage, int kind, int x, int y);
    ~cEdDataMoveDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    // The target is asked for by 移動 and コピー＆挿入 only.
    void UpdateTarget();
    // OK: the operation after the question about changed references; false when the user
    // declines and the dialog stays open.
    bool Run();
};
