// The base of every run-time object of a stage (characters, items, shots and swords): position,
// size, velocity and sprite geometry on the run-time map, and the movement mathematics the
// movement commands and the shots share (homing, oscillation, knock-back slides, searches).
#pragma once
#include "common/anime_player.h"

#include <cmath>
#include <cstdint>

class cEdVanishArea;
class cRunCommand;

// 1/sqrt(2): the diagonal factor of a fleeing homing step.
extern const double g_dInvSqrt2;

// The hit box of an object: its map rectangle, and its place relative to the object before
// and after scaling. A new box is all zero.
struct HITBOX {
    double dLeft = 0, dTop = 0, dRight = 0, dBottom = 0;
    int32_t nOffX = 0, nOffY = 0, nWidth = 0, nHeight = 0;
    int32_t nBaseOffX = 0, nBaseOffY = 0, nBaseWidth = 0, nBaseHeight = 0;

    void CopyRect(const HITBOX& o) { dLeft = o.dLeft, dTop = o.dTop, dRight = o.dRight, dBottom = o.dBottom; }
    // Overlap of the map rectangles, touching edges included.
    bool Intersects(const HITBOX& o) const {
        return dLeft <= o.dRight && o.dLeft <= dRight && dTop <= o.dBottom && o.dTop <= dBottom;
    }
};

// Results of ClampX and ClampY (see cGameObj::ClampX).
enum {
    kClampInside = 0,      // inside the view limits (or mode 0, or a position held at the stage)
    kClampOutsideView = 1, // x beyond a view limit; y above the view
    kClampOutsideStage = 2,// mode 2: in the margin, before the stage or (x) past its end
    kClampMapEdge = 3,     // mode 2: held at the map's start, or (x) its end
    kClampBelowView = 4,   // y below the view
    kClampBelowStage = 5,  // mode 2, y: past the stage's end
    kClampMapBottom = 6,   // mode 2, y: held at the map's end
};

class cGameObj {
public:
    cGameObj() {}
    virtual ~cGameObj() {}
    virtual void CopyFrom(const cGameObj& o);
    virtual void SetScale(int nNew, int nOld);
    virtual void ScaleHitBoxes(int nScale) {}
    virtual void KeepFeetOnScale(int nNew, int nOld) {}
    virtual void UpdateHitBoxX() {}
    virtual void UpdateHitBoxY() {}
    virtual void SetCentre(int x, int y) {}
    virtual void SetCentreReset(int x, int y, cRunCommand* lpCmd) {}
    virtual void SetCentreX(int x) {}
    virtual void SetCentreXReset(int x, cRunCommand* lpCmd) {}
    virtual void SetCentreY(int y) {}
    virtual void SetCentreYReset(int y, cRunCommand* lpCmd) {}

    // posture: the 飛行 option (0 OFF, 1 ON passing blocks, 2 ON stopped by blocks, 3 ON dying
    // on blocks).
    void Init(int nInstance, int nOperation, int nPlayerNo, int nFaction, int nGraphic,
              const ANIMESTEP* const* lpAnimeTable, int nFirstSeq, int nDrawOffX, int nDrawOffY, int nWidth,
              int nHeight, int nGraphW, int nGraphH, int nFacing, int nPosture, int nClone);
    void SetState(int nPosture);
    int FacingSign() const { return m_nFacing == 1 ? 1 : -1; }

    // Mode 0 keeps the object in the view limits, 1 in the stage (telling whether it is outside
    // the view), 2 in the run-time map (telling where it is); other modes only refresh.
    int ClampX(int nMode);
    int ClampY(int nMode);
    void UpdateScreenPos();
    int IsOnScreen() const;
    int IsOnScreenAxes(int bIgnoreX, int bIgnoreY) const;
    int IsInsideStage(int bWholeMap) const;
    int IsOutOfRange(const cEdVanishArea& range) const;
    int OverlapsRect(double dLeft, double dTop, double dRight, double dBottom) const;
    // 1 when a corner cell of the stored cell rectangle holds a block that stops the object's
    // faction (corners (x, y), (x, bottom), (right, y), (right, bottom)).
    int TouchesBlockAtCorners() const;
    int TouchesBlockAtCells() const;
    // The sprite's centre on the screen (integer halves).
    int ScreenCentreX() const { return m_nScrLeft + m_nGraphW / 2; }
    int ScreenCentreY() const { return m_nScrTop + m_nGraphH / 2; }

