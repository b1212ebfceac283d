// The window-free choices of the condition dialogs.
#include "editor/commands/cond_rules.h"

#include "editor/commands/summary_sources.h"

// A block or item entry editor rules out 距離条件 even when a character frame is also set, because
// those two are checked first. Only when no entry editor is open does bDistanceOk decide, with any
// nonzero value offering it.
bool CondDistanceOffered(int bDistanceOk, const cEdState* pState) {
    if (pState) {
        if (pState->m_lpBlockDataFrame || pState->m_lpItemDataFrame) return false;
        if (pState->m_lpCharaDataFrame) return true;
    }
    return bDistanceOk != 0;
}

// Source 0 lists the character variables only for a subject other than システム (2) with item 0.
// Source 1 lists the common variables for scope 0 and the stage variables for scope 1. Any other
// source or scope gives None.
CondVarList CondLeftVarList(int source, int subject, int item, int scope) {
    if (source == 0) return subject != 2 && item == 0 ? CondVarList::CharaVars : CondVarList::None;
    if (source == 1) return scope == 0 ? CondVarList::Common : scope == 1 ? CondVarList::Stage : CondVarList::None;
    return CondVarList::None;
}

// Right kinds 2 and 3 map onto left sources 0 and 1, so both sides share one rule. Kinds 0 and 1,
// a number or a random range, have no list.
CondVarList CondRightVarList(int rightKind, int subject, int item, int scope) {
    if (rightKind == 2) return CondLeftVarList(0, subject, item, scope);
    if (rightKind == 3) return CondLeftVarList(1, subject, item, scope);
    return CondVarList::None;
}

// count is always written. Any subject other than 2, including an out-of-range one, gets the
// character table.
const STATUS_DEF* CondStatusTable(int subject, int* count) {
    if (subject == 2) {
        *count = 5;
        return g_SystemStatusDef;
    }
    *count = 15;
    return g_CharaStatusDef;
}

// For example, subject 2 with item 5 gives n = 5, so the result is null.
const STATUS_DEF* CondStatusAt(int subject, int item) {
    int n = 0;
    const STATUS_DEF* t = CondStatusTable(subject, &n);
    return item >= 0 && item < n ? &t[item] : nullptr;
}

namespace {
// Name tables made once from the data tables, each ended by an empty string.
template <size_t N>
struct NAMES {
    cString a[N + 1];
};
// Copies N names starting at defs[from]. Entry N is left default-constructed and ends the list.
template <size_t N, class D>
NAMES<N> NamesOf(const D* defs, int from) {
    NAMES<N> n;
    for (size_t i = 0; i < N; i++) n.a[i] = defs[(size_t)from + i].strName;
    return n;
}
}  // namespace

// Both tables are built on the first call and are not rebuilt later.
const cString* CondStatusNames(int subject) {
    static const NAMES<15> chara = NamesOf<15>(g_CharaStatusDef, 0);
    static const NAMES<5> system = NamesOf<5>(g_SystemStatusDef, 0);
    return subject == 2 ? system.a : chara.a;
}

// Character states start at entry 1, so position p names state p + first. The system names are
// copied again on each call for subject 2, while the character names are fixed at the first call.
const cString* CondStateNames(int subject, int* first) {
    static const NAMES<6> chara = NamesOf<6>(g_CharaStateDef, 1);
    // The system states are named when the editor starts (InitScrollKindTable).
    static NAMES<2> system;
    if (subject == 2) {
        system = NamesOf<2>(g_SystemStateDef, 0);
        *first = 0;
        return system.a;
    }
    *first = 1;
    return chara.a;
}

// System states are 0 to 1 and character states 1 to 6, the same ranges CondStateNames offers.
const STATE_DEF* CondStateAt(int subject, int state) {
    if (subject == 2) return state >= 0 && state < 2 ? &g_SystemStateDef[state] : nullptr;
    return state >= 1 && state < 7 ? &g_CharaStateDef[state] : nullptr;
}

// out is cleared and first is zeroed before the null check, so a null state gives an empty list
// with base 0.
void CondStateValues(const STATE_DEF* st, cVector<cString>& out, int* first) {
    out.clear();
    *first = 0;
    if (!st) return;
    for (const cString& s : st->vLabels) out.push_back(s);
    *first = st->nLabelBase;
}

// Kinds 6 and any other kind keep the record's zeros.
void ApplyCondDefaults(cEdCondition& c) {
    switch (c.m_nKind) {
    case 1:
    case 2:
    case 3: c.m_nVarIndex = 1; break;
    case 4:
        c.m_nVarIndex = 1;
        c.m_nRightVarIndex = 1;
        break;
    case 5: c.m_nStatus = 1; break;
    case 7: c.m_nValue = 10; break;
    default: break;
    }
}

// none holds nothing but its terminator. The hero test picks the table family, and withSystem adds
// システム.
const cString* CondSubjectList(const cEdState* pState, bool withSystem) {
    static const cString none[1] = {""};
    if (!pState || (!pState->m_lpBlockDataFrame && !pState->m_lpCharaDataFrame && !pState->m_lpItemDataFrame))
        return none;
    const bool hero = CondSubjectIsHero(pState);
    if (withSystem) return hero ? g_szHeroTargetSystem : g_szSubject3;
    return hero ? g_szHeroTarget : g_szSubject2;
}
