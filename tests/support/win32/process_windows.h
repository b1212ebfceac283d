// Watching another program's windows from a test: finding them and waiting for them.
#pragma once
#include <windows.h>

#include <functional>

// The top-level window of a class (and, when given, a caption) that belongs to a process; null
// when none.
HWND FindProcessWindow(DWORD pid, const char* cls, const char* caption = nullptr);
// Waits until the condition holds, dispatching this thread's messages; false after ms.
bool WaitFor(const std::function<bool()>& cond, DWORD ms = 30000);
