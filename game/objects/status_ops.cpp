// Status arithmetic, the status tables and the status operation command.
#include "game/objects/status_ops.h"
#include "data/command.h"
#include "data/stage.h"
#include "game/objects/game_data.h"
#include "game/objects/chara_base.h"
#include "game/objects/game_rand.h"
#include "game/objects/play_data.h"
#include "game/objects/stage_context.h"

#include <algorithm>

int cNoRandomDraw::s_nDepth = 0;

namespace {

// Wrapping 32-bit arithmetic (the operations keep the two's-complement results).
int32_t Wrap(int64_t v) { return (int32_t)(uint32_t)(uint64_t)v; }
// Multiplying as unsigned wraps modulo 2^32 instead of overflowing a signed int; for example,
// 65536 × 65536 gives 0.
int32_t MulWrap(int32_t a, int32_t b) { return (int32_t)((uint32_t)a * (uint32_t)b); }

int32_t RoundHalfAway(double d) {
    d += d >= 0 ? 0.5 : -0.5;
    return (int32_t)d;  // |d| <= 2^31 × 0.01 + 1
}

// Zero counts as non-negative, so 0 and 5 share a sign.
bool SameSign(int64_t a, int64_t b) { return (a < 0) == (b < 0); }

// The operator on a field of nBits bits; the result is cut to that width.
int32_t Operate(int32_t field, int32_t operand, int nOp, int nBits, int32_t nMin, int32_t nMax, bool* pApplied) {
    // Cuts the value to the field's width and sign-extends it back: at 8 bits 200 becomes -56, and
    // at 16 bits 40000 becomes -25536.
    auto cut = [nBits](int64_t v) -> int32_t {
        if (nBits == 8) return (int8_t)(uint8_t)(uint64_t)v;
        if (nBits == 16) return (int16_t)(uint16_t)(uint64_t)v;
        return Wrap(v);
    };
    *pApplied = true;
    // For an unknown operator, or a division or modulo by zero, the switch breaks out and the
    // field comes back unchanged with *pApplied false.
    switch (nOp) {
    case kOpAssign: return cut(operand);
    case kOpAdd: return cut((int64_t)field + operand);
    case kOpSub: return cut((int64_t)field - operand);
    // Overflow is caught by the sign of the cut product and saturates to the range bounds. A
    // 16-bit 300 × 200 = 60000 cuts to -5536; the signs agree but the result is negative, so the
    // result is nMax.
    case kOpMul: {
        int32_t p = cut((int64_t)MulWrap(field, operand));
        if (SameSign(field, operand) && p < 0) return nMax;
        if (!SameSign(field, operand) && p > 0) return nMin;
        return p;
    }
    case kOpDiv:
        if (operand == 0) break;
        // The division runs in 64 bits, so INT32_MIN / -1 does not trap; cut wraps the quotient
        // back to INT32_MIN.
        return cut((int64_t)field / operand);
    case kOpMod:
        if (operand == 0) break;
        return cut((int64_t)field % operand);
    case kOpPercent: return cut(PercentOf(field, operand));
    default: break;
    }
    *pApplied = false;
    return field;
}

// Stop tendency divisor (it follows the frame scale).
double StopScale() { return g_StageData.m_dFrameScaleSq > 0 ? g_StageData.m_dFrameScaleSq : 1.0; }

// Kept ranges of the character statuses in ステータスの操作.
struct RANGE {
    int32_t nMin, nMax;
};
// Indexed by character status number and used by OperateChara to clamp every result.
const RANGE kKeptRange[kCharaStatusCount] = {
    {-999999, 999999}, {0, 999999}, {0, 999999}, {0, 999999}, {0, 999999}, {0, 99},    {0, 7},  {0, 119},
    {0, 40},           {-999999, 999999}, {-20, 20}, {0, 999999}, {0, 20}, {0, 200}, {-999999, 999999},
};
// Indexed by system status number; OperateSystem reaches it only after ReadSystemStatus has
// accepted the status.
const RANGE kSystemRange[kSystemStatusCount] = {{0, 999}, {-480, 480}, {-480, 480}, {0, 999999}, {0, 99}};
}  // namespace

