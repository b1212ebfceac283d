// What the movement commands share: the preparation of a run command from its movement record,
// direction codes turned into velocities, the velocity toward target coordinates, the ground
// patrol's probe, homing, coming back into view, and the step that applies a velocity.
#pragma once

class cCharaBase;
class cEdMove;
class cGameObj;
class cRunCommand;

// Direction codes of a movement (方向).
enum eMoveDir {
    kMoveFront = 0, kMoveBack, kMoveLeft, kMoveRight, kMoveFrontY, kMoveBackY, kMoveUp, kMoveDown,
    kMoveUpLeft, kMoveDownLeft, kMoveUpRight, kMoveDownRight, kMoveInput
};

// 前, 後, 前Y, 後Y and 入力方向 made concrete for the character (codes 2-11); others unchanged.
int NormaliseDirection(const cCharaBase& c, int nCode);
// Velocity along a direction code; facing out (1 left, 2 right, 0 vertical) is written only when
// the character's facing may change. Up and down, and the vertical part of diagonals, only fly.
void DirectionVelocity(const cCharaBase& c, double* pVx, double* pVy, int* pFace, double dSpeed, int nCode);
// The same turned by an angle offset in degrees.
void DirectionVelocityAngle(const cCharaBase& c, double* pVx, double* pVy, int* pFace, double dSpeed, int nCode,
                            int nAngle);
// Velocity toward a target point given in the movement's coordinate mode; with the switch to
// run until the target is reached, *pTime gets the frames needed and the result is 1.
int TargetCoordinateVelocity(const cCharaBase& c, double* pVx, double* pVy, int* pFace, double dSpeed, int nTargetX,
                             int nTargetY, const cEdMove& mv, int* pTime);
// The ground patrol: walk on, turn back at a wall, turn at a ledge.
void GroundPatrolProbe(cCharaBase& c, cRunCommand* lpCmd, const cEdMove& mv);
// Homing toward a point by the fixed-axis switches of the movement.
void HomingDispatch(cCharaBase& c, cRunCommand* lpCmd, const cEdMove& mv, const cGameObj* lpTarget, double dTargetX,
                    double dTargetY);
// The velocity that brings the character back into view along its direction.
void AvoidOffscreenVelocity(cCharaBase& c, cRunCommand* lpCmd, const cEdMove& mv);
// Applies a command velocity to the character: facing (nFaceCode 1 left, 2 right), directly or
// as inertia, and the walking or flying animation.
void ApplyMoveStep(cCharaBase& c, double dVx, double dVy, int nFaceCode, cRunCommand* lpCmd, const cEdMove& mv,
                   int bForceFacing);

// Preparations of the run commands of the movement kinds when a flow is built (bFaceRight:
// placed facing right); entries of g_MovePrepTable.
void PrepLinearMove(cCharaBase* lpChara, cRunCommand* lpCmd, int bFaceRight);
void PrepGroundPatrolMove(cCharaBase* lpChara, cRunCommand* lpCmd, int bFaceRight);
void PrepCircularMove(cCharaBase* lpChara, cRunCommand* lpCmd, int bFaceRight);
void PrepChargeMove(cCharaBase* lpChara, cRunCommand* lpCmd, int bFaceRight);
void PrepHomingMove(cCharaBase* lpChara, cRunCommand* lpCmd, int bFaceRight);
void PrepAvoidOffscreenMove(cCharaBase* lpChara, cRunCommand* lpCmd, int bFaceRight);
void PrepJump(cCharaBase* lpChara, cRunCommand* lpCmd, int bFaceRight);
