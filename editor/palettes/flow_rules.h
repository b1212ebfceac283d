// What the flow page decides without a window: the flow list's line, the timing note, when
// the group may be chosen, the lists' maximums and the message of a paste cut short.
#pragma once
#include "data/cstring.h"
#include "data/flow.h"

constexpr int kMaxFlows = 999;
constexpr int kMaxFlowConditions = 99;
constexpr int kMaxKeyConds = 99;
constexpr int kMaxFlowCommands = 999;

// The flow list's line after its number: "×<commands> <group letter> <ID letter>".
void FormatFlowSummary(cString& out, int index, const cEdFlow& flow);

// The note under the timing combo: what timings 3 and 18 let a flow run; " " for the others.
const char* FlowTimingNote(int timing);

// A group belongs to flows that run always (timing 0).
inline bool FlowGroupUsable(int timing) { return timing == 0; }

// The message after a paste that took only `pasted` of `offered` records into a list holding
// at most `max` (`what` names the records); empty when the whole clipboard went in.
cString PasteCutShortMessage(const char* what, int max, int offered, int pasted);
