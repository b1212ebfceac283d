// The hero: set-up from the stage's hero definition, postures and hit boxes, the view that
// follows it, its steps, its jump whose height the key decides, and its frame of flows.
#include "game/objects/hero.h"
#include "data/stage.h"
#include "data/system.h"
#include "game/objects/chara.h"
#include "game/objects/item_cmd.h"
#include "game/objects/game_data.h"
#include "game/objects/input.h"
#include "game/objects/stage_context.h"

#include <algorithm>

namespace {
int32_t Trunc(double d) {
    // The conversion truncates toward zero like a cast, but saturates at the int32 limits and
    // turns NaN into 0. This keeps the cast in range: -3.7 gives -3, and 3e10 gives INT32_MAX.
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}

// A parameter missing from the command reads as 0.
int Param(const cEdCommand& cmd, int i) { return i < (int)cmd.m_Params.size() ? cmd.m_Params[(size_t)i] : 0; }

void BoxX(HITBOX& b, double x) {
    // Edges are inclusive: a box 10 wide whose left edge is 5 spans 5 to 14. The position is
    // truncated before the offset is added.
    b.dLeft = Trunc(x) + b.nOffX;
    b.dRight = b.dLeft + b.nWidth - 1;
}
void BoxY(HITBOX& b, double y) {
    b.dTop = Trunc(y) + b.nOffY;
    b.dBottom = b.dTop + b.nHeight - 1;
}
// A box of the given size centred on the 32 x 32 cell of the graphic.
void CentreBox(HITBOX& b, int w, int h, int nDrawOffX, int nDrawOffY) {
    // Base values are stored so that ScaleBox can rebuild from them. A 20-wide box with draw
    // offset 0 gets offset 16 - 10 = 6.
    b.nWidth = b.nBaseWidth = w;
    b.nHeight = b.nBaseHeight = h;
    b.nOffX = b.nBaseOffX = 16 - w / 2 - nDrawOffX;
    b.nOffY = b.nBaseOffY = 16 - h / 2 - nDrawOffY;
}
void ScaleBox(HITBOX& b, int k) {
    // Scaling starts from the base values, so repeated calls do not compound.
    b.nOffX = k * b.nBaseOffX;
    b.nOffY = k * b.nBaseOffY;
    b.nWidth = k * b.nBaseWidth;
    b.nHeight = k * b.nBaseHeight;
}

// The view follows a position unless its axis scrolls by itself, kept inside the axis limits.
void Follow(cScroll& s, double dPos, int nSize, int nView) {
    if (s.m_bAuto) return;
    // Centres the object in the view: view 640, size 32 and position 1000 give 1000 - (320 - 16) =
    // 696. The min clamp is checked first; the max clamp applies only when the min did not.
    s.m_dPos = dPos - (nView / 2 - nSize / 2);
    if (s.m_dPos < s.m_nMin) s.m_dPos = s.m_nMin;
    else if (s.m_nMax <= s.m_dPos + nView) s.m_dPos = s.m_nMax - nView;
}

int ScreenPos(double dPos, const cScroll& s) {
    // An auto-scrolling axis truncates both values separately, and a following axis truncates
    // their difference. Position 10.4 with scroll 0.6 gives 10 - 0 = 10 in the first case and
    // Trunc(9.8) = 9 in the second.
    return s.m_bAuto ? Trunc(dPos) - Trunc(s.m_dPos) : Trunc(dPos - s.m_dPos);
}
}  // namespace

