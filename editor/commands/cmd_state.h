// The state-change (kind 23) and item-gain (kind 24) commands: their parameters, the values of
// a new one, which state a choice names, and when the item-gain note shows.
#pragma once
#include "data/command.h"
#include "data/flow_tables.h"

enum : uint16_t {
    IDC_ST_SUBJECT = 11174,
    IDC_ST_STATE = 1173,
    IDC_ST_VALUE = 1397,
    IDC_GI_PALETTE = 1408,
    IDC_GI_ITEM = 1409,
    IDC_GI_NOTE = 1450,
};

void StateChangeNewDefaults(cEdCommand& cmd);
void GetItemNewDefaults(cEdCommand& cmd);

// Which state list a subject chooses from: the character's, the system's, or none (a subject
// from a file outside 0 to 2).
enum { kStateListNone = -1, kStateListChara, kStateListSystem };
int StateListOf(int32_t subject);
// The state of a choice; null when the subject or the index lies outside the tables.
const STATE_DEF* StateDefOf(int32_t subject, int32_t state);

// The note on flows added by the item shows for a command of a flow: one of a character, or of
// an item's フローの変更 command; not for an item's own effect command.
bool GetItemNoteShown(bool charaFrameOpen, bool itemFrameOpen, bool itemFlowsEdited);
