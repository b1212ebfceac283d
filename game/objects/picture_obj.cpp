// Picture objects: the time count and the drawing.
#include "game/objects/picture_obj.h"

#include "game/graphics/dd_draw.h"
#include "game/objects/message_window.h"
#include "game/objects/stage_context.h"

cPictureObj::cPictureObj(int nId, double x, double y, int w, int h, int bFollowScreen, int bFront, int nScale,
                         int nDuration, int nTime, int bPause, int bUseId, int nPicId) {
    m_nId = nId;
    m_dX = x, m_dY = y;
    m_nWidth = w, m_nHeight = h;
    m_bFollowScreen = bFollowScreen;
    m_bFront = bFront;
    // Only the on/off state of scaling is kept, not the percent; a stretched picture fills
    // m_nWidth by m_nHeight from the whole source surface.
    m_bScaled = nScale != 100;
    m_nDuration = nDuration;
    m_nTime = nTime;
    m_bPause = bPause;
    m_bUseId = bUseId, m_nPicId = nPicId;
}

int cPictureObj::Draw(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int bPaused) {
    // Only a timed picture counts down, and it does not count while the game is paused if it
    // pauses with the game; with m_nTime 2 it draws twice and reports 1 on the third call.
    if (m_nDuration == MW_TIMED && !(bPaused && m_bPause)) {
        m_nTime--;
        if (m_nTime < 0) return 1;
    }
    // Without a stage context the scroll counts as 0, so the map position is the screen position.
    const double sx = g_lpStageContext ? g_lpStageContext->ScrollX().m_dPos : 0, sy = g_lpStageContext ? g_lpStageContext->ScrollY().m_dPos : 0;
    int x = (int)(m_dX - sx), y = (int)(m_dY - sy);
    if (m_bFollowScreen) {
        // A following picture keeps the screen position of its first draw, since m_bPlaced is set
        // right after, even when there is no surface.
        if (!m_bPlaced) m_nScreenX = x, m_nScreenY = y;
        x = m_nScreenX, y = m_nScreenY;
    }
    m_bPlaced = 1;
    // With no source surface nothing is drawn, but the time still counts and the position is still
    // fixed.
    if (!lpSrc) return 0;
    if (m_bScaled) DDStretchBlt(lpSD, x, y, m_nWidth, m_nHeight, lpSrc, 0, 0, lpSrc->nWidth, lpSrc->nHeight, kBltTransmit);
    else DDBlt(lpSD, x, y, m_nWidth, m_nHeight, lpSrc, 0, 0, kBltTransmit);
    return 0;
}
