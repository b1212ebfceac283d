// The player's input record (one player).
#include "game/shell/input.h"

std::vector<cInput> g_Input(1);
