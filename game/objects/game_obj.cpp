// The game-object base and the shared movement mathematics.
#include "game/objects/game_obj.h"
#include "data/stage.h"
#include "data/system.h"
#include "game/graphics/dd_state.h"
#include "game/objects/run_flow.h"
#include "game/objects/game_data.h"
#include "game/objects/block_map.h"
#include "game/objects/stage_context.h"

#include <climits>

// Multiplying a speed by this splits it into equal x and y parts whose combined length is that
// speed: a flee speed of 4 gives about 2.83 on each axis.
const double g_dInvSqrt2 = std::sqrt(0.5);  // 0.7071067811865476, correctly rounded

namespace {
// Pi / 180, because the oscillation rates are given in degrees.
constexpr double kDegToRad = 0.017453292519943295;

// Truncation toward zero into an int; positions far outside any map saturate instead of
// overflowing.
int32_t Trunc(double d) {
    // !(d > INT_MIN) holds for NaN as well as for values at or below INT_MIN, so d != d separates
    // NaN and returns 0 for it. For example, -3e9 gives INT_MIN and -2.7 gives -2.
    if (!(d > INT_MIN)) return d != d ? 0 : INT_MIN;
    // INT_MAX converts to double exactly, so 5e9 saturates to INT_MAX here.
    if (d >= (double)INT_MAX) return INT_MAX;
    return (int32_t)d;
}

// The automatic scroll speed of an axis when it moves the view, else 0.
double CountingSpeed(const cScroll& s) { return s.AutoMoving() ? s.m_dAutoSpeed : 0; }

// Reads the system setting on every call, so a change takes effect at the next homing step.
bool OldAutoScrollMoves() { return g_System.m_bOldAutoScrollMoves != 0; }
}  // namespace

// Copies the base fields one by one, the animation player included. It is virtual, so a derived
// class can extend the copy with its own fields.
void cGameObj::CopyFrom(const cGameObj& o) {
    m_nInstance = o.m_nInstance;
    m_nSpare = o.m_nSpare;
    m_nFacing = o.m_nFacing;
    m_nClone = o.m_nClone;
    m_nGraphic = o.m_nGraphic;
    m_Anime = o.m_Anime;
    m_nScrLeft = o.m_nScrLeft, m_nScrTop = o.m_nScrTop, m_nScrRight = o.m_nScrRight, m_nScrBottom = o.m_nScrBottom;
    m_nDrawOffX = o.m_nDrawOffX, m_nDrawOffY = o.m_nDrawOffY;
    m_nGraphW = o.m_nGraphW, m_nGraphH = o.m_nGraphH;
    m_nBaseDrawOffX = o.m_nBaseDrawOffX, m_nBaseDrawOffY = o.m_nBaseDrawOffY;
    m_nBaseGraphW = o.m_nBaseGraphW, m_nBaseGraphH = o.m_nBaseGraphH;
    m_nOperation = o.m_nOperation;
    m_nPlayerNo = o.m_nPlayerNo;
    m_nFaction = o.m_nFaction;
    m_dX = o.m_dX, m_dY = o.m_dY, m_dRight = o.m_dRight, m_dBottom = o.m_dBottom;
    m_nCellX = o.m_nCellX, m_nCellY = o.m_nCellY, m_nCellRight = o.m_nCellRight, m_nCellBottom = o.m_nCellBottom;
    m_dVx = o.m_dVx, m_dVy = o.m_dVy, m_dAx = o.m_dAx, m_dAy = o.m_dAy;
    m_dBrake = o.m_dBrake;
    m_bFreeX = o.m_bFreeX, m_bFreeY = o.m_bFreeY;
    m_bScrollSync = o.m_bScrollSync;
    m_nWidth = o.m_nWidth, m_nHeight = o.m_nHeight, m_nBaseWidth = o.m_nBaseWidth, m_nBaseHeight = o.m_nBaseHeight;
    m_bFly = o.m_bFly;
    m_nBlockMode = o.m_nBlockMode;
    m_bActive = o.m_bActive;
    m_bOnScreen = o.m_bOnScreen;
    m_bAppearDone = o.m_bAppearDone;
}