// Operator codes are 0 ==, 1 !=, 2 >=, 3 <=, 4 >, 5 <. Any other code compares false.
int CompareValues(int32_t a, int32_t b, int nOp) {
    switch (nOp) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a >= b;
    case 3: return a <= b;
    case 4: return a > b;
    case 5: return a < b;
    default: return 0;
    }
}
// The narrow values are promoted to int and compared the same way.
int CompareValues8(int8_t a, int8_t b, int nOp) { return CompareValues(a, b, nOp); }
int CompareValues16(int16_t a, int16_t b, int nOp) { return CompareValues(a, b, nOp); }

// The product wraps to 32 bits before it is scaled by 0.01 and rounded. For example, 7 × 50 = 350
// gives 3.5, which becomes 4, and -7 × 50 gives -4.
int32_t PercentOf(int32_t a, int32_t b) { return RoundHalfAway(MulWrap(a, b) * 0.01); }
// The 32-bit percentage is truncated to the narrow type without clamping.
int8_t PercentOf8(int8_t a, int32_t b) { return (int8_t)PercentOf(a, b); }
int16_t PercentOf16(int16_t a, int32_t b) { return (int16_t)PercentOf(a, b); }

int32_t ClampValue(int32_t v, int32_t nMin, int32_t nMax) { return v < nMin ? nMin : v > nMax ? nMax : v; }
int8_t ClampValue8(int8_t v, int8_t nMin, int8_t nMax) { return v < nMin ? nMin : v > nMax ? nMax : v; }

// Works at full width, so the clamp to [nMin, nMax] is the only limit. A saturated overflow from
// Operate already lands on a bound.
void ApplyStatusValue(int32_t& field, int32_t operand, int nOp, int32_t nMin, int32_t nMax) {
    bool applied;
    field = ClampValue(Operate(field, operand, nOp, 32, nMin, nMax, &applied), nMin, nMax);
}

// The operand is cut to 8 bits before operating, so 300 acts as 44. The clamped result is then
// truncated to int8.
void ApplyStatusValue8(int8_t& field, int32_t operand, int nOp, int32_t nMin, int32_t nMax) {
    bool applied;
    int32_t v = Operate(field, (int8_t)(uint8_t)(uint32_t)operand, nOp, 8, nMin, nMax, &applied);
    field = (int8_t)ClampValue(v, nMin, nMax);
}

void ApplyStatusValue16(int16_t& field, int32_t operand, int nOp, int32_t nMin, int32_t nMax) {
    bool applied;
    int32_t v = Operate(field, (int16_t)(uint16_t)(uint32_t)operand, nOp, 16, nMin, nMax, &applied);
    field = (int16_t)ClampValue(v, nMin, nMax);
}

// Gives the stored width of each character status: 8, 16 or 32 bits, and 0 for a number outside
// the table.
int CharaStatusWidth(int nStatus) {
    switch (nStatus) {
    case kStCharaId: case kStZ: case kStSight: case kStRamImpact: case kStImpactResist: return 8;
    case kStMark: case kStStopEase: return 16;
    default: return nStatus >= 0 && nStatus < kCharaStatusCount ? 32 : 0;
    }
}

// Operation type 0 marks a player-side character; only those have an adjustable sight.
bool IsPlayerSide(const cCharaBase& c) { return c.m_nOperation == 0; }

// Only self and target resolve. Every other object number yields null, and callers handle the
// system object before calling here.
cCharaBase* StatusObject(cCharaBase* lpChara, int nObject) {
    if (!lpChara) return nullptr;
    if (nObject == kObjSelf) return lpChara;
    if (nObject == kObjTarget) return lpChara->m_lpTarget;
    return nullptr;
}

// Slot 0 is refused, so valid indices run from 1 to size-1.
int32_t* CharaVarSlot(cCharaBase& c, int nIndex) {
    if (nIndex < 1 || nIndex >= (int)c.m_vCharaVar.size()) return nullptr;
    return &c.m_vCharaVar[(size_t)nIndex];
}

// Scope 0 reads the play-wide variables and scope 1 the stage's. Scope 1 works only while a stage
// runs; any other scope or an out-of-range index gives null.
int32_t* VariableSlot(int nScope, int nIndex) {
    if (nIndex < 0) return nullptr;
    if (nScope == 0) {
        if (nIndex >= (int)g_Play.m_vCommonVars.size()) return nullptr;
        return &g_Play.m_vCommonVars[(size_t)nIndex];
    }
    if (nScope == 1 && g_lpStageContext) {
        if (nIndex >= (int)g_lpStageContext->StageVars().size()) return nullptr;
        return &g_lpStageContext->StageVars()[(size_t)nIndex];
    }
    return nullptr;
}

