// Placeholders for functions other parts of the game provide; each goes when the real one lands.
#include "data/block.h"
#include "data/command.h"
#include "game/objects/game_obj.h"
#include "game/objects/run_flow.h"
#include "game/stage/stage_scene.h"

// Placeholders (SPAWN: the rest of the object base).
void cGameObj::RelativeTargetPoint(double* pX, double* pY, const cRunCommand* lpCmd) const {
    // The switches come from the running command's move record; with no command, or no move record
    // on it, both stay off and both axes are written.
    const cEdMove* mv = lpCmd && lpCmd->m_lpCmd ? lpCmd->m_lpCmd->m_pMove.get() : nullptr;
    const bool noX = mv && mv->m_bNoMoveX, noY = mv && mv->m_bNoMoveY;
    // With no command both offsets are 0, so the point is just what ScreenCentreX and
    // ScreenCentreY return; with centre x 100 and m_nTargetX 20, *pX becomes 120.
    const int ox = lpCmd ? lpCmd->m_nTargetX : 0, oy = lpCmd ? lpCmd->m_nTargetY : 0;
    // Neither switch: both; the no-y switch (alone or with no-x): x only; no-x alone: y only.
    if (!noX || noY) *pX = (double)ScreenCentreX() + ox;
    // An output that the switches leave alone keeps whatever the caller stored in it.
    if (!noY) *pY = (double)ScreenCentreY() + oy;
}

void cGameObj::HomeOnPoint(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetX, double dTargetY,
                           int bMoverSync, int bStopOnArrival) {
    // HomingStep takes an int pointer for the direction, so the command's direction goes through a
    // local and is written back after; the velocities are updated in place in the command.
    int dir = lpCmd->m_nDir;
    int arrived = HomingStep(&lpCmd->m_dVx, &lpCmd->m_dVy, &dir, lpTarget, ScreenCentreX(), ScreenCentreY(),
                             dTargetX, dTargetY, lpCmd->m_dSpeed, bMoverSync, 0, bStopOnArrival);
    lpCmd->m_nDir = dir;
    const cEdMove* mv = lpCmd->m_lpCmd ? lpCmd->m_lpCmd->m_pMove.get() : nullptr;
    // Only an arrival under the smooth switch resets the centre; the target is truncated toward
    // zero, so 12.7 becomes 12.
    if (arrived && mv && mv->m_bSmooth) SetCentreReset((int)dTargetX, (int)dTargetY, lpCmd);
}

void cGameObj::HomeOnPointX(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetX, int bMoverSync,
                            int bStopOnArrival) {
    int dir = lpCmd->m_nDir;
    // The same step with the x axis only; HomingStepX still receives both velocity pointers.
    int arrived = HomingStepX(&lpCmd->m_dVx, &lpCmd->m_dVy, &dir, lpTarget, ScreenCentreX(), dTargetX,
                              lpCmd->m_dSpeed, bMoverSync, bStopOnArrival);
    lpCmd->m_nDir = dir;
    const cEdMove* mv = lpCmd->m_lpCmd ? lpCmd->m_lpCmd->m_pMove.get() : nullptr;
    if (arrived && mv && mv->m_bSmooth) SetCentreXReset((int)dTargetX, lpCmd);
}

void cGameObj::HomeOnPointY(cRunCommand* lpCmd, const cGameObj* lpTarget, double dTargetY, int bMoverSync,
                            int bStopOnArrival) {
    int dir = lpCmd->m_nDir;
    // The y-only counterpart; the reset on smooth arrival below touches y alone.
    int arrived = HomingStepY(&lpCmd->m_dVx, &lpCmd->m_dVy, &dir, lpTarget, ScreenCentreY(), dTargetY,
                              lpCmd->m_dSpeed, bMoverSync, bStopOnArrival);
    lpCmd->m_nDir = dir;
    const cEdMove* mv = lpCmd->m_lpCmd ? lpCmd->m_lpCmd->m_pMove.get() : nullptr;
    if (arrived && mv && mv->m_bSmooth) SetCentreYReset((int)dTargetY, lpCmd);
}
