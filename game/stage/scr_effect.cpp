// Screen effects of the stage: the whole composed frame moved, shaken, split, waved, blinked,
// rotated, cut to a disc, zoomed, bent through a lens or pixelated, one handler per kind.
#include "game/stage/stage_scene.h"

#include "data/stage.h"
#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_distort.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_mosaic.h"
#include "game/graphics/dd_rotate.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "game/objects/graphic_src.h"
#include "game/objects/hero.h"
#include "game/shell/globals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Screen size in dots that every copy, fill and centre below uses.
constexpr int kW = 640, kH = 480;
// Indices into g_Surface of the two work surfaces that hold a copy of the frame. Rotate, lens and
// mosaic use kWorkSystem; the other handlers use kWorkVideo.
constexpr int kWorkVideo = 67, kWorkSystem = 68;
constexpr int kEmpty = 16;  // the empty-screen colour

int32_t Trunc(double d) {
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}

DDSURFACEDATA* Back() { return &g_BackBuffer; }
DDSURFACEDATA* Work(int n) { return &g_Surface[n]; }
// The zoom source chosen with the character surface sets.
DDSURFACEDATA* ZoomSource() { return g_lpWorkSurface ? g_lpWorkSurface : Work(kWorkSystem); }

// The hero's sprite centre on the screen (the middle of the screen without a hero).
void HeroCentre(int* x, int* y) {
    // Without a hero, the circle, zoom and lens effects still get a focus point: the screen centre
    // (320, 240).
    if (Player.empty()) {
        *x = kW / 2, *y = kH / 2;
        return;
    }
    const cHero& h = Player.CheckedAt(0);
    *x = h.ScreenCentreX();
    *y = h.ScreenCentreY();
}

// The frame copied to a work surface and the screen emptied for the handler to draw on.
DDSURFACEDATA* BeginDraw(int nWork) {
    DDSURFACEDATA* w = Work(nWork);
    // The frame is saved before the fill on the next line destroys it. The handler then draws from
    // this copy back onto the emptied screen.
    DDBlt(w, 0, 0, kW, kH, Back(), 0, 0, 0);
    DDFill(Back(), kEmpty);
    // Alpha op 1 stays set until EndDraw resets it. Every handler that calls BeginDraw therefore
    // calls EndDraw before its freeze check returns.
    DDSetAlphaOp(1);
    return w;
}
void EndDraw() { DDResetAlphaOp(); }

// One frame of progress from the start to the end of the run state; 1 when it is over.
int Advance(EFFECTRUN& e) { return e.StepScreen(e.m_nStart, e.m_nEnd, e.m_dDelta); }

// Parameters are numbered from 1, so P(e, 1) reads m_anParam[0].
int P(const EFFECTRUN& e, int n) { return e.m_Rec.m_anParam[n - 1]; }

// Stripes of equal width that cut the length into n pieces (the last one shorter).
int StripeWidth(int nLength, int n) {
    // A count below 1 becomes one stripe, so the division never divides by zero. Example:
    // StripeWidth(480, 7) = 68 + 1 = 69, so seven stripes span 483 dots and the last is cut to 66.
    if (n < 1) n = 1;
    return nLength / n + (nLength % n != 0 ? 1 : 0);
}

// Each handler draws one frame and returns 1 once the run has finished, otherwise 0. With freeze
// set it draws but advances no state.
typedef int (*SCREFFECTPROC)(cScStage& st, int freeze);

int ProcNone(cScStage&, int) {
    // The run never ends through this handler, because it always returns 0.
    if (lpDTCon) DDSetVirBackBuffer(0);
    return 0;
}

