// Stand-ins for what other parts of the game provide, until they arrive; each says whose it is.
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/stage/stage_scene.h"

// HERO: the hero's own set-up.
void cHero::Setup(int nInstance, const cEdChara* lpDef, double x, double y) {
    cCharaBase::Setup(lpDef, x, y, 0);
    if (m_Def.m_nGiant == 0) m_Def.m_nGiant = 1;
    Init(nInstance, 0, m_Def.m_nPlayerNo, m_Def.m_nFaction, m_Def.m_nGraphic, nullptr, 0, 0, 0, 32, 32, 32, 32,
         m_Def.m_bFaceRight ? 1 : 0, m_Def.m_nFlying, 0);
    m_dX = x, m_dY = y;
    ClampX(2);
    ClampY(2);
    InsertFlows(m_Def.m_vFlow, m_Def.m_bFaceRight ? 1 : 0, 0, -1);
}