// Draws from the inclusive range [lo, hi] as lo plus GameRand() modulo the width. The width is
// computed in 64 bits so that the full 32-bit span of 2^32 fits; for example, lo -3 and hi 3 give
// a width of 7.
int32_t RandomBetween(int32_t lo, int32_t hi) {
    int64_t width = (int64_t)hi - lo + 1;
    if (width == 0 || cNoRandomDraw::Active()) return lo;
    return Wrap(lo + GameRand() % width);
}

// --- ステータスの操作

namespace {
// The value of a character status (8- and 16-bit ones sign-extended); false outside the table.
bool ReadCharaStatus(cCharaBase& c, int nStatus, int nVar, int32_t* pOut) {
    // Max HP and SP and the other fixed statuses come from the character's own definition copy
    // m_Def, not from shared data.
    const cEdChara& d = c.m_Def;
    switch (nStatus) {
    case kStVar: {
        int32_t* v = CharaVarSlot(c, nVar);
        *pOut = v ? *v : 0;
        return v != nullptr;
    }
    case kStHp: *pOut = c.m_nHp; return true;
    case kStSp: *pOut = c.m_nSp; return true;
    case kStMaxHp: *pOut = d.m_nHP; return true;
    case kStMaxSp: *pOut = d.m_nSP; return true;
    case kStCharaId: *pOut = d.m_nCharaId; return true;
    case kStZ: *pOut = d.m_nZ; return true;
    case kStMark: *pOut = d.m_nMark; return true;
    case kStSight: *pOut = d.m_nSightRange; return true;
    case kStRamPower: *pOut = d.m_nRamPower; return true;
    case kStRamImpact: *pOut = d.m_nRamImpact; return true;
    case kStDefence: *pOut = d.m_nDefence; return true;
    case kStImpactResist: *pOut = d.m_nImpactResist; return true;
    case kStStopEase: *pOut = d.m_nStopEase; return true;
    case kStScore: *pOut = d.m_nScore; return true;
    default: *pOut = 0; return false;
    }
}
}  // namespace

// bAsSource selects the value used as an operand. With no time limit, time reads 0 rather than
// 999, and unlimited lives read 0. Without a running stage, time reads 0.
int ReadSystemStatus(int nStatus, bool bAsSource, int32_t* pOut) {
    switch (nStatus) {
    case kSysTime:
        *pOut = !g_lpStageContext ? 0 : g_lpStageContext->NoTimeLimit() ? (bAsSource ? 0 : 999) : g_lpStageContext->TimeLeft();
        return 1;
    case kSysScrollX: *pOut = g_StageData.m_nAutoScrollSpeedX; return 1;
    case kSysScrollY: *pOut = g_StageData.m_nAutoScrollSpeedY; return 1;
    case kSysScore: *pOut = g_Play.m_nScore; return 1;
    case kSysLives: *pOut = g_Play.m_nLives == kUnlimitedLives && bAsSource ? 0 : g_Play.m_nLives; return 1;
    default: *pOut = 0; return 0;
    }
}

// Source kinds are 0 constant, 1 random, 2 status of an object, 3 variable. The read fails (0)
// only for a missing object or the sight of a non-player character. An unknown kind or a missing
// variable gives 0 but still succeeds.
int ReadStatusSource(cCharaBase* lpChara, int nKind, int32_t nConst, int32_t nRandLo, int32_t nRandHi, int nObject,
                     int nStatus, int nScope, int nIndex, int32_t* pOut) {
    *pOut = 0;
    switch (nKind) {
    case 0: *pOut = nConst; return 1;
    case 1: *pOut = RandomBetween(nRandLo, nRandHi); return 1;
    case 2: {
        if (nObject == kObjSystem) {
            ReadSystemStatus(nStatus, true, pOut);
            return 1;
        }
        cCharaBase* c = StatusObject(lpChara, nObject);
        if (!c) return 0;
        if (nStatus == kStSight && !IsPlayerSide(*c)) return 0;
        ReadCharaStatus(*c, nStatus, nIndex, pOut);
        return 1;
    }
    case 3: {
        int32_t* v = VariableSlot(nScope, nIndex);
        *pOut = v ? *v : 0;
        return 1;
    }
    default: return 1;
    }
}

