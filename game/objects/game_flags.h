// Program-wide flags of the game's first thread, read by the game thread and the workers.
// Atomic: the other threads poll them in loops, and a flag set on one thread must be seen,
// with what was written before it, on the others.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<int> g_bTestPlay;     // started by the editor (show command SW_SHOW)
extern std::atomic<int> g_bActive;       // the application is active: the game thread runs frames
extern std::atomic<int> g_bInitDone;     // start-up succeeded: the window may be painted from the back buffer
extern std::atomic<int> g_bStartFile;    // a stage file given at start is being played
extern std::atomic<int> g_bNameDlgDone;  // the name-entry dialog has closed
extern std::atomic<int> g_bDlgDone;      // a file dialog request has finished
extern std::atomic<int> g_bDlgResult;    // ... and a file was chosen (and loaded or saved)
extern std::atomic<int> g_bWindowMode;   // the game runs in a window
extern std::atomic<int> g_bCopyPresent;  // DirectDraw: frames are copied to the screen instead of flipped
