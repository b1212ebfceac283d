// The stage's drawing of the items lying on its map.
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/objects/item_obj.h"
#include "game/stage/stage_scene.h"

// Within one sprite batch, every item on screen and not carried is drawn; with m_bUseZ only those
// whose Z equals nLayer, and the screen position is updated just before each draw.
void cScStage::DrawItems(int nLayer, int freeze) {
    const bool layered = g_StageData.m_bUseZ != 0;
    DDBeginSpriteBatch(FALSE);
    for (cItemObj& it : g_ItemList) {
        if (!it.m_bOnScreen || it.m_bCarried) continue;
        if (layered && it.m_ItemDef.m_nZ != nLayer) continue;
        it.UpdateScreenPos();
        it.Draw(&g_BackBuffer, freeze);
    }
    DDEndSpriteBatch();
}
