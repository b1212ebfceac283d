// Movement primitives and the preparation of movement commands.
#include "game/objects/movement.h"
#include "data/command.h"
#include "data/move.h"
#include "data/stage.h"
#include "game/objects/chara.h"
#include "game/objects/chara_base.h"
#include "game/objects/run_flow.h"
#include "game/objects/block_map.h"
#include "game/objects/game_data.h"
#include "game/objects/stage_context.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double kDegToRad = 0.017453292519943295;

// Saturating truncation toward zero. NaN gives 0, and values past the int32 range clamp to it,
// e.g. 1e10 gives INT32_MAX and -3.7 gives -3.
int32_t Trunc(double d) {
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}

// A frame factor of zero or below falls back to 1, so the products built from it keep their size.
int FrameFactor() { return g_StageData.m_nFrameFactor > 0 ? g_StageData.m_nFrameFactor : 1; }

const cEdMove* MoveOf(const cRunCommand* rc) { return rc && rc->m_lpCmd ? rc->m_lpCmd->m_pMove.get() : nullptr; }

bool FacingFixed(const cCharaBase& c) { return c.m_Def.m_bFixedFacing != 0; }

// An angle offset with its clone step, mirrored for a right-facing placement, reduced below 360.
int PreparedAngle(const cEdMove& mv, int nClone, int bFaceRight) {
    // Example: clone 2 with step 30 and angle 45 gives 105; mirrored for a right-facing placement
    // it becomes 255. The mirroring happens before the reduction.
    int a = nClone * mv.m_nAngleClone + mv.m_nAngle;
    if (mv.m_bMirrorTurn && bFaceRight) a = 360 - a;
    while (a >= 360) a -= 360;
    return a;
}

void PrepareTargetOffsets(cRunCommand* rc, const cEdMove& mv, int bFaceRight) {
    // Whole units are multiplied by 32 and the dot offset is added, e.g. m_nTargetX 2 with dot 5
    // gives 69.
    rc->m_nTargetX = mv.m_nTargetDotX + mv.m_nTargetX * 32;
    rc->m_nTargetY = mv.m_nTargetDotY + mv.m_nTargetY * 32;
    if (bFaceRight && mv.m_bMirrorX) rc->m_nTargetX = -rc->m_nTargetX;
    if (bFaceRight && mv.m_bMirrorY) rc->m_nTargetY = -rc->m_nTargetY;
}

void PrepareDuration(cCharaBase* c, cRunCommand* rc, const cEdMove& mv) {
    // With time mode 0 the run command's duration is left as the flow built it.
    if (mv.m_nTimeMode != 0) rc->SetupDuration(*rc->m_lpCmd, c->m_nClone);
}

bool BlockSolidAt(int nColumn, int nRow, int nFaction) {
    const cScroll& sx = g_lpStageContext->ScrollX();
    // Rows hold 1 << m_nShift entries, e.g. shift 8, row 3, column 10 gives index 778. Any index
    // outside the map counts as not solid.
    int64_t index = ((int64_t)nRow << sx.m_nShift) + nColumn;
    if (index < 0 || index >= (int64_t)g_BlockMap.size()) return false;
    // Solidity is asked per faction, so the same block can stop one side and not another.
    return g_BlockMap[(size_t)index].IsSolidFor(nFaction) != 0;
}
}  // namespace

int NormaliseDirection(const cCharaBase& c, int nCode) {
    // Relative codes resolve against the current facing, where 1 is right. For example, front-Y
    // becomes down when facing right and up when facing left.
    const bool right = c.m_nFacing == 1;
    switch (nCode) {
    case kMoveFront: return right ? kMoveRight : kMoveLeft;
    case kMoveBack: return right ? kMoveLeft : kMoveRight;
    case kMoveFrontY: return right ? kMoveDown : kMoveUp;
    case kMoveBackY: return right ? kMoveUp : kMoveDown;
    case kMoveInput: {
        // Input direction starts from the current flow's start direction, or 0 when there is no
        // stage context or flow.
        int start = g_lpStageContext && g_lpStageContext->CurFlow() ? g_lpStageContext->CurFlow()->m_nStartDir : 0;
        int d = ResolveInputDirection(start, right);
        // Walkers lose the vertical part of a diagonal input.
        if (!c.m_bFly) {
            if (d == kMoveUpLeft || d == kMoveDownLeft) d = kMoveLeft;
            if (d == kMoveUpRight || d == kMoveDownRight) d = kMoveRight;
        }
        return d;
    }
    default: return nCode;
    }
}

