// Items at run time: the set-up from a definition and the placement on a cell.
#include "game/objects/item_obj.h"

#include "data/common_palette.h"
#include "data/stage.h"
#include "game/objects/game_data.h"
#include "game/objects/stage_context.h"

namespace {
const ANIMESTEP s_ItemSeq[] = {{0, 15, 1}, {1, 15, 1}, {ANIME_LOOP, 0, 1}};
}  // namespace

const ANIMESTEP* const g_ItemAnimTable[] = {s_ItemSeq, nullptr};

cItemObj::cItemObj() : m_ItemDef() {}

void cItemObj::Setup(int nInstance, cEdItem& def, int bCarried) {
    if (def.m_nGiant == 0) def.m_nGiant = 1;
    m_ItemDef = def;
    // The body is the item hit box, centred in the 32 x 32 graphic.
    const int w = g_StageData.m_aOtherBox[0][0], h = g_StageData.m_aOtherBox[0][1];
    Init(nInstance, 0, 0, 0, m_ItemDef.m_nGraphic, g_ItemAnimTable, 0, 16 - w / 2, 16 - h / 2, w, h, 32, 32, 0, 1, 0);
    m_bScrollSync = 0;
    m_bCarried = bCarried;
    if (bCarried) m_bActive = 1;
    else SetScale(GiantScale(), 1);
}

int cItemObj::SetCellPosition(int nColumn, int nRow) {
    m_dX = (double)(nColumn + g_lpStageContext->ScrollX().m_nMargin) * 32 + m_nBaseDrawOffX + 0.5;
    m_dY = (double)(nRow + g_lpStageContext->ScrollY().m_nMargin) * 32 + m_nBaseDrawOffY;
    KeepPlaceOnScale(GiantScale(), 1);
    ClampX(2);
    return ClampY(2);
}

// The graphic grows upward from the bottom of its cell.
void cItemObj::KeepFeetOnScale(int nNew, int nOld) {
    if (nNew == nOld) return;
    m_dY -= (double)(nNew - nOld) * (m_nBaseHeight + m_nBaseDrawOffY);
    ClampY(2);
}

const cEdItem* FindPaletteItem(int nKind, int nIndex) {
    const cVector<cEdItem>* list = nKind == 1 ? &g_CommonPalette.m_vItem : nKind == 2 ? &g_StageData.m_vPltItem : nullptr;
    if (!list || nIndex < 0 || (size_t)nIndex >= list->size()) return nullptr;
    return &(*list)[(size_t)nIndex];
}
