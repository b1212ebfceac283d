// Item commands (command set 1): kind 1 hands flows to the taker, kinds 2 to 21 are the flow
// command kinds 17 to 36 under other numbers.
#pragma once
#include "data/flow_tables.h"

// The flow command kind whose dialog edits item kind k; 0 for kind 1 (its own dialog) and for
// a kind outside the item set.
constexpr int FlowKindOfItemKind(int k) {
    return k >= 2 && k <= kEventCmdKinds ? k + kEventCmdShift : 0;
}
