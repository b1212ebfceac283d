// Program-wide flags of the game's first thread, read by the game thread and the workers
// (plain ints: one thread writes, the others poll and tolerate the delay).
#pragma once
#include <cstdint>

extern int g_bTestPlay;     // started by the editor (show command SW_SHOW)
extern int g_bActive;       // the application is active: the game thread runs frames
extern int g_bInitDone;     // start-up succeeded: the window may be painted from the back buffer
extern int g_bStartFile;    // a stage file given at start is being played
extern int g_bNameDlgDone;  // the name-entry dialog has closed
extern int g_bDlgDone;      // a file dialog request has finished
extern int g_bDlgResult;    // ... and a file was chosen (and loaded or saved)
extern int g_bWindowMode;   // the game runs in a window
extern int g_bCopyPresent;  // DirectDraw: frames are copied to the screen instead of flipped
