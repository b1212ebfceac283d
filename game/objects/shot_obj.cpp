// Shots and swords: set-up from a launch, the move of a frame with its trajectory, life and
// range, block tests, drawing, and the sword that follows its owner.
#include "game/objects/shot_obj.h"
#include "data/database.h"
#include "data/sheet_geometry.h"
#include "data/stage.h"
#include "data/system.h"
#include "game/graphics/dd_draw.h"
#include "game/objects/chara_base.h"
#include "game/objects/graphic_src.h"
#include "game/objects/hero.h"
#include "game/objects/shot_fire.h"
#include "game/objects/game_data.h"
#include "game/objects/block_map.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <cmath>

namespace {
// Used by the wave trajectory to shift the travel angle a quarter turn and to keep atan2 results
// in 0 to 2π.
constexpr double kPi = 3.14159265358979323846;

// Sequence 0 is the swords': they never draw from it, and the code -4 holds it.
const ANIMESTEP kSwordSeq[] = {{0, 7, 0}, {1, 7, 0}, {2, 7, 0}, {-4, 0, 0}};
// The shot sequence shows cells 0 and 1 for 8 steps each and then loops; it is sequence 1, which
// Setup selects for every non-sword.
const ANIMESTEP kShotSeq[] = {{0, 8, 0}, {1, 8, 0}, {ANIME_LOOP, 0, 0}};
const ANIMESTEP* const kShotAnime[] = {kSwordSeq, kShotSeq, nullptr};

// Truncates toward zero and saturates: NaN gives 0, values at or below -2147483648 give INT32_MIN,
// values at or above 2147483647 give INT32_MAX. Example: Trunc(-3.7) is -3, Trunc(1e10) is
// INT32_MAX.
int32_t Trunc(double d) {
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}

double FrameScale() { return StageFrameScale(); }
// A stage factor of zero or below counts as 1, so frame counts derived from it never collapse to
// zero or go negative.
int FrameFactor() { return g_StageData.m_nFrameFactor > 0 ? g_StageData.m_nFrameFactor : 1; }

// The automatic scroll step of an axis, 0 while it is held at a limit.
double AutoStep(const cScroll& s) { return s.m_bAtLimit ? 0 : s.m_dAutoSpeed; }

// The sword type of a sword's parameters (checked when the sword was made).
const cEdSwordType& SwordTypeOf(const cEdShot& shot) { return g_Database.m_vSwordType.CheckedAt(shot.m_nMoveType); }

// The box edges are inclusive: at x 10.5 with offset 0 and width 16 the box runs from 10 to 25.
void BoxX(HITBOX& b, double x) {
    b.dLeft = Trunc(x) + b.nOffX;
    b.dRight = b.dLeft + b.nWidth - 1;
}
void BoxY(HITBOX& b, double y) {
    b.dTop = Trunc(y) + b.nOffY;
    b.dBottom = b.dTop + b.nHeight - 1;
}

// Null when there is no player; otherwise the first player.
cCharaBase* Hero() { return Player.empty() ? nullptr : &Player.CheckedAt(0); }
}  // namespace

// Indexed by the move type: 0 straight, 1 to 3 aim once, 4 to 7 homing, 8 wave, 9 fall. Move calls
// an entry only for types 0 to 9.
const SHOTTRAJFUNC g_ShotTrajectoryTable[10] = {
    &cShotObj::TrajStraight, &cShotObj::TrajAim,    &cShotObj::TrajAim,    &cShotObj::TrajAim,
    &cShotObj::TrajHoming,   &cShotObj::TrajHoming, &cShotObj::TrajHoming, &cShotObj::TrajHoming,
    &cShotObj::TrajWave,     &cShotObj::TrajFall,
};

cShotObj::cShotObj() {}

// The copy shares the original's target pointer; the copy is not added to the target's
// attached-shot list here.
cShotObj::cShotObj(const cShotObj& o) : cGameObj(o), m_Shot(o.m_Shot) { CopyShotFrom(o); }

cShotObj& cShotObj::operator=(const cShotObj& o) {
    if (this != &o) {
        cGameObj::CopyFrom(o);
        m_Shot = o.m_Shot;
        CopyShotFrom(o);
    }
    return *this;
}

