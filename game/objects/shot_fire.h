// Shot firing, summons and formations: the shot and summon commands fill a launch record from
// the command's shot parameters and the firer, and a formation places the units of a volley.
#pragma once
#include "common/checked.h"
#include "data/shot.h"

#include <cstdint>

class cCharaBase;
class cRunCommand;
class cShotObj;
class cEdCommand;
class cGameObj;

// One volley (or summon) being placed; zeroed for every volley.
struct SHOTLAUNCH {
    int16_t nClone = 0;
    double dSpeed = 0;      // 速度 x 0.1 (summons 1.0)
    int32_t nAngle = 0;     // degrees added to the direction
    int32_t nRange = 0;     // 飛距離, hbl
    int32_t nLife = 0;      // 存在時間, 1/10 s
    double dVx = 0, dVy = 0;
    int32_t nX = 0, nY = 0;
    int32_t nStartX = 0, nStartY = 0;
    int32_t nStepX = 0, nStepY = 0;
    int32_t nRowStepX = 0, nRowStepY = 0;
    int32_t nUnitW = 0, nUnitH = 0;
    int32_t nOffX = 0, nOffY = 0;
    int32_t nDir = 0;       // direction code 2-11
};

// 1/sqrt(2) of the formations, computed once at start-up.
extern const double g_dShotDiag;

// The shot and summon commands (kinds 11, 13, 14, 15).
int ExecShot(cCharaBase* lpChara, cRunCommand* lpRunCmd);
int ExecSummonBlock(cCharaBase* lpChara, cRunCommand* lpRunCmd);
int ExecSummonChara(cCharaBase* lpChara, cRunCommand* lpRunCmd);
int ExecSummonItem(cCharaBase* lpChara, cRunCommand* lpRunCmd);

void FireShots(cList<cShotObj>& lShots, cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot);
void SummonBlocks(cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot);
void SummonCharas(cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot);
void SummonItems(cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot);

// Formation handlers by フォーメーション; lpShots is null for the summons.
using SHOTFORMFUNC = void (*)(cList<cShotObj>* lpShots, cCharaBase* lpChara, cRunCommand* lpRunCmd,
                              const cEdShot& shot, SHOTLAUNCH& launch);
extern const SHOTFORMFUNC g_ShotFormationTable[6];
void FormStraightA(cList<cShotObj>* lpShots, cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot,
                   SHOTLAUNCH& launch);
void FormStraightB(cList<cShotObj>* lpShots, cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot,
                   SHOTLAUNCH& launch);
void FormSpread(cList<cShotObj>* lpShots, cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot,
                SHOTLAUNCH& launch);
void FormThunder(cList<cShotObj>* lpShots, cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot,
                 SHOTLAUNCH& launch);
void FormExplosion(cList<cShotObj>* lpShots, cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot,
                   SHOTLAUNCH& launch);
void FormSurround(cList<cShotObj>* lpShots, cCharaBase* lpChara, cRunCommand* lpRunCmd, const cEdShot& shot,
                  SHOTLAUNCH& launch);

// Creates one unit at (x, y) of the launch record, by the command's kind.
void SpawnFormationUnit(cList<cShotObj>* lpShots, SHOTLAUNCH& launch, cCharaBase* lpChara, cRunCommand* lpRunCmd,
                        const cEdShot& shot);
// Integer degrees from (x, y) toward the character's target (may set the launch speed).
int ShotAngleToTarget(double x, double y, cCharaBase* lpChara, const cEdShot& shot, SHOTLAUNCH& launch);
void ShotPlaceRing(SHOTLAUNCH& launch, cCharaBase* lpChara, double dAngle);

void PlaceStraightA(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void PlaceStraightB(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void PlaceSpread(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void PlaceThunder(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void PlaceAtCentre(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void AimStraightA(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void AimStraightB(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void AimSpread(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);
void AimThunder(SHOTLAUNCH& launch, const cEdShot& shot, cCharaBase* lpChara);

// The direction code 2-11 of a shot or summon for the character (前, 後, 前Y, 後Y by its facing,
// 入力方向 from the running flow's key).
int ResolveShotDirection(int nCode, const cCharaBase* lpChara);
// Degrees of a direction code (0 left, 90 up, 180 right, 270 down).
int DirectionAngle(int nDir);
// The command's sound, unless it is silent for a user off screen.
void PlayCommandSe(const cEdCommand& cmd, const cGameObj& user);
