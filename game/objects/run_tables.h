// Tables the game derives from the database at start-up: the frame sequences of animations and
// effects for the animation player, the run-time copies of the two effect tables and the
// prepared run states of every effect.
#pragma once
#include "common/anime_player.h"
#include "data/database.h"
#include "game/objects/effect_run.h"

#include <cstdint>

// The code that ends a sequence: the player stays on it and reports it as the frame.
constexpr int32_t kAnimeRunEnd = -4;

// One sequence per Anime record and per Effect record, in record order.
extern ANIMESEQS g_AnimeRun;
extern ANIMESEQS g_EffectRun;

// g_RunCharaEffect and g_RunScrEffect become copies of the database's two effect tables.
void MakeEffectRunCopies(const cEdDatabase& db);
// Record 0 loops with zero durations; the others run once (tenths of a second × 6 frames per
// entry) and end on kAnimeRunEnd. An animation's entries cannot be broken into from its first
// frame that runs the owner's command on; an effect's never.
void BuildAnimeRunTables(ANIMESEQS& target, const cVector<cEdAnime>& anime);
void BuildEffectRunTables(ANIMESEQS& target, const cVector<cEdEffect>& effects);
// One prepared state per record of the run-time copy: first normal, second reversed.
void BuildCharaEffectStates(cVector<EFFECTRUN>& first, cVector<EFFECTRUN>& second);
void BuildScrEffectStates(cVector<EFFECTRUN>& first, cVector<EFFECTRUN>& second);
// All of the above from a loaded database, in start-up order; without an argument from the
// game's g_Database.
void BuildRunTables(const cEdDatabase& db);
void BuildRunTables();