// Each destroyed shot with a target removes every occurrence of its own address from that target's
// list, so a temporary copy that keeps a target pointer would also remove the stored entry's
// address if the two coincide.
cShotObj::~cShotObj() {
    if (m_lpTarget) {
        auto& v = m_lpTarget->m_vAttachedShots;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void cShotObj::CopyShotFrom(const cShotObj& o) {
    m_nOwnerId = o.m_nOwnerId;
    m_bShot = o.m_bShot;
    m_nRangeFrames = o.m_nRangeFrames;
    m_nLifeFrames = o.m_nLifeFrames;
    m_nTick = o.m_nTick;
    m_nSwordFrame = o.m_nSwordFrame;
    m_dAccel = o.m_dAccel;
    m_dShotSpeed = o.m_dShotSpeed;
    m_dBaseVX = o.m_dBaseVX, m_dBaseVY = o.m_dBaseVY;
    m_bAccel = o.m_bAccel;
    m_nTurnFrame = o.m_nTurnFrame;
    m_nEndFrame = o.m_nEndFrame;
    m_bTrajDone = o.m_bTrajDone;
    m_dWaveAngle = o.m_dWaveAngle;
    m_dWaveSin = o.m_dWaveSin, m_dWaveCos = o.m_dWaveCos;
    m_HitBox = o.m_HitBox;
    m_lHitCharas = o.m_lHitCharas;
    m_lpTarget = o.m_lpTarget;
}

// Offsets and sizes are rebuilt from the base values each time, so repeated calls do not compound:
// base width 12 at scale 2 gives 24.
void cShotObj::ScaleHitBoxes(int nScale) {
    HITBOX& b = m_HitBox;
    b.nOffX = b.nBaseOffX * nScale;
    b.nOffY = b.nBaseOffY * nScale;
    b.nWidth = b.nBaseWidth * nScale;
    b.nHeight = b.nBaseHeight * nScale;
}

// Moves the top by half the base height per step of scale. Example: base height 16, scale 1 to 2
// moves the top up by 8.
void cShotObj::KeepFeetOnScale(int nNew, int nOld) {
    if (nNew == nOld) return;
    m_dY -= (double)(nNew - nOld) * (m_nBaseHeight / 2);
    ClampY(2);
}

void cShotObj::UpdateHitBoxX() { BoxX(m_HitBox, m_dX); }
void cShotObj::UpdateHitBoxY() { BoxY(m_HitBox, m_dY); }

void cShotObj::Setup(int nInstance, cCharaBase* lpFirer, int nKind, const cEdShot& shot, const SHOTLAUNCH& launch) {
    m_Shot = shot;
    // A scale of 0 is read as 1, so sizes and offsets never collapse to zero.
    if (m_Shot.m_nGiant == 0) m_Shot.m_nGiant = 1;
    const int scale = m_Shot.m_nGiant;
    const double S = FrameScale();

    // Facing follows the sign of the launch's horizontal speed; a purely vertical launch takes the
    // firer's facing.
    const int facing = launch.dVx > 0 ? 1 : launch.dVx < 0 ? 0 : lpFirer->m_nFacing;
    // Kind 12 is what ExecSword passes; every other kind makes a flying shot.
    const bool sword = nKind == 12;
    int w = 16, h = 16;
    const cEdSwordPos* first = nullptr;
    if (sword) {
        const cEdSwordType& type = SwordTypeOf(m_Shot);
        // A type without frames makes a sword of no size that ends at its first move.
        if (!type.m_vPos.empty()) first = &type.m_vPos.CheckedAt(0);
        w = first ? first->m_nWidth : 0;
        h = first ? first->m_nHeight : 0;
    }
    // Zero marks a sword, which makes Move hand each frame to FollowOwner instead of the
    // trajectory code.
    m_bShot = sword ? 0 : 1;

    // The owner is stored by instance number, not pointer, and FollowOwner looks it up again each
    // frame.
    m_nOwnerId = lpFirer->m_nInstance;
    if (m_Shot.m_bSameFaction) m_Shot.m_nFaction = (int8_t)lpFirer->m_nFaction;
    // The player-number slot carries the firer's faction; the faction is the block-test kind.
    Init(nInstance, lpFirer->m_nOperation, lpFirer->m_nFaction, m_Shot.m_nFaction, m_Shot.m_nGraphic, kShotAnime,
         sword ? 0 : 1, 0, 0, w, h, 16, 16, facing, 1, launch.nClone);

    HITBOX& b = m_HitBox;
    b = HITBOX();
    if (sword) {
        b.nWidth = b.nBaseWidth = w;
        b.nHeight = b.nBaseHeight = h;
    } else {
        // The box size comes from the stage's table, row chosen by whether the firer's operation
        // is 0, and is centred on the 16 by 16 cell: a box 8 wide gets offset 4.
        const int k = lpFirer->m_nOperation == 0 ? 1 : 3;
        const int bw = g_StageData.m_aOtherBox[k][0], bh = g_StageData.m_aOtherBox[k][1];
        b.nWidth = b.nBaseWidth = bw;
        b.nHeight = b.nBaseHeight = bh;
        b.nOffX = b.nBaseOffX = 8 - bw / 2;
        b.nOffY = b.nBaseOffY = 8 - bh / 2;
    }

    SetScale(scale, 1);
    m_dX = launch.nX;
    // Besides keeping the shot inside the map, this refreshes the right edge, the hit box and the
    // cell columns.
    ClampToStage();
    m_dY = launch.nY;
    ClampY(2);

    // Launch velocities are divided by the frame scale, so a shot covers the same distance per
    // unit of time at any scale.
    m_dBaseVX = launch.dVx / S;
    m_dBaseVY = launch.dVy / S;

    if (m_Shot.m_bAccel) {
        // Acceleration is (base + clone number × per-clone step) × 0.1 per frame scale: base 5,
        // clone 2, step 1 and scale 1 give 0.7.
        m_dAccel = (m_Shot.m_nAccel + (double)launch.nClone * m_Shot.m_nAccelClone) * 0.1 / S;
        m_bAccel = 1;
        AimAcceleration(&m_dAx, &m_dAy, launch.dVx, launch.dVy);
    } else {
        m_dAccel = m_dAx = m_dAy = 0;
        m_bAccel = 0;
    }

    // The frame velocity is rebuilt by every Move from the scroll step, base velocity and
    // acceleration.
    m_dVx = m_dVy = 0;
    m_bScrollSync = m_Shot.m_bScrollSync;

    // Life is in tenths of a second at 6 frames each: a life of 10 with factor 1 lasts 60 frames.
    if (m_Shot.m_bLifeTime) m_nLifeFrames = Trunc((double)launch.nLife * 6 * FrameFactor());

    if (m_Shot.m_bRange) {
        // The distance is the range in 16-dot units less the shot's width, never below 0: range 5
        // and width 16 give 64 dots.
        double d = (double)launch.nRange * 16 - m_nWidth;
        if (d < 0) d = 0;
        const double v = std::fabs(launch.dSpeed) / S;
        if (d > 0 && v > 0) {
            m_nRangeFrames = Trunc(d / v);
        } else {
            // With no distance or no speed the range defaults to S frames, shortened to width ÷
            // speed when S frames would travel past the shot's own width.
            m_nRangeFrames = Trunc(S);
            if (Trunc(S * v) > m_nWidth) m_nRangeFrames = Trunc(m_nWidth / v);
        }
        // Example: distance 8, speed 6 and S 2 give Trunc(1.33) = 1 frame; the launch (6, 0)
        // becomes a base velocity of (8 ÷ 2) × 6 ÷ 6 = 4, and the range becomes 2 frames.
        if (m_nRangeFrames < S) {
            // Too short to fly at its speed: the distance is covered in S frames.
            const double sum = std::fabs(launch.dVx) + std::fabs(launch.dVy);
            m_dBaseVX = sum != 0 ? (d / S) * launch.dVx / sum : 0;
            m_dBaseVY = sum != 0 ? (d / S) * launch.dVy / sum : 0;
            m_nRangeFrames = Trunc(S);
        }
    }

    // Trajectory counters start fresh; the trajectory functions use tick 0 to run their
    // first-frame set-up.
    m_nTick = m_nSwordFrame = m_nTurnFrame = m_nEndFrame = m_bTrajDone = 0;
    // Aim and homing of move types 3 and 6 fall back to this target.
    m_lpTarget = lpFirer->m_lpTarget;
}

// Gives a vector of the acceleration's pixel length along (dx, dy); axis-aligned input skips the
// square root and a zero vector gives no acceleration. Example: (3, 4) with length 1 gives (0.6,
// 0.8).
void cShotObj::AimAcceleration(double* pX, double* pY, double dx, double dy) const {
    const double len = SpeedToPixels(m_dAccel);
    if (dx != 0 && dy != 0) {
        const double n = std::sqrt(dx * dx + dy * dy);
        *pX = dx / n * len;
        *pY = dy / n * len;
    } else if (dx != 0) {
        *pX = dx > 0 ? len : -len;
        *pY = 0;
    } else if (dy != 0) {
        *pX = 0;
        *pY = dy > 0 ? len : -len;
    } else {
        *pX = *pY = 0;
    }
}

// Returns 1 when the shot should be removed, 0 to keep it.
int cShotObj::Move() {
    if (!m_bShot) return FollowOwner();
    const cScroll &ax = g_lpStageContext->ScrollX(), &ay = g_lpStageContext->ScrollY();

    // Only a shot synchronised with the scroll starts the frame carrying the automatic scroll
    // step, and not when the system uses the old scroll behaviour; the vertical part applies only
    // to flying shots.
    if (g_System.m_bOldAutoScrollMoves || !m_bScrollSync) {
        m_dVx = 0;
        if (m_bFly) m_dVy = 0;
    } else {
        m_dVx = AutoStep(ax);
        if (m_bFly) m_dVy = AutoStep(ay);
    }

    const int type = m_Shot.m_nMoveType;
    if (type >= 0 && type < 10) (this->*g_ShotTrajectoryTable[type])();

    // A flying shot's acceleration builds up its base velocity; a shot that no longer flies gets
    // it added to this frame's vertical velocity only.
    if (m_bAccel) {
        m_dBaseVX += m_dAx;
        if (m_bFly) m_dBaseVY += m_dAy;
        else m_dVy += m_dAy;
    }
    m_dVx += m_dBaseVX;
    if (m_bFly) m_dVy += m_dBaseVY;

    // The check comes before the decrement, so a life of N frames keeps the shot for N moves and
    // removes it on the next.
    if (m_Shot.m_bLifeTime) {
        if (m_nLifeFrames <= 0) return 1;
        m_nLifeFrames--;
    }
    // Facing changes only while moving horizontally, keeping the last facing when stopped.
    if (m_dVx != 0) m_nFacing = m_dVx >= 0 ? 1 : 0;

    if (m_Shot.m_bRange) {
        if (m_nRangeFrames > 0) {
            m_nRangeFrames--;
        } else {
            if (!m_Shot.m_bKeepAtEnd) return 1;
            // At rest where its range ends, riding the scroll when synchronised.
            m_dBaseVX = m_dBaseVY = 0;
            m_dAx = m_dAy = 0;
            m_bAccel = 0;
            // Move type 0 is the straight trajectory, so the stopped shot is left alone by aiming,
            // homing or waves.
            m_Shot.m_nMoveType = 0;
            if (m_bScrollSync) {
                if (!ax.m_bAtLimit) m_dVx = ax.m_dAutoSpeed;
                if (m_bFly && !ay.m_bAtLimit) m_dVy = ay.m_dAutoSpeed;
            } else {
                m_dVx = m_dVy = 0;
            }
        }
    }
    return 0;
}

// Acceleration is added here and the speed clamped to the stage's limit in both directions before
// moving.
void cShotObj::StepX() {
    if (m_dAx != 0) m_dVx += m_dAx;
    if (m_dVx == 0) return;
    const double lim = g_StageData.m_dSpeedLimit;
    if (m_dVx > lim) m_dVx = lim;
    if (m_dVx < -lim) m_dVx = -lim;
    m_dX += m_dVx;
    ClampToStage();
}

void cShotObj::StepY() {
    if (m_dAy != 0) m_dVy += m_dAy;
    if (m_dVy == 0) return;
    StepYWithLimit(2);
    ClampY(2);
}

// Returns 3 when the shot was pushed back at either map edge, otherwise 0. Cells are 32 dots wide:
// x 70 lies in column 2.
int cShotObj::ClampToStage() {
    const int map = g_lpStageContext->ScrollX().m_nMapSize;
    int code = 0;
    if (m_dX < 0) {
        m_dX = 0;
        code = 3;
    } else if (m_dX + m_nWidth - 1 >= map) {
        m_dX = map - m_nWidth;
        code = 3;
    }
    m_dRight = m_dX + m_nWidth - 1;
    UpdateHitBoxX();
    m_nCellX = Trunc(m_dX) >> 5;
    m_nCellRight = Trunc(m_dRight) >> 5;
    return code;
}

// Returns 1 when a sampled point lies in a block solid for the shot's faction. The cell index is
// the row shifted by the map's shift plus the column.
int cShotObj::HitsBlock() const {
    if (m_Shot.m_bPassBlock) return 0;
    const int shift = g_lpStageContext->ScrollX().m_nShift;
    auto solid = [&](int x, int y) {
        const int cell = ((y >> 5) << shift) + (x >> 5);
        return g_BlockMap.CheckedAt(cell).IsSolidFor(m_nFaction) != 0;
    };
    const int left = Trunc(m_dX), top = Trunc(m_dY), right = Trunc(m_dRight), bottom = Trunc(m_dBottom);
    // Example: width 80 from x 0 samples columns 0, 32 and 64, then 96 passes the right edge 79
    // and is pulled back to 79.
    if (m_nWidth > 32) {
        // A grid of 32 dots from the top-left corner whose last step ends on the far edges.
        for (int y = top;; y += 32) {
            if (y > bottom) y = bottom;
            for (int x = left;; x += 32) {
                if (x > right) x = right;
                if (solid(x, y)) return 1;
                if (x == right) break;
            }
            if (y == bottom) break;
        }
        return 0;
    }
    return solid(left, top) || solid(left, bottom) || solid(right, top) || solid(right, bottom) ? 1 : 0;
}

void cShotObj::Draw(DDSURFACEDATA* lpDst, int freeze) {
    if (m_Shot.m_bTransparent) return;
    const bool scaled = m_Shot.m_nGiant > 1;
    if (m_bShot) {
        // A frozen frame redraws the current cell without advancing the animation.
        const int a = freeze ? m_Anime.GetFrame() : m_Anime.Step();
        const int g = m_Shot.m_nGraphic;
        DDSURFACEDATA* src = &g_Surface[PickSurfaceSet(m_nFacing == 1 ? SF_SHOT + 1 : SF_SHOT, scaled ? 1 : 0)];
        // The source x is the animation cell times half a cell plus the graphic's own cell
        // position.
        const int sx = a * kHalfCellDots + ShotCellX(g), sy = ShotCellY(g);
        if (scaled) DDStretchBlt(lpDst, m_nScrLeft, m_nScrTop, m_nGraphW, m_nGraphH, src, sx, sy, 16, 16, 1);
        else DDBlt(lpDst, m_nScrLeft, m_nScrTop, 16, 16, src, sx, sy, 1);
        return;
    }
    const cEdSwordType& type = SwordTypeOf(m_Shot);
    if (m_nSwordFrame < 0 || m_nSwordFrame >= (int)type.m_vPos.size()) return;
    const cEdSwordPos& f = type.m_vPos.CheckedAt(m_nSwordFrame);
    // Each sword type owns four surfaces: two by facing, and two more at +2 for scaled drawing
    // when the first surface set is not used.
    int index = m_Shot.m_nMoveType * 4 + m_nFacing;
    if (scaled && !UseFirstSurfaceSet()) index += 2;
    // The pictures of a type that could not be loaded are not drawn.
    if (index < 0 || index >= (int)g_SwordSurface.size()) return;
    DDSURFACEDATA* src = &g_SwordSurface[(size_t)index];
    if (scaled)
        DDStretchBlt(lpDst, m_nScrLeft, m_nScrTop, m_nGraphW, m_nGraphH, src, f.m_nSrcX, f.m_nSrcY, m_nBaseGraphW,
                     m_nBaseGraphH, 1);
    else DDBlt(lpDst, m_nScrLeft, m_nScrTop, m_nBaseGraphW, m_nBaseGraphH, src, f.m_nSrcX, f.m_nSrcY, 1);
}

int cShotObj::FollowOwner() {
    cCharaBase* owner = FindCharaById(m_nOwnerId);
    // A dying owner lets go of its sword as a removed one does.
    if (!owner || owner->m_bDead) return 1;
    owner->UpdateScreenPos();
    m_nFacing = owner->m_nFacing;

    const cEdSwordType& type = SwordTypeOf(m_Shot);
    if (m_nSwordFrame < 0 || m_nSwordFrame >= (int)type.m_vPos.size()) return 1;
    const cEdSwordPos& f = type.m_vPos.CheckedAt(m_nSwordFrame);
    const int scale = m_Shot.m_nGiant;
    // Size is taken from the frame only when the frame starts, so each new sword frame may change
    // the sword's box.
    if (m_nTick == 0) {
        m_nBaseGraphW = m_nBaseWidth = m_HitBox.nBaseWidth = m_HitBox.nWidth = f.m_nWidth;
        m_nBaseGraphH = m_nBaseHeight = m_HitBox.nBaseHeight = m_HitBox.nHeight = f.m_nHeight;
        m_nWidth = m_nGraphW = f.m_nWidth * scale;
        m_nHeight = m_nGraphH = f.m_nHeight * scale;
    }

    const bool right = owner->m_nFacing == 1;
    const int L = owner->m_nScrLeft, T = owner->m_nScrTop, R = owner->m_nScrRight, B = owner->m_nScrBottom;
    const int W = owner->m_nGraphW, H = owner->m_nGraphH;
    // The owner's screen rectangle plus the scroll position gives stage coordinates.
    const double sx = g_lpStageContext->ScrollX().m_dPos, sy = g_lpStageContext->ScrollY().m_dPos;
    const int w = m_nWidth, h = m_nHeight;
    switch (f.m_nDir) {
    case 0:  // 前
        m_dX = right ? R + 1 + sx : L + sx - w;
        m_dY = T + H / 2 + sy - h / 2;
        break;
    case 1:  // 後
        m_nFacing = right ? 0 : 1;
        m_dX = right ? L + sx - w : R + 1 + sx;
        m_dY = T + H / 2 + sy - h / 2;
        break;
    case 2:  // 上
        m_dX = L + W / 2 + sx - w / 2;
        m_dY = T + sy - h;
        break;
    case 3:  // 下
        m_dX = L + W / 2 + sx - w / 2;
        m_dY = B + 1 + sy;
        break;
    default:
        break;
    }
    const int ox = f.m_nOffsetX * scale, oy = f.m_nOffsetY * scale;
    // Offsets are scaled, and mirrored only while the owner faces right and the frame's flip flag
    // is set.
    m_dX += right && f.m_bFlipX ? -ox : ox;
    m_dY += right && f.m_bFlipY ? -oy : oy;
    ClampToStage();
    ClampY(2);

    m_nTick++;
    // The tick is raised before the test, so a frame is held for time × 6 × factor + 1 moves: time
    // 1 and factor 1 give 7. The 64-bit compare avoids overflow.
    if ((int64_t)m_nTick <= (int64_t)f.m_nTime * 6 * FrameFactor()) return 0;
    m_nTick = 0;
    m_nSwordFrame++;
    return m_nSwordFrame >= (int)type.m_vPos.size() ? 1 : 0;
}

void cShotObj::ComputeShotSpeed() {
    // Speed is (speed + clone × per-clone step) × 0.1 per frame scale.
    m_dShotSpeed = (m_Shot.m_nSpeed + (double)m_nClone * m_Shot.m_nSpeedClone) * 0.1 / FrameScale();
}

// Frames needed to fly nHbl × 16 dots at the shot speed; 0 when either is zero. Example: 3 at
// speed 4 gives 12.
int cShotObj::FrameOfDistance(int nHbl) const {
    if (nHbl == 0 || m_dShotSpeed == 0) return 0;
    return Trunc(16.0 * nHbl / m_dShotSpeed);
}

// The character an aiming or homing shot goes for: the hero, the nearest of a faction, or its
// target while that lives.
cCharaBase* cShotObj::AimCharacter(int nFactionParam) {
    // nFactionParam picks which move parameter holds the faction index: 1 when aiming, 2 when
    // homing.
    switch (m_Shot.m_nMoveType) {
    case 1:
    case 4: return Hero();
    case 2:
    case 5:
    case 7: return FindNearestCharaTo(g_lpStageContext->FactionCharas().CheckedAt(m_Shot.m_nMoveParam[nFactionParam]));
    default: return m_lpTarget && !m_lpTarget->m_bDead ? m_lpTarget : nullptr;
    }
}

// Turns once at the turn frame and is then done, even when no character was found.
void cShotObj::TrajAim() {
    if (m_bTrajDone) return;
    if (m_nTick == 0) {
        ComputeShotSpeed();
        m_nTurnFrame = FrameOfDistance(m_Shot.m_nMoveParam[0]);
    }
    if (m_nTick == m_nTurnFrame) {
        UpdateScreenPos();
        if (cCharaBase* c = AimCharacter(1)) {
            int dir = 0;
            HomingStep(&m_dBaseVX, &m_dBaseVY, &dir, c, ScreenCentreX(), ScreenCentreY(), c->ScreenCentreX(),
                       c->ScreenCentreY(), m_dShotSpeed, m_bScrollSync, 1, 0);
            if (m_bAccel) AimAcceleration(&m_dAx, &m_dAy, m_dBaseVX, m_dBaseVY);
        }
        m_bTrajDone = 1;
    }
    m_nTick++;
}

// Re-aims every frame from the turn frame until the end frame; with an end distance of 0 it is
// done on its first frame.
void cShotObj::TrajHoming() {
    if (m_bTrajDone) return;
    if (m_nTick == 0) {
        ComputeShotSpeed();
        m_nTurnFrame = FrameOfDistance(m_Shot.m_nMoveParam[0]);
        m_nEndFrame = FrameOfDistance(m_Shot.m_nMoveParam[1]);
    }
    if (m_nTick >= m_nEndFrame) {
        m_bTrajDone = 1;
    } else if (m_nTick >= m_nTurnFrame) {
        if (cCharaBase* c = AimCharacter(2)) AimAt(c);
    }
    m_nTick++;
}

void cShotObj::AimAt(cCharaBase* lpChara) {
    UpdateScreenPos();
    double hx = 0, hy = 0;
    int dir = 0;
    HomingStep(&hx, &hy, &dir, lpChara, ScreenCentreX(), ScreenCentreY(), lpChara->ScreenCentreX(),
               lpChara->ScreenCentreY(), m_dShotSpeed, m_bScrollSync, 1, 0);
    // With acceleration the velocity is set only at the turn, after which only the acceleration is
    // steered.
    if (!m_bAccel || m_nTick == m_nTurnFrame) {
        m_dBaseVX = hx;
        m_dBaseVY = hy;
    }
    if (m_bAccel) AimAcceleration(&m_dAx, &m_dAy, hx, hy);
}

void cShotObj::TrajWave() {
    const double rate = m_Shot.m_nMoveParam[1];
    if (m_nTick == 0) {
        // The amplitude is scaled in place, and setting the tick to 1 keeps this set-up from
        // running twice.
        m_Shot.m_nMoveParam[0] = (int16_t)(m_Shot.m_nMoveParam[0] * 16);
        m_nTick = 1;
        const double start = m_nFacing == 1 ? m_Shot.m_nMoveParam[2] : m_Shot.m_nMoveParam[2] + 180.0;
        // A wave of speed 0 does not wave: its angle stays at the start.
        m_dWaveAngle = rate != 0 ? FrameScale() * start / rate : 0;
        const double h = OscillationVelocity(m_Shot.m_nMoveParam[0], rate, &m_dWaveAngle, 1, 0);
        // The wave moves at right angles to travel: the travel angle, taken in 0 to 2π, less a
        // quarter turn.
        double phi = std::atan2(m_dBaseVY, m_dBaseVX);
        if (phi < 0) phi += 2 * kPi;
        phi -= kPi / 2;
        m_dWaveCos = std::cos(phi);
        m_dWaveSin = std::sin(phi);
        m_dBaseVX += h * m_dWaveCos;
        m_dBaseVY += h * m_dWaveSin;
    } else {
        const double g = OscillationAcceleration(m_Shot.m_nMoveParam[0], rate, &m_dWaveAngle, 1, 0);
        auto add = [](double& v, double d) {
            const double n = v + d;
            // A change that would flip the sign of a velocity stops that component at zero
            // instead.
            v = (v > 0 && n < 0) || (v < 0 && n > 0) ? 0 : n;
        };
        add(m_dBaseVX, g * m_dWaveCos);
        add(m_dBaseVY, g * m_dWaveSin);
    }
    if (m_bAccel) AimAcceleration(&m_dAx, &m_dAy, m_dBaseVX, m_dBaseVY);
}

void cShotObj::TrajFall() {
    if (m_bTrajDone) return;
    if (m_nTick == 0) {
        ComputeShotSpeed();
        m_nTurnFrame = FrameOfDistance(m_Shot.m_nMoveParam[0]);
    }
    // From the turn frame the shot no longer flies: its vertical base speed seeds the frame
    // velocity, which Move then changes by the acceleration.
    if (m_nTick >= m_nTurnFrame) {
        m_dVy = m_dBaseVY;
        m_bFly = 0;
        m_bTrajDone = 1;
    }
    m_nTick++;
}

// The stored copy, not the argument, is what the faction list points to.
cShotObj* PushShot(cList<cShotObj>& lShots, const cShotObj& shot) {
    lShots.push_back(shot);
    cShotObj* p = &lShots.back();
    g_lpStageContext->FactionShots().CheckedAt(p->m_Shot.m_nFaction).push_back(p);
    return p;
}

// The shot is dropped from every faction list before its element is erased, so no faction list
// keeps its address.
cList<cShotObj>::iterator EraseShot(cList<cShotObj>& lShots, cList<cShotObj>::iterator it) {
    cShotObj* p = &*it;
    for (auto& l : g_lpStageContext->FactionShots()) l.remove(p);
    return lShots.erase(it);
}

int ExecSword(cCharaBase* lpChara, cRunCommand* lpRunCmd) {
    // The sword is made only on the command's first tick; later ticks just count.
    if (lpRunCmd->m_nTick == 0) {
        const cEdCommand& cmd = *lpRunCmd->m_lpCmd;
        PlayCommandSe(cmd, *lpChara);
        if (const cEdShot* p = cmd.m_pShot.get()) {
            cEdShot shot = *p;
            if (shot.m_nMoveType < 0 || shot.m_nMoveType >= (int)g_Database.m_vSwordType.size()) {
                g_Database.m_vSwordType.CheckedAt(shot.m_nMoveType);  // logs the bad index and closes
                shot.m_nMoveType = 0;
            }
            // With no sword types at all no sword is made, even after the index was reset to 0.
            if (!g_Database.m_vSwordType.empty()) {
                cShotObj sword;
                sword.Setup(g_lpStageContext->ShotCount(), lpChara, 12, shot, SHOTLAUNCH());
                cShotObj* p2 = PushShot(g_lpStageContext->Shots(), sword);
                g_lpStageContext->ShotCount()++;
                // Both clear the target: the stored sword has none, and the local copy's
                // destructor then leaves the target's attached list untouched.
                p2->m_lpTarget = nullptr;
                sword.m_lpTarget = nullptr;
            }
        }
    }
    lpRunCmd->m_nTick++;
    return 0;
}
