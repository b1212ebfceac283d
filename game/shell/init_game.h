// The game's start-up and shut-down.
#pragma once
#include "common/platform.h"

// True when the game can run; false after the failing step has reported.
bool InitGame(const char* cmdLine, int showCmd);
// Releases what the start-up opened; safe after a failed start-up.
void UnInitGame();
// 1 when data\ exists afterwards (made from default\ when the user agrees), else 0.
int MakeDefaultData(WndHandle owner);
