// The replay save dialog over the game screen: the back end hands the screen to the dialog.
#include "game/graphics/dd_dialog.h"
#include "game/shell/replay.h"

void ReplayDialogMode(bool bOn) { DDSetDialogMode(bOn ? TRUE : FALSE); }
