// Drawing of characters: the frame of their animations, the graphic drawn through the renderer
// of their current character effect, the overlay mark, the dying characters and the HP and SP
// gauges above them.
#include "game/objects/chara_base.h"

#include "data/database.h"
#include "data/sheet_geometry.h"
#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_distort.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_mosaic.h"
#include "game/graphics/dd_rotate.h"
#include "game/graphics/dd_state.h"
#include "game/objects/graphic_src.h"
#include "game/objects/game_data.h"
#include "game/objects/run_tables.h"
#include "game/objects/stage_context.h"
#include "game/objects/status_ops.h"

#include <cmath>
#include <limits>

// A square of side w, turned to any angle, fits inside a square of side w times this value. The
// rotate and lens renderers size their areas with it.
const double g_Sqrt2 = std::sqrt(2.0);

namespace {

// Where and how large a renderer draws: the screen rectangle and the source it takes, the
// pre-scaled work copy for a giant character.
struct DRAWBOX {
    int x, y, w, h;        // on the screen
    DDSURFACEDATA* src;
    int sx, sy, sw, sh;    // source rectangle
    // f is 1 unless Box pre-scaled the graphic into the work surface.
    int f;                 // giant factor the sizes were multiplied by
};

// An explicit scale in the draw record wins over the character's giant scale.
int Factor(const cCharaBase& c, const CHARADRAW& rec) { return rec.bScaleGiven ? rec.nScale : c.GiantScale(); }

// Giant graphics are drawn at their size into the work surface first; the effect then works on
// that copy.
bool PreScale(const cCharaBase& c, const CHARADRAW& rec) {
    // With an explicit scale, pre-scaling happens when it differs from the giant scale or is above
    // 1. For example, scale 1 with giant 2 pre-scales; scale 1 with giant 1 does not.
    if (rec.bScaleGiven) return rec.nScale != c.GiantScale() || rec.nScale > 1;
    return c.GiantScale() > 1;
}

DRAWBOX Box(cCharaBase& c, CHARADRAW& rec) {
    // By default the character's screen rectangle is drawn from the cell in the source sheet at
    // factor 1.
    DRAWBOX b{c.m_nScrLeft, c.m_nScrTop, c.m_nGraphW, c.m_nGraphH, rec.lpSurf, rec.nSrcX, rec.nSrcY,
              rec.nCell, rec.nCell, 1};
    // Without a work surface even a giant keeps the unscaled source.
    if (PreScale(c, rec) && g_lpWorkSurface) {
        const int f = Factor(c, rec);
        // Example: a 32-dot cell at factor 3 becomes a 96 by 96 copy at the work surface's origin,
        // and the source rectangle becomes (0, 0, 96, 96).
        b.w = b.h = rec.nCell * f;
        if (rec.bTint) c.DrawTintedToWork(g_lpWorkSurface, rec);
        else c.DrawToWork(g_lpWorkSurface, rec);
        // Setting lpAlt records that the work copy is in use; RenderFlip reads it.
        rec.lpAlt = g_lpWorkSurface;
        b.src = g_lpWorkSurface;
        b.sx = b.sy = 0;
        b.sw = b.sh = b.w;
        b.f = f;
    }
    return b;
}

// Returns null for an untinted record. Otherwise it fills the caller's pair and returns its
// address, so the pair must outlive the blit.
const DDCOLORPAIR* Tint(const CHARADRAW& rec, DDCOLORPAIR& pair) {
    if (!rec.bTint) return nullptr;
    pair = {rec.dwDiffuse, rec.dwColorOp};
    return &pair;
}

// The plain graphic at its place (stretched when it is drawn at another size).
void DrawPlain(cCharaBase& c, DDSURFACEDATA* dst, const CHARADRAW& rec) {
    DDCOLORPAIR pair;
    const DDCOLORPAIR* tint = Tint(rec, pair);
    const int x = c.m_nScrLeft, y = c.m_nScrTop, w = c.m_nGraphW, h = c.m_nGraphH;
    // One of four blits is chosen: tinted or not, and an exact copy when the screen size equals
    // the cell size, otherwise a stretch.
    const bool same = w == rec.nCell && h == rec.nCell;
    if (tint && same) DDBltTint(dst, x, y, w, h, rec.lpSurf, rec.nSrcX, rec.nSrcY, 1, tint);
    else if (tint) DDStretchBltColor(dst, x, y, w, h, rec.lpSurf, rec.nSrcX, rec.nSrcY, rec.nCell, rec.nCell, 1, tint);
    else if (same) DDBlt(dst, x, y, w, h, rec.lpSurf, rec.nSrcX, rec.nSrcY, 1);
    else DDStretchBlt(dst, x, y, w, h, rec.lpSurf, rec.nSrcX, rec.nSrcY, rec.nCell, rec.nCell, 1);
}

// While paused the effect does not advance and 0 (not ended) is returned. Otherwise StepChara's
// result is returned; non-zero makes the callers clear m_nCharaEffect.
int Step(cCharaBase& c, int paused) { return paused ? 0 : c.m_CharaEffect.StepChara(); }
int Param(const cCharaBase& c, int i) { return c.m_CharaEffect.m_Rec.m_anParam[i]; }
double Value(const cCharaBase& c) { return c.m_CharaEffect.m_dValue; }

// 点滅 and 半透明: the toggle flips every interval frames.
void Blink(cCharaBase& c, int paused) {
    if (paused) return;
    // An interval of zero or below counts as 1, so the toggle flips every frame. With interval 3,
    // the counter goes 1, 2, 3, flips on the third frame and resets to 0.
    const int interval = Param(c, 1) > 0 ? Param(c, 1) : 1;
    if (++c.m_nEffectFrame >= interval) {
        c.m_nEffectFrame = 0;
        c.m_bEffectToggle ^= 1;
    }
}

// Every renderer takes (character, destination, record, paused, draw). With draw 0 it only
// advances its state, as StepCharaEffect does with a null destination. The plain one never ends.
int RenderPlain(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int, int draw) {
    if (draw) DrawPlain(c, dst, rec);
    return 0;
}

int RenderBurst(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        // The effect value is multiplied by the giant factor so it keeps its size relative to the
        // pre-scaled copy.
        DDQuadBlt(dst, b.x, b.y, b.w, b.h, b.src, b.sx, b.sy, (int)(Value(c) * b.f), 1);
    }
    return Step(c, paused);
}

