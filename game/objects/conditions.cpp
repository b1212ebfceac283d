// Status, state and distance conditions.
#include "game/objects/conditions.h"
#include "data/condition.h"
#include "data/stage.h"
#include "game/objects/chara_base.h"
#include "game/objects/hero.h"
#include "game/objects/status_ops.h"
#include "game/objects/play_data.h"
#include "game/objects/game_data.h"
#include "game/objects/stage_context.h"

#include <cmath>

namespace {

// A closed range, both ends inclusive, that the right side of a percentage condition is clamped
// into.
struct RANGE {
    int32_t nMin, nMax;
};
// The range a percentage right side is kept in, by character status.
const RANGE kCondRange[kCharaStatusCount] = {
    {-999999, 999999}, {0, 999999}, {0, 999999}, {0, 999999}, {0, 999999}, {0, 99},      {0, 7},  {0, 119},
    {0, 40},           {0, 999999}, {-20, 20},   {0, 999999}, {0, 20},     {0, 200}, {0, 999999},
};
// One range per system status, indexed by the condition's status number when it compares as a
// percentage.
const RANGE kSysCondRange[kSystemStatusCount] = {{0, 999}, {-480, 480}, {-480, 480}, {0, 999999}, {0, 99}};

// The stored value of a character status for a comparison in its width.
int32_t CharaStatusValue(cCharaBase& c, int nStatus, int nVar) {
    const cEdChara& d = c.m_Def;
    switch (nStatus) {
    // A variable status reads the character's slot nVar, and a missing slot reads as 0, so callers
    // that must tell these apart check CharaVarSlot first.
    case kStVar: {
        int32_t* v = CharaVarSlot(c, nVar);
        return v ? *v : 0;
    }
    case kStHp: return c.m_nHp;
    case kStSp: return c.m_nSp;
    case kStMaxHp: return d.m_nHP;
    case kStMaxSp: return d.m_nSP;
    case kStCharaId: return d.m_nCharaId;
    case kStZ: return d.m_nZ;
    case kStMark: return d.m_nMark;
    case kStSight: return d.m_nSightRange;
    case kStRamPower: return d.m_nRamPower;
    case kStRamImpact: return d.m_nRamImpact;
    case kStDefence: return d.m_nDefence;
    case kStImpactResist: return d.m_nImpactResist;
    case kStStopEase: return d.m_nStopEase;
    case kStScore: return d.m_nScore;
    default: return 0;
    }
}

// Both sides are cut to the status's width before a signed comparison, so in 8 bits a stored 300
// compares as 44 and 200 as -56; any other width compares all 32 bits.
bool CompareInWidth(int32_t l, int32_t r, int nBits, int nOp) {
    if (nBits == 8) return CompareValues8((int8_t)l, (int8_t)r, nOp) != 0;
    if (nBits == 16) return CompareValues16((int16_t)l, (int16_t)r, nOp) != 0;
    return CompareValues(l, r, nOp) != 0;
}
}  // namespace

// The right side is read first, and a failed read makes the condition false. The left side is a
// variable (source 1) or a system or character status (source 0); any other source is false.
bool EvalStatusCondition(cCharaBase* lpChara, const cEdCondition& cond) {
    int32_t r;
    if (!ReadStatusSource(lpChara, cond.m_nRightKind, cond.m_nValue, cond.m_nRandomMin, cond.m_nRandomMax,
                          cond.m_nRightSubject, cond.m_nRightStatus, cond.m_nRightScope, cond.m_nRightVarIndex, &r))
        return false;
    const int op = cond.m_nCompare;
    if (cond.m_nLeftSource == 1) {
        int32_t* v = VariableSlot(cond.m_nLeftScope, cond.m_nVarIndex);
        if (!v) return false;
        // A percentage has no base for a variable, so its right side becomes 0.
        if (cond.m_bPercent) r = 0;
        return CompareValues(*v, r, op) != 0;
    }
    if (cond.m_nLeftSource != 0) return false;
    if (cond.m_nSubject == kObjSystem) {
        int32_t l;
        if (!ReadSystemStatus(cond.m_nStatus, false, &l)) return false;
        // With unlimited lives there is no count to compare, so every lives condition is false.
        if (cond.m_nStatus == kSysLives && g_Play.m_nLives == kUnlimitedLives) return false;
        if (cond.m_bPercent) {
            const RANGE& rg = kSysCondRange[cond.m_nStatus];
            r = ClampValue(0, rg.nMin, rg.nMax);
        }
        return CompareValues(l, r, op) != 0;
    }
    cCharaBase* c = StatusObject(lpChara, cond.m_nSubject);
    if (!c) return false;
    const int status = cond.m_nStatus;
    const int bits = CharaStatusWidth(status);
    // A status with no comparison width always passes.
    if (bits == 0) return true;
    // Checked here because CharaStatusValue would read a missing variable as 0, and the comparison
    // could still pass.
    if (status == kStVar && !CharaVarSlot(*c, cond.m_nVarIndex)) return false;
    const int32_t l = CharaStatusValue(*c, status, cond.m_nVarIndex);
    if (cond.m_bPercent) {
        // For HP and SP the right side becomes PercentOf the maximum, clamped to 0..999999. For
        // other statuses it becomes 0 clamped into that status's kCondRange entry.
        if (status == kStHp) r = ClampValue(PercentOf(c->m_Def.m_nHP, r), 0, 999999);
        else if (status == kStSp) r = ClampValue(PercentOf(c->m_Def.m_nSP, r), 0, 999999);
        else r = ClampValue(0, kCondRange[status].nMin, kCondRange[status].nMax);
    }
    return CompareInWidth(l, r, bits, op);
}