void DirectionVelocity(const cCharaBase& c, double* pVx, double* pVy, int* pFace, double dSpeed, int nCode) {
    *pVx = *pVy = 0;
    const int d = NormaliseDirection(c, nCode);
    // Each diagonal axis gets the scaled component instead of the full speed.
    const double diag = dSpeed * g_dInvSqrt2;
    int face = 0;
    switch (d) {
    case kMoveLeft: *pVx = -dSpeed, face = 1; break;
    case kMoveRight: *pVx = dSpeed, face = 2; break;
    case kMoveUp:
        // Vertical codes leave face at 0. So even a walker, which gets no velocity here, has
        // facing code 0 written when its facing may change.
        if (c.m_bFly) *pVy = -dSpeed;
        break;
    case kMoveDown:
        if (c.m_bFly) *pVy = dSpeed;
        break;
    case kMoveUpLeft: case kMoveDownLeft:
        *pVx = -diag, face = 1;
        if (c.m_bFly) *pVy = d == kMoveUpLeft ? -diag : diag;
        break;
    case kMoveUpRight: case kMoveDownRight:
        *pVx = diag, face = 2;
        if (c.m_bFly) *pVy = d == kMoveUpRight ? -diag : diag;
        break;
    // An unknown code returns with zero velocity and the facing code untouched.
    default: return;
    }
    if (!FacingFixed(c)) *pFace = face;
}

void DirectionVelocityAngle(const cCharaBase& c, double* pVx, double* pVy, int* pFace, double dSpeed, int nCode,
                            int nAngle) {
    const int d = NormaliseDirection(c, nCode);
    int base = 0, face = -1;
    switch (d) {
    case kMoveLeft: base = 0, face = 1; break;
    case kMoveRight: base = 180, face = 2; break;
    case kMoveUp: base = 90, face = 0; break;
    case kMoveDown: base = 270, face = 0; break;
    case kMoveUpLeft: base = 45, face = 1; break;
    case kMoveDownLeft: base = 315, face = 1; break;
    case kMoveUpRight: base = 135, face = 2; break;
    case kMoveDownRight: base = 225, face = 2; break;
    default: break;
    }
    // The base angles are set so that -cos gives vx: 0 points left, 180 right, 90 up. An unknown
    // code moves left without writing a facing. Example: right turned by 90 gives 270, so vx is 0
    // and vy = +speed for a flier.
    const double t = ((double)base + nAngle) * kDegToRad;
    *pVx = -std::cos(t) * dSpeed;
    *pVy = c.m_bFly ? -std::sin(t) * dSpeed : 0;
    if (face >= 0 && !FacingFixed(c)) *pFace = face;
}

int TargetCoordinateVelocity(const cCharaBase& c, double* pVx, double* pVy, int* pFace, double dSpeed, int nTargetX,
                             int nTargetY, const cEdMove& mv, int* pTime) {
    const cScroll &sx = g_lpStageContext->ScrollX(), &sy = g_lpStageContext->ScrollY();
    // The character's centre in stage coordinates is its screen centre plus the scroll position.
    const double cx = c.ScreenCentreX() + sx.m_dPos, cy = c.ScreenCentreY() + sy.m_dPos;
    double dx, dy;
    switch (mv.m_nTargetType) {
    // Type 0 measures from the placed position and type 1 uses the offset itself as the vector.
    // Type 2 measures from the scroll margins times 32, type 3 from the current scroll position,
    // and both of these add 16.
    case 0: dx = nTargetX + c.m_dPlaceX - cx, dy = nTargetY + c.m_dPlaceY - cy; break;
    case 1: dx = nTargetX, dy = nTargetY; break;
    case 2: dx = sx.m_nMargin * 32.0 + nTargetX + 16 - cx, dy = sy.m_nMargin * 32.0 + nTargetY + 16 - cy; break;
    case 3: dx = nTargetX + sx.m_dPos + 16 - cx, dy = nTargetY + sy.m_dPos + 16 - cy; break;
    default: dx = dy = 0; break;
    }
    // A switched-off axis drops out before the length is taken, so the other axis gets the full
    // speed.
    if (!mv.m_bUseTargetX) dx = 0;
    if (!mv.m_bUseTargetY) dy = 0;
    const double len = std::sqrt(dx * dx + dy * dy);
    double vx = 0, vy = 0;
    if (len != 0) {
        if (!mv.m_bNoMoveX) vx = dx / len * dSpeed;
        if (!mv.m_bNoMoveY) vy = dy / len * dSpeed;
    }
    // The facing comes from vx with a small dead zone, so a zero or tiny vx gives 0.
    int face = vx < -1e-8 ? 1 : vx > 1e-8 ? 2 : 0;
    int result = 0;
    if (mv.m_bUntilTarget && dSpeed != 0) {
        *pTime = Trunc(std::fabs(len) / std::fabs(dSpeed));
        result = 1;
        // Already there: a move that snaps onto its target stands still.
        if (mv.m_bSmooth && *pTime <= 0) vx = 0, vy = 0, face = 0;
    }
    *pVx = vx, *pVy = vy;
    if (!FacingFixed(c)) *pFace = face;
    return result;
}