int RenderSplit(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw, int columns) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        const int n = Param(c, 3) > 0 ? Param(c, 3) : 1;
        // The stripe height is rounded up so n stripes cover the height. For example, height 32
        // with 5 stripes gives 7, since 5 times 7 is 35.
        const int stripe = (b.h + n - 1) / n;
        DDStripeBlt(dst, b.x, b.y, b.w, b.h, stripe, (int)Value(c), b.src, b.sx, b.sy, 1, columns);
    }
    return Step(c, paused);
}
// The H variants pass columns 0 and the V variants pass 1.
int RenderSplitH(cCharaBase& c, DDSURFACEDATA* d, CHARADRAW& r, int p, int w) { return RenderSplit(c, d, r, p, w, 0); }
int RenderSplitV(cCharaBase& c, DDSURFACEDATA* d, CHARADRAW& r, int p, int w) { return RenderSplit(c, d, r, p, w, 1); }

int RenderWave(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw, int columns) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        DDWaveBlt(dst, b.x, b.y, b.w, b.h, Param(c, 3), Value(c) * b.f, c.m_nWavePhase, Param(c, 4) * b.f, b.src, b.sx,
                  b.sy, 1, columns);
    }
    // The phase advances only on unpaused frames and stays within 0 to 359, one step per frame.
    if (!paused) c.m_nWavePhase = (c.m_nWavePhase + 1) % 360;
    return Step(c, paused);
}
int RenderWaveH(cCharaBase& c, DDSURFACEDATA* d, CHARADRAW& r, int p, int w) { return RenderWave(c, d, r, p, w, 0); }
int RenderWaveV(cCharaBase& c, DDSURFACEDATA* d, CHARADRAW& r, int p, int w) { return RenderWave(c, d, r, p, w, 1); }

int RenderBlink(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    // The graphic is drawn only on frames where the toggle is set.
    if (draw && c.m_bEffectToggle) DrawPlain(c, dst, rec);
    Blink(c, paused);
    return Step(c, paused);
}

