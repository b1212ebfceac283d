// Stand-in for the palette windows' data-move dialog until it is built.
#include "editor/palettes/data_move_dlg.h"

// The block, character and item editors' (data-move dialog): no template 138 yet, so a run
// returns at once and the list stays as it is.
cEdDataMoveDlg::cEdDataMoveDlg(uint32_t resID, WND_CLASS* parent, int flag, cWndList* list, cVector<cEdBlock>* blocks,
                               cVector<cEdChara>* charas, cVector<cEdItem>* items, int stage, int kind, int x, int y)
    : DLG_CLASS(resID, parent, flag, list, x, y), m_pBlockList(blocks), m_pCharaList(charas), m_pItemList(items),
      m_bStage(stage), m_nKind(kind) {}
