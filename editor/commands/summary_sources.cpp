// Whose conditions are being edited, for the subject labels, and the names the lines look up.
#include "editor/commands/summary_sources.h"

#include "data/flow_tables.h"
#include "data/stage.h"
#include "editor/commands/cond_vocab.h"

// The checks run in order. A block frame means the hero, then a character frame means not, then an
// item frame means the hero unless item commands are being edited. With none open the answer is
// false.
bool CondSubjectIsHero(const cEdState* pState) {
    if (!pState) return false;
    if (pState->m_lpBlockDataFrame) return true;
    if (pState->m_lpCharaDataFrame) return false;
    if (pState->m_lpItemDataFrame) return !pState->m_bItemCommands;
    return false;
}

// These are the same tables CondSubjectList picks with withSystem set, so a summary's subject
// index matches the dialog's list that includes システム.
const cString* CondSubjectLabels(const cEdState* pState) {
    return CondSubjectIsHero(pState) ? g_szHeroTargetSystem : g_szSubject3;
}

namespace {
// A null list or an index outside it gives "?". The stored number indexes the list directly, with
// no offset.
const cString& VarNameAt(const cVector<cEdVarName>* list, int n) {
    static const cString unknown("?");
    return list && n >= 0 && n < (int)list->size() ? (*list)[(size_t)n].m_strName : unknown;
}
}  // namespace

const cString& CommonVarName(int n) { return VarNameAt(SummarySources().pCommonVars, n); }
const cString& StageVarName(int n) { return VarNameAt(&g_Stage.m_vVarName, n); }

// The bound of the table comes from OptionCount, and any index outside it reads "?".
const cString& OptionAt(const cString* table, int i) { return VocabAt(table, OptionCount(table), i); }
