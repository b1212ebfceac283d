// The shot and summon commands: volleys with their clones, the formations that place the units
// of a volley around the firer or its target, and the unit that each position becomes.
#include "game/objects/shot_fire.h"
#include "data/common_palette.h"
#include "data/stage.h"
#include "data/system.h"
#include "game/objects/chara.h"
#include "game/objects/game_rand.h"
#include "game/objects/run_flow.h"
#include "game/objects/shot_obj.h"
#include "game/objects/game_data.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <cmath>

class cItemObj;
extern cList<cItemObj> g_ItemList;  // SPAWN: the stage's items

// The cosine of 45 degrees. Scaling both components of a diagonal velocity by it keeps the speed
// of a straight one.
const double g_dShotDiag = 1.0 / std::sqrt(2.0);

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180;
constexpr double kRadToDeg = 180 / 3.14159265358979323846;

enum { kDirLeft = 2, kDirRight = 3, kDirUp = 6, kDirDown = 7, kDirUL = 8, kDirDL = 9, kDirUR = 10, kDirDR = 11 };

// Truncates toward zero and saturates: NaN gives 0, and values beyond the int32 range give
// INT32_MIN or INT32_MAX.
int32_t Trunc(double d) {
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}

// The character's sprite on the screen and the scroll positions.
struct VIEWRECT {
    int L, T, R, B, W, H;
    double sx, sy;
};
// Adding sx or sy to a screen coordinate of this rectangle gives a map coordinate, which every
// placement below relies on.
VIEWRECT ViewOf(const cGameObj* c) {
    return {c->m_nScrLeft, c->m_nScrTop, c->m_nScrRight, c->m_nScrBottom, c->m_nGraphW, c->m_nGraphH,
            g_lpStageContext->ScrollX().m_dPos, g_lpStageContext->ScrollY().m_dPos};
}

// Angle 0 flies left, 90 up, 180 right and 270 down, the convention DirectionAngle and
// ShotAngleToTarget follow. Angle 90 at speed 2 gives about (0, -2).
void SetVelocity(SHOTLAUNCH& l, double dAngle) {
    l.dVx = -std::cos(dAngle * kDegToRad) * l.dSpeed;
    l.dVy = -std::sin(dAngle * kDegToRad) * l.dSpeed;
}

void AddOffsets(SHOTLAUNCH& l) {
    l.nStartX += l.nOffX;
    l.nStartY += l.nOffY;
}

bool IsAngled(const SHOTLAUNCH& l, const cEdShot& shot) { return l.nAngle != 0 || shot.m_bAimTarget; }

// The spread of one volley: a random number in -p..p.
int SpreadDraw(int p) { return p != 0 ? GameRand() % (2 * p + 1) - p : 0; }

// The base angle gets one step per clone and is mirrored to 360 - a when the firer faces right
// (m_nFacing 1), then the spread is added. Base 30, step 10, clone 2 and facing right give 310
// plus the draw. A nonzero spread draws from GameRand on every call, so the call order shapes the
// random sequence.
int VolleyAngle(const cEdShot& shot, int nClone, const cCharaBase* c) {
    int a = shot.m_nAngle + shot.m_nAngleClone * nClone;
    if (shot.m_bMirrorTurn && c->m_nFacing == 1) a = 360 - a;
    return a + SpreadDraw(shot.m_nSpread);
}

// Falls back to 6 frames per tenth when the stage's factor is not positive.
int FramesPerTenth() { return g_StageData.m_nFrameFactor6 > 0 ? g_StageData.m_nFrameFactor6 : 6; }

// The volley or summon of a command once per tenth of a second while it runs.
template <class F>
int RepeatPerTenth(cCharaBase* c, cRunCommand* rc, F fire) {
    // The volley fires, with its sound, whenever the tick is 0, and the tick wraps at
    // FramesPerTenth. With 6 it fires on frames 1, 7, 13 and so on. It always returns 0, so the
    // command ends only by its time in cRunCommand::Step.
    if (rc->m_nTick == 0) {
        PlayCommandSe(*rc->m_lpCmd, *c);
        if (const cEdShot* shot = rc->m_lpCmd->m_pShot.get()) fire(*shot);
    }
    if (++rc->m_nTick >= FramesPerTenth()) rc->m_nTick = 0;
    return 0;
}

