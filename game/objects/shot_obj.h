// Shots and swords at run time: a shot flies along its trajectory (straight, aiming, homing,
// wave, falling) within its life and range; a sword follows its owner through its frames.
#pragma once
#include "common/checked.h"
#include "data/shot.h"
#include "game/graphics/dd_surface.h"
#include "game/objects/game_obj.h"

#include <cstdint>

class cCharaBase;
class cRunCommand;
struct SHOTLAUNCH;

class cShotObj : public cGameObj {
public:
    cShotObj();
    cShotObj(const cShotObj& o);
    cShotObj& operator=(const cShotObj& o);
    ~cShotObj() override;

    void ScaleHitBoxes(int nScale) override;
    void KeepFeetOnScale(int nNew, int nOld) override;
    void UpdateHitBoxX() override;
    void UpdateHitBoxY() override;

    // nKind: the command kind, 11 a shot, 12 a sword.
    void Setup(int nInstance, cCharaBase* lpFirer, int nKind, const cEdShot& shot, const SHOTLAUNCH& launch);
    void AimAcceleration(double* pX, double* pY, double dx, double dy) const;
    // 1 when the shot or sword must be removed.
    int Move();
    void StepX();
    void StepY();
    int ClampToStage();
    int HitsBlock() const;
    void Draw(DDSURFACEDATA* lpDst, int freeze);
    // 1 when the sword ends.
    int FollowOwner();
    void AimAt(cCharaBase* lpChara);

    // The trajectory handlers of the move types.
    void TrajStraight() {}
    void TrajAim();
    void TrajHoming();
    void TrajWave();
    void TrajFall();

    int32_t m_nOwnerId = 0;
    int32_t m_bShot = 0;        // 1 shot, 0 sword
    int32_t m_nRangeFrames = 0;
    int32_t m_nLifeFrames = 0;
    int32_t m_nTick = 0;
    int32_t m_nSwordFrame = 0;
    double m_dAccel = 0;
    double m_dShotSpeed = 0;
    double m_dBaseVX = 0, m_dBaseVY = 0;
    int32_t m_bAccel = 0;
    int32_t m_nTurnFrame = 0;
    int32_t m_nEndFrame = 0;
    int32_t m_bTrajDone = 0;
    double m_dWaveAngle = 0;
    double m_dWaveSin = 0, m_dWaveCos = 0;
    HITBOX m_HitBox;
    cList<int32_t> m_lHitCharas;
    cEdShot m_Shot;
    cCharaBase* m_lpTarget = nullptr;

private:
    void CopyShotFrom(const cShotObj& o);
    void ComputeShotSpeed();
    int FrameOfDistance(int nHbl) const;
    cCharaBase* AimCharacter(int nFactionParam);
};

using SHOTTRAJFUNC = void (cShotObj::*)();
extern const SHOTTRAJFUNC g_ShotTrajectoryTable[10];

// Appends a copy of the shot to the stage's list and the copy to the list of its faction;
// returns the copy.
cShotObj* PushShot(cList<cShotObj>& lShots, const cShotObj& shot);
// Takes a shot or sword out of its faction list and erases it from the stage's list.
cList<cShotObj>::iterator EraseShot(cList<cShotObj>& lShots, cList<cShotObj>::iterator it);

// ソード (command kind 12).
int ExecSword(cCharaBase* lpChara, cRunCommand* lpRunCmd);
