// The stage's drawing of its characters: the hero alive or dying, the characters of a layer with
// their gauges and carried items, the removal of those whose death has been shown, and the
// sight mask over the hero's surroundings.
#include "game/stage/stage_scene.h"

#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/shell/globals.h"

void cScStage::DrawHeroAlive(int freeze) {
    if (Player.empty()) return;
    cHero& h = Player.CheckedAt(0);
    h.UpdateScreenPos();
    h.Draw(&g_BackBuffer, freeze);
    h.DrawHpGauge(&g_BackBuffer);
    h.DrawSpGauge(&g_BackBuffer);
}

int cScStage::DrawHeroDeath(int freeze) {
    if (Player.empty()) return 0;
    cHero& h = Player.CheckedAt(0);
    h.UpdateScreenPos();
    return h.DrawVanish(&g_BackBuffer, freeze) ? 0 : 1;
}

int cScStage::DrawChara(cCharaBase& c, int freeze) {
    c.UpdateScreenPos();
    if (c.m_bDead) return c.DrawVanish(&g_BackBuffer, freeze);
    if (c.IsOnScreen()) {
        if (c.m_Def.m_bTransparent) {
            c.UpdateAnimation(0);
            c.StepCharaEffect(0);
        } else {
            c.Draw(&g_BackBuffer, freeze);
        }
        c.DrawHpGauge(&g_BackBuffer);
        c.DrawSpGauge(&g_BackBuffer);
        if (!c.m_Def.m_bTransparent)
            if (cChara* ch = dynamic_cast<cChara*>(&c)) ch->DrawCarriedItemIcon(&g_BackBuffer);
        return 0;
    }
    if (c.m_bActive) {
        c.UpdateAnimation(0);
        c.StepCharaEffect(0);
    }
    return 0;
}

void cScStage::DrawCharas(int nLayer, int freeze) {
    const int layered = g_StageData.m_bUseZ;
    // In call order: a run of characters of one sheet becomes one draw of Direct3D.
    DDBeginSpriteBatch(FALSE);
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
        auto next = std::next(it);
        if ((!layered || it->m_Def.m_nZ == nLayer) && DrawChara(*it, freeze)) RemoveChara(it);
        it = next;
    }
    DDEndSpriteBatch();
}

void cScStage::DrawSightMask() {
    if (Player.empty()) return;
    Player.CheckedAt(0).DrawSightMask(&g_BackBuffer);
}