// The palette entry of a summon, or null when its number lies beyond the list.
template <class T>
const T* SummonEntry(const cVector<T>& common, const cVector<T>& stage, const cEdShot& shot) {
    // Palette 1 picks the stage's list and any other value the common one. An index past the end
    // gives null quietly, while a negative one goes through CheckedAt only to be logged.
    const cVector<T>& list = shot.m_nSummonPalette == 1 ? stage : common;
    if (shot.m_nSummonIndex >= (int)list.size()) return nullptr;
    if (shot.m_nSummonIndex < 0) {
        list.CheckedAt(shot.m_nSummonIndex);  // logged as a bad index
        return nullptr;
    }
    return &list.CheckedAt(shot.m_nSummonIndex);
}

// Summons have no clones, so the launch is cleared and takes clone 0's offsets, a square unit of
// nUnit dots and speed 1.0. The screen rectangle is refreshed because the placements read it
// through ViewOf.
void PrepareSummon(SHOTLAUNCH& l, cCharaBase* c, const cEdShot& shot, int nUnit) {
    l = SHOTLAUNCH();
    l.nUnitW = l.nUnitH = nUnit;
    l.nDir = ResolveShotDirection(shot.m_nDirection, c);
    l.dSpeed = 1.0;
    c->UpdateScreenPos();
    l.nOffX = shot.OffsetX(0, c->m_nFacing);
    l.nOffY = shot.OffsetY(0, c->m_nFacing);
}

void RunFormation(cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot, SHOTLAUNCH& l) {
    // A formation code outside 0..5 places nothing.
    if (shot.m_nFormation < 0 || shot.m_nFormation >= 6) return;
    g_ShotFormationTable[shot.m_nFormation](lpShots, c, rc, shot, l);
}

// A giant factor below 1 counts as 1.
int Giant(int n) { return n < 1 ? 1 : n; }
}  // namespace

const SHOTFORMFUNC g_ShotFormationTable[6] = {FormStraightA, FormStraightB, FormSpread,
                                              FormThunder,   FormExplosion, FormSurround};

// Codes of 0 or below play nothing, and neither does a silent-offscreen command whose user is off
// the screen.
void PlayCommandSe(const cEdCommand& cmd, const cGameObj& user) {
    if (cmd.m_nSound <= 0) return;
    if (cmd.m_bSilentOffscreen && !user.IsOnScreen()) return;
    g_lpStageContext->PlayProjectSe(cmd.m_nSound);
}

// Codes 0, 1, 4 and 5 depend on facing, with m_nFacing 1 counting as right: 0 is the facing side
// and 1 the back. Code 12 uses the direction key held when the flow started; slot 0, slot 9 or no
// current flow fall back to the facing side. Any other code passes through unchanged.
int ResolveShotDirection(int nCode, const cCharaBase* c) {
    const bool right = c->m_nFacing == 1;
    switch (nCode) {
    case 0: return right ? kDirRight : kDirLeft;
    case 1: return right ? kDirLeft : kDirRight;
    case 4: return right ? kDirDown : kDirUp;
    case 5: return right ? kDirUp : kDirDown;
    case 12: {
        // The key slots of the flow's start: none, ←, →, ↑, ↓, ←↑, ←↓, →↑, →↓, any.
        static const int kSlotDir[8] = {kDirLeft, kDirRight, kDirUp, kDirDown, kDirUL, kDirDL, kDirUR, kDirDR};
        const cRunFlow* f = g_lpStageContext->CurFlow();
        const int slot = f ? f->m_nStartDir : 0;
        if (slot >= 1 && slot <= 8) return kSlotDir[slot - 1];
        return right ? kDirRight : kDirLeft;
    }
    default: return nCode;
    }
}

// Left and any code not listed give 0.
int DirectionAngle(int nDir) {
    switch (nDir) {
    case kDirRight: return 180;
    case kDirUp: return 90;
    case kDirDown: return 270;
    case kDirUL: return 45;
    case kDirDL: return 315;
    case kDirUR: return 135;
    case kDirDR: return 225;
    default: return 0;
    }
}

int ExecShot(cCharaBase* c, cRunCommand* rc) {
    return RepeatPerTenth(c, rc, [&](const cEdShot& s) { FireShots(g_lpStageContext->Shots(), c, rc, s); });
}
int ExecSummonBlock(cCharaBase* c, cRunCommand* rc) {
    return RepeatPerTenth(c, rc, [&](const cEdShot& s) { SummonBlocks(c, rc, s); });
}
int ExecSummonChara(cCharaBase* c, cRunCommand* rc) {
    return RepeatPerTenth(c, rc, [&](const cEdShot& s) { SummonCharas(c, rc, s); });
}
int ExecSummonItem(cCharaBase* c, cRunCommand* rc) {
    return RepeatPerTenth(c, rc, [&](const cEdShot& s) { SummonItems(c, rc, s); });
}

