// The data versions at which each kind of project file changed: one list per file kind, each
// entry the first version that has what its name says. A list only grows at its end, together
// with kDataVersion. Readers spell a gate one way: `v >= kXxx` (the file has it) or `v < kXxx`
// (upgrade what the file lacks). The tests walk the lists, so a new entry needs its test row.
#pragma once
#include "common/record.h"

#include <cstddef>

struct VERSION_GATE {
    int nVersion;
    const char* szName;
};

#define B4_VERSION_CONSTANT(name, version) constexpr int name = version;
#define B4_VERSION_GATE(name, version) {version, #name},

// Entries ascend, and none is newer than the program.
template <size_t N>
constexpr bool VersionGatesAscend(const VERSION_GATE (&gates)[N]) {
    for (size_t i = 0; i < N; i++) {
        if (gates[i].nVersion > kDataVersion) return false;
        if (i > 0 && gates[i].nVersion <= gates[i - 1].nVersion) return false;
    }
    return true;
}

// Stage files: the settings, vanish areas and backgrounds of a stage, and the trailer.
#define B4_STAGE_VERSIONS(X)                                                            \
    X(kStgVerBackScroll, 61)      /* backgrounds: scroll factors and auto scroll */     \
    X(kStgVerBackAutoPos, 62)     /* backgrounds: shown at start, auto-scroll origin */ \
    X(kStgVerVanishSides, 125)    /* vanish areas switched per side */                  \
    X(kStgVerFourthBox, 155)      /* hit box 3 and the box positions 2-3 */             \
    X(kStgVerBgmLoop, 166)                                                              \
    X(kStgVerTrailer, 173)        /* the trailer after the variable names */            \
    X(kStgVerTrailerChecked, 174) /* a file without its trailer is broken */            \
    X(kStgVerRankHpSp, 181)       /* ranking switches for HP and SP left */             \
    X(kStgVerShowStatus, 183)                                                           \
    X(kStgVerSkipClearWait, 184)                                                        \
    X(kStgVerBgmKeep, 199)                                                              \
    X(kStgVerFirstBoxes, 200)     /* hit boxes 0 and 1 with their positions */          \
    X(kStgVerWheelDir, 208)       /* the editor's wheel direction */                    \
    X(kStgVerShowReady, 225)
B4_STAGE_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kStageVersions[] = {B4_STAGE_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kStageVersions));

