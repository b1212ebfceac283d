// The one-line text of a key condition in the flow page's key-condition list.
#pragma once
#include "data/cstring.h"
#include "data/flow.h"

// Replaces `out` with the line of `kc`: the press time, then the pressed keys joined by the
// judge type's sign, each followed by a blank. `index` (the list line) is not used.
void FormatKeyCondSummary(cString& out, int index, const cEdKeyCond& kc);