// Current and base geometry get the same values, so SetScale can later scale from the base.
// Velocity, acceleration and the active, on-screen and appearance flags are cleared. Position,
// cells, screen rectangle, brake and scroll sync keep whatever they held.
void cGameObj::Init(int nInstance, int nOperation, int nPlayerNo, int nFaction, int nGraphic,
                    const ANIMESTEP* const* lpAnimeTable, int nFirstSeq, int nDrawOffX, int nDrawOffY, int nWidth,
                    int nHeight, int nGraphW, int nGraphH, int nFacing, int nPosture, int nClone) {
    m_nInstance = nInstance;
    m_nSpare = INT32_MAX;
    m_nOperation = nOperation;
    m_nPlayerNo = nPlayerNo;
    m_nFaction = nFaction;
    m_nGraphic = nGraphic;
    // Without a table the animation player is left as it was.
    if (lpAnimeTable) {
        m_Anime.SetFromTable(lpAnimeTable);
        m_Anime.SetSeq(nFirstSeq, TRUE);
    }
    m_nDrawOffX = m_nBaseDrawOffX = nDrawOffX;
    m_nDrawOffY = m_nBaseDrawOffY = nDrawOffY;
    m_nWidth = m_nBaseWidth = nWidth;
    m_nHeight = m_nBaseHeight = nHeight;
    m_nGraphW = m_nBaseGraphW = nGraphW;
    m_nGraphH = m_nBaseGraphH = nGraphH;
    m_nFacing = nFacing;
    m_nClone = (int16_t)nClone;
    m_dVx = m_dVy = m_dAx = m_dAy = 0;
    m_bActive = m_bOnScreen = 0;
    m_bAppearDone = 0;
    // An unknown posture leaves flying and block mode unchanged, which for a new object means the
    // zero defaults.
    SetState(nPosture);
}

// Only posture 0 leaves the object grounded, and only grounded objects gain gravity in
// ApplyGravityHero. Postures 1 to 3 fly, with block modes 0, 1 and 2 in turn.
void cGameObj::SetState(int nPosture) {
    switch (nPosture) {
    case 0: m_bFly = 0, m_nBlockMode = 1; break;
    case 1: m_bFly = 1, m_nBlockMode = 0; break;
    case 2: m_bFly = 1, m_nBlockMode = 1; break;
    case 3: m_bFly = 1, m_nBlockMode = 2; break;
    default: break;
    }
}

// One body serves both axes through references and needs g_lpStageContext set. far() is the last
// dot covered, pos + size - 1, and it is re-evaluated after each change. Example for mode 0 with
// m_nMax 640 and size 32: pos 620 gives far 651 >= 640, so pos becomes 608 and far becomes 639.
int cGameObj::Clamp(bool bX, int nMode) {
    const cScroll& s = bX ? g_lpStageContext->ScrollX() : g_lpStageContext->ScrollY();
    double& pos = bX ? m_dX : m_dY;
    int size = bX ? m_nWidth : m_nHeight;
    auto far = [&] { return pos + size - 1; };
    int code = kClampInside;
    switch (nMode) {
    case 0:
        // When pos is below the minimum, the far edge is not checked again, so an object larger
        // than the range still ends past m_nMax.
        if (pos < s.m_nMin) pos = s.m_nMin;
        else if (far() >= s.m_nMax) pos = s.m_nMax - size;
        break;
    case 1:
        // Holding the object at a stage edge reports kClampInside. Only a position inside the
        // stage but outside the view gets a code.
        if (pos < s.m_nStageStart) pos = s.m_nStageStart;
        else if (far() >= s.m_nStageEnd) pos = s.m_nStageEnd - size;
        else if (pos < s.m_nMin) code = kClampOutsideView;
        else if (far() >= s.m_nMax) code = bX ? kClampOutsideView : kClampBelowView;
        break;
    case 2:
        // The tests run from the outermost range inward, so the code names the widest range the
        // object leaves. A y past the far side gets its own codes: 3 becomes 6, 2 becomes 5 and 1
        // becomes 4.
        if (pos < 0) {
            pos = 0;
            code = kClampMapEdge;
        } else if (far() >= s.m_nMapSize) {
            pos = s.m_nMapSize - size;
            code = bX ? kClampMapEdge : kClampMapBottom;
        } else if (pos < s.m_nStageStart) {
            code = kClampOutsideStage;
        } else if (far() >= s.m_nStageEnd) {
            code = bX ? kClampOutsideStage : kClampBelowStage;
        } else if (pos < s.m_nMin) {
            code = kClampOutsideView;
        } else if (far() >= s.m_nMax) {
            code = bX ? kClampOutsideView : kClampBelowView;
        }
        break;
    default:
        break;
    }
    // Every mode, the unknown ones included, ends by refreshing the far edge, the hit box and the
    // cell rectangle.
    if (bX) {
        m_dRight = far();
        UpdateHitBoxX();
        // Shifting right by 5 divides by 32, the cell size in dots. Dot 95 lies in cell 2, and dot
        // 96 starts cell 3.
        m_nCellX = Trunc(m_dX) >> 5;
        m_nCellRight = Trunc(m_dRight) >> 5;
    } else {
        m_dBottom = far();
        UpdateHitBoxY();
        m_nCellY = Trunc(m_dY) >> 5;
        m_nCellBottom = Trunc(m_dBottom) >> 5;
    }
    return code;
}

