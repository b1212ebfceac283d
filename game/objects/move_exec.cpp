// Movement command executors.
#include "game/objects/move_exec.h"
#include "data/command.h"
#include "data/move.h"
#include "data/stage.h"
#include "game/objects/chara_base.h"
#include "game/objects/movement.h"
#include "game/objects/run_flow.h"
#include "game/objects/status_ops.h"
#include "game/objects/game_data.h"
#include "game/objects/stage_context.h"

#include <cmath>

namespace {
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;

// Gives null when the run command, its editor command or that command's movement record is
// missing. Each movement executor below returns 0 at once in that case.
const cEdMove* MoveOf(const cRunCommand* rc) { return rc && rc->m_lpCmd ? rc->m_lpCmd->m_pMove.get() : nullptr; }

// A moving character is drawn where it is.
void Unfix(cCharaBase& c) { c.m_bFixedScrX = c.m_bFixedScrY = 0; }

// A target counts only when it is present and not marked dead, so the charge and homing executors
// treat a missing target and a dead target alike.
bool Alive(const cCharaBase* t) { return t && !t->m_bDead; }

// Applies the velocity and direction code stored on the run command. bForce lets the direction
// code turn even a character whose facing is fixed; the ground patrol passes 1.
void Step(cCharaBase& c, cRunCommand* rc, const cEdMove& mv, int bForce = 0) {
    ApplyMoveStep(c, rc->m_dVx, rc->m_dVy, rc->m_nDir, rc, mv, bForce);
}

// Steers the command's velocity toward a point: flying by the homing rule, walking along x.
void SteerToward(cCharaBase& c, cRunCommand* rc, const cEdMove& mv, const cCharaBase& target, double x, double y) {
    // A flier homes by the movement's axis switches. A walker steers only along x, and the y of
    // the point is ignored.
    if (c.m_bFly) HomingDispatch(c, rc, mv, &target, x, y);
    else c.HomeOnPointX(rc, &target, x, c.m_bScrollSync, mv.m_bSmooth);
}
}  // namespace

// The velocity is worked out on the first frame only and then reused. Later frames only zero the
// vertical part for walkers and mirror the velocity when the facing changed.
int ExecLinearMove(cCharaBase* lpChara, cRunCommand* rc) {
    const cEdMove* mv = MoveOf(rc);
    if (!lpChara || !mv) return 0;
    cCharaBase& c = *lpChara;
    Unfix(c);
    if (!rc->m_bStarted) {
        rc->m_bStarted = 1;
        if (mv->m_nDirMode == 0) {
            // Direction mode 0 uses a plain direction code, or, when the prepared angle is
            // nonzero, that direction turned by the angle. The angle is truncated to whole
            // degrees.
            if (rc->m_dAngle == 0) DirectionVelocity(c, &rc->m_dVx, &rc->m_dVy, &rc->m_nDir, rc->m_dSpeed, rc->m_nDirCode);
            else
                DirectionVelocityAngle(c, &rc->m_dVx, &rc->m_dVy, &rc->m_nDir, rc->m_dSpeed, rc->m_nDirCode,
                                       (int)rc->m_dAngle);
        } else {
            int frames = 0;
            // Any other mode aims at target coordinates. When the move runs until the target, the
            // remaining frames become the frames it takes, e.g. 100 pixels at speed 4 gives 25.
            if (TargetCoordinateVelocity(c, &rc->m_dVx, &rc->m_dVy, &rc->m_nDir, rc->m_dSpeed, rc->m_nTargetX,
                                         rc->m_nTargetY, *mv, &frames))
                rc->m_nRemain = frames;
        }
        // Target velocity can have a y part even for walkers, so a walker's vertical velocity is
        // cleared here.
        if (!c.m_bFly) rc->m_dVy = 0;
    } else {
        if (!c.m_bFly) rc->m_dVy = 0;
        // With the flip switch, a fixed-facing character whose facing differs from the last frame
        // has both velocity axes reversed.
        if (mv->m_bFlipOnTurn && c.m_Def.m_bFixedFacing && c.m_nFacing != rc->m_nPrevFacing) {
            rc->m_dVx = -rc->m_dVx;
            rc->m_dVy = -rc->m_dVy;
        }
    }
    Step(c, rc, *mv);
    // Stored after the step, so a facing set by this step's own direction code is not seen as a
    // change on the next frame.
    rc->m_nPrevFacing = c.m_nFacing;
    return 0;
}

