// One scroll axis of the stage: where the view lies on the run-time map (the stage with a
// margin of 10 cells on every side), the limits it may not pass and its automatic scroll.
#pragma once
#include <cstdint>

class cEdStage;

class cScroll {
public:
    double m_dPos = 0;        // map position of the view's first dot
    int32_t m_bAtLimit = 0;   // Clamp held the view at a limit
    int32_t m_nAxis = 0;      // 0 horizontal, 1 vertical
    int32_t m_nView = 0;      // 640 or 480
    int32_t m_nMin = 0;       // lowest view position
    int32_t m_nMax = 0;       // highest far edge of the view
    int32_t m_nStageStart = 0;
    int32_t m_nStageEnd = 0;  // just past the stage's last cell
    int32_t m_nMargin = 0;    // cells of margin before the stage
    int32_t m_nMapSize = 0;   // the run-time map in dots
    int32_t m_nCells = 0;     // cells of the run-time map
    int32_t m_nPitch = 0;     // x: row pitch of the block map (a power of two); y: m_nCells
    int32_t m_nShift = 0;     // x: log2 of m_nPitch; y: 0
    double m_dAutoSpeed = 0;  // dots per frame, 0 when off
    int32_t m_bAuto = 0;

    // The axis of a stage at the start of an attempt (nAxis 0 horizontal, 1 vertical): sizes,
    // automatic scroll and limits from the stage's settings. The view position is left as is.
    void Setup(int nAxis, const cEdStage& stage);
    void Clamp();
    void Step();
    // nSpeed: tenths of a dot per frame at the base frame rate.
    void SetAutoSpeed(int bOn, int nSpeed);
    void SetLimits(int nLowCell, int nHighCell, int bLowOn, int bHighOn);
    // An automatic scroll that moves the view: on, with a speed, and not held at a limit.
    bool AutoMoving() const { return m_dAutoSpeed != 0 && !m_bAtLimit; }
};