    int StepXWithLimit(int nMode);
    int StepYWithLimit(int nMode);
    void ApplyGravityHero();
    void ApplyFriction(double& dSpeed, int bOn) const;
    void KeepPlaceOnScale(int nNew, int nOld);

    // The target point of a relative movement: the screen centre plus the command's target
    // offsets; the movement's no-move switches keep one output unwritten.
    void RelativeTargetPoint(double* pX, double* pY, const cRunCommand* lpCmd) const;
    // Homing from the screen centre into the command's velocity and direction; on arrival with
    // the movement's snap switch the centre is put onto the target.
    void HomeOnPoint(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetX, double dTargetY,
                     int bMoverSync, int bStopOnArrival);
    void HomeOnPointX(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetX, int bMoverSync,
                      int bStopOnArrival);
    void HomeOnPointY(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetY, int bMoverSync,
                      int bStopOnArrival);
    // The nearest character to the screen centre (see FindNearestCharaAt).
    template <class List> auto FindNearestCharaTo(List& list) const;

    int32_t m_nInstance = 0;
    int32_t m_nSpare = 0;  // Init sets it to INT32_MAX; nothing reads it
    int32_t m_nFacing = 0; // 0 left, 1 right
    int16_t m_nClone = 0;
    int32_t m_nGraphic = 0;
    cAnimePlayer m_Anime;
    int32_t m_nScrLeft = 0, m_nScrTop = 0, m_nScrRight = 0, m_nScrBottom = 0;
    int32_t m_nDrawOffX = 0, m_nDrawOffY = 0;
    int32_t m_nGraphW = 0, m_nGraphH = 0;
    int32_t m_nBaseDrawOffX = 0, m_nBaseDrawOffY = 0, m_nBaseGraphW = 0, m_nBaseGraphH = 0;
    int32_t m_nOperation = 0;  // 0 the player, 1 the computer
    int32_t m_nPlayerNo = 0;
    int32_t m_nFaction = 0;
    double m_dX = 0, m_dY = 0;
    double m_dRight = 0, m_dBottom = 0;
    int32_t m_nCellX = 0, m_nCellY = 0, m_nCellRight = 0, m_nCellBottom = 0;
    double m_dVx = 0, m_dVy = 0;
    double m_dAx = 0, m_dAy = 0;
    double m_dBrake = 0;
    int32_t m_bFreeX = 0, m_bFreeY = 0;  // not yet moved along the axis this frame
    int32_t m_bScrollSync = 0;           // rides with the automatic scroll
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_nBaseWidth = 0, m_nBaseHeight = 0;
    int32_t m_bFly = 0;
    uint8_t m_nBlockMode = 0;  // 0 passes blocks, 1 stopped by them, 2 dies on them
    int32_t m_bActive = 0;
    int32_t m_bOnScreen = 0;
    uint8_t m_bAppearDone = 0;  // the once-only appearance conditions have passed

private:
    int Clamp(bool bX, int nMode);
};

// A speed of the stage settings in dots per frame.
double SpeedToPixels(double dValue);
// Initial speeds of a knock-back slide of nDistance hbl along (dx, dy); nothing is written
// for a distance of 0.
void SlideSpeedForDistance(double* pSpeedX, double* pSpeedY, int8_t nDistance, double dx, double dy);
// Circle movement and wave shots: the value at the current angle, then the angle advances.
double OscillationVelocity(double dAmp, double dRate, double* pAngle, double dStep, double dPhase);
double OscillationAcceleration(double dAmp, double dRate, double* pAngle, double dStep, double dPhase);

// One step toward (or, with a negative speed, away from) a target point in screen coordinates,
// compensating the automatic scroll. Direction code: 1 left, 2 right, 0 none. 1 on arrival.
int HomingStep(double* pVx, double* pVy, int* pDir, const cGameObj* lpTarget, double dOwnX, double dOwnY,
               double dTargetX, double dTargetY, double dSpeed, int bMoverSync, int bNoFlee, int bStopOnArrival);
int HomingStepX(double* pVx, double* pVy, int* pDir, const cGameObj* lpTarget, double dOwnX, double dTargetX,
                double dSpeed, int bMoverSync, int bStopOnArrival);
int HomingStepY(double* pVx, double* pVy, int* pDir, const cGameObj* lpTarget, double dOwnY, double dTargetY,
                double dSpeed, int bMoverSync, int bStopOnArrival);

