// The one-line text of a condition in the condition lists of the entry pages and the flow page.
#pragma once
#include "data/condition.h"
#include "data/cstring.h"

// Replaces `out` with the line of `cond`; `index` (the list line) is not used.
void FormatCondSummary(cString& out, int index, const cEdCondition& cond);
