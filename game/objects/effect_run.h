// Run state of character effects and screen effects: a value that moves from a start to an end
// over the effect's time, played normally, reversed or there and back, prepared at start-up for
// every effect record in both directions.
#pragma once
#include "common/checked.h"
#include "data/database_records.h"

#include <cstdint>

// The kind and the five parameters (time first) an effect runs with; in a reversed state its
// start and end parameters are already exchanged.
struct EFFECTREC {
    int32_t m_nKind = 0;
    int32_t m_anParam[5] = {};
};

struct EFFECTRUN {
    int16_t m_nId = 0;        // record of the effect table
    EFFECTREC m_Rec;
    int32_t m_nMode = 0;      // 0 通常実行, 1 反転実行, 2 往復実行
    int32_t m_bRepeat = 0;
    int32_t m_bReversed = 0;  // the direction playing now
    int32_t m_nFrame = 0;     // frames since the start of this direction
    int32_t m_nStart = 0, m_nEnd = 0;
    double m_dValue = 0;      // current value
    double m_dDelta = 0;      // per frame, always positive
    int32_t m_anWork[2] = {};  // wave phase; screen 移動: its start point
    double m_dWork = 0;        // screen 振動: the offset

    // Starts as a copy of the prepared state of id (reversed table for mode 1).
    void StartChara(int id, int mode, int repeat);
    // Plays the same effect again; there and back turns round first.
    void RestartChara();
    // One frame; 1 when the effect has finished.
    int StepChara();
    void StartScreen(int id, int mode, int repeat);
    void RestartScreen();
    // As StepChara over the given range, comparing the value cut to a whole number.
    int StepScreen(int start, int end, double delta);
};

// Character kinds: 1-5, 7-13, 15 and 16 run over a range, 点滅 (6) and 半透明 (14) over time.
bool IsCharaRangeKind(int kind);
bool IsCharaTimeKind(int kind);
// Screen kinds: 4-7 and 9-13 run over a range, 移動 (1), 振動 (2, 3) and 点滅 (8) over time.
bool IsScrRangeKind(int kind);
bool IsScrTimeKind(int kind);

// Frames an effect record's time lasts (tenths of a second × 6; a negative time counts as 0).
int64_t EffectFrames(const EFFECTREC& rec);

// Fills state from record id of the run-time copy (reversed: start and end exchanged).
void PrepareCharaEffect(EFFECTRUN& state, int id, int reversed);
void PrepareScreenEffect(EFFECTRUN& state, int id, int reversed);

// The run-time copies of the character-effect and screen-effect tables, which the preparation
// reads, and the prepared states: [0] normal, [1] reversed, one per record.
extern cVector<cEdCharaEffect> g_RunCharaEffect;
extern cVector<cEdScrEffect> g_RunScrEffect;
extern cVector<EFFECTRUN> g_CharaEffectState[2];
extern cVector<EFFECTRUN> g_ScrEffectState[2];