int ProcMove(cScStage& st, int freeze) {
    EFFECTRUN& e = st.m_ScrEffect;
    DDSURFACEDATA* w = BeginDraw(kWorkVideo);
    // The saved frame is drawn at the offset kept in m_anWork[0] and m_anWork[1]. The uncovered
    // part stays the empty colour. The new offset is computed after drawing, so it shows on the
    // next frame.
    DDBlt(Back(), e.m_anWork[0], e.m_anWork[1], kW, kH, w, 0, 0, 0);
    EndDraw();
    if (freeze) return 0;
    const double v = e.m_dValue;
    if (P(e, 1) > 0) {
        // The offset moves linearly from (P2, P3) toward (P4, P5), reaching the end when m_dValue
        // equals P1. Example: P1 = 60, start (0, 0), end (120, 0) and m_dValue 30 give x = 120 /
        // 60 * 30 = 60. If P1 is 0 or less, the offset jumps straight to the end.
        e.m_anWork[0] = Trunc((double)(P(e, 4) - P(e, 2)) / P(e, 1) * v + P(e, 2));
        e.m_anWork[1] = Trunc((double)(P(e, 5) - P(e, 3)) / P(e, 1) * v + P(e, 3));
    } else {
        e.m_anWork[0] = P(e, 4), e.m_anWork[1] = P(e, 5);
    }
    return Advance(e);
}

// The shake: W the offset, A the direction (0 toward +, 1 toward -), bouncing at the amplitude.
void Shake(cScStage& st) {
    EFFECTRUN& e = st.m_ScrEffect;
    double& W = st.m_ScrEffect.m_dWork;
    // The step per frame is 4*P2*P3 / (6*P1), with 64-bit products. When P1 is 0 or less the step
    // is 0. Example: P1 = 10, P2 = 15, P3 = 5 give 300 / 60 = 5 dots per frame, so the offset
    // climbs to 15 in three frames, then swings down to -15.
    const int64_t den = (int64_t)P(e, 1) * 6;
    const double c = den > 0 ? (double)((int64_t)P(e, 2) * P(e, 3) * 4) / (double)den : 0;
    const double amp = P(e, 2);
    // The direction flips when the offset reaches +amp or -amp, and the offset is clamped to
    // exactly that value.
    if (e.m_anWork[0] == 0) {
        W += c;
        if (W >= amp) W = amp, e.m_anWork[0] = 1;
    } else {
        W -= c;
        if (W <= -amp) W = -amp, e.m_anWork[0] = 0;
    }
}

int ProcShakeX(cScStage& st, int freeze) {
    const double W = st.m_ScrEffect.m_dWork;
    DDSURFACEDATA* w = BeginDraw(kWorkVideo);
    // The strip the shifted frame leaves uncovered is filled with the empty colour. For example, W
    // = 3.5 fills a 4-dot column on the left, and a negative W fills from kW + W to the right
    // edge.
    if (W > 0) DDFillRect(Back(), 0, 0, Trunc(W + 1), kH, kEmpty);
    else if (W < 0) DDFillRect(Back(), Trunc(W + kW), 0, Trunc(1 - W), kH, kEmpty);
    DDBlt(Back(), Trunc(W), 0, kW, kH, w, 0, 0, 0);
    EndDraw();
    if (freeze) return 0;
    Shake(st);
    return Advance(st.m_ScrEffect);
}

int ProcShakeY(cScStage& st, int freeze) {
    DDSURFACEDATA* w = BeginDraw(kWorkVideo);
    DDFill(Back(), kEmpty);
    DDBlt(Back(), 0, Trunc(st.m_ScrEffect.m_dWork), kW, kH, w, 0, 0, 0);
    EndDraw();
    if (freeze) return 0;
    Shake(st);
    return Advance(st.m_ScrEffect);
}

int Split(cScStage& st, int freeze, BOOL bColumns) {
    EFFECTRUN& e = st.m_ScrEffect;
    DDSURFACEDATA* w = BeginDraw(kWorkVideo);
    // ProcSplitX passes FALSE, so the height of 480 is cut into P4 stripes; ProcSplitY cuts the
    // width of 640 instead. The truncated m_dValue is passed as the split's progress.
    DDStripeBlt(Back(), 0, 0, kW, kH, StripeWidth(bColumns ? kW : kH, P(e, 4)), Trunc(e.m_dValue), w, 0, 0, 0, bColumns);
    EndDraw();
    return freeze ? 0 : Advance(e);
}
int ProcSplitX(cScStage& st, int freeze) { return Split(st, freeze, FALSE); }
int ProcSplitY(cScStage& st, int freeze) { return Split(st, freeze, TRUE); }

