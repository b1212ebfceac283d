// The scroll axes of the stage.
#include "game/objects/scroll.h"
#include "data/stage.h"
#include "game/objects/game_data.h"

// The map adds 10 cells on each side, hence 20 more cells and 640 more dots, and the stage starts
// at dot 320. For x, m_nShift is the bit length of cells + 19: 100 cells give 119, which is 7
// bits, so the pitch is 128 and covers the 120 map cells.
void cScroll::Setup(int nAxis, const cEdStage& stage) {
    bool bX = nAxis == 0;
    int nCells = bX ? stage.m_nWidth : stage.m_nHeight;
    m_nAxis = nAxis;
    m_nView = bX ? 640 : 480;
    m_nMargin = 10;
    m_nMapSize = (bX ? stage.m_nPixelWidth : stage.m_nPixelHeight) + 640;
    m_nCells = nCells + 20;
    m_nShift = 0;
    if (bX)
        for (int v = nCells + 19; v > 0; v >>= 1) m_nShift++;
    m_nPitch = bX ? 1 << m_nShift : m_nCells;
    m_nStageStart = m_nMargin * 32;
    m_nStageEnd = (nCells + 10) * 32 < 0 ? 0 : (nCells + 10) * 32;
    if (bX) {
        SetAutoSpeed(stage.m_bAutoScrollX, stage.m_nAutoScrollSpeedX);
        SetLimits(stage.m_nScrollMinX, stage.m_nScrollMaxX, stage.m_bScrollMinX, stage.m_bScrollMaxX);
    } else {
        SetAutoSpeed(stage.m_bAutoScrollY, stage.m_nAutoScrollSpeedY);
        SetLimits(stage.m_nScrollMinY, stage.m_nScrollMaxY, stage.m_bScrollMinY, stage.m_bScrollMaxY);
    }
}

// When the map is shorter than the view, the low limit wins: with min 320, max 800 and view 640, a
// view at 400 ends at 320.
void cScroll::Clamp() {
    if (m_dPos < m_nMin) {
        m_dPos = m_nMin;
        m_bAtLimit = 1;
    } else if (m_dPos + m_nView >= m_nMax) {
        // A view that touches the far limit exactly counts as held there.
        m_dPos = m_nMax - m_nView;
        if (m_dPos < m_nMin) m_dPos = m_nMin;
        m_bAtLimit = 1;
    } else {
        m_bAtLimit = 0;
    }
}

void cScroll::Step() {
    m_dPos += m_dAutoSpeed;
    Clamp();
}

void cScroll::SetAutoSpeed(int bOn, int nSpeed) {
    if (!bOn) {
        m_dAutoSpeed = 0;
        m_bAuto = 0;
        return;
    }
    // Speed 15 gives 1.5 dots divided by StageFrameScale().
    m_dAutoSpeed = nSpeed * 0.1 / StageFrameScale();
    m_bAuto = 1;
}

void cScroll::SetLimits(int nLowCell, int nHighCell, int bLowOn, int bHighOn) {
    // m_nMax is the far edge just past cell nHighCell, and it is never below m_nMin: cell 29 gives
    // 320 + 960 = 1280.
    m_nMin = bLowOn ? m_nStageStart + 32 * nLowCell : m_nStageStart;
    if (bHighOn) {
        m_nMax = m_nStageStart + 32 * (nHighCell + 1);
        if (m_nMax < m_nMin) m_nMax = m_nMin;
    } else {
        m_nMax = m_nStageEnd;
    }
}
