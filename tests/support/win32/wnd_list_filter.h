// The window tests' stand-in for the editor's message loop around the window list.
#pragma once
#include <windows.h>

// The editor loop's look at a message: a sheet the message before closed goes (the loop destroys
// it right after that message), then the registered windows take their accelerators and dialog
// keys; true when they took it. Needs the program's g_WndList.
bool WndListMsg(MSG& m);