int cGameObj::ClampX(int nMode) { return Clamp(true, nMode); }
int cGameObj::ClampY(int nMode) { return Clamp(false, nMode); }

void cGameObj::UpdateScreenPos() {
    // The scroll position is truncated before it is subtracted, so all objects shift by the same
    // whole number of dots. For example, m_dX 100.6 with draw offset 4 and scroll 30.9 gives
    // Trunc(66.6), which is 66. Right and bottom are the sprite's last dots.
    m_nScrLeft = Trunc(m_dX - m_nDrawOffX - Trunc(g_lpStageContext->ScrollX().m_dPos));
    m_nScrRight = m_nScrLeft + m_nGraphW - 1;
    m_nScrTop = Trunc(m_dY - m_nDrawOffY - Trunc(g_lpStageContext->ScrollY().m_dPos));
    m_nScrBottom = m_nScrTop + m_nGraphH - 1;
}

// The view is 640 by 480 dots from the scroll position. An axis passes when the object's span
// meets that range, and an ignored axis always passes.
int cGameObj::IsOnScreenAxes(int bIgnoreX, int bIgnoreY) const {
    double sx = g_lpStageContext->ScrollX().m_dPos, sy = g_lpStageContext->ScrollY().m_dPos;
    if (!bIgnoreX && !(m_dRight >= sx && sx + 640 > m_dX)) return 0;
    if (!bIgnoreY && !(m_dBottom >= sy && sy + 480 > m_dY)) return 0;
    return 1;
}

int cGameObj::IsOnScreen() const { return IsOnScreenAxes(0, 0); }

// The whole object must lie inside: either the run-time map from 0 to size - 1, or the stage from
// start to end - 1.
int cGameObj::IsInsideStage(int bWholeMap) const {
    const cScroll &sx = g_lpStageContext->ScrollX(), &sy = g_lpStageContext->ScrollY();
    if (bWholeMap) return m_dX >= 0 && m_dRight < sx.m_nMapSize && m_dY >= 0 && m_dBottom < sy.m_nMapSize;
    return m_dX >= sx.m_nStageStart && m_dRight < sx.m_nStageEnd && m_dY >= sy.m_nStageStart &&
           m_dBottom < sy.m_nStageEnd;
}