void GroundPatrolProbe(cCharaBase& c, cRunCommand* rc, const cEdMove&) {
    const double base = c.FacingSign() * rc->m_dSpeed;
    rc->m_dVx = base;
    rc->m_dVy = 0;
    rc->m_nDir = 0;
    // The turn-back flag is used once here. It reverses the walk and sets the turn code opposite
    // the current facing.
    if (c.m_bTurnBack) {
        rc->m_nDir = c.m_nFacing == 1 ? 1 : 2;
        rc->m_dVx = -base;
        cCharaBase* carrier = c.m_bRiding ? FindCharaById(c.m_nRideId) : nullptr;
        if (carrier && carrier != &c) {
            // The carrier moves the rider too: a turn against its motion makes up for it.
            const double d = carrier->m_dX - c.m_dRideRefX;
            const bool against = (rc->m_dVx < 0 && d > 0) || (rc->m_dVx > 0 && d < 0);
            rc->m_dVx = against ? 2 * d - base : d - base;
        }
        c.m_bTurnBack = 0;
        return;
    }
    const cScroll& sy = g_lpStageContext->ScrollY();
    // The row is taken 1.1 below the bottom, shifted by 5, and clamped to the last row, e.g.
    // bottom 95 gives 96 >> 5 = row 3.
    int row = Trunc(c.m_dBottom + 1.1) >> 5;
    if (row > sy.m_nCells - 1) row = sy.m_nCells - 1;
    const bool left = BlockSolidAt(Trunc(c.m_dX) >> 5, row, c.m_nFaction);
    const bool right = BlockSolidAt(Trunc(c.m_dRight) >> 5, row, c.m_nFaction);
    // When only one side is solid, the turn code points toward it; when both or neither are, the
    // walk goes on. Only the code changes here, and the velocity this frame stays on base.
    if (left && !right) rc->m_nDir = 1;
    else if (!left && right) rc->m_nDir = 2;
}

void HomingDispatch(cCharaBase& c, cRunCommand* rc, const cEdMove& mv, const cGameObj* lpTarget, double dTargetX,
                    double dTargetY) {
    // With both axes free the homing is on the point; with only y free it is on y. Any other
    // combination, including both axes blocked, homes on x.
    if (!mv.m_bNoMoveX && !mv.m_bNoMoveY) c.HomeOnPoint(rc, lpTarget, dTargetX, dTargetY, c.m_bScrollSync, mv.m_bSmooth);
    else if (mv.m_bNoMoveX && !mv.m_bNoMoveY) c.HomeOnPointY(rc, lpTarget, dTargetY, c.m_bScrollSync, mv.m_bSmooth);
    else c.HomeOnPointX(rc, lpTarget, dTargetX, c.m_bScrollSync, mv.m_bSmooth);
}

