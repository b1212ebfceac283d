// Stand-ins for what other parts of the game provide, until they arrive.
#include "game/stage/stage_scene.h"

#include "data/common_palette.h"
#include "game/objects/effect_obj.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/shell/globals.h"

// SPAWN: the set-up of items (the item list is in pending_shots.cpp).
void cItemObj::Setup(int nInstance, cEdItem& def, int bCarried) {
    if (def.m_nGiant == 0) def.m_nGiant = 1;
    m_ItemDef = def;
    m_nInstance = nInstance;
    m_bCarried = bCarried;
    if (bCarried) m_bActive = 1;
}

// SPAWN (items): the item definition of a palette.
const cEdItem* FindPaletteItem(int nKind, int nIndex) {
    const cVector<cEdItem>* list =
        nKind == 1 ? &g_CommonPalette.m_vItem : nKind == 2 ? &g_StageData.m_vPltItem : nullptr;
    if (!list || nIndex < 0 || (size_t)nIndex >= list->size()) return nullptr;
    return &(*list)[(size_t)nIndex];
}

// SPAWN: block tests of the stored cell rectangle.
int cGameObj::TouchesBlockAtCorners() const { return 0; }
int cGameObj::TouchesBlockAtCells() const { return 0; }

// HERO: the hero's item commands and item message.
int cHero::RunItemCommands(cCommandList&) { return 0; }
void cHero::ShowItemMessage(int, int, int) {}

// HERO: block collision.
int cScStage::HitBlocksX(cCharaBase*) { return 0; }
int cScStage::HitBlocksY(cCharaBase*) { return 0; }
int cScStage::HitBlocksYBoth(cCharaBase*) { return 0; }