// An object on screen is never out of range. Each enabled side widens the screen by that many
// 32-dot cells. For example, a left count of 2 with the scroll at 300 removes an object whose
// right edge is at 236 or less. Touching the map's edge counts whatever the switches say.
int cGameObj::IsOutOfRange(const cEdVanishArea& range) const {
    if (IsOnScreen()) return 0;
    const cScroll &ax = g_lpStageContext->ScrollX(), &ay = g_lpStageContext->ScrollY();
    double sx = ax.m_dPos, sy = ay.m_dPos;
    if (range.m_bLeft && Trunc(sx - range.m_nLeft * 32.0) >= m_dRight) return 1;
    if (range.m_bRight && Trunc(sx + range.m_nRight * 32.0 + 640) <= m_dX) return 1;
    if (range.m_bBottom && Trunc(sy + range.m_nBottom * 32.0 + 480) <= m_dY) return 1;
    if (range.m_bTop && Trunc(sy - range.m_nTop * 32.0) >= m_dBottom) return 1;
    // Touching the edge of the run-time map.
    if (m_dX <= 0 || m_dRight >= ax.m_nMapSize - 1 || m_dY <= 0 || m_dBottom >= ay.m_nMapSize - 1) return 1;
    // This point is reached only by an off-screen object that lies inside every enabled bound and
    // clear of the map's edges.
    return 0;
}

// Every edge is inclusive, so a rectangle that only touches the object counts as overlapping.
int cGameObj::OverlapsRect(double dLeft, double dTop, double dRight, double dBottom) const {
    if (m_dX > dRight || m_dRight < dLeft || m_dY > dBottom || m_dBottom < dTop) return 0;
    return 1;
}

namespace {
// Whether the block of map cell (column, row) stops the faction.
bool CellStops(int nColumn, int nRow, int nFaction) {
    // The map is stored row by row, with rows 1 << m_nShift cells wide. Column 3, row 2 with shift
    // 6 is index 131.
    const int index = (nRow << g_lpStageContext->ScrollX().m_nShift) + nColumn;
    return g_BlockMap.CheckedAt(index).IsSolidFor(nFaction) != 0;
}
}  // namespace

// Without a block map (no stage set up) nothing is solid.
int cGameObj::TouchesBlockAtCorners() const {
    // Uses the cell rectangle stored by the last ClampX and ClampY, so those must run after a
    // move. Only the four corner cells are tested, not the cells between them.
    if (g_BlockMap.empty()) return 0;
    const int corners[4][2] = {
        {m_nCellX, m_nCellY}, {m_nCellX, m_nCellBottom}, {m_nCellRight, m_nCellY}, {m_nCellRight, m_nCellBottom}};
    for (const auto& c : corners)
        if (CellStops(c[0], c[1], m_nFaction)) return 1;
    return 0;
}

// Tests the same four cells with the same faction as TouchesBlockAtCorners and gives the same
// answer. Here the shift is read once and the indices are built up front.
int cGameObj::TouchesBlockAtCells() const {
    if (g_BlockMap.empty()) return 0;
    const int shift = g_lpStageContext->ScrollX().m_nShift;
    const int cells[4] = {(m_nCellY << shift) + m_nCellX, (m_nCellBottom << shift) + m_nCellX,
                          (m_nCellY << shift) + m_nCellRight, (m_nCellBottom << shift) + m_nCellRight};
    for (int index : cells)
        if (g_BlockMap.CheckedAt(index).IsSolidFor(m_nFaction) != 0) return 1;
    return 0;
}

// The speed is capped in both directions before the move, and the capped value stays in m_dVx:
// with a limit of 8, -11 becomes -8. The clamp then fixes the position and the cells.
int cGameObj::StepXWithLimit(int nMode) {
    double lim = g_StageData.m_dSpeedLimit;
    if (m_dVx > lim) m_dVx = lim;
    if (m_dVx < -lim) m_dVx = -lim;
    m_dX += m_dVx;
    return ClampX(nMode);
}

int cGameObj::StepYWithLimit(int nMode) {
    double lim = g_StageData.m_dSpeedLimit;
    if (m_dVy > lim) m_dVy = lim;
    if (m_dVy < -lim) m_dVy = -lim;
    m_dY += m_dVy;
    return ClampY(nMode);
}

// Only non-flying objects gain the stage's gravity on each call. StepYWithLimit caps the resulting
// speed.
void cGameObj::ApplyGravityHero() {
    if (!m_bFly) m_dVy += g_StageData.m_dGravity;
}