// Whether the reach around a span of an object meets another span (the distance condition).
int SpanInReach(int nStart, int nSize, int nOtherLow, int nOtherHigh, int nInset, int nBack, int nFront,
                int bOwnExtent);

// The stage's setting that the nearest-character searches look on screen only.
bool StageNearestOnScreen();

// Search ranges (対象範囲).
enum { kSearchOnScreenFirst = 0, kSearchAll = 1, kSearchOnScreen = 2 };

namespace gameobj_detail {
template <class T> T* Ptr(T& e) { return &e; }
template <class T> T* Ptr(T* e) { return e; }
}  // namespace gameobj_detail

// The nearest character (city-block distance from (x, y) to its screen centre) that is active,
// alive and passes the filters; the first met wins a tie. List elements (characters or pointers
// to them) are cGameObj with the character's dead flag m_bDead and its definition m_Def.
template <class List>
auto FindNearestChara(double x, double y, List& list, int nRange, int bById, int nCharaId, int bExcludeSelf,
                      int bExcludeInvHit, int bExcludeInvPass, int bExcludeBlock, int nSelf)
    -> decltype(gameobj_detail::Ptr(*list.begin())) {
    using Ptr = decltype(gameobj_detail::Ptr(*list.begin()));
    if (nRange != kSearchOnScreenFirst && nRange != kSearchAll && nRange != kSearchOnScreen) return nullptr;
    // Pass 0 takes the characters on screen, pass 1 the others (mode 0 only when pass 0 found none).
    for (int pass = 0; pass < 2; pass++) {
        Ptr best = nullptr;
        double dBest = 0;
        for (auto& e : list) {
            Ptr c = gameobj_detail::Ptr(e);
            if (!c || !c->m_bActive || c->m_bDead) continue;
            if (bById && c->m_Def.m_nCharaId != nCharaId) continue;
            if (bExcludeSelf && c->m_nInstance == nSelf) continue;
            if (bExcludeInvHit && c->m_Def.m_nInvincible == 1) continue;
            if (bExcludeInvPass && c->m_Def.m_nInvincible == 2) continue;
            if (bExcludeBlock && c->m_Def.m_bBlock) continue;
            if (nRange != kSearchAll && (c->m_bOnScreen != 0) != (pass == 0)) continue;
            double d = std::fabs(c->ScreenCentreX() - x) + std::fabs(c->ScreenCentreY() - y);
            if (!best || d < dBest) {
                best = c;
                dBest = d;
            }
        }
        if (best || nRange != kSearchOnScreenFirst) return best;
    }
    return nullptr;
}

// The nearest character to (x, y) that shots do not pass through: on screen only when the stage
// says so, else the screen first.
template <class List>
auto FindNearestCharaAt(double x, double y, List& list) {
    const int range = StageNearestOnScreen() ? kSearchOnScreen : kSearchOnScreenFirst;
    return FindNearestChara(x, y, list, range, 0, 0, 0, 0, 1, 0, 0);
}

template <class List>
auto cGameObj::FindNearestCharaTo(List& list) const {
    return FindNearestCharaAt(ScreenCentreX(), ScreenCentreY(), list);
}

// The first character in list order that is alive and passes the filters of FindNearestChara
// (neither range nor distance counts).
template <class List>
auto FindFirstChara(List& list, int bById, int nCharaId, int bExcludeSelf, int bExcludeInvHit, int bExcludeInvPass,
                    int bExcludeBlock, int nSelf) -> decltype(gameobj_detail::Ptr(*list.begin())) {
    for (auto& e : list) {
        auto c = gameobj_detail::Ptr(e);
        if (!c || c->m_bDead) continue;
        if (bById && c->m_Def.m_nCharaId != nCharaId) continue;
        if (bExcludeSelf && c->m_nInstance == nSelf) continue;
        if (bExcludeInvHit && c->m_Def.m_nInvincible == 1) continue;
        if (bExcludeInvPass && c->m_Def.m_nInvincible == 2) continue;
        if (bExcludeBlock && c->m_Def.m_bBlock) continue;
        return c;
    }
    return nullptr;
}

// The surface to draw from: under DirectDraw a surface n of the first set has its twin n + 18 in
// the second, and the preferred one is taken when it is loaded; Direct3D always draws from n.
int PickSurfaceSet(int nSurface, int bPreferSecond);