void cHero::Setup(int nInstance, const cEdChara* lpDef, double x, double y) {
    cCharaBase::Setup(lpDef, x, y, 0);
    // A giant size of 0 is treated as 1.
    if (m_Def.m_nGiant == 0) m_Def.m_nGiant = 1;
    const int posture = m_Def.m_nFlying;
    m_bFly = posture != 0;
    int offX, offY, w, h;
    StandHitBox(offX, offY, w, h);
    Init(nInstance, m_Def.m_nControl, m_Def.m_nPlayerNo, m_Def.m_nFaction, m_Def.m_nGraphic, nullptr, 0, offX, offY, w,
         h, 32, 32, m_Def.m_bFaceRight ? 1 : 0, posture, 0);
    m_dX = x, m_dY = y;
    m_dRight = x + w - 1, m_dBottom = y + h - 1;
    m_lpInput = &CheckedAt(g_Input, (uint8_t)m_Def.m_nPlayerNo);
    // The posture of a new hero counts as unchanged.
    SetPosture(posture, 0);
    m_nPostureCount = 0;
    // SetPosture above laid the boxes out unscaled; the giant scale is applied afterwards.
    SetScale(GiantScale(), 1);
    m_dBaseStep = 4 / StageFrameScale();
    m_nFacing = m_nPrevFacing = m_Def.m_bFaceRight ? 1 : 0;
    m_nPrevState = m_bFly;
    m_nGroundEffect = 0, m_dGroundFactor = 0, m_nGroundSteps = 0;
    m_nJumpHold = 0, m_bJumpReady = 1, m_bJumpForbidden = 0, m_bJumpDone = 0;
    m_bIgnoreDir = m_bIgnoreButtons = 0;
    m_bFalling = 0;
    m_nItemCooldown = 0, m_lpItemCell = nullptr;
    m_nFrameCounter = 0;
    m_vItemCmd.clear();
    // Markers are rebuilt after SetScale, so they match the box sizes now in effect.
    BuildHitBoxMarkers();
    m_lRiders.clear();
    // Flows are inserted last, once position, input, posture and boxes are set.
    InsertFlows(m_Def.m_vFlow, m_Def.m_bFaceRight ? 1 : 0, 0, -1);
}

void cHero::StandHitBox(int& nOffX, int& nOffY, int& nWidth, int& nHeight) const {
    const cEdStage& st = g_StageData;
    const int p = m_bFly ? 1 : 0;
    // Stage table row 0 is the ground posture and row 1 flying. The box is centred across. It sits
    // on the cell's bottom when the position flag is 1, otherwise it is centred: a height of 24
    // gives offset 8 or 4.
    nWidth = st.m_aHeroBox[p][0];
    nHeight = st.m_aHeroBox[p][1];
    nOffX = (32 - nWidth) / 2;
    nOffY = st.m_aHeroBoxPos[p] == 1 ? 32 - nHeight : (32 - nHeight) / 2;
}

void cHero::SetPosture(int nPosture, int bScale) {
    // The flying flag is compared after SetState, which takes the new posture.
    const int wasFlying = m_bFly;
    m_Def.m_nFlying = (int8_t)nPosture;
    SetState(nPosture);
    if (m_bFly != wasFlying) {
        // The posture counter is set to 2 and DoFrame lowers it once per frame. Landing clears all
        // speed and acceleration.
        m_nPostureCount = 2;
        if (!m_bFly) m_dVx = m_dVy = m_dAx = m_dAy = 0;
    }
    int offX, offY, w, h;
    StandHitBox(offX, offY, w, h);
    m_nDrawOffX = m_nBaseDrawOffX = offX;
    m_nDrawOffY = m_nBaseDrawOffY = offY;
    m_nWidth = m_nBaseWidth = w;
    m_nHeight = m_nBaseHeight = h;
    m_nGraphW = m_nBaseGraphW = 32;
    m_nGraphH = m_nBaseGraphH = 32;
    LayOutBoxes(bScale ? GiantScale() : 1);
    BuildHitBoxMarkers();
}

void cHero::LayOutBoxes(int nScale) {
    const cEdStage& st = g_StageData;
    const int p = m_bFly ? 1 : 0;
    int w = 32, h = 32, bottom = 0;
    // Range 0 uses table rows 2 and 3 for ground and flight with a bottom flag. Range 1 uses the
    // shot box size (row 4), range 2 the item box size (row 5), any other value the whole 32 x 32
    // cell.
    switch (m_Def.m_nRamRange) {
    case 0:  // キャラ対キャラ of the posture
        w = st.m_aHeroBox[2 + p][0], h = st.m_aHeroBox[2 + p][1];
        bottom = st.m_aHeroBoxPos[2 + p] == 1;
        break;
    case 1:  // キャラ対ショット
        w = st.m_aHeroBox[4][0], h = st.m_aHeroBox[4][1];
        break;
    case 2:
        w = st.m_aHeroBox[5][0], h = st.m_aHeroBox[5][1];
        break;
    default:  // the whole cell
        break;
    }
    InitHitBoxes(bottom, w, h);
    CentreBox(m_ShotBox, st.m_aHeroBox[4][0], st.m_aHeroBox[4][1], m_nBaseDrawOffX, m_nBaseDrawOffY);
    CentreBox(m_ItemBox, st.m_aHeroBox[5][0], st.m_aHeroBox[5][1], m_nBaseDrawOffX, m_nBaseDrawOffY);
    // Draw offsets and sizes are multiplied in place, so they must hold base values on entry, as
    // SetPosture sets them just before this call.
    if (nScale != 1) {
        m_nDrawOffX *= nScale, m_nDrawOffY *= nScale;
        m_nWidth *= nScale, m_nHeight *= nScale;
        m_nGraphW *= nScale, m_nGraphH *= nScale;
        ScaleHitBoxes(nScale);
    }
}

