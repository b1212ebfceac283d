// The menu cursors of every scene: the library's cursor stack, moved by the game's menus on a
// wrapping grid or through a scrolling list (cCursorStack::MoveGrid and MoveList).
#pragma once
#include "common/cursor_stack.h"
#include "game/shell/input.h"

extern cCursorStack g_Cursor;
