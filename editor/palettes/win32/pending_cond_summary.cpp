// Stand-in for the condition line until it is built: the kind's name only.
#include "editor/commands/cond_summary.h"

void FormatCondSummary(cString& out, int, const cEdCondition& cond) {
    const int kind = cond.m_nKind;
    out = kind >= 1 && kind <= 7 ? g_szCondKind[kind] : cString("?");
}