int Wave(cScStage& st, int freeze, BOOL bColumns) {
    EFFECTRUN& e = st.m_ScrEffect;
    DDSURFACEDATA* w = BeginDraw(kWorkVideo);
    DDWaveBlt(Back(), 0, 0, kW, kH, P(e, 4), e.m_dValue, e.m_anWork[0], P(e, 5), w, 0, 0, 0, bColumns);
    EndDraw();
    if (freeze) return 0;
    // m_anWork[0] is a phase counter kept in 0..359. It advances by one on each unfrozen frame.
    if (++e.m_anWork[0] >= 360) e.m_anWork[0] = 0;
    return Advance(e);
}
int ProcWaveX(cScStage& st, int freeze) { return Wave(st, freeze, FALSE); }
int ProcWaveY(cScStage& st, int freeze) { return Wave(st, freeze, TRUE); }

// Blinking: every P2 frames the objects disappear behind the backgrounds, then come back.
int ProcBlink(cScStage& st, int freeze) {
    EFFECTRUN& e = st.m_ScrEffect;
    // In the phase where m_anWork[1] is 0, the backgrounds of both layers are drawn over the
    // composed frame. In the other phase nothing is drawn.
    if (e.m_anWork[1] == 0) {
        st.DrawBack(0);
        st.DrawBack(1);
    }
    if (freeze) return 0;
    // m_anWork[0] counts the frames of the current phase. Each time it reaches P2 it restarts and
    // the phase toggles, so after the first phase each phase lasts P2 frames.
    if (e.m_anWork[0] >= P(e, 2)) {
        e.m_anWork[0] = 0;
        e.m_anWork[1] = !e.m_anWork[1];
    }
    e.m_anWork[0]++;
    return Advance(e);
}

int ProcRotate(cScStage& st, int freeze) {
    EFFECTRUN& e = st.m_ScrEffect;
    DDSURFACEDATA* w = BeginDraw(kWorkSystem);
    // The saved frame is turned about the screen centre (320, 240) by the truncated m_dValue.
    DDRotateBlt(Back(), kW / 2, kH / 2, kW, kH, kW / 2, kH / 2, Trunc(e.m_dValue), w, 0, 0, 0);
    EndDraw();
    return freeze ? 0 : Advance(e);
}

int ProcCircle(cScStage& st, int freeze) {
    EFFECTRUN& e = st.m_ScrEffect;
    int cx, cy;
    HeroCentre(&cx, &cy);
    DDSURFACEDATA* w = BeginDraw(kWorkVideo);
    // The disc is centred on the hero. Its radii on each axis are the distance to the farther
    // screen edge: a hero at x = 100 gives 540.
    DDCircleBlt(Back(), cx, cy, cx >= kW / 2 ? cx : kW - cx, cy >= kH / 2 ? cy : kH - cy, Trunc(e.m_dValue), P(e, 4), w, cx,
                cy, 0);
    EndDraw();
    return freeze ? 0 : Advance(e);
}

int ProcZoom(cScStage& st, int freeze) {
    EFFECTRUN& e = st.m_ScrEffect;
    DDSURFACEDATA* src = ZoomSource();
    // Zoom copies the frame to its own source here instead of using BeginDraw, so the alpha op is
    // not set for this effect.
    DDBlt(src, 0, 0, kW, kH, Back(), 0, 0, 0);
    // The factor is m_dValue / 640. A value of 640 gives 1:1, 1280 doubles the size and 320 halves
    // it.
    const double f = e.m_dValue * 0.0015625;
    // Zooming in stretches a kW/f by kH/f window around the hero over the whole screen, and pushes
    // that window back inside the frame at the edges. Example: f = 2 gives a 320 x 240 window; a
    // hero at x = 100 gives left = -60, clamped to 0, and a hero at x = 600 gives left = 640 - 320
    // = 320.
    if (f >= 1) {
        int hx, hy;
        HeroCentre(&hx, &hy);
        const double w = kW / f, h = kH / f;
        int left = Trunc(hx - w * 0.5), top = Trunc(hy - h * 0.5);
        if (left < 0) left = 0;
        else if (left + Trunc(w) > kW - 1) left = Trunc(kW - w);
        if (top < 0) top = 0;
        else if (top + Trunc(h) > kH - 1) top = Trunc(kH - h);
        DDStretchBlt(Back(), 0, 0, kW, kH, src, left, top, Trunc(w), Trunc(h), 1);
    } else {
        // Zooming out shrinks the frame into a centred rectangle on the empty colour. For example,
        // f = 0.5 draws 320 x 240 at (160, 120). A factor of 0 or less leaves the screen empty.
        DDFill(Back(), kEmpty);
        if (f > 0)
            DDStretchBlt(Back(), Trunc((kW - kW * f) * 0.5), Trunc((kH - kH * f) * 0.5), Trunc(kW * f), Trunc(kH * f), src, 0,
                         0, kW, kH, 0);
    }
    return freeze ? 0 : Advance(e);
}

