// No screen to hand over to a dialog natively.
#include "game/shell/replay.h"

void ReplayDialogMode(bool) {}