namespace {
// After HP or maximum HP changed: a character other than the running one that has no HP left
// is checked for death within this frame.
void CheckDeathOf(cCharaBase& c) {
    // The running character is skipped because it is checked by its own flow; any other character
    // at 0 HP raises the stage's HP check for this frame.
    if (g_lpStageContext && &c != g_lpStageContext->CurChara() && c.m_nHp <= 0) g_lpStageContext->CheckHp() = 1;
}

void OperateSystem(int nStatus, int32_t b, int nOp, int bPercent) {
    int32_t cur;
    if (!ReadSystemStatus(nStatus, false, &cur)) return;
    // Unlimited lives are never changed by an operation.
    if (nStatus == kSysLives && g_Play.m_nLives == kUnlimitedLives) return;
    // The time is reread from the stage because ReadSystemStatus reports 999 under no time limit,
    // and the operation must act on the real counter.
    if (nStatus == kSysTime && g_lpStageContext) cur = g_lpStageContext->TimeLeft();
    if (bPercent) b = PercentOf(cur, b);
    const RANGE r = kSystemRange[nStatus];
    ApplyStatusValue(cur, b, nOp, r.nMin, r.nMax);
    switch (nStatus) {
    case kSysTime:
        if (g_lpStageContext) g_lpStageContext->TimeLeft() = cur;
        break;
    case kSysScrollX:
        g_StageData.m_nAutoScrollSpeedX = cur;
        // The new speed is also pushed into the running scroll, keeping its auto-scroll flag.
        if (g_lpStageContext) g_lpStageContext->ScrollX().SetAutoSpeed(g_StageData.m_bAutoScrollX, cur);
        break;
    case kSysScrollY:
        g_StageData.m_nAutoScrollSpeedY = cur;
        if (g_lpStageContext) g_lpStageContext->ScrollY().SetAutoSpeed(g_StageData.m_bAutoScrollY, cur);
        break;
    case kSysScore: g_Play.m_nScore = cur; break;
    case kSysLives: g_Play.m_nLives = cur; break;
    default: break;
    }
}

// The operand is first cut to T, and a percentage is taken of the narrow field. For example, an
// int8 field of 100 with b = 300 cuts b to 44, and the percentage gives 44.
template <class T, class Apply, class Percent>
void OperateNarrow(T& field, int32_t b, int nOp, int bPercent, const RANGE& r, Apply apply, Percent percent) {
    T cut = (T)b;
    int32_t operand = bPercent ? percent(field, cut) : cut;
    apply(field, operand, nOp, r.nMin, r.nMax);
}

void OperateChara(cCharaBase& c, int nStatus, int nVar, int32_t b, int nOp, int bPercent, int nHpMode, int bGauge) {
    cEdChara& d = c.m_Def;
    const RANGE r = nStatus >= 0 && nStatus < kCharaStatusCount ? kKeptRange[nStatus] : RANGE{0, 0};
    auto narrow8 = [&](int8_t& f) { OperateNarrow<int8_t>(f, b, nOp, bPercent, r, ApplyStatusValue8, PercentOf8); };
    auto narrow16 = [&](int16_t& f) { OperateNarrow<int16_t>(f, b, nOp, bPercent, r, ApplyStatusValue16, PercentOf16); };
    auto wide = [&](int32_t& f) {
        int32_t operand = bPercent ? PercentOf(f, b) : b;
        ApplyStatusValue(f, operand, nOp, r.nMin, r.nMax);
    };
    switch (nStatus) {
    case kStVar:
        if (int32_t* v = CharaVarSlot(c, nVar)) wide(*v);
        break;
    case kStHp:
    case kStSp: {
        const bool hp = nStatus == kStHp;
        // HP and SP ignore bPercent; nHpMode decides the operand instead: 0 as given, 1 a
        // percentage of the maximum, 2 a percentage of the current value. Any other mode does
        // nothing. For example, a maximum of 200 with b = 25 in mode 1 gives 50.
        int32_t cur = hp ? c.m_nHp : c.m_nSp, max = hp ? d.m_nHP : d.m_nSP;
        switch (nHpMode) {
        case 0: break;
        case 1: b = PercentOf(max, b); break;
        case 2: b = PercentOf(cur, b); break;
        default: return;
        }
        // The new value is computed on a copy and clamped, then applied as a delta through
        // ChangeHp or ChangeSp so their gauge handling runs. For example, HP 80 minus 100 clamps
        // to 0, giving a delta of -80.
        int32_t now = cur;
        ApplyStatusValue(now, b, nOp, r.nMin, r.nMax);
        int32_t delta = Wrap((int64_t)now - cur);
        if (hp) {
            c.ChangeHp(delta, 1, bGauge);
            CheckDeathOf(c);
        } else {
            c.ChangeSp(delta, bGauge);
        }
        break;
    }
    case kStMaxHp:
        wide(d.m_nHP);
        // Lowering the maximum cuts the current value down to it, which may leave HP at 0 and so
        // needs the death check.
        if (c.m_nHp > d.m_nHP) c.m_nHp = d.m_nHP;
        CheckDeathOf(c);
        break;
    case kStMaxSp:
        wide(d.m_nSP);
        if (c.m_nSp > d.m_nSP) c.m_nSp = d.m_nSP;
        break;
    case kStCharaId: narrow8(d.m_nCharaId); break;
    case kStZ: narrow8(d.m_nZ); break;
    case kStMark: narrow16(d.m_nMark); break;
    case kStSight:
        if (!IsPlayerSide(c)) break;
        narrow8(d.m_nSightRange);
        // The sight radius is 16 dots per unit, and the sight mask is rebuilt from it at once.
        c.m_nSightRadius = d.m_nSightRange * 16;
        if (g_lpStageContext) g_lpStageContext->MakeSightMask(&g_Surface[SF_SIGHT_MASK], &g_Surface[SF_SIGHT_DISC]);
        break;
    case kStRamPower: wide(d.m_nRamPower); break;
    case kStRamImpact: narrow8(d.m_nRamImpact); break;
    case kStDefence: wide(d.m_nDefence); break;
    case kStImpactResist: narrow8(d.m_nImpactResist); break;
    case kStStopEase:
        narrow16(d.m_nStopEase);
        // The brake is the stop ease as a fraction, divided by the frame-scale factor; for
        // example, an ease of 50 with a scale of 1 gives 0.5.
        c.m_dBrake = d.m_nStopEase * 0.01 / StopScale();
        break;
    case kStScore: wide(d.m_nScore); break;
    default: break;
    }
}
}  // namespace

