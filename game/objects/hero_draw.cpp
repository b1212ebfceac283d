// The hero's own drawing: the hit-box markers over its graphic, the sight mask around it, and
// the picture of an item it takes.
#include "game/objects/hero.h"

#include "data/system.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_state.h"
#include "game/objects/message_window.h"
#include "game/objects/game_data.h"
#include "game/objects/stage_context.h"

#include <algorithm>

void cHero::Draw(DDSURFACEDATA* lpSurface, int paused) {
    cCharaBase::Draw(lpSurface, paused);
    // With palette animation the colour index itself animates; otherwise the marker steps
    // through four neighbouring colours, 8 frames each.
    const bool paletteAnim = g_nBpp == 8 && g_System.m_nColourDepth == 0;
    for (HITBOXMARK& m : m_vMarker) {
        if (m.nShow != 1 && m.nShow != 2) continue;
        int x = m_nScrLeft + m_nDrawOffX, y = m_nScrTop + m_nDrawOffY;
        if (m.nBox != 0) x += m.x, y += m.y;
        const uint32_t colour = paletteAnim ? (uint32_t)m.nColour : (uint32_t)(m.nColour + m.nBlink / 8);
        if (!paletteAnim) m.nBlink = (m.nBlink + 1) % 32;
        if (m.nShow == 1) DDFillRect(lpSurface, x, y, m.nWidth, m.nHeight, colour);
        else DDFrameRect(lpSurface, x, y, m.nWidth, m.nHeight, 1, colour);
    }
}

void cHero::DrawSightMask(DDSURFACEDATA* lpSurface) {
    const int mode = m_Def.m_nSightShape;
    if (mode < 1 || mode > 4) return;  // 画面内全て
    DDSURFACEDATA* mask = &g_Surface[SF_SIGHT_MASK];
    const int mw = mask->nWidth, mh = mask->nHeight;
    if (mw < 640 || mh < 480) return;
    int sx = mw / 2 - m_nGraphW / 2 - m_nScrLeft;
    if (mode == 2 || mode == 4) sx += (m_nFacing ? 1 : -1) * (m_nGraphW / 2 - m_nSightRadius);
    sx = std::clamp(sx, 0, mw - 640);
    const int sy = std::clamp(mh / 2 - m_nGraphH / 2 - m_nScrTop, 0, mh - 480);
    DDBlt(lpSurface, 0, 0, 640, 480, mask, sx, sy, kBltTransmit);
}

void cHero::ShowItemMessage(int nKind, int nIndex, int nFrame) {
    if (!g_lpStageContext) return;
    // Above the hero for half a second, floating up.
    g_lpStageContext->Messages().emplace_back(MW_ITEM, "", nKind, nIndex, nFrame, 4, 0, 0, 0, 0, 0, 0, MW_TIMED, 30, 0,
                                          m_nInstance, 0, 0, 0, 1, 0, 0, 0);
}
