// Sizes of the palette lists.
#include "data/palette_lists.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

#include <climits>

const PALETTE_LISTS* InheritLists(int nKind) {
    if (nKind == kInheritCommon) return &g_CommonPaletteLists;
    if (nKind == kInheritStage) return &g_StagePaletteLists;
    return nullptr;
}

int PaletteListSize(int nPalette, int nType) {
    // nPalette is one below the inheritance kind. An unknown palette or type, or a list that is
    // not set, gives INT_MAX.
    const PALETTE_LISTS* lists = InheritLists(nPalette + 1);
    if (!lists) return INT_MAX;
    switch (nType) {
    // Each case reads the list of its own type; e.g. nPalette 1 with nType 2 gives the stage
    // palette's item count.
    case 0: return lists->pBlock ? (int)lists->pBlock->size() : INT_MAX;
    case 1: return lists->pChara ? (int)lists->pChara->size() : INT_MAX;
    case 2: return lists->pItem ? (int)lists->pItem->size() : INT_MAX;
    }
    return INT_MAX;
}