int ExecGroundPatrolMove(cCharaBase* lpChara, cRunCommand* rc) {
    const cEdMove* mv = MoveOf(rc);
    if (!lpChara || !mv || lpChara->m_bFly) return 0;
    cCharaBase& c = *lpChara;
    Unfix(c);
    if (c.m_dInertiaX != 0 || c.m_dInertiaY != 0) {
        // Knocked back: it keeps walking the way it faces.
        rc->m_dVx = c.FacingSign() * rc->m_dSpeed;
        rc->m_dVy = 0;
        rc->m_nDir = 0;
    } else {
        // Otherwise the probe sets the velocity and the turn code from the turn-back flag and the
        // floor under both edges.
        GroundPatrolProbe(c, rc, *mv);
    }
    // The patrol turns even a character whose facing is fixed.
    Step(c, rc, *mv, 1);
    return 0;
}

int ExecCircularMove(cCharaBase* lpChara, cRunCommand* rc) {
    const cEdMove* mv = MoveOf(rc);
    // A zero radius does nothing at all: no velocity is added and the command is not marked as
    // started.
    if (!lpChara || !mv || rc->m_dRadius == 0) return 0;
    cCharaBase& c = *lpChara;
    Unfix(c);
    if (!rc->m_bStarted) {
        rc->m_bStarted = 1;
        // Both phase accumulators start at the prepared start angle. After that, x and y advance
        // separately through OscillationVelocity.
        rc->m_dAngleAcc = rc->m_dAngleSum = rc->m_dAngleStart;
    }
    // 0 clockwise (right turn), 1 counter-clockwise.
    int r = rc->m_nDirCode;
    // Codes 2 and 3 take the sense from the facing: 2 is counter-clockwise when facing right, 3
    // when facing left. Any code other than 1, 2 or 3 is clockwise.
    if (r == 2) r = c.m_nFacing == 1 ? 1 : 0;
    else if (r == 3) r = c.m_nFacing == 0 ? 1 : 0;
    else if (r != 1) r = 0;
    // m_bTurn is set by the preparation when a right-facing placement mirrors one axis. Mirroring
    // both axes flips it twice and cancels.
    if (rc->m_bTurn) r ^= 1;
    // The velocity is rebuilt every frame, so an axis blocked by the movement's switches stays 0.
    rc->m_dVx = rc->m_dVy = 0;
    const double d = StageFrameScale() * rc->m_dSpeed;
    if (!mv->m_bNoMoveX) rc->m_dVx = -OscillationVelocity(rc->m_dRadius, 1, &rc->m_dAngleAcc, d, 0) * rc->m_dSpeed;
    if (!mv->m_bNoMoveY && c.m_bFly)
        rc->m_dVy = -OscillationVelocity(rc->m_dRadius, 1, &rc->m_dAngleSum, d, r == 0 ? 270 : 90) * rc->m_dSpeed;
    // Direction code 0 is passed, so a circular move never changes the facing.
    ApplyMoveStep(c, rc->m_dVx, rc->m_dVy, 0, rc, *mv, 0);
    return 0;
}