// Palette records: blocks, charas and items, and the flows, conditions, commands, movements
// and shots they hold (in stage, palette and common palette files alike).
#define B4_PALETTE_VERSIONS(X)                                                                      \
    X(kPltVerCondPercent, 43)                                                                       \
    X(kPltVerCondOperands, 110)        /* conditions: random range, subjects, variables */          \
    X(kPltVerTimingAt11, 132)          /* flows: a timing inserted at 11 */                         \
    X(kPltVerClearParams, 145)         /* stage clear command: five parameters */                   \
    X(kPltVerMirrorTurn, 158)          /* movements and shots */                                    \
    X(kPltVerDistanceUnit, 159)        /* movements */                                              \
    X(kPltVerStatusCondKinds, 160)     /* conditions: status kinds 5 and 6 */                       \
    X(kPltVerStatus3Compare, 161)      /* conditions: status 3 of entry 2 compares the other way */ \
    X(kPltVerKeepFacing, 162)          /* movements: keep facing, no movement animation */          \
    X(kPltVerGroupsAlways, 163)        /* flows: groups only for the timing 常時 */                   \
    X(kPltVerTimingsAt5, 164)          /* flows: two timings inserted at 5 */                       \
    X(kPltVerBgmLoopParam, 166)        /* BGM command: loop parameter */                            \
    X(kPltVerDefence, 168)             /* charas: defence; statuses: an entry at 10 */              \
    X(kPltVerTargetParam, 189)         /* target command: a parameter at 2 */                       \
    X(kPltVerPictureParam, 194)        /* picture command: a parameter at 6 */                      \
    X(kPltVerEffectCmdParam, 195)      /* chara and screen effect commands: a parameter at 1 */     \
    X(kPltVerEffectRun, 196)           /* charas: how start and death effects run */                \
    X(kPltVerFailOnEnemy, 197)         /* shots */                                                  \
    X(kPltVerRamRange, 201)            /* charas */                                                 \
    X(kPltVerStatusAt5, 203)           /* statuses: an entry at 5; summon commands' parameters */   \
    X(kPltVerRamHitRange, 206)         /* charas: a ram range inserted at 2 */                      \
    X(kPltVerScrollSync, 210)          /* charas; statuses 2: an entry at 6 */                      \
    X(kPltVerShotScrollSync, 211)      /* shots */                                                  \
    X(kPltVerHomingScrollSync, 212)    /* shots: homing no longer follows the scroll itself */      \
    X(kPltVerShotAccel, 213)           /* shots */                                                  \
    X(kPltVerShotGraphicAt0, 219)      /* shot graphics: an entry inserted at 0 */                  \
    X(kPltVerShotCmdGraphicAt0, 220)   /* the same for the shot command's own shot */               \
    X(kPltVerInvincibleEffect, 285)    /* charas */                                                 \
    X(kPltVerRushAngle, 514)           /* rush movement command: angle and mirrored turn */         \
    X(kPltVerMessageParam10, 545)      /* message command 10, picture command 11 */                 \
    X(kPltVerMessageParam10Kind, 546)  /* message command: parameter 10 set by parameter 0 */       \
    X(kPltVerMessageParams11, 547)     /* message command 11-15, picture command 12-13 */           \
    X(kPltVerMessageParam16, 556)      /* message command */                                        \
    X(kPltVerPassBlockChara, 636)      /* shots */
B4_PALETTE_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kPaletteVersions[] = {B4_PALETTE_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kPaletteVersions));

// Database files.
#define B4_DATABASE_VERSIONS(X)                                                           \
    X(kDbVerAnimeSample, 55)                                                              \
    X(kDbVerFlyShift, 119)                                                                \
    X(kDbVerFlyNames, 128)                                                                \
    X(kDbVerSwordFlip, 138)                                                               \
    X(kDbVerNameFromFile, 151)                                                            \
    X(kDbVerCharaExcNameFromFile, 152)                                                    \
    X(kDbVerNameFromFileValid, 153)     /* older files stored the flag with no meaning */ \
    X(kDbVerCharaExcGiant, 172)                                                           \
    X(kDbVerEffectRoughness, 511)       /* wave and circle roughness parameters */
B4_DATABASE_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kDatabaseVersions[] = {B4_DATABASE_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kDatabaseVersions));

// System data.
#define B4_SYSTEM_VERSIONS(X)                                                                   \
    X(kSysVerTestPlayFlows, 113)                                                                \
    X(kSysVerTitleImage, 157)                                                                   \
    X(kSysVerScoreSwitches, 167)       /* story and challenge high and total scores */          \
    X(kSysVerStockBodyPower, 168)                                                               \
    X(kSysVerAutoSave, 169)            /* map menu entry and terms */                           \
    X(kSysVerEvenSpacing, 170)                                                                  \
    X(kSysVerRankHpSp, 181)            /* ranking genres and terms of HP and SP left */         \
    X(kSysVerReplayKeys, 184)                                                                   \
    X(kSysVer1UpOnClear, 185)                                                                   \
    X(kSysVerRankItems, 186)                                                                    \
    X(kSysVerColourDepth, 187)         /* colour depth and colour key */                        \
    X(kSysVerResetVars, 188)                                                                    \
    X(kSysVerDeathToMap, 191)          /* infinite lives, death to the map, lives on the map */ \
    X(kSysVerTestResetVars, 192)                                                                \
    X(kSysVerDeathTerms, 193)                                                                   \
    X(kSysVerStockMaxSP, 201)                                                                   \
    X(kSysVerBgmLoop, 202)                                                                      \
    X(kSysVerStatusNumber, 204)                                                                 \
    X(kSysVerFont, 205)                                                                         \
    X(kSysVerStockScrollSync, 210)                                                              \
    X(kSysVerOldAutoScrollMoves, 214)                                                           \
    X(kSysVerSpareSwitch, 221)         /* a switch that later versions dropped */               \
    X(kSysVerRetry, 224)                                                                        \
    X(kSysVerDropSpareSwitch, 260)                                                              \
    X(kSysVerOldGiantFlyPos, 261)                                                               \
    X(kSysVerDeathEffectByStatus, 272)                                                          \
    X(kSysVerDirect3DKey, 286)                                                                  \
    X(kSysVerInvincibleEffect, 287)                                                             \
    X(kSysVerColourAnimation, 289)                                                              \
    X(kSysVerStockReset, 501)                                                                   \
    X(kSysVerEffectSpeed, 515)                                                                  \
    X(kSysVerOldFlowCheck, 525)                                                                 \
    X(kSysVerOldThunderShot, 555)                                                               \
    X(kSysVerVideoStretchKey, 567)                                                              \
    X(kSysVerFontCacheKeys, 568)                                                                \
    X(kSysVerStatusBars, 587)          /* bar threshold and unit of the status items */         \
    X(kSysVerNewBlockSummon, 617)      /* older files keep the old block summon */              \
    X(kSysVerOldBlockSummon, 637)      /* the switch itself */
