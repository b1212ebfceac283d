// Stand-ins for what other parts of the game provide, until their code is in.
#include "game/objects/chara_base.h"
#include "game/objects/chara.h"
#include "game/objects/code_lang.h"
#include "game/objects/effect_obj.h"
#include "game/objects/hero.h"
#include "game/objects/message_window.h"
#include "game/objects/picture_obj.h"
#include "game/stage/pause_loop.h"
#include "game/stage/stage_scene.h"

// HERO: postures and the test for blocks in the way.
void cHero::SetPosture(int nPosture, int) {
    m_Def.m_nFlying = (int8_t)nPosture;
    SetState(nPosture);
}
int cScStage::IsBlocked(cCharaBase* c) {
    if (c->m_bFly && c->m_nBlockMode == 0) return 0;
    for (const cChara& o : g_CharaList) {
        if (!o.m_Def.m_bBlock || o.m_bDead || !o.m_bActive || o.m_nInstance == c->m_nInstance) continue;
        if (o.m_dX <= c->m_dRight && o.m_dRight >= c->m_dX && o.m_dY <= c->m_dBottom && o.m_dBottom >= c->m_dY)
            return 1;
    }
    return 0;
}
