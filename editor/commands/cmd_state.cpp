/*
 * Sets the starting values of state-change and item-gain commands, and resolves a subject and
 * state choice to its table entry, returning null for anything outside the tables.
 */
#include "editor/commands/cmd_state.h"

#include <iterator>

void StateChangeNewDefaults(cEdCommand& cmd) {
    cmd.m_nTime = 0;
    cmd.m_bParallel = 1;
}

void GetItemNewDefaults(cEdCommand& cmd) {
    cmd.m_nTime = 0;
    cmd.m_bParallel = 1;
    if (cmd.m_Params.size() > 1) cmd.m_Params[1] = 1;
}

int StateListOf(int32_t subject) {
    // Subjects 0 and 1 share the character list; subject 2 with state 3 reads g_SystemStateDef[3]
    // only if the table has at least four entries.
    if (subject == 0 || subject == 1) return kStateListChara;
    if (subject == 2) return kStateListSystem;
    return kStateListNone;
}

const STATE_DEF* StateDefOf(int32_t subject, int32_t state) {
    switch (StateListOf(subject)) {
    case kStateListChara:
        return state >= 0 && state < (int)std::size(g_CharaStateDef) ? &g_CharaStateDef[state] : nullptr;
    case kStateListSystem:
        return state >= 0 && state < (int)std::size(g_SystemStateDef) ? &g_SystemStateDef[state] : nullptr;
    default: return nullptr;
    }
}

bool GetItemNoteShown(bool charaFrameOpen, bool itemFrameOpen, bool itemFlowsEdited) {
    return charaFrameOpen || (itemFrameOpen && itemFlowsEdited);
}
