// Polling the player's input: the record itself is the game objects' (game/objects/input.h).
#pragma once
#include "game/objects/input.h"
#include "game/shell/key_config.h"

struct JOYSTATE;
int JoyAxisTest(const JOYSTATE& state, int nCode);
