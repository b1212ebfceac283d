// Option texts of the block, item and chara fields (inheritance sources, graphic kinds, block
// types and actions, take types, enlargement, chara abilities). Each table ends with one
// empty entry.
#pragma once
#include "data/cstring.h"

// --- inheritance source, by where the record lives
extern const cString g_szInheritKindPlaced[4];   // an object placed in a stage
extern const cString g_szInheritKindStage[3];    // a stage palette entry
extern const cString g_szInheritKindCommon[2];   // a common palette entry: never inherits
extern const cString g_szInheritKindDefault[3];  // the project options' default page

// --- shared by blocks, items and charas
extern const cString g_szBlockGraphicKind[6];  // the block page
extern const cString g_szGraphicKind[6];       // the chara and item pages and other editors
extern const cString g_szTransparent[3];
extern const cString g_szOnOff[3];             // the command dialogs
extern const cString g_szMarkDisplay[4];
extern const cString g_szEnlarge[11];          // value = index + 1

// --- blocks
extern const cString g_szBlockType[4];
extern const cString g_szIgnoreFaction[10];    // value = index - 1 (255: none)
extern const cString g_szBlockAction[7];
extern const cString g_szObtainItem[4];
extern const cString g_szObtainItemCommon[3];

// --- items and their event commands
extern const cString g_szTakeType[4];
extern const cString g_szItemFlowOp[4];
extern const cString g_szItemFlowId[28];       // 0 all, 1-26 flow ID A-Z

// --- charas
extern const cString g_szControl[3];
extern const cString g_szPlayerNo[2];
extern const cString g_szFlying[5];
extern const cString g_szInvincible[4];
extern const cString g_szCharaBlock[3];
extern const cString g_szSightShape[6];
extern const cString g_szRamRange[5];
extern const cString g_szActRange[5];
extern const cString g_szActJudge[4];
extern const cString g_szGiantSize[10];        // without "none": value = index + 2
