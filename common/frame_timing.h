// Frame timing (time stamp, frames per second, frame limiter) and the straight-line stepping
// of a point. The clock is Platform().Ticks(), so tests run these on a clock of their own.
#pragma once
#include "common/types.h"

#include <cstdint>

// Counts frames per second. The process-wide counter behind FpsCount is one of these.
class cFpsCounter {
public:
    // count FALSE: the frames of the last complete second. TRUE: counts this frame, or, when
    // a second or more has passed, closes the running second (uncounted) and returns its frames.
    int Count(BOOL count);
private:
    bool m_bStarted = false;
    uint32_t m_dwSecond = 0;   // time the running second started
    uint32_t m_dwLast = 0;     // time of the last counted call
    int m_nFrames = 0;         // frames counted in the running second
    int m_nLastSecond = 0;     // frames of the last complete second
};

// Admits at most fps frames per second. The process-wide limiter behind FrameLimit is one of these.
class cFrameLimiter {
public:
    BOOL Limit(unsigned fps);
private:
    bool m_bStarted = false;
    uint32_t m_dwNext = 0;     // time from which the next frame is allowed
    uint32_t m_dwLast = 0;     // time of the last call
};

extern uint32_t g_dwTimeStamp;

uint32_t TimeStamp();
int FpsCount(BOOL count);
BOOL FrameLimit(unsigned fps);

// Moves (x, y) toward (tx, ty) on a straight line in at most ten sub-steps of a tenth of speed;
// TRUE once the integer parts of x and y are tx and ty.
BOOL MoveToward(double* x, double* y, int tx, int ty, double speed);