B4_SYSTEM_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kSystemVersions[] = {B4_SYSTEM_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kSystemVersions));

// The world map.
#define B4_WORLD_MAP_VERSIONS(X) \
    X(kMapVerNeedScore, 209)     /* event pages: the score they need */
B4_WORLD_MAP_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kWorldMapVersions[] = {B4_WORLD_MAP_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kWorldMapVersions));

// Project options.
#define B4_PRJ_OPTION_VERSIONS(X)                                                                              \
    X(kPrjVerDefInherit, 50)           /* default inherit flags */                                             \
    X(kPrjVerDefParent, 51)                                                                                    \
    X(kPrjVerCommonToPlaced, 70)       /* the role common palette to placed */                                 \
    X(kPrjVerWindowPos, 71)            /* the editor's window positions (until 129) */                         \
    X(kPrjVerCharaGroups, 81)          /* charas: every inherit group stored */                                \
    X(kPrjVerMarkGroups, 88)           /* inherit groups of the marks */                                       \
    X(kPrjVerBlockGroups, 92)          /* blocks: every inherit group stored */                                \
    X(kPrjVerCharaIdGroup, 105)                                                                                \
    X(kPrjVerDefaultRecords, 120)                                                                              \
    X(kPrjVerEditorPartsOut, 130)      /* window positions went to the edit config; four old values dropped */ \
    X(kPrjVerStageMigration, 142)                                                                              \
    X(kPrjVerDefenceGroup, 168)                                                                                \
    X(kPrjVerRamRangeGroup, 201)                                                                               \
    X(kPrjVerScrollSyncGroup, 210)
B4_PRJ_OPTION_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kPrjOptionVersions[] = {B4_PRJ_OPTION_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kPrjOptionVersions));

// The editor's configuration (and the window positions project options once held).
#define B4_EDIT_CONFIG_VERSIONS(X)                                                       \
    X(kCfgVerWindowValid, 72)                                                            \
    X(kCfgVerLastStage, 73)                                                              \
    X(kCfgVerConvLines, 87)            /* bitmap conversion: line colour replacement */  \
    X(kCfgVerFramePages, 95)                                                             \
    X(kCfgVerWindowVisible, 122)                                                         \
    X(kCfgVerDropOldText, 129)                                                           \
    X(kCfgVerWindowPos, 130)           /* window positions and the new-stage template */ \
    X(kCfgVerDropSpareText, 131)       /* a text only version 130 stored */              \
    X(kCfgVerResize, 198)                                                                \
    X(kCfgVerBarHeights, 288)
B4_EDIT_CONFIG_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kEditConfigVersions[] = {B4_EDIT_CONFIG_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kEditConfigVersions));
