// Effect objects: placing, animating and drawing.
#include "game/objects/effect_obj.h"

#include "game/graphics/dd_draw.h"
#include "game/objects/game_obj.h"
#include "game/objects/game_rand.h"
#include "game/objects/graphic_src.h"
#include "game/objects/game_data.h"
#include "game/objects/run_tables.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <cmath>

// Record id maps to entry (id-1)*2, plus 1 when the first set is not in use, so id 3 outside the
// first set is entry 5. The 64-bit index keeps a huge id from wrapping; ids below 1 or past the
// end give null.
DDSURFACEDATA* EffectSurface(int nId) {
    // Records 1 ... n-1 each have a video and a system-memory entry.
    const int64_t i = ((int64_t)nId - 1) * 2 + (UseFirstSurfaceSet() ? 0 : 1);
    if (nId < 1 || i >= (int64_t)g_EffectSurface.size()) return nullptr;
    return &g_EffectSurface[(size_t)i];
}

cEffectObj::cEffectObj(int nId, double x, double y, int w, int h, int bPause, int nScale) {
    m_nId = nId;
    m_dX = x, m_dY = y;
    m_bPause = bPause;
    const cEdEffect& e = g_Database.m_vEffect.CheckedAt(nId);
    m_bGiant = e.m_bGiant;
    // Scaling applies only to a giant record with nScale above 1, so a 32-wide giant record at
    // scale 2 defaults to 64.
    const int s = m_bGiant && nScale > 1 ? nScale : 1;
    m_nWidth = w > 0 ? w : e.m_nWidth * s;
    m_nHeight = h > 0 ? h : e.m_nHeight * s;
    StartAnimation(nId);
}

void cEffectObj::StartAnimation(int nId) {
    ANIMESEQS seq(1);
    seq[0] = CheckedAt(g_EffectRun, nId);
    m_Anime.SetData(seq);
    m_Anime.SetSeq(0, TRUE);
}

void cEffectObj::AtHit(int nId, const HITBOX& a, const HITBOX& b, int nScale) {
    *this = cEffectObj(nId, 0, 0, 0, 0, 0, nScale);
    const int s = m_bGiant && nScale > 1 ? nScale : 1;
    double l = std::max(a.dLeft, b.dLeft), t = std::max(a.dTop, b.dTop);
    double r = std::min(a.dRight, b.dRight), btm = std::min(a.dBottom, b.dBottom);
    // Without an overlap the rectangle is empty.
    if (l > r || t > btm) l = t = r = btm = 0;
    // This is the centre of the overlap minus half the effect's size: with left 10, right 19 and
    // width 8, x = 10 + 5 - 4 = 11.
    m_dX = l + std::floor((r - l + 1) / 2) - std::floor(m_nWidth / 2.0);
    m_dY = t + std::floor((btm - t + 1) / 2) - std::floor(m_nHeight / 2.0);
    // Adds a jitter of GameRand() % (8s + 1) - 4s on each axis, -4..4 at scale 1 when the draw is
    // non-negative.
    m_dX += GameRand() % (8 * s + 1) - 4 * s;
    m_dY += GameRand() % (8 * s + 1) - 4 * s;
}

int cEffectObj::Draw(DDSURFACEDATA* lpSD, int bPaused) {
    // While paused, the current frame is shown again without advancing.
    const int frame = bPaused ? m_Anime.GetFrame() : m_Anime.Step();
    if (frame < 0) return 1;  // the sequence has ended
    const cEdEffect& e = g_Database.m_vEffect.CheckedAt(m_nId);
    DDSURFACEDATA* src = EffectSurface(m_nId);
    // Without a bitmap or a stage the effect is kept but not drawn.
    if (!src || !g_lpStageContext) return 0;
    const int x = (int)(m_dX - g_lpStageContext->ScrollX().m_dPos), y = (int)(m_dY - g_lpStageContext->ScrollY().m_dPos);
    // Frames lie side by side in the bitmap, with frame n starting at n times the record width.
    const int sx = (int)std::min<int64_t>(INT32_MAX, (int64_t)frame * e.m_nWidth);
    // A giant effect is stretched to its own size; otherwise the record's size is drawn and
    // m_nWidth and m_nHeight are unused.
    if (m_bGiant) DDStretchBlt(lpSD, x, y, m_nWidth, m_nHeight, src, sx, 0, e.m_nWidth, e.m_nHeight, kBltTransmit);
    else DDBlt(lpSD, x, y, e.m_nWidth, e.m_nHeight, src, sx, 0, kBltTransmit);
    return 0;
}
