// The stage's message windows, effects and pictures: drawing them every frame, erasing the
// finished ones, and the wait record the commands that hold the game set.
#include "game/stage/stage_scene.h"

#include "game/graphics/dd_draw.h"
#include "game/shell/globals.h"

void cScStage::EraseMessages() { m_MessageList.clear(); }

void cScStage::DrawEffects(int freeze) {
    DDBeginSpriteBatch(FALSE);
    for (auto it = m_EffectList.begin(); it != m_EffectList.end();) {
        if (it->Draw(&g_BackBuffer, freeze)) it = m_EffectList.erase(it);
        else ++it;
    }
    DDEndSpriteBatch();
}

void cScStage::DrawMessages(int freeze) {
    for (auto it = m_MessageList.begin(); it != m_MessageList.end();) {
        if (it->DrawMessages(&g_BackBuffer, freeze)) it = m_MessageList.erase(it);
        else ++it;
    }
}

// The pictures walk in step with their surfaces and definitions.
void cScStage::DrawPictures(int nLayer, int freeze) {
    auto surf = g_PictureSurface.begin();
    auto def = g_PictureSurfaceDef.begin();
    for (auto it = m_PictureList.begin(); it != m_PictureList.end();) {
        DDSURFACEDATA* src = surf != g_PictureSurface.end() ? &*surf : nullptr;
        if ((it->m_bFront != 0) != (nLayer != 0) || !it->Draw(&g_BackBuffer, src, freeze)) {
            ++it;
            if (surf != g_PictureSurface.end()) ++surf;
            if (def != g_PictureSurfaceDef.end()) ++def;
            continue;
        }
        it = m_PictureList.erase(it);
        if (src) {
            DDReleaseSurface(src);
            surf = g_PictureSurface.erase(surf);
        }
        if (def != g_PictureSurfaceDef.end()) def = g_PictureSurfaceDef.erase(def);
    }
}
