// The message pump, real mouse input, the stage window and the set-up shared by the editor's
// window tests.
#pragma once
#include <windows.h>

class cEdStageWnd;

// Runs this thread's messages for ms milliseconds (at least once); with bUpdate each window's
// Update step runs too, as the editor's idle loop runs it (the tools poll the mouse there).
void PumpMessages(int ms, bool bUpdate);
// A button goes down or up; returns once the system has taken it in and its messages ran.
void SendMouse(DWORD flags, bool bUpdate);
// The stage window, modeless with its tool windows, made the active window.
cEdStageWnd* ShowStageWnd();
// Common controls initialised and a hidden pop-up window that stands for the program's main window.
HWND CreateOwnerWindow();
// The tool-bar strips the stage and palette windows load from e_bmp\.
void PutToolBarStrips();
