// The game program's run from its entry to its exit code.
#pragma once
#include <windows.h>

int GameMain(HINSTANCE hInst, const char* cmdLine, int showCmd);

// Ends a running copy of this program that owns the window: asks it to close, waits a while,
// then ends it. A window of another program (the editor's root window has the same class) is
// left alone. FALSE when the copy could not be ended.
BOOL EndRunningCopy(HWND wnd);
