// Condition lines, in the words of the condition dialogs. Stored numbers that index a table or
// a list read "?" outside it.
#include "editor/commands/cond_summary.h"

#include "common/text_helpers.h"
#include "data/flow_tables.h"
#include "editor/commands/cond_vocab.h"
#include "editor/commands/summary_sources.h"
#include "editor/controls/text_format.h"

namespace {

// The variable number as IntToStrZero writes it at width 3, shown in front of the variable's name.
cString Num3(int32_t n) {
    cString s;
    IntToStrZero(s, n, 3);
    return s;
}

// Stored character variable numbers run from 1 to 8, but the labels start at index 0, hence var -
// 1. A stored 0 or 9 reads "?".
const char* CharaLabel(int var) { return VocabAt(g_szCharaVarLabel, 8, var - 1).c_str(); }
const char* Compare(int i) { return VocabAt(g_szCompare, 6, i).c_str(); }
// The bounds 15 and 5 are the table sizes that CondStatusTable reports.
const char* CharaStatus(int i) { return i >= 0 && i < 15 ? g_CharaStatusDef[i].strName.c_str() : "?"; }
const char* SystemStatus(int i) { return i >= 0 && i < 5 ? g_SystemStatusDef[i].strName.c_str() : "?"; }

// Scope 0 reads the common names and any other scope the stage names. Every caller here passes
// only 0 or 1.
const char* VarName(int scope, int n) {
    return (scope == 0 ? CommonVarName(n) : StageVarName(n)).c_str();
}

// For example, with a base of 1, value 1 gives index 0, the first label, while value 0 reads "?".
const char* StateValue(const STATE_DEF* st, int value) {
    if (!st) return "?";
    const int i = value - st->nLabelBase;  // 巨大化 names its values from 1
    return i >= 0 && i < (int)st->vLabels.size() ? st->vLabels[(size_t)i].c_str() : "?";
}

// This is the left side of kind 4. For a character subject, status 0 means its character variable,
// named by m_nVarIndex, and any other status is named from the table. Any other subject, source or
// scope adds nothing.
void StatusLeft(cString& s, const cEdCondition& c, const cString* subjects) {
    if (c.m_nLeftSource == 0) {
        if (c.m_nSubject == 0 || c.m_nSubject == 1) {
            if (c.m_nStatus != 0)
                AppendFormat(s, " %s の %s が", OptionAt(subjects, c.m_nSubject).c_str(), CharaStatus(c.m_nStatus));
            else
                AppendFormat(s, " %s の 「%s」 が", OptionAt(subjects, c.m_nSubject).c_str(), CharaLabel(c.m_nVarIndex));
        } else if (c.m_nSubject == 2) {
            AppendFormat(s, " %s が", SystemStatus(c.m_nStatus));
        }
    } else if (c.m_nLeftSource == 1 && (c.m_nLeftScope == 0 || c.m_nLeftScope == 1)) {
        AppendFormat(s, " 「%s %s」が", Num3(c.m_nVarIndex).c_str(), VarName(c.m_nLeftScope, c.m_nVarIndex));
    }
}

// Kind 0 is a fixed number, 1 a random range, 2 a status written like the left side, and 3 a
// variable. Any other kind adds nothing.
void StatusRight(cString& s, const cEdCondition& c, const cString* subjects) {
    switch (c.m_nRightKind) {
    case 0: AppendFormat(s, " %d", c.m_nValue); break;
    case 1: AppendFormat(s, " %d～%d", c.m_nRandomMin, c.m_nRandomMax); break;
    case 2:
        if (c.m_nRightSubject == 0 || c.m_nRightSubject == 1) {
            if (c.m_nRightStatus != 0)
                AppendFormat(s, " %s の %s", OptionAt(subjects, c.m_nRightSubject).c_str(), CharaStatus(c.m_nRightStatus));
            else
                AppendFormat(s, " %s の 「%s」", OptionAt(subjects, c.m_nRightSubject).c_str(),
                             CharaLabel(c.m_nRightVarIndex));
        } else if (c.m_nRightSubject == 2) {
            AppendFormat(s, " %s", SystemStatus(c.m_nRightStatus));
        }
        break;
    case 3:
        if (c.m_nRightScope == 0 || c.m_nRightScope == 1)
            AppendFormat(s, " 「%s %s」", Num3(c.m_nRightVarIndex).c_str(), VarName(c.m_nRightScope, c.m_nRightVarIndex));
        break;
    default: break;
    }
}

// This is kind 5. m_nStatus picks the state and m_nVarIndex holds its value. Character states are
// accepted here from 0 to 6, system states from 0 to 1.
void StatePart(cString& s, const cEdCondition& c, const cString* subjects) {
    if (c.m_nSubject == 0 || c.m_nSubject == 1) {
        const STATE_DEF* st = c.m_nStatus >= 0 && c.m_nStatus < 7 ? &g_CharaStateDef[c.m_nStatus] : nullptr;
        AppendFormat(s, " %s の %s が %s", OptionAt(subjects, c.m_nSubject).c_str(), st ? st->strName.c_str() : "?",
                     StateValue(st, c.m_nVarIndex));
    } else if (c.m_nSubject == 2) {
        const STATE_DEF* st = c.m_nStatus >= 0 && c.m_nStatus < 2 ? &g_SystemStateDef[c.m_nStatus] : nullptr;
        AppendFormat(s, " %s が %s", st ? st->strName.c_str() : "?", StateValue(st, c.m_nVarIndex));
    }
}

}  // namespace