int RenderRotateB(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        // The box is turned about its centre, pivoting on the middle of the source, by the effect
        // value.
        DDRotateBlt(dst, b.x + b.w / 2, b.y + b.h / 2, b.w, b.h, b.w / 2, b.h / 2, (int)Value(c), b.src, b.sx, b.sy, 1);
    }
    return Step(c, paused);
}

int RenderRotateA(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    const int f = Factor(c, rec);
    // Falls back to RenderRotateB when lpDTCon is set, when the scale is 1 or below, when nothing
    // is drawn, or when there is no work surface.
    if (lpDTCon || f <= 1 || !draw || !g_lpWorkSurface) return RenderRotateB(c, dst, rec, paused, draw);
    // DirectDraw, giant: the cell is turned in a work square and that square is stretched.
    const int w = rec.nCell;
    // The unscaled cell is turned at the centre of a cleared work square of side floor(sqrt2 times
    // f times cell). That square is stretched onto a square of side floor(sqrt2 times graph
    // width), centred on the character. Example: f 2, cell 32, width 64 gives a side of 90 and a
    // shown size of 90.
    const int side = (int)std::floor(g_Sqrt2 * f * w);
    const int shown = (int)std::floor(g_Sqrt2 * c.m_nGraphW);
    DDFillRect(g_lpWorkSurface, 0, 0, side, side, 0);
    DDRotateBlt(g_lpWorkSurface, side / 2, side / 2, w, w, w / 2, w / 2, (int)Value(c), rec.lpSurf, rec.nSrcX, rec.nSrcY, 1);
    const int cx = c.m_nScrLeft + c.m_nGraphW / 2, cy = c.m_nScrTop + c.m_nGraphH / 2;
    DDStretchBlt(dst, cx - shown / 2, cy - shown / 2, shown, shown, g_lpWorkSurface, 0, 0, side, side, 1);
    return Step(c, paused);
}

int RenderFlip(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        // The back face is the work copy when pre-scaling happened. Otherwise it is the
        // opposite-side surface if one was resolved, else the same graphic.
        DDSURFACEDATA* back = rec.lpAlt ? b.src : (rec.lpOpp ? rec.lpOpp : b.src);
        DDFlipBlt(dst, b.x, b.y, b.w, b.h, b.src, b.sx, b.sy, back, b.sx, b.sy, b.sw, b.sh, 1, (int)(Value(c) * b.f), 0);
    }
    return Step(c, paused);
}

int RenderCircle(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        // The band width is scaled by the factor, and zero or below becomes 1.
        const int band = Param(c, 3) * b.f > 0 ? Param(c, 3) * b.f : 1;
        DDCircleBlt(dst, b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2, (int)(Value(c) * b.f), band, b.src,
                    b.sx + b.sw / 2, b.sy + b.sh / 2, 1);
    }
    return Step(c, paused);
}

int RenderZoom(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        // A value of 32 leaves the size unchanged. For example, value 40 at factor 1 gives e = 8:
        // the box grows 8 dots each way and shifts 4 up and left. At factor 2, floor(16) / 2 also
        // gives 8.
        const int e = b.f > 1 ? (int)std::floor((Value(c) - 32) * b.f) / 2 : (int)std::floor(Value(c) - 32);
        DDStretchBlt(dst, b.x - e / 2, b.y - e / 2, b.w + e, b.h + e, b.src, b.sx, b.sy, b.sw, b.sh, 1);
    }
    return Step(c, paused);
}

int RenderLens(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        const int dx = Param(c, 3) * b.f, dy = Param(c, 4) * b.f;
        // The radius reaches past the shifted centre by the larger offset. For example, dx 4, dy
        // -6 and width 32 give floor(1.414 times 22) = 31.
        const int g = (int)std::floor(g_Sqrt2 * (std::max(std::abs(dx), std::abs(dy)) + b.w / 2));
        DDRadialBlt(dst, b.x + b.w / 2 + dx, b.y + b.h / 2 + dy, g, (int)Value(c), b.src, b.sx + b.sw / 2 + dx,
                    b.sy + b.sh / 2 + dy, 1, 0);
    }
    return Step(c, paused);
}

int RenderColour(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        // Only the low byte of parameter 3 is passed to the blend.
        DDBlendBlt(dst, b.x, b.y, b.w, b.h, b.src, b.sx, b.sy, 1, g_PaletteWork, g_BlendTable, Param(c, 3) & 0xFF,
                   (int)Value(c));
    }
    return Step(c, paused);
}

