// The message pump, real mouse input, the stage window and the set-up shared by the editor's
// window tests.
#pragma once
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/wnd_list_filter.h"

#include <windows.h>

#include <functional>

class cEdStageWnd;

// Runs the messages waiting now, as the editor's loop does; with bUpdate each window's Update step
// runs too, as the editor's idle loop runs it (the tools poll the mouse there).
void PumpMessages(bool bUpdate);
// Waits until the condition holds, running messages (and Update steps) as above; false after ms.
bool PumpUntil(const std::function<bool()>& cond, bool bUpdate, DWORD ms = 5000);
// Runs messages until what was queued has run (see PumpIdle), then the Update steps once.
bool PumpSettled(bool bUpdate);
// A button goes down or up through the system's input queue; true once the system shows its state
// and its messages (and an Update step after them) ran.
bool SendMouse(DWORD flags, bool bUpdate);
// The same for a key (a press, or a release when up).
bool PressKey(WORD vk, bool up, bool bUpdate);
// The stage window, modeless with its tool windows, made the active window.
cEdStageWnd* ShowStageWnd();
// Common controls initialised and a hidden pop-up window that stands for the program's main window.
HWND CreateOwnerWindow();
// The tool-bar strips the stage and palette windows load from e_bmp\.
void PutToolBarStrips();