// Moves the speed toward zero by m_dBrake and stops at zero instead of crossing it: 0.3 with a
// brake of 0.5 becomes 0.
void cGameObj::ApplyFriction(double& dSpeed, int bOn) const {
    if (!bOn) return;
    if (dSpeed > 0) {
        dSpeed -= m_dBrake;
        if (dSpeed < 0) dSpeed = 0;
    } else if (dSpeed < 0) {
        dSpeed += m_dBrake;
        if (dSpeed > 0) dSpeed = 0;
    }
}

// Sizes are always computed from the base values, so scaling does not compound: base width 24 at
// scale 2 gives 48. The new sizes are set before KeepPlaceOnScale, because its clamp uses the new
// width.
void cGameObj::SetScale(int nNew, int nOld) {
    if (nNew == nOld) return;
    m_nWidth = nNew * m_nBaseWidth;
    m_nHeight = nNew * m_nBaseHeight;
    m_nDrawOffX = nNew * m_nBaseDrawOffX;
    m_nDrawOffY = nNew * m_nBaseDrawOffY;
    m_nGraphW = nNew * m_nBaseGraphW;
    m_nGraphH = nNew * m_nBaseGraphH;
    KeepPlaceOnScale(nNew, nOld);
    ScaleHitBoxes(nNew);
}

// Moves x back by half the base width (integer halves) for each scale step, which keeps the centre
// in place. Base width 25 going from scale 1 to 2 moves x left by 12. The object is then held
// inside the map with mode 2.
void cGameObj::KeepPlaceOnScale(int nNew, int nOld) {
    if (nNew == nOld) return;
    m_dX -= (double)(nNew - nOld) * (m_nBaseWidth / 2);
    ClampX(2);
    KeepFeetOnScale(nNew, nOld);
}

// Divides by the frame scale and by 60: a stage value of 120 at scale 1 gives 2 dots per frame.
double SpeedToPixels(double dValue) { return dValue / StageFrameScale() * (1.0 / 60); }

// The start speed v of a slide losing 1/S per frame that covers 16 * |d| dots: S v^2 + v = 32 |d|.
static double SlideSpeed(double d, double S) {
    if (d > 0) return (std::sqrt(1 + 128 * S * d) - 1) / (2 * S);
    if (d < 0) return -(std::sqrt(1 - 128 * S * d) - 1) / (2 * S);
    return 0;
}

// Splits the distance between the axes in proportion to |dx| and |dy|, a city-block split. For
// example, distance 2 along (3, -1) gives 1.5 and -0.5 before SlideSpeed. A zero direction sets
// both speeds to 0.
void SlideSpeedForDistance(double* pSpeedX, double* pSpeedY, int8_t nDistance, double dx, double dy) {
    if (nDistance == 0) return;
    double sum = std::fabs(dx) + std::fabs(dy);
    if (sum == 0) {
        *pSpeedX = *pSpeedY = 0;
        return;
    }
    double S = StageFrameScale();
    *pSpeedX = SlideSpeed(nDistance * dx / sum, S);
    *pSpeedY = SlideSpeed(nDistance * dy / sum, S);
}

// The angle counts in frame-scaled units and wraps by subtracting 360 S at most once per call.
static void AdvanceAngle(double* pAngle, double dStep, double S) {
    *pAngle += dStep;
    if (*pAngle >= 360 * S) *pAngle -= 360 * S;
}

// Returns the slope of dAmp sin(h (angle / S + dPhase)) with respect to the angle, so adding it
// once per step traces the wave. The slope is taken at the angle before it advances.
double OscillationVelocity(double dAmp, double dRate, double* pAngle, double dStep, double dPhase) {
    double S = StageFrameScale(), h = dRate * kDegToRad;
    double r = dAmp * h * std::cos(h * (*pAngle / S + dPhase)) / S;
    AdvanceAngle(pAngle, dStep, S);
    return r;
}