// Units are 16 dots times the giant factor. The firer and its target get fresh screen positions
// when their m_nOperation is 1. m_nClones 2 fires three volleys, and speed, range and life grow by
// their clone steps: speed 30 with step 5 gives 3.0, 3.5 and 4.0 dots per frame.
void FireShots(cList<cShotObj>& lShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot) {
    SHOTLAUNCH l;
    l.nUnitW = l.nUnitH = 16 * Giant(shot.m_nGiant);
    l.nDir = ResolveShotDirection(shot.m_nDirection, c);
    if (c->m_nOperation == 1) c->UpdateScreenPos();
    if (c->m_lpTarget && c->m_lpTarget->m_nOperation == 1) c->m_lpTarget->UpdateScreenPos();

    l.nAngle = VolleyAngle(shot, 0, c);
    l.dSpeed = shot.m_nSpeed * 0.1;
    l.nRange = shot.m_nRange;
    l.nLife = shot.m_nLifeTime;
    for (int i = 0; i <= shot.m_nClones; i++) {
        l.nClone = (int16_t)i;
        l.nOffX = shot.OffsetX(i, c->m_nFacing);
        l.nOffY = shot.OffsetY(i, c->m_nFacing);
        RunFormation(&lShots, c, rc, shot, l);
        // The next clone's volley; the spread is drawn after the last one too.
        l.nAngle = VolleyAngle(shot, i + 1, c);
        l.dSpeed += shot.m_nSpeedClone * 0.1;
        l.nRange += shot.m_nRangeClone;
        l.nLife += shot.m_nLifeTimeClone;
    }
}

// A summon whose palette entry does not exist places nothing.
void SummonBlocks(cCharaBase* c, cRunCommand* rc, const cEdShot& shot) {
    if (!SummonEntry(g_CommonPalette.m_vBlock, g_StageData.m_vPltBlock, shot)) return;
    SHOTLAUNCH l;
    PrepareSummon(l, c, shot, 32);
    RunFormation(nullptr, c, rc, shot, l);
}

void SummonCharas(cCharaBase* c, cRunCommand* rc, const cEdShot& shot) {
    const cEdChara* e = SummonEntry(g_CommonPalette.m_vChara, g_StageData.m_vPltChara, shot);
    if (!e || e->m_nControl != 1) return;  // a player character is never summoned
    SHOTLAUNCH l;
    PrepareSummon(l, c, shot, 32 * Giant(e->m_nGiant));
    RunFormation(nullptr, c, rc, shot, l);
}

void SummonItems(cCharaBase* c, cRunCommand* rc, const cEdShot& shot) {
    const cEdItem* e = SummonEntry(g_CommonPalette.m_vItem, g_StageData.m_vPltItem, shot);
    if (!e) return;
    SHOTLAUNCH l;
    PrepareSummon(l, c, shot, 32 * Giant(e->m_nGiant));
    RunFormation(nullptr, c, rc, shot, l);
}

// --- placement

