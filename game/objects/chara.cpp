// Ordinary characters: set-up, activation, steps with wall codes, the frame of flows, jumps.
#include "game/objects/chara.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/system_tables.h"
#include "game/objects/graphic_src.h"
#include "game/objects/hero.h"
#include "game/objects/game_data.h"
#include "game/objects/stage_context.h"

namespace {
int32_t Trunc(double d) {
    // Saturating conversion: NaN gives 0, values at or below -2147483648 give INT32_MIN, at or
    // above 2147483647 give INT32_MAX, others truncate toward zero (-1.7 gives -1).
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}

// A project sound effect goes to its slot after the system sounds.
void PlayCommandSound(const cEdCommand& cmd, const cGameObj& user) {
    // Sound 0 or below plays nothing, and a sound marked silent offscreen is skipped while its
    // user is off screen.
    if (cmd.m_nSound <= 0) return;
    if (cmd.m_bSilentOffscreen && !user.IsOnScreen()) return;
    g_lpStageContext->PlaySe(kSeProjectBase + cmd.m_nSound);
}

void BoxX(HITBOX& b, double x) {
    // The edges are inclusive: left 10 with width 32 gives right 41.
    b.dLeft = Trunc(x) + b.nOffX;
    b.dRight = b.dLeft + b.nWidth - 1;
}
void BoxY(HITBOX& b, double y) {
    b.dTop = Trunc(y) + b.nOffY;
    b.dBottom = b.dTop + b.nHeight - 1;
}
}  // namespace

// The base copies its part; only the fields this class adds are copied here, as in operator=.
cChara::cChara(const cChara& o) : cCharaBase(o) {
    m_bInRange = o.m_bInRange;
    m_CarriedItem = o.m_CarriedItem;
    m_bCarries = o.m_bCarries;
    m_nIconCount = o.m_nIconCount;
    m_bIgnoreX = o.m_bIgnoreX, m_bIgnoreY = o.m_bIgnoreY;
    m_bActivatedOnce = o.m_bActivatedOnce, m_bLatch2 = o.m_bLatch2;
}

cChara& cChara::operator=(const cChara& o) {
    if (this == &o) return *this;
    CopyCharaFrom(o);
    m_bInRange = o.m_bInRange;
    m_CarriedItem = o.m_CarriedItem;
    m_bCarries = o.m_bCarries;
    m_nIconCount = o.m_nIconCount;
    m_bIgnoreX = o.m_bIgnoreX, m_bIgnoreY = o.m_bIgnoreY;
    m_bActivatedOnce = o.m_bActivatedOnce, m_bLatch2 = o.m_bLatch2;
    return *this;
}

cChara::~cChara() { m_bCarries = 0; }

void cChara::ScaleHitBoxes(int nScale) {
    for (HITBOX* b : {&m_BodyBox, &m_ShotBox}) {
        // Block characters always keep their full size whatever the scale; others scale their base
        // box, so scale 2 doubles offsets and sizes.
        if (m_Def.m_bBlock) {
            b->nOffX = b->nOffY = 0;
            b->nWidth = m_nWidth;
            b->nHeight = m_nHeight;
        } else {
            b->nOffX = nScale * b->nBaseOffX;
            b->nOffY = nScale * b->nBaseOffY;
            b->nWidth = nScale * b->nBaseWidth;
            b->nHeight = nScale * b->nBaseHeight;
        }
    }
}

void cChara::UpdateHitBoxX() {
    BoxX(m_BodyBox, m_dX);
    BoxX(m_ShotBox, m_dX);
}

void cChara::UpdateHitBoxY() {
    BoxY(m_BodyBox, m_dY);
    BoxY(m_ShotBox, m_dY);
}