int RenderHalf(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        // When the toggle is set the plain graphic is drawn; otherwise a half-alpha blit is used.
        // Blink alternates between the two.
        if (c.m_bEffectToggle) {
            DrawPlain(c, dst, rec);
        } else {
            DRAWBOX b = Box(c, rec);
            DDHalfAlphaBlt(dst, b.x, b.y, b.w, b.h, b.src, b.sx, b.sy, 1, g_BlendTable);
        }
    }
    Blink(c, paused);
    return Step(c, paused);
}

int RenderMosaic(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        DDMosaic(dst, b.x, b.y, b.w, b.h, (int)std::floor(Value(c)), b.src, b.sx, b.sy, 1);
    }
    return Step(c, paused);
}

int RenderBlur(cCharaBase& c, DDSURFACEDATA* dst, CHARADRAW& rec, int paused, int draw) {
    if (draw) {
        DRAWBOX b = Box(c, rec);
        const int v = (int)std::floor(Value(c));
        // At 8 bits per pixel the blur is replaced by a blend with index 31 at strength v.
        if (g_nBpp == 8) DDBlendBlt(dst, b.x, b.y, b.w, b.h, b.src, b.sx, b.sy, 1, g_PaletteWork, g_BlendTable, 31, v);
        else DDBlur(dst, b.x, b.y, b.w, b.h, v, v, b.src, b.sx, b.sy, 1);
    }
    return Step(c, paused);
}

// The renderer of the character's current effect (none: the plain one).
CHARAEFFECTRENDER RendererOf(const cCharaBase& c) {
    // Effect id 0 means no effect and uses kind 0. Kinds outside 0 to 16 also fall back to the
    // plain renderer.
    const int kind = c.m_nCharaEffect == 0 ? 0 : c.m_CharaEffect.m_Rec.m_nKind;
    return kind >= 0 && kind < 17 ? g_CharaEffectRenderers[kind] : g_CharaEffectRenderers[0];
}

// An empty sequence never counts as ended, so such entries stay in the list.
bool Ended(cAnimePlayer& p) { return !p.m_vSeq.empty() && p.GetFrame() == kAnimeRunEnd; }

}  // namespace

// Indexed by effect kind; RendererOf relies on exactly these 17 entries in this order.
const CHARAEFFECTRENDER g_CharaEffectRenderers[17] = {
    RenderPlain,   RenderBurst,  RenderSplitH, RenderSplitV, RenderWaveH, RenderWaveV,
    RenderBlink,   RenderRotateA, RenderRotateB, RenderFlip,  RenderCircle, RenderZoom,
    RenderLens,    RenderColour, RenderHalf,   RenderMosaic, RenderBlur,
};

// When unpaused, the base animation and every entry that is not held are stepped. Finished entries
// are removed and the rest have nTime lowered by one, going past zero into negatives. The frame
// shown is then that of the chosen entry, or of the base animation if none is chosen.
int cCharaBase::UpdateAnimation(int paused) {
    if (!paused) {
        m_Anime.Step();
        for (auto it = m_lAnime.begin(); it != m_lAnime.end();) {
            if (it->bHold) {
                ++it;
                continue;
            }
            it->Player.Step();
            if (Ended(it->Player)) {
                it = m_lAnime.erase(it);
                continue;
            }
            it->nTime -= 1;
            ++it;
        }
    }
    // Entries that are not held are visited in list order. The first non-priority entry is taken
    // only while nothing is chosen. A priority entry replaces the choice when its time is lower,
    // and locks the choice once both its time and the best time are at or below 0. After that,
    // only a later entry with a time at or below 0 and above the best can take over. Trace: A
    // (non-priority), B (priority, 5), C (priority, -2), D (priority, -1) gives A, then B, then C,
    // then D, locked.
    const double kNone = std::numeric_limits<double>::infinity();
    double best = kNone;
    CHARAANIME* chosen = nullptr;
    bool settled = false;
    for (CHARAANIME& e : m_lAnime) {
        if (e.bHold) continue;
        const double t = e.nTime;
        if (settled) {
            if (t <= 0 && best <= 0 && best < t) chosen = &e, best = t;
        } else if (e.bPriority) {
            if (t <= 0 && best <= 0) {
                chosen = &e, best = t;
                settled = true;
            } else if (t < best) {
                chosen = &e, best = t;
            }
        } else if (!chosen) {
            chosen = &e, best = kNone;
        }
    }
    m_nAnimeFrame = chosen ? chosen->Player.GetFrame() : m_Anime.GetFrame();
    return m_nAnimeFrame;
}