void cHero::BuildHitBoxMarkers() {
    const cEdStage& st = g_StageData;
    // Marker 0 is the whole character: its size is m_nWidth x m_nHeight at offset 0. Markers 1 to
    // 3 copy the body, item and shot boxes. Show and colour come from the stage tables by that
    // slot.
    const HITBOX* boxes[4] = {nullptr, &m_BodyBox, &m_ItemBox, &m_ShotBox};
    m_vMarker.assign(4, HITBOXMARK());
    for (int i = 0; i < 4; i++) {
        HITBOXMARK& m = m_vMarker[(size_t)i];
        m.nBox = i;
        m.nShow = st.m_aHeroBoxShow[i];
        m.nColour = st.m_aHeroBoxColour[i];
        if (boxes[i]) {
            m.x = boxes[i]->nOffX, m.y = boxes[i]->nOffY;
            m.nWidth = boxes[i]->nWidth, m.nHeight = boxes[i]->nHeight;
        } else {
            m.nWidth = m_nWidth, m.nHeight = m_nHeight;
        }
    }
    // Smaller boxes are drawn over larger ones.
    std::stable_sort(m_vMarker.begin(), m_vMarker.end(), [](const HITBOXMARK& a, const HITBOXMARK& b) {
        return (int64_t)a.nWidth * a.nHeight > (int64_t)b.nWidth * b.nHeight;
    });
}

void cHero::ScaleHitBoxes(int nScale) {
    ScaleBox(m_BodyBox, nScale);
    ScaleBox(m_ShotBox, nScale);
    ScaleBox(m_ItemBox, nScale);
}

// Must follow any change of m_dX, or the boxes keep the old position.
void cHero::UpdateHitBoxX() {
    BoxX(m_BodyBox, m_dX);
    BoxX(m_ShotBox, m_dX);
    BoxX(m_ItemBox, m_dX);
}

void cHero::UpdateHitBoxY() {
    BoxY(m_BodyBox, m_dY);
    BoxY(m_ShotBox, m_dY);
    BoxY(m_ItemBox, m_dY);
}

int cHero::AfterMoveX() {
    // The view follows the unclamped position. m_dRight is then rebuilt from the clamped one.
    Follow(g_lpStageContext->ScrollX(), m_dX, m_nWidth, 640);
    const int code = ClampX(m_bFly ? 0 : 1);
    m_dRight = m_dX + m_nWidth - 1;
    return code;
}

int cHero::AfterMoveY() {
    Follow(g_lpStageContext->ScrollY(), m_dY, m_nHeight, 480);
    const int code = ClampY(m_bFly ? 0 : 1);
    m_dBottom = m_dY + m_nHeight - 1;
    return code;
}

void cHero::UpdateScreenPos() {
    // The graphic's on-screen rectangle, with inclusive edges: its left is the object's screen
    // position less its draw offset.
    m_nScrLeft = ScreenPos(m_dX, g_lpStageContext->ScrollX()) - m_nDrawOffX;
    m_nScrRight = m_nScrLeft + m_nGraphW - 1;
    m_nScrTop = ScreenPos(m_dY, g_lpStageContext->ScrollY()) - m_nDrawOffY;
    m_nScrBottom = m_nScrTop + m_nGraphH - 1;
}

