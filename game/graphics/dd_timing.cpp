// Frame timing helpers of the graphics layer.
#include "common/frame_timing.h"
#include "common/platform.h"
#include "game/graphics/dd_scene.h"

// Keeps the time measured at the last TimeElapsed(TRUE), starting at 1, and a frame count that
// FrameCounter resets, advances or tests.
static uint32_t s_dwElapsed = 1;
static int s_nFrameCount;

uint32_t TimeElapsed(BOOL bMeasure) {
    if (bMeasure) s_dwElapsed = Platform().Ticks() - g_dwTimeStamp;
    return s_dwElapsed;
}

BOOL FrameCounter(int nMode, unsigned n) {
    switch (nMode) {
    case 0:
        s_nFrameCount = 0;
        return FALSE;
    case 1:
        // With n 3, calls return FALSE, FALSE, TRUE, then start over; with n 0 or 1 every call
        // returns TRUE.
        if ((unsigned)++s_nFrameCount >= n) {
            s_nFrameCount = 0;
            return TRUE;
        }
        return FALSE;
    case 2:
        return s_nFrameCount == 0;
    default:
        return FALSE;
    }
}