void PlaceStraightA(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    // Units stand in a line across the flight, centred on the sprite's centre. With top 100,
    // height 32, three units of 16 and a gap parameter of 1 (16 dots), the line starts at 100 + 16
    // - 16 - 24 = 76. The units then lie at 76, 108 and 140, spanning 76 to 156 around 116.
    const VIEWRECT v = ViewOf(c);
    const double K = g_dShotDiag, s = l.dSpeed;
    const int n = shot.m_nCount, g = shot.m_nFormParam[0] * 16, w = l.nUnitW, h = l.nUnitH;
    const double cx = v.sx + v.L + v.W / 2, cy = v.sy + v.T + v.H / 2;
    const int acrossY = v.T + v.H / 2 - (n - 1) * g / 2 - n * (h / 2);
    const int acrossX = v.L + v.W / 2 - (n - 1) * g / 2 - n * (w / 2);
    double x = 0, y = 0;
    switch (l.nDir) {
    case kDirLeft:
    default:
        // A left flight starts with the unit's right edge on the sprite's left column, and a right
        // flight just past its right column. Up and down flights start just above the top or just
        // below the bottom.
        x = v.sx + v.L + 1 - w, y = v.sy + acrossY;
        l.nStepX = 0, l.nStepY = g + h;
        l.dVx = -s, l.dVy = 0;
        break;
    case kDirRight:
        x = v.sx + v.R + 1, y = v.sy + acrossY;
        l.nStepX = 0, l.nStepY = g + h;
        l.dVx = s, l.dVy = 0;
        break;
    case kDirUp:
        x = v.sx + acrossX, y = v.sy + v.T - h;
        l.nStepX = g + w, l.nStepY = 0;
        l.dVx = 0, l.dVy = -s;
        break;
    case kDirDown:
        x = v.sx + acrossX, y = v.sy + v.B + 1;
        l.nStepX = g + w, l.nStepY = 0;
        l.dVx = 0, l.dVy = s;
        break;
    case kDirUL:
    case kDirDL: {
        // For diagonals, the start is pushed out from the centre by K on each axis and back by
        // half the line. The step runs at right angles to the flight: up-left steps right and up,
        // and down-left steps right and down.
        x = cx - K * (v.W / 2 + w / 2 - 1) - w / 2 - K * (n - 1) * (g / 2 + w / 2);
        if (l.nDir == kDirUL) {
            y = cy - K * (v.H / 2 + h / 2) - h / 2 + K * (n - 1) * (g / 2 + h / 2);
            l.nStepX = g + w, l.nStepY = -g - h;
            l.dVx = -s * K, l.dVy = -s * K;
        } else {
            y = cy + K * (v.B - v.T + 1 - v.H / 2 + h / 2) - h / 2 - K * (n - 1) * (g / 2 + h / 2);
            l.nStepX = g + w, l.nStepY = g + h;
            l.dVx = -s * K, l.dVy = s * K;
        }
        break;
    }
    case kDirUR:
    case kDirDR: {
        x = cx + K * (v.R - v.L + 1 - v.W / 2 + w / 2) - w / 2 - K * (n - 1) * (g / 2 + w / 2);
        if (l.nDir == kDirUR) {
            y = cy - K * (v.H / 2 + h / 2) - h / 2 - K * (n - 1) * (g / 2 + h / 2);
            l.nStepX = g + w, l.nStepY = g + h;
            l.dVx = s * K, l.dVy = -s * K;
        } else {
            y = cy + K * (v.B - v.T + 1 - v.H / 2 + h / 2) - h / 2 + K * (n - 1) * (g / 2 + h / 2);
            l.nStepX = g + w, l.nStepY = -g - h;
            l.dVx = s * K, l.dVy = s * K;
        }
        break;
    }
    }
    l.nStartX = Trunc(x);
    l.nStartY = Trunc(y);
    AddOffsets(l);
}

// The velocity of a straight line of units from the direction code.
static void StraightVelocity(SHOTLAUNCH& l) {
    // Left and any unknown code fly left at full speed.
    const double K = g_dShotDiag, s = l.dSpeed;
    switch (l.nDir) {
    case kDirRight: l.dVx = s, l.dVy = 0; break;
    case kDirUp: l.dVx = 0, l.dVy = -s; break;
    case kDirDown: l.dVx = 0, l.dVy = s; break;
    case kDirUL: l.dVx = -s * K, l.dVy = -s * K; break;
    case kDirDL: l.dVx = -s * K, l.dVy = s * K; break;
    case kDirUR: l.dVx = s * K, l.dVy = -s * K; break;
    case kDirDR: l.dVx = s * K, l.dVy = s * K; break;
    default: l.dVx = -s, l.dVy = 0; break;
    }
}

// The line stacks upward from the sprite's bottom row, beside the sprite on the side of the
// flight. An up or down flight uses the side the firer faces.
void PlaceStraightB(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    const VIEWRECT v = ViewOf(c);
    const int g = shot.m_nFormParam[0] * 16, w = l.nUnitW, h = l.nUnitH;
    const double leftX = v.sx + v.L + 1 - w, rightX = v.sx + v.R + 1;
    double x;
    switch (l.nDir) {
    case kDirRight:
    case kDirUR:
    case kDirDR: x = rightX; break;
    case kDirUp:
    case kDirDown: x = c->m_nFacing == 1 ? rightX : leftX; break;
    default: x = leftX; break;
    }
    l.nStartX = Trunc(x);
    l.nStartY = Trunc(v.sy + v.B - h + 1);
    l.nStepX = 0, l.nStepY = -g - h;
    StraightVelocity(l);
    AddOffsets(l);
}

