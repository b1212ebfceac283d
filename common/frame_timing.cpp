// Frame timing and point stepping.
#include "common/frame_timing.h"
#include "common/platform.h"

#include <cstdlib>

uint32_t g_dwTimeStamp = 0;

namespace {
cFpsCounter s_fps;
cFrameLimiter s_limit;
}  // namespace

uint32_t TimeStamp() {
    // The reading is also stored in g_dwTimeStamp, so the last stamp can be read again without
    // another clock call.
    g_dwTimeStamp = Platform().Ticks();
    return g_dwTimeStamp;
}

int cFpsCounter::Count(BOOL count) {
    uint32_t now = Platform().Ticks();
    if (!m_bStarted) {
        m_bStarted = true;
        m_dwSecond = now;
    }
    if (!count) return m_nLastSecond;
    // The unsigned difference stays correct when the millisecond clock wraps around.
    if (now - m_dwSecond >= 1000) {
        m_nLastSecond = m_nFrames;
        m_nFrames = 0;
        m_dwSecond = now;
        return m_nLastSecond;
    }
    m_nFrames++;
    m_dwLast = now;
    return m_nLastSecond;
}

BOOL cFrameLimiter::Limit(unsigned fps) {
    uint32_t now = Platform().Ticks();
    if (!m_bStarted) {
        m_bStarted = true;
        m_dwNext = now;
    }
    m_dwLast = now;
    // With fps 0 every frame is admitted, but the time of the call is still recorded.
    if (fps == 0) return TRUE;
    // By difference, so the limiter keeps running when the millisecond clock wraps around.
    if ((int32_t)(now - m_dwNext) < 0) return FALSE;
    // The next slot is measured from this frame, not from m_dwNext, so late frames never cause a
    // burst of catch-up frames. At 60 fps, 1000/60 is 16 ms, which admits about 62 frames a
    // second.
    m_dwNext = now + 1000 / fps;
    return TRUE;
}

int FpsCount(BOOL count) { return s_fps.Count(count); }
BOOL FrameLimit(unsigned fps) { return s_limit.Limit(fps); }

BOOL MoveToward(double* x, double* y, int tx, int ty, double speed) {
    int dx = tx - (int)*x, dy = ty - (int)*y;
    int adx = std::abs(dx), ady = std::abs(dy);
    double stepX = dx > 0 ? 0.1 * speed : dx < 0 ? -0.1 * speed : 0.0;
    double stepY = dy > 0 ? 0.1 * speed : dy < 0 ? -0.1 * speed : 0.0;
    // The longer axis moves on every sub-step; the shorter one moves only when the accumulator,
    // started at half the longer length, reaches it. For dx=10 and dy=4, acc runs 9, 13 (y steps,
    // back to 3), 7, 11 (y steps), and so on.
    if (ady < adx) {
        int acc = adx / 2;
        for (int i = 0; i < 10; i++) {
            acc += ady;
            if (acc >= adx) {
                *y += stepY;
                acc -= adx;
            }
            *x += stepX;
            if ((int)*x == tx && (int)*y == ty) return TRUE;
        }
    } else {
        int acc = ady / 2;
        for (int i = 0; i < 10; i++) {
            acc += adx;
            if (acc >= ady) {
                *x += stepX;
                acc -= ady;
            }
            *y += stepY;
            if ((int)*x == tx && (int)*y == ty) return TRUE;
        }
    }
    return FALSE;
}