// Always returns 0. Parameters 6 to 13 describe the source, 15 and 16 the HP mode and gauge, and
// 17 skips invincible targets.
int ExecStatusOperation(cCharaBase* lpChara, const cEdCommand& cmd) {
    const cIntVector& p = cmd.m_Params;
    const int leftKind = p.CheckedAt(0), scope = p.CheckedAt(1), leftIndex = p.CheckedAt(2);
    const int object = p.CheckedAt(3), status = p.CheckedAt(4), op = p.CheckedAt(5);
    const int bPercent = p.CheckedAt(14);
    int32_t lo = p.CheckedAt(8), hi = p.CheckedAt(9);
    // The random bounds are ordered so that RandomBetween always gets a width of at least 1.
    if (lo > hi) std::swap(lo, hi);
    int32_t b;
    if (!ReadStatusSource(lpChara, p.CheckedAt(6), p.CheckedAt(7), lo, hi, p.CheckedAt(12), p.CheckedAt(13),
                          p.CheckedAt(10), p.CheckedAt(11), &b))
        return 0;
    // A variable as the left side is clamped to ±999999 and takes a percentage of its own value.
    if (leftKind == 1) {
        int32_t* v = VariableSlot(scope, leftIndex);
        if (!v) return 0;
        if (bPercent) b = PercentOf(*v, b);
        ApplyStatusValue(*v, b, op, -999999, 999999);
        return 0;
    }
    if (leftKind != 0) return 0;
    if (object == kObjSystem) {
        OperateSystem(status, b, op, bPercent);
        return 0;
    }
    cCharaBase* c = StatusObject(lpChara, object);
    if (!c) return 0;
    if (p.CheckedAt(17) && c->m_Def.m_nInvincible != 0) return 0;
    OperateChara(*c, status, leftIndex, b, op, bPercent, p.CheckedAt(15), p.CheckedAt(16));
    return 0;
}

// In bar units the value is taken as a share of the maximum. For example, value 30 of maximum 120
// is 25, so a threshold of 25 gives 1. A value of 0 with a maximum of 0 gives NaN, which also
// compares false.
int CheckStatusThreshold(const cEdSysStatusItem& item, int nValue, int nMax) {
    if (item.m_nBarUnit) {
        // A maximum of 0 makes the share infinite: it is never at or below a threshold.
        const double share = (double)nValue * 100.0 / (double)nMax;
        return (double)item.m_nBarThreshold >= share ? 1 : 0;
    }
    return nValue <= item.m_nBarThreshold ? 1 : 0;
}
