// The executors of the flow, stage, status and presentation commands (kinds 16-36): a body per
// kind taking (character, command), which item commands call too, and the flow's table entries.
#pragma once
#include <cstdint>

class cCharaBase;
class cEdCommand;
class cRunCommand;

int ExecFlowControl(cCharaBase* lpChara, const cEdCommand& cmd);
// 1: the stage is to end with a clear.
int ExecStageClear(cCharaBase* lpChara, const cEdCommand& cmd);
int ExecGameWait(cCharaBase* lpChara, const cEdCommand& cmd);
// bConsecutive: the message directly follows another plain message of the same flow.
void ExecMessage(cCharaBase* lpChara, const cEdCommand& cmd, int bConsecutive);
// 1 after a warp to screen coordinates, 0 without a target to warp from, else 2.
int ExecWarp(cCharaBase* lpChara, const cEdCommand& cmd);
int ExecSetTarget(cCharaBase* lpChara, const cEdCommand& cmd);
int ExecStatusOperation2(cCharaBase* lpChara, const cEdCommand& cmd);
int ExecGetItem(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecChangeGraphic(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecChangeBaseAnimeSet(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecPlayAnime(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecPlayEffect(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecCharaEffect(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecScreenEffect(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecShowPicture(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecChangeScreenColor(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecChangeBackground(cCharaBase* lpChara, const cEdCommand& cmd);
void ExecPlaySound(const cEdCommand& cmd, cCharaBase* lpChara);
void ExecPlayBgm(const cEdCommand& cmd);
int ExecCode(cCharaBase* lpChara, const cEdCommand& cmd);

// Map position of the top-left corner of an effect or a picture shown w x h by its placement
// (0 screen centre, 1 the character's centre, 2 the hero's centre, 3 screen cells, 4 stage
// cells) and offsets.
void EffectPosition(double* pX, double* pY, int w, int h, const cCharaBase* lpChara, int nPlace, int nCellX,
                    int nCellY, int nOffX, int nOffY);

// Puts the executors of kinds 16-21 and 23-36 into the flow's table.
void RegisterCommandExecs();