int cHero::StepX() {
    // Inertia replaces the hero's own acceleration for this step.
    if (m_dInertiaX != 0) {
        m_dVx = m_dInertiaX;
    } else if (m_dAx != 0) {
        ApplyFriction(m_dAx, m_bFreeX);
        if (m_nGroundEffect == 3 && m_nGroundSteps > 0) {
            // Ground effect 3 grows the acceleration's size by SpeedToPixels(base step) * (factor
            // - 1) while ground steps remain. If the result flips sign or reaches 0, the
            // acceleration becomes 0: ax -2 with growth -3 gives 1, so 0.
            const double grow = SpeedToPixels(m_dBaseStep) * (m_dGroundFactor - 1);
            const double a = m_dAx > 0 ? m_dAx + grow : m_dAx < 0 ? m_dAx - grow : 0;
            m_dAx = (a > 0) == (m_dAx > 0) && a != 0 ? a : 0;
        }
        m_dVx += m_dAx;
    }
    const double lim = g_StageData.m_dSpeedLimit;
    if (m_dVx > lim) m_dVx = lim;
    if (m_dVx < -lim) m_dVx = -lim;
    // The speed is held within plus or minus m_dSpeedLimit. The clamp code of AfterMoveX is
    // discarded, and StepX always returns 0.
    m_dX += m_dVx;
    AfterMoveX();
    return 0;
}

int cHero::StepY() {
    ApplyVerticalInertia();
    // The hero's own vertical acceleration applies only while flying and without vertical inertia.
    if (m_bFly && m_dInertiaY == 0 && m_dAy != 0) {
        ApplyFriction(m_dAy, m_bFreeY);
        m_dVy += m_dAy;
    }
    const int code = StepYWithLimit(m_bFly ? 0 : 2);
    AfterMoveY();
    // A grounded hero that leaves below the stage or the map bottom is reported as kWallFellOut. A
    // flying one gets the clamp code unchanged.
    if (!m_bFly && (code == kClampBelowStage || code == kClampMapBottom)) return kWallFellOut;
    return code;
}

int cHero::JumpKeyHeld() const {
    const cRunFlow* flow = g_lpStageContext->CurFlow();
    // Only the flow's last key condition is tested. With no flow, or no conditions, the key counts
    // as held.
    if (!flow || flow->m_vKeyCond.empty()) return 1;
    cVector<cEdKeyCond*> last;
    last.push_back(flow->m_vKeyCond.back());
    return const_cast<cHero*>(this)->MatchKeyHistory(last, 0);
}