void AvoidOffscreenVelocity(cCharaBase& c, cRunCommand* rc, const cEdMove&) {
    const int d = NormaliseDirection(c, rc->m_nDirCode);
    const bool wantL = d == kMoveLeft || d == kMoveUpLeft || d == kMoveDownLeft;
    const bool wantR = d == kMoveRight || d == kMoveUpRight || d == kMoveDownRight;
    const bool wantU = d == kMoveUp || d == kMoveUpLeft || d == kMoveUpRight;
    const bool wantD = d == kMoveDown || d == kMoveDownLeft || d == kMoveDownRight;
    const double speed = rc->m_dSpeed;
    const cScroll &ax = g_lpStageContext->ScrollX(), &ay = g_lpStageContext->ScrollY();
    double vx = 0, vy = 0;
    // This branch depends only on the horizontal auto-scroll, and it handles y as well. Example: a
    // left edge at 620 wanting to go left gives vx = -speed.
    if (!ax.AutoMoving()) {
        if (wantL && c.m_nScrLeft > 608) vx = -speed;
        if (wantR && c.m_nScrRight < 32) vx = speed;
        if (wantU && c.m_nScrTop > 448) vy = -speed;
        if (wantD && c.m_nScrBottom < 32) vy = speed;
    } else {
        // During auto-scroll the scroll speed is added and the thresholds widen by |S+1|. Each
        // side acts only while the scroll position stays within 0 to map size minus 640, and the y
        // side uses minus 480.
        const double S = ax.m_dAutoSpeed, m = std::fabs(S + 1), pos = ax.m_dPos, far = ax.m_nMapSize - 640.0;
        if (wantL && c.m_nScrLeft > 608 - m && pos > 0 && S + pos <= far) vx = S - speed;
        if (wantR && c.m_nScrRight < m + 32 && S + pos > 0 && pos < far) vx = S + speed;
        const double T = ay.m_dAutoSpeed, n = std::fabs(T + 1), posY = ay.m_dPos, farY = ay.m_nMapSize - 480.0;
        if (wantU && c.m_nScrTop > 448 - n && posY > 0 && T + posY <= farY) vy = T - speed;
        if (wantD && c.m_nScrBottom < n + 32 && T + posY > 0 && posY < farY) vy = T + speed;
    }
    rc->m_dVx = vx;
    rc->m_dVy = vy;
    // Direction code 0 means this move never changes the facing.
    rc->m_nDir = 0;
}

void ApplyMoveStep(cCharaBase& c, double dVx, double dVy, int nFaceCode, cRunCommand* rc, const cEdMove& mv,
                   int bForceFacing) {
    if ((!FacingFixed(c) || bForceFacing) && !mv.m_bKeepFacing) {
        if (nFaceCode == 1) c.m_nFacing = 0;
        else if (nFaceCode == 2) c.m_nFacing = 1;
    }
    // Inertia converts the velocity into pixels and accumulates it, clamped to plus or minus the
    // command's maximum speed; without a run command the limit is 0. A push against the
    // accumulated direction is scaled by the turn factor, e.g. acc 2 with -1 and factor 0.5 gives
    // 1.5. Any other push clears the free flag.
    if (mv.m_bInertia) {
        const double lim = rc ? rc->m_dMaxSpeed : 0;
        auto axis = [&](double v, double& acc, int32_t& freeFlag) {
            double a = SpeedToPixels(v);
            if ((acc < 0 && a > 0) || (acc > 0 && a < 0)) a *= mv.m_dTurnFactor;
            else freeFlag = 0;
            acc += a;
            if (acc > lim) acc = lim;
            if (acc < -lim) acc = -lim;
        };
        axis(dVx, c.m_dAx, c.m_bFreeX);
        axis(dVy, c.m_dAy, c.m_bFreeY);
    } else {
        // Without inertia, the velocity is added to the character's frame velocity, so several
        // steps in one frame add up.
        c.m_dVx += dVx;
        c.m_dVy += dVy;
    }
    if (!mv.m_bNoMoveAnime) {
        c.m_bMoveAnimated = 1;
        // The walking (flying) animation keeps running while the movement goes on.
        c.m_Anime.ChangeSeq(c.m_bFly ? 3 : 1, TRUE);
    }
}

// --- preparations

