// What a command holds when a kind dialog makes it new: the record each kind needs and the
// kind's starting values. Portable, so the values are checked without a window.
#pragma once
#include "data/command.h"

// Gives a command just made as flow kind `flowKind` (an item command of the same dialog uses
// the flow kind it stands for) its movement record and starting values. The parameter
// vector must already be fitted to the kind; kinds without values of their own are left alone.
void SetNewCommandDefaults(cEdCommand& cmd, int flowKind);