// The second derivative of the same wave, for movers that add acceleration. Like the velocity, it
// is evaluated before the angle advances.
double OscillationAcceleration(double dAmp, double dRate, double* pAngle, double dStep, double dPhase) {
    double S = StageFrameScale(), h = dRate * kDegToRad;
    double r = -dAmp * h * h * std::sin(h * (*pAngle / S + dPhase)) / (S * S);
    AdvanceAngle(pAngle, dStep, S);
    return r;
}

static int DirectionOf(double vx) { return vx < 0 ? 1 : vx > 0 ? 2 : 0; }

int HomingStep(double* pVx, double* pVy, int* pDir, const cGameObj* lpTarget, double dOwnX, double dOwnY,
               double dTargetX, double dTargetY, double dSpeed, int bMoverSync, int bNoFlee, int bStopOnArrival) {
    // Each axis contributes its automatic scroll speed only while that axis is moving the view,
    // and 0 otherwise.
    double Sx = CountingSpeed(g_lpStageContext->ScrollX()), Sy = CountingSpeed(g_lpStageContext->ScrollY());
    double& vx = *pVx;
    double& vy = *pVy;
    vx = vy = 0;
    // A negative speed, unless bNoFlee is set, flees diagonally: each axis moves |speed| / sqrt 2
    // away from the target, and an equal coordinate flees in the positive direction. This branch
    // returns 0, so a flight never arrives.
    if (!bNoFlee && dSpeed < 0) {
        double t = std::fabs(dSpeed) * g_dInvSqrt2;
        vx = dOwnX < dTargetX ? -t : t;
        vy = dOwnY < dTargetY ? -t : t;
        *pDir = DirectionOf(vx);
        if (OldAutoScrollMoves()) {
            vx += Sx;
            vy += Sy;
        } else if (lpTarget && (bMoverSync != 0) != (lpTarget->m_bScrollSync != 0)) {
            vx -= Sx;
            vy -= Sy;
        }
        return 0;
    }
    // Normalising gives the full speed toward the target. A zero distance is treated as 1, so the
    // velocity becomes 0 rather than NaN.
    double dx = dTargetX - dOwnX, dy = dTargetY - dOwnY;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) len = 1;
    vx = dSpeed * dx / len;
    vy = dSpeed * dy / len;
    // In the old mode the scroll speed is always added. Otherwise it is subtracted only for a
    // target that does not ride the scroll.
    if (OldAutoScrollMoves()) {
        vx += Sx;
        vy += Sy;
    } else if (lpTarget) {
        if (!lpTarget->m_bScrollSync) {
            vx -= Sx;
            vy -= Sy;
        } else if (!bMoverSync && (Sx != 0 || Sy != 0)) {
            // Lead the aim so that the path on the screen runs straight to a target that rides
            // with the scroll.
            double V = std::sqrt(vx * vx + vy * vy);
            // Solves W vx^2 - B vx + C = 0 so that the speed keeps its length V while v - S points
            // along (dx, dy). The larger root is taken, negated for a target on the left, and t =
            // dx / (vx - Sx) frames gives vy. Each early return keeps the plain aim and leaves
            // *pDir as it was passed in.
            if (std::fabs(dx) > std::fabs(dy)) {
                double dx2 = dx * dx;
                if (dx2 == 0) return 0;
                double W = 1 + dy * dy / dx2;
                double B = (2 * dy * dy * Sx - 2 * Sy * dx * dy) / dx2;
                double C = (Sy * dx - Sx * dy) * (Sy * dx - Sx * dy) / dx2 - V * V;
                double disc = B * B - 4 * W * C;
                if (W == 0 || disc < 0) return 0;  // a target the mover cannot catch keeps the plain aim
                vx = (B + std::sqrt(disc)) / (2 * W);
                if (dx < 0) vx = -vx;
                if (vx - Sx == 0) return 0;
                double t = dx / (vx - Sx);
                if (t == 0) return 0;
                vy = dy / t + Sy;
            } else {
                // This is the mirror image of the branch above with the roles of x and y swapped,
                // used when |dy| is at least |dx|.
                double dy2 = dy * dy;
                if (dy2 == 0) return 0;
                double W = 1 + dx * dx / dy2;
                double B = (2 * dx * dx * Sy - 2 * Sx * dx * dy) / dy2;
                double C = (Sx * dy - Sy * dx) * (Sx * dy - Sy * dx) / dy2 - V * V;
                double disc = B * B - 4 * W * C;
                if (W == 0 || disc < 0) return 0;
                vy = (B + std::sqrt(disc)) / (2 * W);
                if (dy < 0) vy = -vy;
                if (vy - Sy == 0) return 0;
                double t = dy / (vy - Sy);
                if (t == 0) return 0;
                vx = dx / t + Sx;
            }
        }
    }
    *pDir = DirectionOf(vx);
    // Arrival needs both remaining distances, measured before any lead, to be strictly below one
    // step of |speed|.
    double a = std::fabs(dSpeed);
    return bStopOnArrival && std::fabs(dx) < a && std::fabs(dy) < a ? 1 : 0;
}