void PrepLinearMove(cCharaBase* c, cRunCommand* rc, int bFaceRight) {
    const cEdMove* mv = MoveOf(rc);
    if (!mv) return;
    // The angle is prepared in every direction mode, and the target offsets only for the
    // coordinate mode.
    rc->m_dAngle = PreparedAngle(*mv, c->m_nClone, bFaceRight);
    if (mv->m_nDirMode == 1) PrepareTargetOffsets(rc, *mv, bFaceRight);
    PrepareDuration(c, rc, *mv);
}

void PrepChargeMove(cCharaBase* c, cRunCommand* rc, int bFaceRight) {
    const cEdMove* mv = MoveOf(rc);
    if (!mv) return;
    rc->m_dAngle = PreparedAngle(*mv, c->m_nClone, bFaceRight);
    PrepareTargetOffsets(rc, *mv, bFaceRight);
    PrepareDuration(c, rc, *mv);
}

void PrepHomingMove(cCharaBase* c, cRunCommand* rc, int bFaceRight) {
    const cEdMove* mv = MoveOf(rc);
    if (!mv) return;
    PrepareTargetOffsets(rc, *mv, bFaceRight);
    // Example: radius 3 plus clone 1 times step 2, with a frame factor of 2, gives a period of 10
    // frames.
    rc->m_nHomingDist = (c->m_nClone * mv->m_nRadiusClone + mv->m_nRadius) * FrameFactor();
    PrepareDuration(c, rc, *mv);
}

void PrepGroundPatrolMove(cCharaBase* c, cRunCommand* rc, int) {
    if (const cEdMove* mv = MoveOf(rc)) PrepareDuration(c, rc, *mv);
}

void PrepAvoidOffscreenMove(cCharaBase* c, cRunCommand* rc, int) {
    if (const cEdMove* mv = MoveOf(rc)) PrepareDuration(c, rc, *mv);
}

void PrepCircularMove(cCharaBase* c, cRunCommand* rc, int bFaceRight) {
    const cEdMove* mv = MoveOf(rc);
    if (!mv) return;
    const int ff = FrameFactor();
    const double S = StageFrameScale();
    int extra = 0;
    rc->m_bTurn = 0;
    if (bFaceRight) {
        // A right-facing x mirror adds 180 degrees to both angles and flips the turn sense. A y
        // mirror flips the sense again.
        if (mv->m_bMirrorX) extra = 180, rc->m_bTurn ^= 1;
        if (mv->m_bMirrorY) rc->m_bTurn ^= 1;
    }
    int r = c->m_nClone * mv->m_nRadiusClone + mv->m_nRadius;
    // The radius is clamped to 0–20, then multiplied by 16 and the frame factor, e.g. 5 gives 80
    // times the factor.
    r = r < 0 ? 0 : r > 20 ? 20 : r;
    rc->m_dRadius = (double)r * 16 * ff;
    rc->m_dAngleStart = (double)(extra + mv->m_nAngleClone * c->m_nClone + mv->m_nAngle) * ff;
    rc->m_dAngleEnd = (double)(extra + mv->m_nDistanceClone * c->m_nClone + mv->m_nDistance) * ff;
    const double sweep = std::fabs(rc->m_dAngleEnd - rc->m_dAngleStart);
    if (mv->m_nTimeMode == 0) {
        // A command of time 0 sweeps in its one frame.
        rc->m_dSpeed = sweep / (rc->m_nTime != 0 ? rc->m_nTime : 1) / S;
    } else if (rc->m_dSpeed != 0) {
        // In the other time mode the duration comes from the speed, made positive and capped at
        // INT32_MAX. A speed of 0 leaves the duration as it is.
        const int64_t t = std::llabs((int64_t)Trunc(sweep / rc->m_dSpeed / S));
        rc->m_nTime = (int32_t)(t > INT32_MAX ? INT32_MAX : t);
    }
}

void PrepJump(cCharaBase* c, cRunCommand* rc, int) {
    cEdCommand* cmd = rc->m_lpCmd;
    if (!cmd) return;
    // Parameter 2 is read as a signed byte height.
    const int8_t height = (int8_t)cmd->m_Params.CheckedAt(2);
    rc->m_dSpeed = c->JumpSpeed(height);
    // The jump duration is written back onto the shared editor command. The run time is that
    // duration times the frame factor times 6.
    cmd->m_nTime = (int16_t)c->JumpDuration(height);
    rc->m_nTime = cmd->m_nTime * FrameFactor() * 6;
}
