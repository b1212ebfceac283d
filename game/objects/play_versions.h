// The data versions at which the game's own files changed: story saves, replays and rankings,
// kept like the project files' lists in data/data_versions.h.
#pragma once
#include "data/data_versions.h"

// Story and challenge saves.
#define B4_SAVE_VERSIONS(X)    \
    X(kSaveVerBgmLoop, 166)    \
    X(kSaveVerAutoSave, 169)   \
    X(kSaveVerHpSpLeft, 182)   \
    X(kSaveVerMapReturn, 190)  \
    X(kSaveVerMapPrevPos, 191) \
    X(kSaveVerMapDir, 194)     \
    X(kSaveVerStockValid, 501)
B4_SAVE_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kSaveVersions[] = {B4_SAVE_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kSaveVersions));

// Replays.
#define B4_REPLAY_VERSIONS(X) \
    X(kRplVerPlayState, 173)  /* the stage's trailer and the play state after the keys */
B4_REPLAY_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kReplayVersions[] = {B4_REPLAY_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kReplayVersions));

// Rankings.
#define B4_RANKING_VERSIONS(X) \
    X(kRankVerHpSpTables, 181) /* every table, tables 3 and 4 with their own order */
B4_RANKING_VERSIONS(B4_VERSION_CONSTANT)
constexpr VERSION_GATE kRankingVersions[] = {B4_RANKING_VERSIONS(B4_VERSION_GATE)};
static_assert(VersionGatesAscend(kRankingVersions));