// All units of a spread leave from one point beside the sprite's centre, on the flight side. A
// diagonal takes the first position of a one-unit straight line built from a copy of the shot. The
// velocity is put back because FormSpread sets each unit's own.
void PlaceSpread(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    const VIEWRECT v = ViewOf(c);
    const int w = l.nUnitW, h = l.nUnitH;
    double x, y;
    switch (l.nDir) {
    case kDirLeft: x = v.sx + v.L - w + 1, y = v.sy + v.T + v.H / 2 - h / 2; break;
    case kDirRight: x = v.sx + v.R + 1, y = v.sy + v.T + v.H / 2 - h / 2; break;
    case kDirUp: x = v.sx + v.L + v.W / 2 - w / 2, y = v.sy + v.T - h; break;
    case kDirDown: x = v.sx + v.L + v.W / 2 - w / 2, y = v.sy + v.B + 1; break;
    case kDirUL:
    case kDirDL:
    case kDirUR:
    case kDirDR: {
        // The first unit of a straight line of one; no velocity.
        cEdShot one = shot;
        one.m_nCount = 1;
        const double vx = l.dVx, vy = l.dVy;
        PlaceStraightA(l, one, c);
        l.dVx = vx, l.dVy = vy;
        return;
    }
    default: x = v.sx + v.L - w + 1, y = v.sy + v.T + v.H / 2 - h / 2; break;
    }
    l.nStartX = Trunc(x);
    l.nStartY = Trunc(y);
    AddOffsets(l);
}

void PlaceAtCentre(SHOTLAUNCH& l, const cEdShot&, cCharaBase* c) {
    const VIEWRECT v = ViewOf(c);
    l.nStartX = Trunc(v.sx + v.L + v.W / 2 - l.nUnitW / 2);
    l.nStartY = Trunc(v.sy + v.T + v.H / 2 - l.nUnitH / 2);
    AddOffsets(l);
}

// Needs a target. The units enter from the view edge behind the flight and line up through the
// target. They are spaced by the unit size plus the gap, with no gap under the old thunder
// setting, and the rows stand side by side at the third parameter × 16. A diagonal starts where
// the 45-degree line through the target meets the nearer edge. Flying down-right with the target
// 200 dots from the left edge and 100 from the top, it backs up 100 on each axis and starts on the
// top edge.
void PlaceThunder(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    const cCharaBase* t = c->m_lpTarget;
    if (!t) return;
    const VIEWRECT v = ViewOf(c);
    const double K = g_dShotDiag, s = l.dSpeed;
    const int w = l.nUnitW, h = l.nUnitH;
    const int g = g_System.m_bOldThunderShot ? 0 : shot.m_nFormParam[0] * 16;
    const int rows = shot.m_nFormParam[1], c16 = shot.m_nFormParam[2] * 16;
    // The target's centre as a unit's top-left corner on the map.
    const double tx = v.sx + t->m_nScrLeft + t->m_nGraphW / 2 - w / 2;
    const double ty = v.sy + t->m_nScrTop + t->m_nGraphH / 2 - h / 2;
    double x = 0, y = 0, rowX = 0, rowY = 0;
    int fx = 0, fy = 0;  // the signs of the flight
    switch (l.nDir) {
    case kDirLeft: fx = -1; break;
    case kDirRight: fx = 1; break;
    case kDirUp: fy = -1; break;
    case kDirDown: fy = 1; break;
    case kDirUL: fx = -1, fy = -1; break;
    case kDirDL: fx = -1, fy = 1; break;
    case kDirUR: fx = 1, fy = -1; break;
    case kDirDR: fx = 1, fy = 1; break;
    default: fx = -1; break;
    }
    // The units come from the view edges behind the flight.
    const double edgeX = fx < 0 ? v.sx + 640 - w : v.sx, edgeY = fy < 0 ? v.sy + 480 - h : v.sy;
    if (fy == 0) {
        x = edgeX, y = ty;
        l.nStepX = fx * (w + g), l.nStepY = 0;
        l.dVx = fx * s, l.dVy = 0;
        rowX = 0, rowY = 1;
    } else if (fx == 0) {
        x = tx, y = edgeY;
        l.nStepX = 0, l.nStepY = fy * (h + g);
        l.dVx = 0, l.dVy = fy * s;
        rowX = 1, rowY = 0;
    } else {
        // Back along the 45-degree line through the target to the nearer edge.
        const double bx = (edgeX - tx) * -fx, by = (edgeY - ty) * -fy;
        const double back = std::min(bx, by);
        x = tx - fx * back, y = ty - fy * back;
        l.nStepX = Trunc(fx * (w + g) * K), l.nStepY = Trunc(fy * (h + g) * K);
        l.dVx = fx * s * K, l.dVy = fy * s * K;
        rowX = K, rowY = -fx * fy * K;
    }
    l.nRowStepX = Trunc(rowX * c16);
    l.nRowStepY = Trunc(rowY * c16);
    if (rows >= 2) {
        // The rows are centred on the line through the target.
        const double back = (rows - 1) / 2 * c16 + (rows % 2 == 0 ? shot.m_nFormParam[2] * 8 : 0);
        x -= rowX * back;
        y -= rowY * back;
    }
    l.nStartX = Trunc(x);
    l.nStartY = Trunc(y);
    AddOffsets(l);
}

