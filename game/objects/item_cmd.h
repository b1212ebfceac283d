// The commands of an item, run when the hero takes it: the table by item command kind and the
// item's own command フローの変更, which changes the hero's flows.
#pragma once

class cCharaBase;
class cEdCommand;

constexpr int kItemCmdKindCount = 22;

// 0 goes on with the next command, 1 stops the list: the stage is cleared.
using ITEMCMDFUNC = int (*)(cCharaBase* lpChara, const cEdCommand& cmd);
extern const ITEMCMDFUNC g_ItemCmdExecTable[kItemCmdKindCount];

// Runs the item command of its kind; a kind outside the table does nothing (0).
int RunItemCommand(cCharaBase* lpChara, const cEdCommand& cmd);

// Adds, replaces or removes flows of the character. While the first hero's own flows run, the
// command waits in the hero's list (deferred 0) until they are done; the hero then runs it
// with deferred 1.
void ExecChangeFlow(cCharaBase* lpChara, const cEdCommand& cmd, int bDeferred);