int ExecChargeMove(cCharaBase* lpChara, cRunCommand* rc) {
    const cEdMove* mv = MoveOf(rc);
    if (!lpChara || !mv) return 0;
    cCharaBase& c = *lpChara;
    Unfix(c);
    if (!rc->m_bStarted) {
        rc->m_bStarted = 1;
        const cCharaBase* t = c.m_lpTarget;
        // With no live target on the first frame, the command is still marked started. It
        // therefore adds zero velocity for as long as it runs.
        if (!Alive(t)) {
            rc->m_dVx = rc->m_dVy = 0;
            return 0;
        }
        if (c.m_bFly) {
            double x = 0, y = 0;
            t->RelativeTargetPoint(&x, &y, rc);
            HomingDispatch(c, rc, *mv, t, x, y);
        } else if (mv->m_bNoMoveX) {
            rc->m_dVx = 0;
        } else {
            // A walker aims at the target's screen centre plus the prepared x offset.
            int dir = rc->m_nDir;
            HomingStepX(&rc->m_dVx, &rc->m_dVy, &dir, t, c.ScreenCentreX(), (double)t->ScreenCentreX() + rc->m_nTargetX,
                        rc->m_dSpeed, c.m_bScrollSync, 0);
            rc->m_nDir = dir;
        }
        if (rc->m_dAngle != 0) {
            // 0 keeps the way to the target; a turns the way away from it by a (180: at it again).
            const int theta = (int)(std::atan2(rc->m_dVx, rc->m_dVy) * kRadToDeg + 90) + (int)rc->m_dAngle;
            rc->m_dVx = std::cos(theta * kDegToRad) * rc->m_dSpeed;
            if (c.m_bFly) rc->m_dVy = -std::sin(theta * kDegToRad) * rc->m_dSpeed;
        }
    } else if (!c.m_bFly) {
        // On later frames a walker's vertical velocity is dropped, while the first-frame x
        // velocity is kept.
        rc->m_dVy = 0;
    }
    Step(c, rc, *mv);
    return 0;
}

int ExecHomingMove(cCharaBase* lpChara, cRunCommand* rc) {
    const cEdMove* mv = MoveOf(rc);
    if (!lpChara || !mv) return 0;
    cCharaBase& c = *lpChara;
    const cCharaBase* t = c.m_lpTarget;
    // With no live target, or for a walker blocked in x, the executor returns before stepping, and
    // the tick does not advance.
    if (!Alive(t)) return 0;
    if (!c.m_bFly && mv->m_bNoMoveX) return 0;
    Unfix(c);
    if (!c.m_bFly) rc->m_dVy = 0;
    double x = 0, y = 0;
    if (c.m_bFly) t->RelativeTargetPoint(&x, &y, rc);
    else x = (double)t->ScreenCentreX() + rc->m_nTargetX;
    // m_nHomingDist is the resampling period in frames, prepared as radius times the frame factor.
    const int n = rc->m_nHomingDist;
    // A flier with period 0 homes on the live point every frame. A negative period, or a walker
    // with period 0, also steers at the live point every frame, through SteerToward.
    if (c.m_bFly && n == 0) {
        HomingDispatch(c, rc, *mv, t, x, y);
    } else if (n <= 0) {
        SteerToward(c, rc, *mv, *t, x, y);
    } else if (rc->m_nTick == 0) {
        // On the first frame the sample list starts with the current point, and the character
        // steers at it at once.
        rc->m_lSamples.clear();
        rc->m_lSamples.push_back({x, y});
        SteerToward(c, rc, *mv, *t, x, y);
    } else if (rc->m_nTick % n == 0) {
        // Chase where the target was a period ago.
        cRunCommand::SAMPLEPOINT old = rc->m_lSamples.empty() ? cRunCommand::SAMPLEPOINT{x, y} : rc->m_lSamples.front();
        // Steering changes only every n frames; in between, the last velocity is applied again.
        // The list holds one sample: at tick n the front (the tick-0 point) is used, the new point
        // is pushed, and the old front is erased.
        SteerToward(c, rc, *mv, *t, old.x, old.y);
        rc->m_lSamples.push_back({x, y});
        if (!rc->m_lSamples.empty()) rc->m_lSamples.erase(rc->m_lSamples.begin());
    }
    Step(c, rc, *mv);
    // The tick counts frames after the step, so the first frame has tick 0.
    rc->m_nTick++;
    return 0;
}

