// The choices of the condition dialogs that do not need a window: where 距離条件 may be
// chosen, which list a variable combo shows, the status and state tables by subject and the
// comparison range of a status.
#pragma once
#include "common/checked.h"
#include "data/cstring.h"
#include "data/ed_state.h"
#include "data/flow_tables.h"

#include <cstdint>

// 距離条件 is offered only while a character's entry editor is open (its appearance conditions
// or its flows); a block or an item never gets one. With no entry editor open the caller's
// distance-allowed flag decides.
bool CondDistanceOffered(int bDistanceOk, const cEdState* pState);

// What a variable combo of the status condition lists.
enum class CondVarList { None, CharaVars, Common, Stage };
// Left side (rule 2): source 0 status, 1 variable. Right side (rule 6): right kind 2 status,
// 3 variable. A status of a character with item 0 (キャラ変数) names one of the eight.
CondVarList CondLeftVarList(int source, int subject, int item, int scope);
CondVarList CondRightVarList(int rightKind, int subject, int item, int scope);

// The numeric statuses of a subject: the five system values for システム (2), else the 15
// character statuses.
const STATUS_DEF* CondStatusTable(int subject, int* count);
// Item `item` of the subject's statuses, null outside the table.
const STATUS_DEF* CondStatusAt(int subject, int item);
// The names of a status table, ended by an empty string (for a combo box).
const cString* CondStatusNames(int subject);

// The states of ステータス条件2 by subject: the six character states numbered from 1 (消滅 is
// not offered) or the two system states numbered from 0. first: the number of position 0.
const cString* CondStateNames(int subject, int* first);
// The state a stored number names for the subject, null outside the list.
const STATE_DEF* CondStateAt(int subject, int state);
// A state's value names and the value of the first name (0; 1 for 巨大化); none for null.
void CondStateValues(const STATE_DEF* st, cVector<cString>& out, int* first);

// Defaults of a new condition of kind 1 to 7, written over an all-zero record.
void ApplyCondDefaults(cEdCondition& c);

// The subject labels of the condition dialogs (with or without システム), ended by an empty
// string; an empty list when no entry editor is open.
const cString* CondSubjectList(const cEdState* pState, bool withSystem);
