// The palette lists that palette records inherit from and name: the common palette's and the
// loaded stage's own palette, one list per record kind.
#pragma once
#include "common/checked.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// m_nInheritKind, and the item source of a block.
enum eInheritKind { kInheritNone = 0, kInheritCommon = 1, kInheritStage = 2 };

struct PALETTE_LISTS {
    cVector<cEdBlock>* pBlock = nullptr;
    cVector<cEdChara>* pChara = nullptr;
    cVector<cEdItem>* pItem = nullptr;
};

// The owners of the palettes point these at their lists (data/globals.cpp). A list not set is
// unknown: nothing is inherited from it and no reference into it is reset.
extern PALETTE_LISTS g_CommonPaletteLists;  // inheritance kind 1
extern PALETTE_LISTS g_StagePaletteLists;   // inheritance kind 2

// Entries in a palette list: nPalette 0 common, 1 stage; nType 0 block, 1 chara, 2 item. Very
// large for a list not set, so that nothing counts as outside it. Commands take the same form
// (g_pfnPaletteSize).
int PaletteListSize(int nPalette, int nType);

// The lists of an inheritance kind (1 common, 2 stage), or null for any other kind.
const PALETTE_LISTS* InheritLists(int nKind);