int ExecAvoidOffscreenMove(cCharaBase* lpChara, cRunCommand* rc) {
    const cEdMove* mv = MoveOf(rc);
    if (!lpChara || !mv) return 0;
    cCharaBase& c = *lpChara;
    Unfix(c);
    // The velocity is recomputed every frame from the direction code and the character's screen
    // edges.
    AvoidOffscreenVelocity(c, rc, *mv);
    if (!c.m_bFly) rc->m_dVy = 0;
    Step(c, rc, *mv);
    rc->m_nTick++;
    return 0;
}

int ExecCancelMove(cCharaBase* lpChara, cRunCommand*) {
    if (!lpChara) return 0;
    cCharaBase& c = *lpChara;
    // Clears the character's own velocity, both inertia accumulators and any knock-back. This way
    // nothing from earlier movement carries into the frozen frames.
    c.m_dVx = c.m_dVy = 0;
    c.m_dAx = c.m_dAy = 0;
    c.m_dInertiaX = c.m_dInertiaY = 0;
    Unfix(c);
    // Gravity waits too while the command runs; the character's frame clears this again.
    c.m_bFrozen = 1;
    return 0;
}

int ExecChangeDirection(cCharaBase* lpChara, cRunCommand* rc) {
    // Only fixed-facing characters are turned. Any other character returns at once: no sound plays
    // and the tick does not advance.
    if (!lpChara || !rc->m_lpCmd || !lpChara->m_Def.m_bFixedFacing) return 0;
    cCharaBase& c = *lpChara;
    const cEdCommand& cmd = *rc->m_lpCmd;
    if (rc->m_nTick == 0) {
        // The sound plays whenever the tick is 0, so it repeats with each reapplication.
        if (cmd.m_nSound > 0) g_lpStageContext->PlayProjectSe(cmd.m_nSound);
        switch (cmd.m_Params.CheckedAt(0)) {
        case 0: c.m_nFacing = 0; break;
        case 1: c.m_nFacing = 1; break;
        case 2:
        case 3: {
            const cCharaBase* t = c.m_lpTarget;
            if (!t) return 0;
            // Compares horizontal centres using integer half-widths. Equal centres give facing 0
            // for code 2 and facing 1 for code 3.
            bool right = t->m_dX + t->m_nWidth / 2 > c.m_dX + c.m_nWidth / 2;
            if (cmd.m_Params.CheckedAt(0) == 3) right = !right;
            c.m_nFacing = right ? 1 : 0;
            break;
        }
        case 4:
            // Code 4 copies the wall side into the facing and code 5 takes the opposite. Both act
            // only when the wall side is 0 or 1.
            if (c.m_nWallSide == 0 || c.m_nWallSide == 1) c.m_nFacing = c.m_nWallSide;
            break;
        case 5:
            if (c.m_nWallSide == 0 || c.m_nWallSide == 1) c.m_nFacing = 1 - c.m_nWallSide;
            break;
        default: break;
        }
    }
    // Applied again once per tenth of a second while the command lasts.
    if (++rc->m_nTick >= g_StageData.m_nFrameFactor6) rc->m_nTick = 0;
    return 0;
}

int ExecJump(cCharaBase* lpChara, cRunCommand* rc) {
    if (!lpChara) return 0;
    Unfix(*lpChara);
    // The jump itself reads the run command; the tick here counts its frames.
    lpChara->Jump(rc);
    rc->m_nTick++;
    return 0;
}

int ExecStatusOperationCmd(cCharaBase* lpChara, cRunCommand* rc) {
    // The character pointer is passed through unchecked, so a null character reaches
    // ExecStatusOperation.
    if (rc->m_lpCmd) ExecStatusOperation(lpChara, *rc->m_lpCmd);
    return 0;
}
