// The game program's entry point.
#include "game/shell/win32/game_main.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int showCmd) { return GameMain(hInst, cmdLine, showCmd); }
