// What the command and condition lines read besides the record: the common variables' names
// and the editor state that tells whose conditions are being edited. The database, the
// palettes and the stage come from the data model (ReferenceDatabase, the palette lists, g_Stage).
#pragma once
#include "common/checked.h"
#include "data/cstring.h"
#include "data/ed_state.h"
#include "data/var_name.h"

struct SUMMARY_SOURCES {
    const cVector<cEdVarName>* pCommonVars = nullptr;  // null: every name reads "?"
    const cEdState* pState = nullptr;                  // null: no entry editor is open
};

// The editor's own objects in the Windows build; the native build starts with none and its
// tests set what they need.
SUMMARY_SOURCES& SummarySources();

// Whether subject 0 of a condition is the hero (主人公): the conditions of a block, or the
// appearance conditions of an item. A character's conditions and an item's own flows (its
// command palette open, m_bItemCommands) name it 自分, as does no open editor.
bool CondSubjectIsHero(const cEdState* pState);
// The subject labels of a condition with the システム entry: "自分" or "主人公", "ターゲット",
// "システム", ended by an empty string.
const cString* CondSubjectLabels(const cEdState* pState);

// The name of common variable n (SummarySources) or of stage variable n (the open stage); "?"
// for a number outside the list.
const cString& CommonVarName(int n);
const cString& StageVarName(int n);
// The name of record i of a database list, "?" outside it.
template <class R>
const cString& RecordNameAt(const cVector<R>& list, int i) {
    static const cString unknown("?");
    return i >= 0 && i < (int)list.size() ? list[(size_t)i].m_strName : unknown;
}
// Entry i of an option table ended by an empty string, "?" outside it.
const cString& OptionAt(const cString* table, int i);
