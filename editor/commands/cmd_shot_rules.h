// The rules of the shot, sword and summon dialogs that need no window: the parameter edits of
// a formation or movement type, the sword's time, the shot preview's cell, the values a new
// command starts with and the summon dialogs' enable rules.
#pragma once
#include "data/command.h"
#include "data/cstring.h"
#include "data/flow_tables.h"

// One formation or movement parameter edit after an update: its label, range, whether it is
// enabled and the value it shows.
struct SHOT_PARAM_VIEW {
    cString strLabel;
    int16_t nMin = 0, nMax = 0;
    bool bEnabled = false;
    int16_t nValue = 0;
};

// The edit of descriptor d showing `current`: clamped into d's range; reset to d's default when
// the choice changed from an earlier one (remembered -1: the dialog's first update).
SHOT_PARAM_VIEW ShotParamView(const PARAM_LABEL& d, int16_t current, int remembered, int chosen);
// The descriptors of formation f or movement type m (row 0 for a value outside the table).
const PARAM_LABEL* FormationParams(int f);
const PARAM_LABEL* MoveTypeParams(int m);

// What a formation does to "ターゲットを狙って角度を設定" (1063) and "角度に応じて発射位置を変更"
// (1062): enabled, and the check 1063 is forced to (-1: left as it is).
struct FORMATION_CHECKS {
    bool bAimEnabled;
    int nAimForced;
    bool bPosByAngleEnabled;
};
FORMATION_CHECKS FormationChecks(int f);

// The execution time a sword stores for a swing of `swingTime` (SwordTypeTime: -1 for no sword
// type): held to the time edit's 1..9999.
int16_t SwordStoredTime(int swingTime);

// Top-left dot of shot graphic g's preview cell on the shot sheet (30 graphics a column, each
// column 32 dots wide).
void ShotPreviewCell(int g, int* x, int* y);

// The values a new command of kind 11-15 starts with (a fresh cEdShot first).
void SetNewShotCommand(cEdCommand& c, int kind);

// The block summon's source, entry and failure checks are used unless it removes blocks.
inline bool BlockSummonUsesEntry(int summonType) { return summonType != 1; }
// The character summon's force number is used only for "番号で指定".
inline bool SummonForceUsed(int forceMode) { return forceMode == 2; }

// The item-source choices: without the stage palette while a common-palette entry is edited
// (editFrom 2).
const cString* ItemSourceTable(int editFrom);
// The summon palette choices, by the same rule.
const cString* SummonSourceTable(int editFrom);