int ProcLens(cScStage& st, int freeze) {
    EFFECTRUN& e = st.m_ScrEffect;
    int hx, hy;
    HeroCentre(&hx, &hy);
    // The lens centre is the hero's centre moved by (P4, P5).
    const int ex = hx + P(e, 4), ey = hy + P(e, 5);
    const int fx = ex >= kW / 2 ? ex : kW - ex, fy = ey >= kH / 2 ? ey : kH - ey;
    // R is √2 times the larger distance to the farther edge, which always reaches the farthest
    // corner. Example: a centre of (320, 240) gives fx = 320, fy = 240 and R ≈ 452.5, while the
    // corner lies 400 away.
    const double R = std::sqrt(2.0) * std::max(fx, fy);
    DDSURFACEDATA* w = Work(kWorkSystem);
    const int side = Trunc(g_nBpp == 16 ? 4 * R : 2 * R);
    // A square of side 2R (4R when g_nBpp is 16) is cleared to 0 before the frame is copied over
    // its top-left part. The area outside the frame therefore stays 0.
    DDFillRect(w, 0, 0, side, side, 0);
    DDBlt(w, 0, 0, kW, kH, Back(), 0, 0, 0);
    DDFill(Back(), kEmpty);
    // Set here by hand because lens does not go through BeginDraw; EndDraw resets it.
    DDSetAlphaOp(1);
    DDRadialBlt(Back(), ex, ey, Trunc(R), Trunc(e.m_dValue), w, ex, ey, 0, 0);
    EndDraw();
    return freeze ? 0 : Advance(e);
}

int ProcMosaic(cScStage& st, int freeze) {
    EFFECTRUN& e = st.m_ScrEffect;
    DDSURFACEDATA* w = BeginDraw(kWorkSystem);
    DDMosaic(Back(), 0, 0, kW, kH, Trunc(e.m_dValue), w, 0, 0, 0);
    EndDraw();
    return freeze ? 0 : Advance(e);
}

// Indexed by the record's m_nKind. The position of each handler in this table is what a kind
// number selects.
const SCREFFECTPROC ScrEffectProc[14] = {
    ProcNone,  ProcMove,  ProcShakeX, ProcShakeY,  ProcSplitX, ProcSplitY, ProcWaveX,
    ProcWaveY, ProcBlink, ProcRotate, ProcCircle, ProcZoom,   ProcLens,   ProcMosaic,
};
}  // namespace

int cScStage::ScrEffectRunning() const { return m_ScrEffect.m_nId != 0 ? 1 : 0; }

void cScStage::DrawScrEffect(int freeze) {
    // An id of 0 means no effect is running.
    if (m_ScrEffect.m_nId == 0) return;
    const int kind = m_ScrEffect.m_Rec.m_nKind;
    // A record of a kind this game does not know keeps the frame as it is, like なし.
    const SCREFFECTPROC proc = kind >= 0 && kind < 14 ? ScrEffectProc[kind] : ProcNone;
    // When the handler reports the end, the run is closed and the virtual back buffer is switched
    // off.
    if (proc(*this, freeze) == 1) {
        m_ScrEffect.m_nId = 0;
        DDSetVirBackBuffer(0);
    }
}