// Moves at full speed along x and moves left when the positions are equal; the direction is 2 for
// right and 1 for left.
int HomingStepX(double* pVx, double* pVy, int* pDir, const cGameObj* lpTarget, double dOwnX, double dTargetX,
                double dSpeed, int bMoverSync, int bStopOnArrival) {
    if (dOwnX < dTargetX) {
        *pVx = dSpeed;
        *pDir = 2;
    } else {
        *pVx = -dSpeed;
        *pDir = 1;
    }
    // The scroll speed is added only in the old mode, and only for an unsynced mover chasing a
    // target that rides the scroll.
    if (!bMoverSync && lpTarget && lpTarget->m_bScrollSync && OldAutoScrollMoves())
        *pVx += CountingSpeed(g_lpStageContext->ScrollX());
    *pVy = 0;
    return bStopOnArrival && std::fabs(dSpeed) > std::fabs(dOwnX - dTargetX) ? 1 : 0;
}

// The direction code is always 0, and equal positions move toward smaller y.
int HomingStepY(double* pVx, double* pVy, int* pDir, const cGameObj* lpTarget, double dOwnY, double dTargetY,
                double dSpeed, int bMoverSync, int bStopOnArrival) {
    *pVy = dOwnY < dTargetY ? dSpeed : -dSpeed;
    *pDir = 0;
    if (!bMoverSync && lpTarget && lpTarget->m_bScrollSync && OldAutoScrollMoves())
        *pVy += CountingSpeed(g_lpStageContext->ScrollY());
    *pVx = 0;
    return bStopOnArrival && std::fabs(dSpeed) > std::fabs(dOwnY - dTargetY) ? 1 : 0;
}

// Works in 64 bits, so adding reaches to large coordinates cannot overflow. A positive reach
// extends from the span's edge, and a zero or negative one from its centre. For example, start
// 100, size 40, back 0 and front 16 give lo 120 and hi 156. The other span, shrunk by nInset at
// each end, must meet [lo, hi].
int SpanInReach(int nStart, int nSize, int nOtherLow, int nOtherHigh, int nInset, int nBack, int nFront,
                int bOwnExtent) {
    int64_t half = nSize >> 1;
    int64_t centre = (int64_t)nStart + half;
    int64_t lo, hi;
    if (bOwnExtent && nBack == 0 && nFront == 0) {
        lo = nStart;
        hi = centre + half;
    } else {
        lo = nBack > 0 ? (int64_t)nStart - nBack : centre - nBack;
        hi = nFront > 0 ? centre + half + nFront : centre + nFront;
    }
    return lo <= (int64_t)nOtherHigh - nInset && (int64_t)nOtherLow + nInset <= hi ? 1 : 0;
}