int cCharaBase::GetGraphicNumber(CHARADRAW& rec) {
    // Clearing the flag makes each draw start untinted. The frame is the one UpdateAnimation last
    // chose.
    rec.bTint = 0;
    return m_nAnimeFrame;
}

void cCharaBase::DrawToWork(DDSURFACEDATA* lpWork, const CHARADRAW& rec) {
    const int side = rec.nCell * Factor(*this, rec);
    // The work square is cleared first, so no leftover pixels from an earlier giant remain around
    // the stretched cell.
    DDFillRect(lpWork, 0, 0, side, side, 0);
    DDStretchBlt(lpWork, 0, 0, side, side, rec.lpSurf, rec.nSrcX, rec.nSrcY, rec.nCell, rec.nCell, 1);
}

void cCharaBase::DrawTintedToWork(DDSURFACEDATA* lpWork, const CHARADRAW& rec) {
    const int side = rec.nCell * Factor(*this, rec);
    DDCOLORPAIR pair;
    const DDCOLORPAIR* tint = Tint(rec, pair);
    DDFillRect(lpWork, 0, 0, side, side, 0);
    // An untinted record gets the plain stretched copy.
    if (!tint) {
        DDStretchBlt(lpWork, 0, 0, side, side, rec.lpSurf, rec.nSrcX, rec.nSrcY, rec.nCell, rec.nCell, 1);
        return;
    }
    DDStretchBltColor(lpWork, 0, 0, side, side, rec.lpSurf, rec.nSrcX, rec.nSrcY, rec.nCell, rec.nCell, 1, tint);
}

void cCharaBase::StepCharaEffect(int paused) {
    if (m_nCharaEffect == 0) return;
    CHARADRAW rec;
    // The effect advances with draw 0 and a null destination. Its id is cleared when the renderer
    // reports the end.
    if (RendererOf(*this)(*this, nullptr, rec, paused, 0)) m_nCharaEffect = 0;
}

void cCharaBase::Draw(DDSURFACEDATA* lpSurface, int paused) {
    UpdateAnimation(paused);
    // Vanished or transparent characters are not drawn, but their animation and effect keep
    // advancing.
    if (m_bVanished || m_Def.m_bTransparent) {
        StepCharaEffect(paused);
        return;
    }
    UpdateScreenPos();
    // A fixed screen position set by a screen-coordinate warp overrides the computed one. The
    // inclusive right edge is recomputed: left 100 with width 32 gives 131.
    if (m_bFixedScrX) {
        m_nScrLeft = m_nFixedScrX;
        m_nScrRight = m_nScrLeft + m_nGraphW - 1;
    }
    if (m_bFixedScrY) {
        m_nScrTop = m_nFixedScrY;
        m_nScrBottom = m_nScrTop + m_nGraphH - 1;
    }
    CHARADRAW rec;
    const int frame = GetGraphicNumber(rec);
    GRAPHICSRC g;
    ResolveGraphic(&g, 1, m_Def.m_nGraphicKind, m_Def.m_nGraphic, frame, this, 0);
    rec.lpSurf = g.lpSurf;
    rec.lpOpp = g.lpOpp;
    rec.nSrcX = g.nSrcX;
    rec.nSrcY = g.nSrcY;
    // The cell size is kCellDots times the graphic's multiplier, with zero or below counted as 1.
    rec.nCell = kCellDots * (g.nCellMul > 0 ? g.nCellMul : 1);
    if (RendererOf(*this)(*this, lpSurface, rec, paused, 1)) m_nCharaEffect = 0;

    // The mark is drawn after the graphic, at the top-left, stretched by the giant scale.
    if (m_Def.m_nMarkMode == 1 && g_lpMarkSurface) {
        const int n = m_Def.m_nMark, f = GiantScale();
        DDStretchBlt(lpSurface, m_nScrLeft, m_nScrTop, kCellDots * f, kCellDots * f, g_lpMarkSurface, SheetCellX(n),
                     SheetCellY(n), kCellDots, kCellDots, 1);
    }
}

