// Option texts, limits and defaults of the flow, key-condition, command, movement and shot
// fields. Text tables end with one empty entry; row tables have a fixed number of rows.
#pragma once
#include "data/cstring.h"

#include <cstdint>
#include <vector>

// A command kind: its name and its number of int32 parameters.
struct CMD_KIND_INFO {
    cString strName;
    int32_t nParams;
};

// A parameter of a formation or shot movement type; an empty label: not used.
struct PARAM_LABEL {
    cString strLabel;
    int16_t nMin, nMax, nStart;
};

// A numeric status: value range, operand range of the dialogs, and flags (A unused; B "％で
// 指定" of the status condition; C "％で指定" of the status operation).
struct STATUS_DEF {
    cString strName;
    int32_t nMin, nMax;
    int32_t nOperandMin, nOperandMax;
    int32_t nA, nB, nC;
};

// A state: value range and the names of its values, the first naming nLabelBase.
struct STATE_DEF {
    cString strName;
    int32_t nMin, nMax;
    std::vector<cString> vLabels;
    int32_t nLabelBase;
};

// --- flows and key conditions
extern const cString g_szFlowId[28];    // "-", "A" … "Z"
extern const cString g_szGroupId[28];   // "-", "a" … "z"
extern const cString g_szTrigger[21];   // timings 0-19
extern const cString g_szKeyState[4];
extern const cString g_szKeyJudge[4];

// --- command kinds: row 0 empty with 0 parameters
constexpr int kCmdKinds = 36;
constexpr int kEventCmdKinds = 21;
// Event commands 2-21 are the flow commands 17-36 under these numbers (1 is its own).
constexpr int kEventCmdShift = 15;
extern const CMD_KIND_INFO g_CmdTable[kCmdKinds + 1];
extern const CMD_KIND_INFO g_EventCmdTable[kEventCmdKinds + 1];
extern const CMD_KIND_INFO (&g_CmdKindTable)[kCmdKinds + 1];
extern const CMD_KIND_INFO (&g_EventCmdKindTable)[kEventCmdKinds + 1];

// --- command parameters
extern const cString g_szFlowOp[7];
extern const cString g_szFlowTarget[4];
extern const cString g_szSubject2[3];         // self or target
extern const cString g_szSubject3[4];         // self, target or system
extern const cString g_szHeroTarget[3];
extern const cString g_szHeroTargetSystem[4];
extern const cString g_szLeftKind[3];         // status or variable
extern const cString g_szRightKind[5];        // constant, random, status, variable
extern const cString g_szVarKind[3];          // common or stage variable
extern const cString g_szCalcMode[4];
extern const cString g_szSituation[5];        // facing and position states
extern const cString g_szStageClear[4];
extern const cString g_szMessagePos[10];
extern const cString g_szMessageTime[4];
extern const cString g_szTargetKind[5];
extern const cString g_szTargetRange[4];
extern const cString g_szPaletteSrc[3];       // item and summon palettes
extern const cString g_szPaletteSrcCommon[2];
extern const cString g_szDisplayPos[6];
extern const cString g_szDisplayTime[4];
extern const cString g_szEffectPlayMode[4];
extern const cString g_szBackShow[4];
extern const cString g_szFacing[7];
extern const cString g_szJumpHeightModes[4];

// --- statuses and states
extern const STATUS_DEF g_CharaStatusDef[15];
extern const STATUS_DEF g_SystemStatusDef[5];
extern const STATE_DEF g_CharaStateDef[7];
// Two empty rows until InitScrollKindTable fills them with the two scroll directions, each
// naming its values by the given scroll-type texts.
extern STATE_DEF g_SystemStateDef[2];
void InitScrollKindTable(const cString* scrollTypeTexts);

// --- movement
extern const cString g_szMoveSpecModes[3];
extern const cString g_szWarpType[4];
extern const cString g_szMoveDir[14];
extern const cString g_szMoveTargetKinds[5];
extern const cString g_szCoordKind[4];
extern const cString g_szCircleRotations[5];
extern const cString g_szMoveTimeModes[4];
extern const cString g_szCircleTimeModes[3];
extern const cString g_szLengthUnits[3];

// --- shots and summons
extern const cString g_szShotFormation[7];
extern const PARAM_LABEL g_ShotFormParamDef[6][3];
extern const cString g_szShotTrajectory[11];
extern const PARAM_LABEL g_ShotMoveParamDef[10][3];
extern const cString g_szBlockSummonMode[4];
extern const cString g_szSummonFaction[4];