void cChara::Setup(int nInstance, const cEdChara* lpDef, const cEdChara* lpPlace, double x, double y, int nClone) {
    cCharaBase::Setup(lpDef, x, y, nClone);
    if (m_Def.m_nGiant == 0) m_Def.m_nGiant = 1;
    const cEdStage& st = g_StageData;
    const bool fly = m_Def.m_nFlying != 0;
    int w = 32, h = 32, offX = 0, offY = 0;
    if (!m_Def.m_bBlock) {
        int k = fly ? 1 : 0;
        w = st.m_aEnemyBox[k][0], h = st.m_aEnemyBox[k][1];
        // The drawn box is centred across the 32-dot cell and, when the stage's position setting
        // is 1, sits on its bottom, otherwise centred; e.g. height 24 gives offY 8 or 4.
        offX = (32 - w) / 2;
        offY = st.m_aEnemyBoxPos[k] == 1 ? 32 - h : (32 - h) / 2;
    }
    Init(nInstance, m_Def.m_nControl, m_Def.m_nPlayerNo, m_Def.m_nFaction, m_Def.m_nGraphic, nullptr, 0, offX, offY, w,
         h, 32, 32, m_Def.m_bFaceRight ? 1 : 0, m_Def.m_nFlying, nClone);
    if (m_Def.m_bBlock) {
        for (HITBOX* b : {&m_BodyBox, &m_ShotBox}) {
            *b = HITBOX();
            b->nWidth = b->nBaseWidth = 32;
            b->nHeight = b->nBaseHeight = 32;
        }
    } else {
        int bw = 32, bh = 32, bottom = 0;
        switch (m_Def.m_nRamRange) {
        case 0: {  // キャラ対キャラ
            int k = fly ? 3 : 2;
            bw = st.m_aEnemyBox[k][0], bh = st.m_aEnemyBox[k][1];
            bottom = st.m_aEnemyBoxPos[k] == 1;
            break;
        }
        case 1:  // キャラ対ショット
            bw = st.m_aEnemyBox[4][0], bh = st.m_aEnemyBox[4][1];
            break;
        case 2: {  // ショット対キャラ: the size its side's shots hit characters with
            // Operation 0 takes entry 1 of the stage's other boxes; any other operation takes
            // entry 3.
            int k = m_nOperation == 0 ? 1 : 3;
            bw = st.m_aOtherBox[k][0], bh = st.m_aOtherBox[k][1];
            break;
        }
        default:  // 32×32
            break;
        }
        InitHitBoxes(bottom, bw, bh);
        HITBOX& s = m_ShotBox;
        s.nWidth = s.nBaseWidth = st.m_aEnemyBox[4][0];
        s.nHeight = s.nBaseHeight = st.m_aEnemyBox[4][1];
        // The shot box always takes entry 4's size, centred on the cell centre (16,16) relative to
        // the draw offset; e.g. width 20 with offset 6 gives 16-6-10 = 0.
        s.nOffX = s.nBaseOffX = 16 - m_nDrawOffX - s.nWidth / 2;
        s.nOffY = s.nBaseOffY = 16 - m_nDrawOffY - s.nHeight / 2;
    }
    SetScale(GiantScale(), 1);
    m_bCarries = 0;
    m_CarriedItem = cEdItem();
    // A negative held item means none; otherwise the stage item is copied in.
    if (lpPlace && lpPlace->m_nHeldItem >= 0) {
        m_CarriedItem = g_StageData.m_vItem.CheckedAt(lpPlace->m_nHeldItem);
        m_bCarries = 1;
    }
    switch (m_Def.m_nActRange) {
    case 1: m_bIgnoreX = 0, m_bIgnoreY = 1; break;  // X座標のみ画面内
    case 2: m_bIgnoreX = 1, m_bIgnoreY = 0; break;  // Y座標のみ画面内
    case 3: m_bIgnoreX = 1, m_bIgnoreY = 1; break;  // 全範囲
    default: m_bIgnoreX = 0, m_bIgnoreY = 0; break;
    }
    m_bActivatedOnce = m_bLatch2 = 0;
    m_bInRange = 0;
    m_nIconCount = 0;
    m_Anime.SetSeq(m_bFly ? 2 : 0, TRUE);
    InsertFlows(m_Def.m_vFlow, m_Def.m_bFaceRight ? 1 : 0, 0, -1);
}

void cChara::SetCellPosition(int nColumn, int nRow) {
    // Cell to dots: (cell + margin) * 32 plus the draw offset, x also +0.5; e.g. column 3, margin
    // 10, offset 4 gives 420.5.
    m_dX = (double)(nColumn + g_lpStageContext->ScrollX().m_nMargin) * 32 + m_nDrawOffX + 0.5;
    m_dY = (double)(nRow + g_lpStageContext->ScrollY().m_nMargin) * 32 + m_nDrawOffY;
    // Hit boxes are refreshed after the scale keeps the position.
    KeepPlaceOnScale(GiantScale(), 1);
    AfterMoveX();
    AfterMoveY();
}

int cChara::UpdateActivation(cVector<uint8_t>& groupFlags) {
    // Out of range clears the flag; in range also marks the character's group, which TryActivate
    // reads, so a member in range activates the whole group only after every UpdateActivation call
    // for that frame.
    if (!IsOnScreenAxes(m_bIgnoreX, m_bIgnoreY)) {
        m_bInRange = 0;
        return 0;
    }
    m_bInRange = 1;
    if (m_Def.m_bGrouped) groupFlags.CheckedAt(m_Def.m_nGroupNo) = 1;
    return 1;
}