// Gives the angle, in SetVelocity's convention, from (x, y) on the map to the target's centre. A
// target straight to the right gives atan2 0, so 180, and the 0.5 rounds. Without a target, the
// firer's facing decides. While an automatic scroll moves, a shot that does not ride the scroll
// aims at a target that does through HomingStep, and l.dSpeed becomes the speed that step yields.
int ShotAngleToTarget(double x, double y, cCharaBase* c, const cEdShot& shot, SHOTLAUNCH& l) {
    const cCharaBase* t = c->m_lpTarget;
    if (!t) return c->m_nFacing == 1 ? 180 : 0;
    const cScroll &ax = g_lpStageContext->ScrollX(), &ay = g_lpStageContext->ScrollY();
    const double sx = ax.m_dPos, sy = ay.m_dPos;
    if ((ax.AutoMoving() || ay.AutoMoving()) && !shot.m_bScrollSync && t->m_bScrollSync) {
        // Aim ahead of a target that rides the scroll.
        const double S = StageFrameScale();
        const double speed = (shot.m_nSpeed + (double)shot.m_nSpeedClone * l.nClone) * 0.1 / S;
        double vx = 0, vy = 0;
        int dir = 0;
        HomingStep(&vx, &vy, &dir, t, x - sx, y - sy, t->ScreenCentreX(), t->ScreenCentreY(), speed, 0, 1, 0);
        l.dSpeed = std::sqrt(vx * vx + vy * vy) * S;
        return Trunc(std::atan2(vy, vx) * kRadToDeg + 180);
    }
    return Trunc(std::atan2(t->ScreenCentreY() + sy - y, t->ScreenCentreX() + sx - x) * kRadToDeg + 180 + 0.5);
}

// Places the unit on a ring around the sprite's centre; its radii come from the sprite's and the
// unit's half sizes, scaled by K. The 225-degree turn lines the ring up with SetVelocity's angles.
// With a square sprite and unit, angle 0 puts the unit just left of the sprite, at the height of
// its centre.
void ShotPlaceRing(SHOTLAUNCH& l, cCharaBase* c, double dAngle) {
    const VIEWRECT v = ViewOf(c);
    const double K = g_dShotDiag;
    const int w = l.nUnitW, h = l.nUnitH;
    const double r = K * (v.B + h / 2 - v.T - v.H / 2 + 1), t = K * (w / 2 + v.R - v.L - v.W / 2 + 1);
    const double th = (dAngle + 225) * kDegToRad;
    l.nStartX = Trunc(v.sx + v.L + v.W / 2 + (r * std::sin(th) + t * std::cos(th)) - w / 2);
    l.nStartY = Trunc(v.sy + v.T + v.H / 2 + (t * std::sin(th) - r * std::cos(th)) - h / 2);
}

// The target angle from the character's centre shifted by the offsets.
static int AngleFromCharaCentre(cCharaBase* c, const cEdShot& shot, SHOTLAUNCH& l) {
    const VIEWRECT v = ViewOf(c);
    return ShotAngleToTarget(v.sx + v.L + v.W / 2 + l.nOffX, v.sy + v.T + v.H / 2 + l.nOffY, c, shot, l);
}

// Measured from the centre of the unit's start, so the start must be placed first.
static int AngleFromStart(cCharaBase* c, const cEdShot& shot, SHOTLAUNCH& l) {
    return ShotAngleToTarget(l.nStartX + l.nUnitW / 2, l.nStartY + l.nUnitH / 2, c, shot, l);
}

// Without m_bPosByAngle, the line keeps PlaceStraightA's place and only its flight turns. With it,
// the ring point is found at the volley angle, and the flight angle is taken again from there when
// aiming. The line is then laid across the flight around the ring point, with sg choosing the
// step's sign by quadrant.
void AimStraightA(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    const int base = DirectionAngle(l.nDir);
    if (!shot.m_bPosByAngle) {
        PlaceStraightA(l, shot, c);
        const int th = (shot.m_bAimTarget ? AngleFromStart(c, shot, l) : base) + l.nAngle;
        SetVelocity(l, th);
        return;
    }
    const int th0 = shot.m_bAimTarget ? AngleFromCharaCentre(c, shot, l) + l.nAngle : l.nAngle + base;
    ShotPlaceRing(l, c, th0);
    const int th = shot.m_bAimTarget ? AngleFromStart(c, shot, l) + l.nAngle : th0;
    const double d = std::sin(th * kDegToRad), e = std::cos(th * kDegToRad);
    const int n = shot.m_nCount, g = shot.m_nFormParam[0] * 16, w = l.nUnitW, h = l.nUnitH;
    // The units stand across the flight, centred on the ring point.
    const double sg = (d >= 0) == (e >= 0) ? 1 : -1;
    l.nStartX = Trunc(l.nStartX - sg * d * (g / 2 + w / 2) * (n - 1));
    l.nStepX = Trunc(sg * d * (g + w));
    l.nStartY = Trunc(l.nStartY + sg * e * (g / 2 + h / 2) * (n - 1));
    l.nStepY = Trunc(-sg * e * (g + h));
    AddOffsets(l);
    l.dVx = -e * l.dSpeed;
    l.dVy = -d * l.dSpeed;
}

