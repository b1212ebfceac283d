// The stage's shots and swords in play: their move in each sub-step with the removal of those
// that end, leave their range or hit a block, and their drawing.
#include "game/stage/stage_scene.h"

#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/shell/globals.h"

void cScStage::MoveShots() {
    for (auto it = m_lShots.begin(); it != m_lShots.end();) {
        cShotObj& s = *it;
        if (s.Move()) {
            it = EraseShot(m_lShots, it);
            continue;
        }
        s.ApplyGravityHero();
        s.StepY();
        s.StepX();
        // The vanish areas of shots are tested once per frame.
        if (m_nSubStep == 1 && s.m_bShot && s.IsOutOfRange(g_StageData.m_VanishArea[s.m_nOperation == 0 ? 3 : 4])) {
            it = EraseShot(m_lShots, it);
            continue;
        }
        if (s.HitsBlock()) {
            it = EraseShot(m_lShots, it);
            continue;
        }
        ++it;
    }
}

void cScStage::DrawShots(int nLayer, int freeze) {
    const bool layered = g_StageData.m_bUseZ != 0;
    DDBeginSpriteBatch(FALSE);
    for (cShotObj& s : m_lShots) {
        if (!s.m_bOnScreen) continue;
        if (layered && s.m_Shot.m_nZ != nLayer) continue;
        s.UpdateScreenPos();
        s.Draw(&g_BackBuffer, freeze);
    }
    DDEndSpriteBatch();
}