int cHero::Jump(cRunCommand* lpCmd) {
    // Runs at most once per frame (m_bJumpDone), and never while flying.
    if (m_bFly || m_bJumpDone || !lpCmd || !lpCmd->m_lpCmd) return 0;
    const cEdCommand& cmd = *lpCmd->m_lpCmd;
    const int type = Param(cmd, 0);
    const int held = type == 0 ? 1 : JumpKeyHeld();
    // Type 0 treats the key as always held. Type 2 picks the height from the size of m_dAx. With l
    // = 10 and params 100, 5, 20, 2, the speeds are v1 = 10 and v3 = 2, so s = 6 gives Trunc(3 * 6
    // / 10 + 2) = 3, a rise of 48 dots.
    if (type == 2) {
        const double l = StageFrameScale() * 10;
        const double v1 = Param(cmd, 1) / l, v3 = Param(cmd, 3) / l;
        const double s = std::fabs(m_dAx);
        int height;
        if (s >= v1) height = Param(cmd, 2);
        else if (s <= v3) height = Param(cmd, 4);
        // The height grows from the lowest jump at speed 0, not at the lowest jump's speed.
        else height = Trunc((Param(cmd, 2) - Param(cmd, 4)) * s / v1 + Param(cmd, 4));
        lpCmd->m_dSpeed = JumpSpeedForHeight(height * 16.0);
    }
    const int factor = g_StageData.m_nFrameFactor;
    if (held && !m_bJumpForbidden) {
        m_nJumpHold += 1;
        // m_nJumpHold counts held frames. A launch can start only within the first m_nFrameFactor
        // of them, from the ground.
        if (m_nJumpHold == lpCmd->m_nTime) {
            // Held for the whole command: the rise ends here.
            if ((!m_bRiseEnded || m_bRiding) && m_bJumpReady && !m_bCeiling && (m_dVy < 0 || m_bRiding)) {
                m_bRiseEnded = 1;
                m_bJumpReady = 0;
            }
        } else if (!m_bAirborne && m_nJumpHold <= factor && (!m_bRiseEnded || m_bRiding) && m_bJumpReady &&
                   !m_bCeiling && !m_bKnockedBack && !lpCmd->m_bStarted) {
            bool launched = true;
            if (!m_bRiding) {
                m_dVy = lpCmd->m_dSpeed;
            } else if (g_lpStageContext->SubStep() == factor) {
                // Off a block character only in the frame's last sub-step, when it has moved.
                m_dVy = lpCmd->m_dSpeed * (double)1.02f;
                m_bRiding = 0;
            } else {
                launched = false;
            }
            if (launched) {
                m_bJumping = 1;
                lpCmd->m_bStarted = 1;
                if (cmd.m_nSound > 0 && (!cmd.m_bSilentOffscreen || IsOnScreen())) g_lpStageContext->PlayProjectSe(cmd.m_nSound);
            }
        }
    } else {
        // Let go early: the rise is cut once.
        if (m_nJumpHold > 0 && m_nJumpHold < lpCmd->m_nTime && !m_bRiseEnded && !m_bCeiling && !m_bJumpForbidden &&
            !m_bKnockedBack) {
            m_bRiding = 0;
            // Only a rising hero is slowed, to 30 percent of its speed.
            if (m_dVy < 0) m_dVy *= 0.3;
            m_bRiseEnded = 1;
        }
        m_nJumpHold = 0;
        m_bJumpReady = 1;
        m_bCeiling = 0;
    }
    // Standing on a block and not rising re-arms the jump, unless a keyed flow's key is still
    // held. Under a keyed flow the command's remaining time is also cleared.
    if (OnBlockBelow() && m_dVy >= 0) {
        const cRunFlow* flow = g_lpStageContext->CurFlow();
        const bool keyed = flow && !flow->m_vKeyCond.empty();
        if (!keyed || !held) {
            m_nJumpHold = 0;
            m_bJumpReady = 1;
            m_bCeiling = 0;
            m_bKnockedBack = 0;
            lpCmd->m_bStarted = 0;
            if (keyed) lpCmd->m_nRemain = 0;
        }
    }
    // DoFrame re-arms the jump when this flag stays clear for a frame.
    m_bJumpDone = 1;
    return m_bJumping;
}

int cHero::DoFrame(int bDying) {
    // Order matters: the per-frame flags are cleared before BeginFrame and the flows run.
    g_lpStageContext->CheckHp() = 0;
    m_bJumpDone = 0;
    m_bIgnoreDir = m_bIgnoreButtons = 0;
    if (m_nPostureCount > 0) m_nPostureCount--;
    BeginFrame();
    // Unlike an ordinary character, a hero told to vanish runs its other flows on.
    if (EndFlows(RunFlows(bDying, 0))) return 1;
    // Flow changes that items asked for while the hero's flows ran.
    cVector<cEdCommand> deferred;
    // The queue is swapped out before the loop, so commands that ExecChangeFlow adds during it
    // wait for the next frame.
    deferred.swap(m_vItemCmd);
    for (const cEdCommand& cmd : deferred) ExecChangeFlow(this, cmd, 1);
    m_nFrameCounter += 1;
    if (!m_bJumpDone) {
        m_nJumpHold = 0;
        m_bJumpReady = 1;
        m_bCeiling = 0;
    }
    // With no animated movement and no acceleration, the hero returns to sequence 2 when flying
    // and 0 on the ground.
    if (!m_bMoveAnimated && m_dAx == 0 && m_dAy == 0) m_Anime.ChangeSeq(m_bFly ? 2 : 0, TRUE);
    return m_nHp <= 0 ? 1 : 0;
}

int cHero::IsNotRiding(const cCharaBase* lpChara) const {
    // Returns 1 when lpChara is not among the riders.
    return std::find(m_lRiders.begin(), m_lRiders.end(), lpChara) == m_lRiders.end() ? 1 : 0;
}

void cHero::RemoveRider(const cCharaBase* lpChara) {
    // Removes every entry equal to lpChara; nothing happens when it is absent.
    m_lRiders.remove_if([lpChara](const cCharaBase* c) { return c == lpChara; });
}