void AimStraightB(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    PlaceStraightB(l, shot, c);
    const int th = (shot.m_bAimTarget ? AngleFromStart(c, shot, l) : DirectionAngle(l.nDir)) + l.nAngle;
    SetVelocity(l, th);
}

// Only places the start; FormSpread gives each unit its velocity.
void AimSpread(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    if (!shot.m_bPosByAngle) {
        PlaceSpread(l, shot, c);
        return;
    }
    const int th = (shot.m_bAimTarget ? AngleFromCharaCentre(c, shot, l) : DirectionAngle(l.nDir)) + l.nAngle;
    ShotPlaceRing(l, c, th);
    AddOffsets(l);
}

// The thunder line keeps its placement, and only its flight turns by the volley angle.
void AimThunder(SHOTLAUNCH& l, const cEdShot& shot, cCharaBase* c) {
    PlaceThunder(l, shot, c);
    SetVelocity(l, l.nAngle + DirectionAngle(l.nDir));
}

// --- formations

static void FormStraight(bool bA, cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot,
                         SHOTLAUNCH& l) {
    // Units are spawned from the start, stepping by nStepX and nStepY; a count of 0 or less spawns
    // none.
    if (IsAngled(l, shot)) (bA ? AimStraightA : AimStraightB)(l, shot, c);
    else (bA ? PlaceStraightA : PlaceStraightB)(l, shot, c);
    l.nX = l.nStartX, l.nY = l.nStartY;
    for (int i = 0; i < shot.m_nCount; i++) {
        SpawnFormationUnit(lpShots, l, c, rc, shot);
        l.nX += l.nStepX, l.nY += l.nStepY;
    }
}

void FormStraightA(cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot, SHOTLAUNCH& l) {
    FormStraight(true, lpShots, c, rc, shot, l);
}

void FormStraightB(cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot, SHOTLAUNCH& l) {
    FormStraight(false, lpShots, c, rc, shot, l);
}

// The fan is centred on the base plus the volley angle. Three units 15 degrees apart around 180
// fly at 165, 180 and 195; four fly at 157.5, 172.5, 187.5 and 202.5. All leave from the one start
// point, and aiming may replace l.dSpeed through ShotAngleToTarget.
void FormSpread(cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot, SHOTLAUNCH& l) {
    if (IsAngled(l, shot)) AimSpread(l, shot, c);
    else PlaceSpread(l, shot, c);
    const int n = shot.m_nCount, p = shot.m_nFormParam[0];
    const int base = shot.m_bAimTarget ? AngleFromStart(c, shot, l) : DirectionAngle(l.nDir);
    double th = base + l.nAngle - p * (n % 2 == 1 ? n / 2 : n / 2 - 0.5);
    l.nX = l.nStartX, l.nY = l.nStartY;
    for (int i = 0; i < n; i++) {
        SetVelocity(l, th);
        SpawnFormationUnit(lpShots, l, c, rc, shot);
        th += p;
    }
}

// Nothing happens without a target. A rows parameter below 1 gives one row, and each of the
// m_nCount positions spawns one unit per row.
void FormThunder(cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot, SHOTLAUNCH& l) {
    if (!c->m_lpTarget) return;
    if (l.nAngle != 0) AimThunder(l, shot, c);
    else PlaceThunder(l, shot, c);
    const int rows = shot.m_nFormParam[1] < 1 ? 1 : shot.m_nFormParam[1];
    for (int i = 0; i < shot.m_nCount; i++) {
        const int px = l.nStartX + i * l.nStepX, py = l.nStartY + i * l.nStepY;
        for (int r = 0; r < rows; r++) {
            l.nX = px + r * l.nRowStepX;
            l.nY = py + r * l.nRowStepY;
            SpawnFormationUnit(lpShots, l, c, rc, shot);
        }
    }
}