bool EvalStatusCondition2(cCharaBase* lpChara, const cEdCondition& cond) {
    const int32_t v = cond.m_nVarIndex;
    const int op = cond.m_nCompare;
    // For the system subject the compared value is a scroll mode: status 0 is the horizontal
    // auto-scroll flag, 1 the vertical one, anything else is false. The constant comes from
    // m_nVarIndex, not m_nValue.
    if (cond.m_nSubject == kObjSystem) {
        if (cond.m_nStatus == 0) return CompareValues(g_StageData.m_bAutoScrollX, v, op) != 0;
        if (cond.m_nStatus == 1) return CompareValues(g_StageData.m_bAutoScrollY, v, op) != 0;
        return false;
    }
    cCharaBase* c = StatusObject(lpChara, cond.m_nSubject);
    if (!c) return false;
    const cEdChara& d = c->m_Def;
    int32_t state;
    // Status 0 and numbers above 6 name no state and make the condition false.
    switch (cond.m_nStatus) {
    case 1: state = (uint8_t)d.m_bTransparent; break;
    case 2: state = d.m_bFixedFacing; break;
    case 3: state = d.m_nFlying; break;
    case 4: state = d.m_nInvincible; break;
    case 5: state = d.m_nGiant; break;
    case 6: state = d.m_bScrollSync; break;
    default: return false;
    }
    return CompareValues(state, v, op) != 0;
}

bool EvalStatusCondition3(cCharaBase* lpChara, const cEdCondition& cond) {
    cCharaBase* c = StatusObject(lpChara, cond.m_nSubject);
    if (!c) return false;
    bool t;
    switch (cond.m_nStatus) {
    case 0: t = c->m_nFacing == 0; break;
    case 1: t = c->m_nFacing == 1; break;
    case 2: {
        // Falling means a jump whose rise has finished.
        const bool falling = c->m_bJumping && c->m_bRiseEnded;
        // Standing needs the character not to be flying, and either riding or neither airborne nor
        // falling.
        t = !c->m_bFly && (c->m_bRiding || (!c->m_bAirborne && !falling));
        break;
    }
    // Player-side characters are asked IsOnScreen() now; others use the stored m_bOnScreen flag.
    case 3: t = IsPlayerSide(*c) ? c->IsOnScreen() != 0 : c->m_bOnScreen != 0; break;
    default: return false;
    }
    // Compare 1 negates the test; any other compare value keeps it as is.
    return cond.m_nCompare == 1 ? !t : t;
}

bool EvalDistanceCondition(cCharaBase* lpChara, const cEdCondition& cond) {
    // Without a character or any hero the condition is false; the first hero is the one measured.
    if (!lpChara || Player.empty()) return false;
    const cHero& hero = Player.CheckedAt(0);
    cCharaBase& c = *lpChara;
    // Refreshes this character's screen rectangle before it is read; the hero's rectangle is used
    // as stored.
    c.UpdateScreenPos();
    // The condition's distance counts 16 units each, so 2 gives D = 32; 64-bit arithmetic keeps
    // large values from overflowing.
    const int64_t D = (int64_t)cond.m_nValue * 16;
    const int dir = cond.m_nAxis;
    const bool right = c.m_nFacing == 1;
    bool inside = false;
    // Directions 0 to 2 measure along x and 3 to 5 along y. Directions 0 and 3 reach D beyond both
    // edges, 1 and 4 cover the half ahead by facing plus D, and 2 and 5 cover the half behind plus
    // D.
    if (dir >= 0 && dir <= 5) {
        const bool vertical = dir >= 3;
        const int64_t s0 = vertical ? c.m_nScrTop : c.m_nScrLeft;
        const int64_t half = (vertical ? c.m_nGraphH : c.m_nGraphW) >> 1;
        const int64_t mid = s0 + half, far = s0 + 2 * half;
        const int64_t heroLow = vertical ? (int64_t)hero.m_nScrTop + hero.m_nDrawOffY
                                         : (int64_t)hero.m_nScrLeft + hero.m_nDrawOffX;
        const int64_t heroHigh = vertical ? (int64_t)hero.m_nScrBottom - hero.m_nDrawOffY
                                          : (int64_t)hero.m_nScrRight - hero.m_nDrawOffX;
        // Ahead of a character facing right is the high side (right, or below).
        const bool ahead = dir == 1 || dir == 4;
        int64_t lo, hi;
        if (dir == 0 || dir == 3) lo = s0 - D, hi = far + D;
        else if (ahead == right) lo = mid, hi = far + D;
        else lo = s0 - D, hi = mid;
        // The hero's span, shrunk by its draw offsets, must overlap [lo, hi]. For example, s0 100
        // and width 32 give mid 116 and far 132, so with D 32 direction 0 spans 68..164, and a
        // hero from 150 to 180 is inside.
        inside = heroHigh >= lo && hi >= heroLow;
    } else if (dir == 6) {
        // Direction 6 compares the straight-line distance between the map-coordinate centres of
        // the two boxes with D; any other direction is never inside.
        const double dx = (hero.m_dX + (hero.m_nWidth >> 1)) - (c.m_dX + (c.m_nWidth >> 1));
        const double dy = (hero.m_dY + (hero.m_nHeight >> 1)) - (c.m_dY + (c.m_nHeight >> 1));
        inside = (double)D >= std::sqrt(dx * dx + dy * dy);
    }
    // Compare 0 asks for inside and 1 for outside; anything else is false.
    if (cond.m_nCompare == 0) return inside;
    if (cond.m_nCompare == 1) return !inside;
    return false;
}
