// Message boxes of both programs, the error helpers built on them, the quit question and the
// wait/arrow cursors. While the game's graphics back end runs full screen, boxes go through the
// back end's own box so that they are never hidden behind the DirectX picture.
#pragma once
#include "common/platform.h"
#include "common/types.h"

// State of the game's graphics back end that the routing reads; the editor leaves both as
// they start (no back end, so every box is the system's).
extern int g_bDDInit;       // 1 once the back end has started
extern int g_nScreenMode;   // 0 full screen, 1 window
// The back end's box (text, caption, type) -> button; set by the graphics layer when it starts.
extern int (*g_pfnDDMesBox)(const char* text, const char* caption, unsigned type);

// The button pressed (mb::IdOk, mb::IdYes, ...); 0 when no box could be shown.
int MesBox(WndHandle owner, const char* text, const char* caption, unsigned type);
int MesBoxActive(const char* text, const char* caption, unsigned type);
// "エラー" boxes. The formatted forms cut their text at 1023 bytes.
int ErrorBox(const char* text);
int ErrorBoxf(const char* fmt, ...) B4_PRINTF(1, 2);
int ErrorBoxfOwner(WndHandle owner, const char* fmt, ...) B4_PRINTF(2, 3);
// Shown only while the EC log is switched on; 0 when nothing was shown.
int DebugErrorBoxf(const char* fmt, ...) B4_PRINTF(1, 2);

// Tells the user and asks the main window to close.
BOOL OutOfMemory();
// A window or dialog could not be made: a (debug) box, a beep, and the main window closes.
void ResourceError();
// "終了しますか？" with Yes/No; TRUE only for Yes.
BOOL ConfirmQuit(WndHandle owner);

using CursorHandle = void*;  // HCURSOR on Windows
void WaitCursor();
CursorHandle ArrowCursor();   // returns the previous cursor
void DefaultBeep();           // MessageBeep(0)