int cChara::TryActivate(const cVector<uint8_t>& groupFlags) {
    bool active = m_bInRange || (m_Def.m_bGrouped && groupFlags.CheckedAt(m_Def.m_nGroupNo));
    // A walking character out of range stays active while still rising in a jump, or for the whole
    // jump once it has been activated before.
    if (!active && !m_bFly) active = (m_bJumping && !m_bRiseEnded) || (m_bJumping && m_bActivatedOnce);
    if (active) {
        m_bActivatedOnce = 1;
        // 一度範囲かグループが真になると、以後無条件で成立
        if (m_Def.m_nActJudge == 1) m_bIgnoreX = m_bIgnoreY = 1;
    }
    UpdateScreenPos();
    return active ? 1 : 0;
}

void cChara::DrawCarriedItemIcon(DDSURFACEDATA* lpDst) {
    if (!m_bCarries || !IsOnScreen() || m_Def.m_bTransparent || !m_CarriedItem.m_bShowOnTake) return;
    // The icon blinks on a 96-frame cycle: the counter runs 1 to 95 then 0, and the icon shows
    // only at 64 to 95, 32 frames of 96.
    if (++m_nIconCount >= 96) m_nIconCount = 0;
    if (m_nIconCount < 64) return;
    // E.g. giant 2: itemSize 64, drawn at left + graphW/2 - 16 and 32 dots above the top.
    int itemSize = 32 * (m_CarriedItem.m_nGiant > 1 ? m_CarriedItem.m_nGiant : 1);
    int x = m_nScrLeft + m_nGraphW / 2 - itemSize / 4;
    int y = m_nScrTop - itemSize / 2;
    DrawSmallGraphic(lpDst, x, y, m_CarriedItem.m_nGraphicKind, m_CarriedItem.m_nGraphic, m_CarriedItem.m_nFrame);
}

int cChara::StepX() {
    // Inertia replaces the velocity; otherwise acceleration, after friction, is added to it.
    if (m_dInertiaX != 0) {
        m_dVx = m_dInertiaX;
    } else if (m_dAx != 0) {
        ApplyFriction(m_dAx, m_bFreeX);
        m_dVx += m_dAx;
    }
    int code = StepXWithLimit(2);
    AfterMoveX();
    // A clamp at the map edge is reported as the horizontal map-edge wall.
    return code == kClampMapEdge ? kWallMapEdgeX : code;
}

int cChara::StepY() {
    ApplyVerticalInertia();
    if (m_dInertiaY == 0 && m_bFly && m_dAy != 0) {
        ApplyFriction(m_dAy, m_bFreeY);
        m_dVy += m_dAy;
    }
    int code = StepYWithLimit(2);
    AfterMoveY();
    // Flying: a clamp at the map edge or bottom is the vertical fly edge; walking: falling below
    // the stage or reaching the map bottom is falling out.
    if (m_bFly) return code == kClampMapEdge || code == kClampMapBottom ? kWallFlyEdgeY : code;
    return code == kClampBelowStage || code == kClampMapBottom ? kWallFellOut : code;
}

int cChara::DoFrame(int bDying) {
    BeginFrame();
    // 1 when the flows end the character; otherwise, after the idle animation, 1 only when its HP
    // is 0 or less.
    if (EndFlows(RunFlows(bDying))) return 1;
    // Idle: the standing (or flying) animation, kept running when it already shows.
    if (!m_bMoveAnimated && m_dAx == 0 && m_dAy == 0) m_Anime.ChangeSeq(m_bFly ? 2 : 0, TRUE);
    return m_nHp <= 0 ? 1 : 0;
}

int cChara::Jump(cRunCommand* lpCmd) {
    // Refused while jumping, landing, knocked back, locked or without a command; the current jump
    // state is returned, so already airborne still gives 1.
    if (m_bJumping || m_nLandCount > 0 || m_bKnockedBack || m_bJumpLock || !lpCmd) return m_bJumping;
    if (lpCmd->m_lpCmd) PlayCommandSound(*lpCmd->m_lpCmd, *this);
    m_dVy = lpCmd->m_dSpeed;
    m_bJumping = 1;
    m_bRiseEnded = 0;
    m_bRiding = 0;
    return 1;
}

cCharaBase* FindCharaById(int nInstance) {
    // Players are searched first, so an instance number shared with a character finds the player.
    for (auto& h : Player)
        if (h.m_nInstance == nInstance) return &h;
    for (auto& c : g_CharaList)
        if (c.m_nInstance == nInstance) return &c;
    return nullptr;
}