// out is cleared first, so a kind outside 1 to 7 leaves an empty line. The subject labels follow
// whichever entry editor SummarySources points at, so one stored subject can read differently
// under a block than under a character.
void FormatCondSummary(cString& out, int index, const cEdCondition& cond) {
    out.clear();
    const cEdCondition& c = cond;
    if (c.m_nKind < 1 || c.m_nKind > 7) return;
    const cString* subjects = CondSubjectLabels(SummarySources().pState);
    cString s;
    // Indexing by kind directly is safe, since the kind was checked to be 1 to 7.
    AppendFormat(s, "%s", g_szCondKind[c.m_nKind].c_str());
    switch (c.m_nKind) {
    case 1:
    case 2:
        // Kinds 1 and 2 are the common and stage variables, so kind - 1 is the scope.
        AppendFormat(s, " ： 「%s %s」 が %d %s", Num3(c.m_nVarIndex).c_str(), VarName(c.m_nKind - 1, c.m_nVarIndex),
                     c.m_nValue, Compare(c.m_nCompare));
        break;
    case 3: AppendFormat(s, " ： キャラ変数 「%s」が %d %s", CharaLabel(c.m_nVarIndex), c.m_nValue, Compare(c.m_nCompare)); break;
    case 4:
        AppendFormat(s, " ：");
        StatusLeft(s, c, subjects);
        StatusRight(s, c, subjects);
        // "%%" writes a single percent sign after the right side, before the comparison word.
        if (c.m_bPercent) AppendFormat(s, "%%");
        AppendFormat(s, " %s", Compare(c.m_nCompare));
        break;
    case 5:
        AppendFormat(s, " ：");
        StatePart(s, c, subjects);
        AppendFormat(s, " %s", Compare(c.m_nCompare));
        break;
    case 6:
        AppendFormat(s, " ：");
        // Kind 6 reuses m_nStatus as the situation index and m_nCompare as the truth word (0 なら, 1
        // でないなら).
        AppendFormat(s, " %s が %s", OptionAt(subjects, c.m_nSubject).c_str(), OptionAt(g_szSituation, c.m_nStatus).c_str());
        AppendFormat(s, " %s", VocabAt(g_szTruth, 2, c.m_nCompare).c_str());
        break;
    case 7:
        // Kind 7 reuses m_nValue as the distance and m_nCompare as the within-or-outside choice.
        AppendFormat(s, " ： %s %d %s", OptionAt(g_szDistanceAxis, c.m_nAxis).c_str(), c.m_nValue,
                     OptionAt(g_szWithinOutside, c.m_nCompare).c_str());
        break;
    }
    // The line is built in s and assigned only at the end.
    out = s;
}
