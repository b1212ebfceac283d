// The data-move dialog of one palette list (template 138): moves, copies and inserts, or
// deletes a range of the list's entries. Run modally from the palette window of that list.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

class cEdDataMoveDlg : public DLG_CLASS {
public:
    // Only the list of the palette's kind is set.
    cVector<cEdBlock>* m_pBlockList = nullptr;
    cVector<cEdChara>* m_pCharaList = nullptr;
    cVector<cEdItem>* m_pItemList = nullptr;
    int32_t m_bStage = 0;  // 1 stage palette, 0 common palette
    int32_t m_nKind = 0;   // 0 blocks, 1 characters, 2 items

    cEdDataMoveDlg(uint32_t resID, WND_CLASS* parent, int flag, cWndList* list, cVector<cEdBlock>* blocks,
                   cVector<cEdChara>* charas, cVector<cEdItem>* items, int stage, int kind, int x, int y);
};