// Returns 1 once the vanish display is over. A character with non-zero operation shows only its
// running effect and is done when there is none or the renderer reports the end. Operation 0 is
// drawn normally while its effect runs, then for Fps() more unpaused frames.
int cCharaBase::DrawVanish(DDSURFACEDATA* lpSurface, int paused) {
    if (m_nOperation != 0) {
        if (m_nCharaEffect == 0) return 1;
        UpdateAnimation(paused);
        CHARADRAW rec;
        GRAPHICSRC g;
        ResolveGraphic(&g, 1, m_Def.m_nGraphicKind, m_Def.m_nGraphic, GetGraphicNumber(rec), this, 0);
        rec.lpSurf = g.lpSurf, rec.lpOpp = g.lpOpp, rec.nSrcX = g.nSrcX, rec.nSrcY = g.nSrcY;
        rec.nCell = kCellDots * (g.nCellMul > 0 ? g.nCellMul : 1);
        return RendererOf(*this)(*this, lpSurface, rec, paused, 1);
    }
    if (m_nCharaEffect != 0) {
        // The effect id becomes 0 when it ends; the one second starts then.
        Draw(lpSurface, paused);
        return 0;
    }
    if (!paused) m_nVanishCount++;
    // Only unpaused frames count, and 1 is returned on the first draw after the count passes
    // Fps().
    if (m_nVanishCount > g_lpStageContext->Fps()) return 1;
    Draw(lpSurface, paused);
    return 0;
}

void cCharaBase::DrawHpGauge(DDSURFACEDATA* lpSurface) { DrawGauge(lpSurface, m_HpGauge, 0); }
void cCharaBase::DrawSpGauge(DDSURFACEDATA* lpSurface) { DrawGauge(lpSurface, m_SpGauge, 1); }

// The gauge is hidden when its frames have run out or the character is dead. The bar is 50 dots
// wide and 2 high, centred over the graphic; HP sits 3 dots above the top and SP 7. Source column
// 0 is used for HP and 64 for SP. On an accessory sheet taller than 208, the rows start at 208
// with a step of 2; otherwise they start at 128 with a step of 16.
void cCharaBase::DrawGauge(DDSURFACEDATA* lpSurface, CHARAGAUGE& gauge, int nWhich) {
    if (gauge.nFrames <= 0 || m_bDead) return;
    DDSURFACEDATA* sys = &g_Surface[SF_ACCESSORY];
    const int x = m_nScrLeft + m_nGraphW / 2 - 25;
    const int y = m_nScrTop - (nWhich == 0 ? 3 : 7);
    const int col = nWhich == 0 ? 0 : 64;
    const int r = sys->nHeight > 208 ? 208 : 128, s = sys->nHeight > 208 ? 2 : 16;
    const int value = nWhich == 0 ? m_nHp : m_nSp;
    const int max = nWhich == 0 ? m_Def.m_nHP : m_Def.m_nSP;
    const int pinch = CheckStatusThreshold(g_System.m_vStatusItem.CheckedAt(2 + nWhich), value, max);
    DDBlt(lpSurface, x, y, 50, 2, sys, col, r, 1);
    // The filled part uses row r+2s when CheckStatusThreshold reports the threshold for this
    // value, otherwise row r+s.
    DDBlt(lpSurface, x, y, gauge.nBar, 2, sys, col, pinch ? r + 2 * s : r + s, 1);
    const int change = (int)gauge.dChange;
    // A positive change is drawn backwards from the bar's end in row r+4s. A negative one is drawn
    // past the end in row r+3s.
    if (change >= 0) DDBlt(lpSurface, x + gauge.nBar - change, y, change, 2, sys, col, r + 4 * s, 1);
    else DDBlt(lpSurface, x + gauge.nBar, y, -change, 2, sys, col, r + 3 * s, 1);
    gauge.nFrames -= 1;
    // Starting from 100 frames, the change shrinks by dShrink on the 40 draws that leave 99 down
    // to 60 frames, then stays 0 for the rest.
    if (gauge.nFrames < 60) gauge.dChange = 0;
    else gauge.dChange -= gauge.dShrink;
}
