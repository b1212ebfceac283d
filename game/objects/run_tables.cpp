// Building the run-time tables from the database.
#include "game/objects/run_tables.h"

// Multiplies in 64 bits and saturates to int32: 5 tenths give 30 frames, and 400000000 tenths give
// INT32_MAX.
static int32_t TenthsToFrames(int32_t tenths) {
    int64_t frames = (int64_t)tenths * 6;
    if (frames > INT32_MAX) return INT32_MAX;
    if (frames < INT32_MIN) return INT32_MIN;
    return (int32_t)frames;
}

void MakeEffectRunCopies(const cEdDatabase& db) {
    g_RunCharaEffect.Assign(db.m_vCharaEffect);
    g_RunScrEffect.Assign(db.m_vScrEffect);
}

// Sequence i of the frames of record i; frameOf gives an entry's frame, time and whether it
// starts the part that cannot be broken into.
template <class Rec, class F>
static void BuildSequences(ANIMESEQS& target, const cVector<Rec>& records, F frameOf) {
    // Each sequence is rebuilt from scratch, with room reserved for its terminator. Once an entry
    // starts the part that cannot be broken into, every later entry keeps the flag, so starts of
    // 0, 1, 0 give flags 0, 1, 1. Record 0 ignores both durations and flags and ends on
    // ANIME_LOOP.
    target.clear();
    target.resize(records.size());
    for (size_t i = 0; i < records.size(); i++) {
        const auto& frames = records[i].m_vFrame;
        ANIMESEQ& seq = target[i];
        seq.reserve(frames.size() + 1);
        int32_t noBreak = 0;
        for (const auto& f : frames) {
            int32_t frame, time, starts;
            frameOf(f, frame, time, starts);
            if (i == 0) {
                seq.push_back({frame, 0, 1});
                continue;
            }
            if (starts) noBreak = 1;
            seq.push_back({frame, TenthsToFrames(time), noBreak});
        }
        if (i == 0) seq.push_back({ANIME_LOOP, 0, 1});
        else seq.push_back({kAnimeRunEnd, 0, 0});
    }
}

void BuildAnimeRunTables(ANIMESEQS& target, const cVector<cEdAnime>& anime) {
    BuildSequences(target, anime, [](const cEdAnimeFrame& f, int32_t& frame, int32_t& time, int32_t& starts) {
        frame = f.m_nFrame;
        time = f.m_nTime;
        starts = f.m_bExecCommand != 0;
    });
}

// Effects never start the unbroken part, so all their entries carry 0.
void BuildEffectRunTables(ANIMESEQS& target, const cVector<cEdEffect>& effects) {
    BuildSequences(target, effects, [](const cEdEffectFrame& f, int32_t& frame, int32_t& time, int32_t& starts) {
        frame = f.m_nFrame;
        time = f.m_nTime;
        starts = 0;
    });
}

// The prepare function gets the record index, plus 0 for the first table and 1 for the second.
// Each table ends with one state per record.
template <class Rec>
static void BuildStates(cVector<EFFECTRUN>& first, cVector<EFFECTRUN>& second, const cVector<Rec>& table,
                        void (*prepare)(EFFECTRUN&, int, int)) {
    first.clear();
    second.clear();
    first.resize(table.size());
    second.resize(table.size());
    for (int i = 0; i < (int)table.size(); i++) {
        prepare(first[(size_t)i], i, 0);
        prepare(second[(size_t)i], i, 1);
    }
}

void BuildCharaEffectStates(cVector<EFFECTRUN>& first, cVector<EFFECTRUN>& second) {
    BuildStates(first, second, g_RunCharaEffect, PrepareCharaEffect);
}

void BuildScrEffectStates(cVector<EFFECTRUN>& first, cVector<EFFECTRUN>& second) {
    BuildStates(first, second, g_RunScrEffect, PrepareScreenEffect);
}

// The run-time copies come first because the effect states are prepared from g_RunCharaEffect and
// g_RunScrEffect.
void BuildRunTables(const cEdDatabase& db) {
    MakeEffectRunCopies(db);
    BuildAnimeRunTables(g_AnimeRun, db.m_vAnime);
    BuildEffectRunTables(g_EffectRun, db.m_vEffect);
    BuildCharaEffectStates(g_CharaEffectState[0], g_CharaEffectState[1]);
    BuildScrEffectStates(g_ScrEffectState[0], g_ScrEffectState[1]);
}