// Units leave the firer's centre at equal angles: four starting from angle 0 fly at 0, 90, 180 and
// 270.
void FormExplosion(cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot, SHOTLAUNCH& l) {
    const int n = shot.m_nCount;
    if (n <= 0) return;
    PlaceAtCentre(l, shot, c);
    double th = DirectionAngle(l.nDir) + l.nAngle;
    l.nX = l.nStartX, l.nY = l.nStartY;
    for (int i = 0; i < n; i++) {
        SetVelocity(l, th);
        SpawnFormationUnit(lpShots, l, c, rc, shot);
        th += 360.0 / n;
    }
}

// Units stand on a circle of radius parameter × 16 around the target's centre, each flying at its
// own angle toward the target. At angle 0 the unit sits R to the right and flies left. The start
// from PlaceAtCentre stays at the firer, while nX and nY are set for each unit.
void FormSurround(cList<cShotObj>* lpShots, cCharaBase* c, cRunCommand* rc, const cEdShot& shot, SHOTLAUNCH& l) {
    const cCharaBase* t = c->m_lpTarget;
    const int n = shot.m_nCount;
    if (!t || n <= 0) return;
    PlaceAtCentre(l, shot, c);
    const double sx = g_lpStageContext->ScrollX().m_dPos, sy = g_lpStageContext->ScrollY().m_dPos;
    const double cx = t->ScreenCentreX() + sx - l.nUnitW / 2 + l.nOffX;
    const double cy = t->ScreenCentreY() + sy - l.nUnitH / 2 + l.nOffY;
    const double R = shot.m_nFormParam[0] * 16.0;
    double th = DirectionAngle(l.nDir) + l.nAngle;
    for (int i = 0; i < n; i++) {
        l.nX = Trunc(cx + Trunc(R * std::cos(th * kDegToRad) + 0.5));
        l.nY = Trunc(cy + Trunc(R * std::sin(th * kDegToRad) + 0.5));
        SetVelocity(l, th);
        SpawnFormationUnit(lpShots, l, c, rc, shot);
        th += 360.0 / n;
    }
}

// The command kind decides what each position becomes: 11 a shot (only when a shot list was
// passed), 13 a block, 14 a character and 15 an item. Other kinds spawn nothing.
void SpawnFormationUnit(cList<cShotObj>* lpShots, SHOTLAUNCH& l, cCharaBase* c, cRunCommand* rc,
                        const cEdShot& shot) {
    cStageContext* st = g_lpStageContext;
    switch (rc->m_lpCmd->m_nKind) {
    case 11: {
        if (!lpShots) return;
        cShotObj unit;
        unit.Setup(st->ShotCount(), c, 11, shot, l);
        cShotObj* p = PushShot(*lpShots, unit);
        unit.m_lpTarget = nullptr;
        // The stage's shot counter numbers the next shot given to Setup.
        st->ShotCount()++;
        const int type = p->m_Shot.m_nMoveType;
        // A shot of move type 3 or 6 that has a target registers itself once in that target's
        // attached shots; any other shot drops its target.
        if ((type == 3 || type == 6) && p->m_lpTarget) {
            auto& v = p->m_lpTarget->m_vAttachedShots;
            if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
        } else {
            p->m_lpTarget = nullptr;
        }
        break;
    }
    case 13: {
        const cVector<cEdBlock>& list =
            shot.m_nSummonPalette == 1 ? g_StageData.m_vPltBlock : g_CommonPalette.m_vBlock;
        if (list.empty()) return;
        st->SummonBlock(l.nX, l.nY, shot, list.CheckedAt(shot.m_nSummonIndex));
        break;
    }
    case 14: {
        const cEdChara* e = SummonEntry(g_CommonPalette.m_vChara, g_StageData.m_vPltChara, shot);
        if (!e) return;
        // Reversed facing flips 0 and 1. Faction mode 0 takes the entry's faction, mode 1 the
        // firer's, and any other mode the shot's own.
        const int facing = shot.m_bReverseFacing ? 1 - c->m_nFacing : c->m_nFacing;
        const int faction = shot.m_nFactionMode == 0 ? e->m_nFaction
                            : shot.m_nFactionMode == 1 ? c->m_nFaction
                                                       : shot.m_nFaction;
        st->SummonChara(g_CharaList, l.nX, l.nY, faction, facing, shot, *e, st->CharaCount());
        break;
    }
    case 15: {
        const cEdItem* e = SummonEntry(g_CommonPalette.m_vItem, g_StageData.m_vPltItem, shot);
        if (!e) return;
        st->SummonItem(g_ItemList, l.nX, l.nY, shot, *e, st->ItemCount());
        break;
    }
    default: break;
    }
}