void cGameObj::RelativeTargetPoint(double* pX, double* pY, const cRunCommand* lpCmd) const {
    // A missing command or missing definition gives no switches, and a missing command gives zero
    // offsets.
    const cEdMove* mv = lpCmd && lpCmd->m_lpCmd ? lpCmd->m_lpCmd->m_pMove.get() : nullptr;
    const bool noX = mv && mv->m_bNoMoveX, noY = mv && mv->m_bNoMoveY;
    const int tx = lpCmd ? lpCmd->m_nTargetX : 0, ty = lpCmd ? lpCmd->m_nTargetY : 0;
    // Both switches set: the x output only.
    if (!noX || noY) *pX = ScreenCentreX() + tx;
    if (!noY) *pY = ScreenCentreY() + ty;
}

namespace {
// lpCmd must not be null. A command without a definition or a movement never snaps.
bool SnapsOnArrival(const cRunCommand* lpCmd) {
    const cEdMove* mv = lpCmd->m_lpCmd ? lpCmd->m_lpCmd->m_pMove.get() : nullptr;
    return mv && mv->m_bSmooth;
}
}  // namespace

// Flight is allowed here (bNoFlee is 0), so a negative command speed moves away. The current
// direction is passed in and written back, because HomingStep can leave it untouched. On a snap,
// the target is truncated toward zero.
void cGameObj::HomeOnPoint(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetX, double dTargetY,
                           int bMoverSync, int bStopOnArrival) {
    int dir = lpCmd->m_nDir;
    const int arrived = HomingStep(&lpCmd->m_dVx, &lpCmd->m_dVy, &dir, lpTarget, ScreenCentreX(), ScreenCentreY(),
                                   dTargetX, dTargetY, lpCmd->m_dSpeed, bMoverSync, 0, bStopOnArrival);
    lpCmd->m_nDir = dir;
    if (arrived && SnapsOnArrival(lpCmd)) SetCentreReset(Trunc(dTargetX), Trunc(dTargetY), lpCmd);
}

void cGameObj::HomeOnPointX(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetX, int bMoverSync,
                            int bStopOnArrival) {
    int dir = lpCmd->m_nDir;
    const int arrived = HomingStepX(&lpCmd->m_dVx, &lpCmd->m_dVy, &dir, lpTarget, ScreenCentreX(), dTargetX,
                                    lpCmd->m_dSpeed, bMoverSync, bStopOnArrival);
    lpCmd->m_nDir = dir;
    if (arrived && SnapsOnArrival(lpCmd)) SetCentreXReset(Trunc(dTargetX), lpCmd);
}

void cGameObj::HomeOnPointY(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetY, int bMoverSync,
                            int bStopOnArrival) {
    int dir = lpCmd->m_nDir;
    const int arrived = HomingStepY(&lpCmd->m_dVx, &lpCmd->m_dVy, &dir, lpTarget, ScreenCentreY(), dTargetY,
                                    lpCmd->m_dSpeed, bMoverSync, bStopOnArrival);
    lpCmd->m_nDir = dir;
    if (arrived && SnapsOnArrival(lpCmd)) SetCentreYReset(Trunc(dTargetY), lpCmd);
}

bool StageNearestOnScreen() { return g_StageData.m_bNearestOnScreen != 0; }

// When lpDTCon is set, n is returned unchanged. Otherwise a surface counts as loaded when its
// index lies in range and it holds a DirectDraw object, and the fallback is returned even if it is
// not loaded either.
int PickSurfaceSet(int nSurface, int bPreferSecond) {
    if (lpDTCon) return nSurface;
    const int twin = nSurface + 18;
    auto loaded = [](int n) { return n >= 0 && n < kSurfaceCount && g_Surface[n].lpDDObj != nullptr; };
    if (bPreferSecond) return loaded(twin) ? twin : nSurface;
    return loaded(nSurface) ? nSurface : twin;
}

// Conditions are checked only when the block has some and a stage context exists, and a failed
// condition makes the block non-solid for every faction. The ignored faction passes, and any other
// faction gets the block type, where 0 means not solid.
int8_t cEdBlock::IsSolidFor(int nFaction) {
    if (!m_vCondition.empty() && g_lpStageContext && !g_lpStageContext->CheckBlockConditions(*this)) return 0;
    if (nFaction == m_nIgnoreFaction) return 0;
    return m_nBlockType;
}
