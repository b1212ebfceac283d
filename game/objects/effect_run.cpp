// Preparing and stepping the run states of character effects and screen effects.
#include "game/objects/effect_run.h"

#include <cmath>
#include <utility>

bool IsCharaRangeKind(int kind) { return (kind >= 1 && kind <= 16) && kind != 6 && kind != 14; }
bool IsCharaTimeKind(int kind) { return kind == 6 || kind == 14; }
bool IsScrRangeKind(int kind) { return (kind >= 4 && kind <= 13) && kind != 8; }
bool IsScrTimeKind(int kind) { return (kind >= 1 && kind <= 3) || kind == 8; }

int64_t EffectFrames(const EFFECTREC& rec) {
    return rec.m_anParam[0] > 0 ? (int64_t)rec.m_anParam[0] * 6 : 0;
}

static void TakeRecord(EFFECTRUN& s, int id, const cEdEffectKindRecord& rec) {
    s = EFFECTRUN();
    s.m_nId = (int16_t)id;
    s.m_Rec.m_nKind = rec.m_nKind;
    for (int i = 0; i < 5; i++) s.m_Rec.m_anParam[i] = rec.m_anParam[i];
}

// From parameter 1 to parameter 2 over the effect's time.
static void SetRange(EFFECTRUN& s) {
    s.m_nStart = s.m_Rec.m_anParam[1];
    s.m_nEnd = s.m_Rec.m_anParam[2];
    s.m_dValue = s.m_nStart;
    double span = std::fabs((double)s.m_nEnd - (double)s.m_nStart);
    int64_t frames = EffectFrames(s.m_Rec);
    // Without time the whole way is one frame.
    s.m_dDelta = frames > 0 ? span / (double)frames : span;
}

// A counter from 0 to the time, a sixth per frame.
static void SetTime(EFFECTRUN& s) {
    s.m_nStart = 0;
    s.m_nEnd = s.m_Rec.m_anParam[0] > 0 ? s.m_Rec.m_anParam[0] : 0;
    s.m_dValue = 0;
    s.m_dDelta = 1.0 / 6;
}

void PrepareCharaEffect(EFFECTRUN& state, int id, int reversed) {
    TakeRecord(state, id, g_RunCharaEffect.CheckedAt(id));
    int32_t* p = state.m_Rec.m_anParam;
    int kind = state.m_Rec.m_nKind;
    if (IsCharaRangeKind(kind)) {
        if (reversed) std::swap(p[1], p[2]);
        SetRange(state);
    } else if (IsCharaTimeKind(kind)) {
        SetTime(state);
    }
}

void PrepareScreenEffect(EFFECTRUN& state, int id, int reversed) {
    TakeRecord(state, id, g_RunScrEffect.CheckedAt(id));
    int32_t* p = state.m_Rec.m_anParam;
    int kind = state.m_Rec.m_nKind;
    if (IsScrRangeKind(kind)) {
        if (reversed) std::swap(p[1], p[2]);
        SetRange(state);
    } else if (IsScrTimeKind(kind)) {
        if (kind == 1 && reversed) {  // 移動: both points change places
            std::swap(p[1], p[3]);
            std::swap(p[2], p[4]);
        }
        SetTime(state);
        if (kind == 1) {
            state.m_anWork[0] = p[1];
            state.m_anWork[1] = p[2];
        }
    }
}

// Whether the value has gone beyond the end. With start and end equal the value never moves:
// such an effect lasts its time instead of never ending (or ending at once).
static bool Passed(double value, int start, int end, int frame, const EFFECTREC& rec) {
    if (end > start) return value > end;
    if (end < start) return value < end;
    return frame > EffectFrames(rec);
}

// Copies the prepared state of the direction playing now, keeping how the effect was started.
static void CopyPrepared(EFFECTRUN& s, cVector<EFFECTRUN>* states, int id) {
    int mode = s.m_nMode, repeat = s.m_bRepeat, reversed = s.m_bReversed;
    s = states[reversed ? 1 : 0].CheckedAt(id);
    s.m_nMode = mode;
    s.m_bRepeat = repeat;
    s.m_bReversed = reversed;
    s.m_nFrame = 0;
}

static void Start(EFFECTRUN& s, cVector<EFFECTRUN>* states, int id, int mode, int repeat) {
    s.m_nMode = mode;
    s.m_bRepeat = repeat;
    s.m_bReversed = mode == 1;
    CopyPrepared(s, states, id);
}

static void Restart(EFFECTRUN& s, cVector<EFFECTRUN>* states) {
    if (s.m_nMode == 2) s.m_bReversed = !s.m_bReversed;
    CopyPrepared(s, states, s.m_nId);
}

// Moves the value one frame toward end; true when the effect is over (after any restart).
static int Step(EFFECTRUN& s, cVector<EFFECTRUN>* states, int start, int end, double delta, bool whole) {
    if (s.m_nFrame < INT32_MAX) s.m_nFrame++;
    s.m_dValue += end < start ? -delta : delta;
    double value = whole ? std::trunc(s.m_dValue) : s.m_dValue;
    if (!Passed(value, start, end, s.m_nFrame, s.m_Rec)) return 0;
    if (s.m_bRepeat || (s.m_nMode == 2 && !s.m_bReversed)) {
        Restart(s, states);
        return 0;
    }
    return 1;
}

void EFFECTRUN::StartChara(int id, int mode, int repeat) { Start(*this, g_CharaEffectState, id, mode, repeat); }
void EFFECTRUN::RestartChara() { Restart(*this, g_CharaEffectState); }
int EFFECTRUN::StepChara() { return Step(*this, g_CharaEffectState, m_nStart, m_nEnd, m_dDelta, false); }

void EFFECTRUN::StartScreen(int id, int mode, int repeat) { Start(*this, g_ScrEffectState, id, mode, repeat); }
void EFFECTRUN::RestartScreen() { Restart(*this, g_ScrEffectState); }
int EFFECTRUN::StepScreen(int start, int end, double delta) {
    return Step(*this, g_ScrEffectState, start, end, delta, true);
}
