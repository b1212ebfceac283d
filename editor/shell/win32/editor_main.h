// The editor program's entry and shell: start-up, the message loop with its idle step, the
// project load with the graphic sheets, and the shut-down.
#pragma once
#include "common/checked.h"
#include "common/win32/dib_surface.h"
#include "editor/core/win32/sheet_files.h"

#include <windows.h>

struct MCISOUND;

extern HINSTANCE g_hinstance;
// The root window (defined by the library beside the platform that closes it).
extern HWND g_hwnd;
extern int g_bAppActive;     // the message loop runs the idle step only while it is set
extern uint8_t g_bAppInit;   // start-up finished; the configuration is saved at exit only then
extern int g_bRefocus;       // the next idle step gives the focus back to the active editor
extern int g_bEdKeysToStage; // a test play ended: the stage window keeps the keys until the user acts

// A tool window of the stage window asks this on WM_MOUSEACTIVATE: true (with the dialog's answer
// MA_NOACTIVATE set) when it must not take the activation, because a test play has just given the
// keys back to the stage window and no button is down (a window manager choosing a window as the
// game's window goes, not a click).
bool RefuseToolActivation(HWND tool);

// The process entry's work; the command line is not read.
int EditorMain(HINSTANCE inst, int show);
bool InitApp();
void ExitApp();
// Waits for a message (or the next frame while a database preview animates), then runs the
// idle step: the windows' Update, the palettes' and previews' repaint.
int IdleProc();
int IdleStep();
// The message loop; its result is the exit code.
int RunMessageLoop();
// One message of the loop (not WM_QUIT): the window list's accelerators and dialog keys, else
// translated and dispatched; then the sheets it closed are destroyed.
void HandleMessage(MSG& msg);
int LoadProject();
int LoadLastStage(const char* path);
