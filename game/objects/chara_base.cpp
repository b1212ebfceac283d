// The character base: set-up from a definition, flows at run time, animation set, HP and SP,
// knock-back, gravity and jumps.
#include "game/objects/chara_base.h"
#include "data/database.h"
#include "data/stage.h"
#include "data/system.h"
#include "game/objects/hero.h"
#include "game/objects/game_data.h"
#include "game/objects/input.h"
#include "game/objects/run_tables.h"
#include "game/objects/stage_context.h"

#include <algorithm>
#include <cmath>

namespace {
// The player's jump factor of the stage settings (its default).
constexpr double kJumpFactor = 0.4;

// Sub-steps per frame; a stage not yet validated counts as 1.
int FrameFactor() { return g_StageData.m_nFrameFactor > 0 ? g_StageData.m_nFrameFactor : 1; }
// What divides the stop tendency: it follows the frame scale (its square).
double StopScale() { return g_StageData.m_dFrameScaleSq > 0 ? g_StageData.m_dFrameScaleSq : 1.0; }

// Saturating double-to-int32 conversion. NaN gives 0 (only NaN fails d == d). Values at or below
// -2^31 give INT32_MIN, values at or above 2^31-1 give INT32_MAX, and anything else truncates
// toward zero, so -3.7 gives -3.
int32_t Trunc(double d) {
    if (!(d > -2147483648.0)) return d != d ? 0 : INT32_MIN;
    if (d >= 2147483647.0) return INT32_MAX;
    return (int32_t)d;
}
// Saturates a 64-bit intermediate to the int32 range, so oversized products of times and factors
// stop at the limit instead of wrapping; the next function does the same for int16.
int32_t ClampTo32(int64_t v) { return (int32_t)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)); }
int16_t ClampTo16(int64_t v) { return (int16_t)std::max<int64_t>(INT16_MIN, std::min<int64_t>(INT16_MAX, v)); }

// A block stands in the way of a character of the faction.
bool SolidFor(const cEdBlock& b, int nFaction) { return b.m_nBlockType != 0 && b.m_nIgnoreFaction != nFaction; }

// A zero change leaves the gauge as it is. Otherwise the bar and the change are scaled to 50:
// value 30 of max 60 gives bar 25, a change of -12 gives -10, and that part shrinks by -10/60 per
// frame. A max of 0 or less gives an empty bar.
void StartGauge(CHARAGAUGE& g, int nValue, int nMax, int nChange) {
    if (nChange == 0) return;
    g.nFrames = 120;
    g.nBar = nMax > 0 ? (int32_t)((int64_t)nValue * 50 / nMax) : 0;
    g.dChange = nMax > 0 ? nChange * 50.0 / nMax : 0;
    g.dShrink = g.dChange / 60;
}
}  // namespace

// Sizes the three group tables to kGroupCount and the character variables to nine entries, the
// same sizes Setup restores.
cCharaBase::cCharaBase() {
    m_vGroupA.assign(kGroupCount, 0);
    m_vGroupB.assign(kGroupCount, 0);
    m_vGroupC.assign(kGroupCount, 0);
    m_vCharaVar.assign(9, 0);
}

// CopyCharaFrom is virtual, but inside a constructor the call resolves to this class's version; it
// also calls cGameObj::CopyFrom again after the base copy-construction.
cCharaBase::cCharaBase(const cCharaBase& o) : cGameObj(o) { CopyCharaFrom(o); }

// Self-assignment is caught inside CopyCharaFrom, which returns at once.
cCharaBase& cCharaBase::operator=(const cCharaBase& o) {
    CopyCharaFrom(o);
    return *this;
}

cCharaBase::~cCharaBase() {}

// Copies every character field from o. The run flows hold pointers into the definition's flows and
// commands, so RelinkFlows at the end repoints them into this object's own m_Def; without it they
// would still point into o. Target and targeted-by entries are copied as pointer values.
void cCharaBase::CopyCharaFrom(const cCharaBase& o) {
    if (this == &o) return;
    cGameObj::CopyFrom(o);
    m_vTargetedBy = o.m_vTargetedBy;
    m_vAttachedShots = o.m_vAttachedShots;
    m_lpTarget = o.m_lpTarget;
    m_Def = o.m_Def;
    m_nFlowSerial = o.m_nFlowSerial;
    m_vRunFlow = o.m_vRunFlow;
    m_vGroupA = o.m_vGroupA, m_vGroupB = o.m_vGroupB, m_vGroupC = o.m_vGroupC;
    m_bGroupRefresh = o.m_bGroupRefresh, m_bFlowRemove = o.m_bFlowRemove;
    m_dPlaceX = o.m_dPlaceX, m_dPlaceY = o.m_dPlaceY;
    m_dInertiaX = o.m_dInertiaX, m_dInertiaY = o.m_dInertiaY;
    m_bKnockedBack = o.m_bKnockedBack;
    m_dAppliedInertiaY = o.m_dAppliedInertiaY;
    m_bFrozen = o.m_bFrozen;
    m_bAirborne = o.m_bAirborne, m_bRiseEnded = o.m_bRiseEnded, m_bJumping = o.m_bJumping;
    m_bCeiling = o.m_bCeiling, m_nLandCount = o.m_nLandCount, m_nJumpAux = o.m_nJumpAux;
    m_bJumpLock = o.m_bJumpLock;
    m_lpFootBlock = o.m_lpFootBlock;
    m_nCountdown = o.m_nCountdown;
    m_bDead = o.m_bDead;
    m_bContactL = o.m_bContactL, m_bContactR = o.m_bContactR, m_bContactU = o.m_bContactU;
    m_bContactD = o.m_bContactD;
    m_bRiding = o.m_bRiding, m_bPushed = o.m_bPushed;
    m_nHp = o.m_nHp, m_HpGauge = o.m_HpGauge, m_nSp = o.m_nSp, m_SpGauge = o.m_SpGauge;
    m_vCharaVar = o.m_vCharaVar;
    m_nInvincibleCount = o.m_nInvincibleCount;
    m_lImmunity = o.m_lImmunity;
    m_nImmunityCount = o.m_nImmunityCount;
    m_lAnime = o.m_lAnime;
    m_nCharaEffect = o.m_nCharaEffect, m_CharaEffect = o.m_CharaEffect;
    m_bVanished = o.m_bVanished, m_bFrameFlag = o.m_bFrameFlag;
    m_nSightRadius = o.m_nSightRadius;
    m_bMoveAnimated = o.m_bMoveAnimated, m_bEffectRequest = o.m_bEffectRequest;
    m_BodyBox = o.m_BodyBox, m_ShotBox = o.m_ShotBox;
    m_bTurnBack = o.m_bTurnBack, m_nWallSide = o.m_nWallSide;
    m_nRideId = o.m_nRideId, m_dRideRefX = o.m_dRideRefX;
    m_dRideRefY = o.m_dRideRefY, m_dRideRefRight = o.m_dRideRefRight, m_dRideRefBottom = o.m_dRideRefBottom;
    m_bFixedScrX = o.m_bFixedScrX, m_bFixedScrY = o.m_bFixedScrY;
    m_lpLastFootBlock = o.m_lpLastFootBlock, m_nCrushImmune = o.m_nCrushImmune;
    m_dSavedX = o.m_dSavedX, m_dSavedY = o.m_dSavedY;
    m_dSavedRight = o.m_dSavedRight, m_dSavedBottom = o.m_dSavedBottom;
    RelinkFlows();
}

// Shifts y so that the feet stay in place when the giant scale changes from nOld to nNew. From 1
// to 2, with a base graphic height of 32 and draw offset 0, y moves up by 32. The old
// compatibility flag uses the base height instead.
void cCharaBase::KeepFeetOnScale(int nNew, int nOld) {
    if (nNew == nOld) return;
    double d = nNew - nOld;
    if (g_System.m_bOldGiantFlyPos) m_dY -= d * m_nBaseHeight;
    else m_dY -= d * m_nBaseGraphH - d * m_nBaseDrawOffY;
    AfterMoveY();
}

void cCharaBase::SetCentre(int x, int y) {
    SetCentreX(x);
    SetCentreY(y);
}

// The Reset variants also zero the command's velocity on both axes, even when only one axis is
// set.
void cCharaBase::SetCentreReset(int x, int y, cRunCommand* lpCmd) {
    SetCentre(x, y);
    if (lpCmd) lpCmd->m_dVx = lpCmd->m_dVy = 0;
}

// Moves by the difference between the wanted centre and the drawn centre, so the fraction of m_dX
// is kept. With screen left 100, graphic width 32 and x 200, m_dX grows by 84.
void cCharaBase::SetCentreX(int x) {
    m_dX += (double)x - (m_nScrLeft + m_nGraphW / 2);
    AfterMoveX();
}

void cCharaBase::SetCentreXReset(int x, cRunCommand* lpCmd) {
    SetCentreX(x);
    if (lpCmd) lpCmd->m_dVx = lpCmd->m_dVy = 0;
}

void cCharaBase::SetCentreY(int y) {
    m_dY += (double)y - (m_nScrTop + m_nGraphH / 2);
    AfterMoveY();
}

void cCharaBase::SetCentreYReset(int y, cRunCommand* lpCmd) {
    SetCentreY(y);
    if (lpCmd) lpCmd->m_dVx = lpCmd->m_dVy = 0;
}

// Resets the character for a new placement. It targets the first hero and registers itself in that
// hero's targeted-by list once; the find keeps a repeated set-up from adding a duplicate. With a
// null lpDef the existing definition copy stays, and so do HP and SP.
void cCharaBase::Setup(const cEdChara* lpDef, double dPlaceX, double dPlaceY, int nClone) {
    m_nClone = (int16_t)nClone;
    m_vTargetedBy.clear();
    m_vAttachedShots.clear();
    m_lpTarget = nullptr;
    if (!Player.empty()) {
        cCharaBase* hero = &Player.CheckedAt(0);
        m_lpTarget = hero;
        auto& by = hero->m_vTargetedBy;
        if (std::find(by.begin(), by.end(), this) == by.end()) by.push_back(this);
    }
    m_nFlowSerial = 0;
    m_vGroupA.assign(kGroupCount, 0);
    m_vGroupB.assign(kGroupCount, 0);
    m_vGroupC.assign(kGroupCount, 0);
    m_bGroupRefresh = m_bFlowRemove = 0;
    m_dPlaceX = dPlaceX, m_dPlaceY = dPlaceY;
    m_dInertiaX = m_dInertiaY = 0;
    m_bKnockedBack = 0;
    m_dAppliedInertiaY = 0;
    m_bFrozen = 0;
    m_lpFootBlock = m_lpLastFootBlock = nullptr;
    m_nCrushImmune = 0;
    m_nCountdown = 0;
    m_bDead = 0;
    ClearLRUD();
    m_bRiding = m_bPushed = 0;
    m_bTurnBack = 0, m_nWallSide = -1, m_nRideId = -1, m_dRideRefX = 0, m_bFixedScrX = m_bFixedScrY = 0;
    m_dRideRefY = m_dRideRefRight = m_dRideRefBottom = 0;
    // Airborne until it first lands, so that it cannot jump before.
    m_bAirborne = 1;
    m_bRiseEnded = m_bJumping = m_bCeiling = m_nLandCount = 0;
    m_nJumpAux = -1;
    m_HpGauge = CHARAGAUGE();
    m_SpGauge = CHARAGAUGE();
    m_vCharaVar.assign(9, 0);
    if (lpDef) {
        m_Def = *lpDef;
        m_nHp = m_Def.m_nHP;
        m_nSp = m_Def.m_nSP;
    }
    // Scroll synchronisation, sight, brake and the start effect come from the definition copy, so
    // they also apply when lpDef was null.
    m_bScrollSync = m_Def.m_bScrollSync;
    m_bVanished = 0;
    m_bFrameFlag = 0;
    // The sight range is read as an unsigned byte and counted in 16-dot units: 5 gives 80 dots.
    m_nSightRadius = (uint8_t)m_Def.m_nSightRange * 16;
    // The stop tendency is given in hundredths and divided by the square of the frame scale: 50
    // with a square of 4 gives 0.125.
    m_dBrake = m_Def.m_nStopEase * 0.01 / StopScale();
    m_nCharaEffect = 0;
    m_CharaEffect = EFFECTRUN();
    if (m_Def.m_nStartEffect > 0) {
        m_nCharaEffect = m_Def.m_nStartEffect;
        m_CharaEffect.StartChara(m_Def.m_nStartEffect, m_Def.m_nStartEffectRun, m_Def.m_bStartEffectLoop);
    }
    m_nInvincibleCount = 0;
    m_lImmunity.clear();
    m_nImmunityCount = 0;
    m_lAnime.clear();
    // Forced, so the animation set is rebuilt even when its number has not changed.
    SetBaseAnimeSet(m_Def.m_nAnimeSet, 1);
}

// Both the body box and the shot box get the same rectangle, centred across the 32-dot cell and
// either centred vertically or standing on its bottom. Width 20 with draw offset 0 gives offset 6.
// The base copies are what ScaleHitBoxes scales from.
void cCharaBase::InitHitBoxes(int bBottom, int nWidth, int nHeight) {
    for (HITBOX* b : {&m_BodyBox, &m_ShotBox}) {
        b->nOffX = b->nBaseOffX = 16 - m_nDrawOffX - nWidth / 2;
        b->nOffY = b->nBaseOffY = bBottom ? 32 - m_nDrawOffY - nHeight : 16 - m_nDrawOffY - nHeight / 2;
        b->nWidth = b->nBaseWidth = nWidth;
        b->nHeight = b->nBaseHeight = nHeight;
    }
}

// Builds the run state of one flow. Each flow built takes the next serial, which later tells its
// animations apart.
void cCharaBase::FillRunFlow(cRunFlow& rf, cEdFlow& flow, int nIndex, int bFaceRight) {
    rf = cRunFlow();
    rf.m_nIndex = nIndex;
    rf.m_lpFlow = &flow;
    rf.m_nSerial = m_nFlowSerial++;
    for (auto& kc : flow.m_KeyConds) rf.m_vKeyCond.push_back(&kc);
    const int ff = FrameFactor();
    const double scale = StageFrameScale();
    for (auto& cmd : flow.m_Commands) {
        cRunCommand rc;
        rc.m_lpCmd = &cmd;
        // Command times count sub-steps: (clone time × clone number + time) × frame factor × 6. A
        // time of 10 with clone time 2, clone 3 and factor 2 gives (6 + 10) × 12 = 192.
        int64_t tenths = (int64_t)cmd.m_nTimeClone * m_nClone + cmd.m_nTime;
        rc.m_nTime = ClampTo32(tenths * ff * 6);
        if (const cEdMove* mv = cmd.m_pMove.get()) {
            // Speeds are stored in tenths and divided by the frame scale. The maximum speed is set
            // only for inertia moves.
            rc.m_dSpeed = ((double)mv->m_nSpeedClone * m_nClone + mv->m_nSpeed) * 0.1 / scale;
            if (mv->m_bInertia) rc.m_dMaxSpeed = mv->m_nMaxSpeed * 0.1 / scale;
            rc.m_nDirCode = mv->m_nDirection;
        }
        rf.m_vRunCmd.push_back(rc);
    }
    // Runs the movement preparation once every command of the flow is in place. Kinds outside the
    // table or without an entry get none.
    for (auto& rc : rf.m_vRunCmd) {
        int kind = rc.m_lpCmd->m_nKind;
        if (kind >= 0 && kind < kCmdKindCount && g_MovePrepTable[kind]) g_MovePrepTable[kind](this, &rc, bFaceRight);
    }
}

// Each command with an animation gets it queued so that the animation's first command frame
// meets the command's start; what the earlier commands cannot cover is skipped at its start.
void cCharaBase::QueueAnimations(cRunFlow& rf) {
    // Rebuilds the queue. elapsed counts the sub-steps of the non-parallel commands before the
    // current one.
    rf.m_vQueuedAnime.clear();
    const int ff = FrameFactor();
    int64_t elapsed = 0;
    for (auto& rc : rf.m_vRunCmd) {
        const cEdCommand& cmd = *rc.m_lpCmd;
        if (cmd.m_nAnime > 0) {
            const cEdAnime& anime = g_Database.m_vAnime.CheckedAt(cmd.m_nAnime);
            // Counts the animation's frames before the first frame that executes the command.
            // Negative frame times count as 0.
            int64_t ticks = 0;
            for (const auto& fr : anime.m_vFrame) {
                if (fr.m_bExecCommand) break;
                ticks += fr.m_nTime > 0 ? fr.m_nTime : 0;
            }
            int64_t d = ticks * 6 * ff;
            QUEUEDANIME q;
            q.nAnime = cmd.m_nAnime;
            q.nDuration = ClampTo16(d);
            // The hold is the command's time times 6; kinds 10 and 12 do not hold.
            q.nHold = ClampTo16((int64_t)cmd.m_nTime * 6);
            q.bHold = cmd.m_nKind != 10 && cmd.m_nKind != 12;
            // If the lead time d fits into elapsed, the animation starts d early: elapsed 60 and d
            // 24 start it at 36. Otherwise it starts at 0 with the uncovered part skipped: elapsed
            // 0 and d 24 give offset 24.
            if (d <= elapsed) {
                q.nStart = ClampTo32(elapsed - d);
            } else {
                q.nStart = 0;
                q.nOffset = ClampTo16(d - elapsed);
            }
            rf.m_vQueuedAnime.push_back(q);
        }
        // Parallel commands run alongside the next one and do not move the start of later
        // commands.
        if (!cmd.m_bParallel) elapsed += rc.m_nTime;
    }
}

void cCharaBase::InsertFlows(const cFlowList& flowsIn, int bFaceRight, int bRunTime, int nIndex) {
    // At run time the given list may be this character's own, which grows below.
    cFlowList copy;
    // Inserting a vector into itself could read moved elements, so the own list is copied first.
    if (bRunTime && &flowsIn == &m_Def.m_vFlow) copy = flowsIn;
    const cFlowList& flows = bRunTime && &flowsIn == &m_Def.m_vFlow ? copy : flowsIn;
    const int count = (int)flows.size();
    int base;
    if (bRunTime) {
        // A valid index inserts into both lists at the same place; when the run list is shorter,
        // it is only grown.
        if (nIndex >= 0 && nIndex < (int)m_Def.m_vFlow.size()) {
            base = nIndex;
            m_Def.m_vFlow.insert(m_Def.m_vFlow.begin() + base, flows.begin(), flows.end());
            if (base < (int)m_vRunFlow.size()) m_vRunFlow.insert(m_vRunFlow.begin() + base, (size_t)count, cRunFlow());
            else m_vRunFlow.resize(m_vRunFlow.size() + (size_t)count);
        } else {
            base = (int)m_Def.m_vFlow.size();
            m_Def.m_vFlow.insert(m_Def.m_vFlow.end(), flows.begin(), flows.end());
            m_vRunFlow.resize((size_t)base + (size_t)count);
        }
    } else {
        // Building rather than inserting takes the count from the given list but fills from the
        // definition copy's flows, so both must have the same length; CheckedAt reports a
        // mismatch.
        base = 0;
        m_vRunFlow.clear();
        m_vRunFlow.resize((size_t)count);
    }
    for (int k = 0; k < count; k++) {
        cRunFlow& rf = m_vRunFlow.CheckedAt(base + k);
        FillRunFlow(rf, m_Def.m_vFlow.CheckedAt(base + k), base + k, bFaceRight);
        // A key held while the flow arrives does not fire it at once.
        if (bRunTime && rf.m_lpFlow && !rf.m_lpFlow->m_bHoldRepeat) rf.m_bKeyLatch = 1;
    }
    // Inserting into the definition may have moved every flow, so all run flows, old ones
    // included, are repointed and renumbered. Animations are queued only after that because
    // QueueAnimations reads the command pointers.
    RelinkFlows();
    for (int k = 0; k < count; k++) QueueAnimations(m_vRunFlow.CheckedAt(base + k));
}

// Finishes the flow and drops the animations carrying its serial before erasing it from both
// lists; RelinkFlows then repoints the flows that shifted down.
void cCharaBase::RemoveFlow(int n) {
    cRunFlow& rf = m_vRunFlow.CheckedAt(n);
    rf.Finish(this);
    RemoveAnimationsOfFlow(rf.m_nSerial);
    if (n >= 0) {
        m_Def.m_vFlow.Erase((unsigned)n);
        m_vRunFlow.Erase((unsigned)n);
    }
    RelinkFlows();
}

int cCharaBase::DeleteFlows(int nId) {
    // Id 0 deletes every flow. Only animations started by a flow (serial 0 or more) go; those with
    // serial -1 stay.
    if (nId == 0) {
        for (auto& rf : m_vRunFlow) rf.Finish(this);
        m_Def.m_vFlow.clear();
        m_vRunFlow.clear();
        m_lAnime.remove_if([](const CHARAANIME& a) { return a.nSerial >= 0; });
        RelinkFlows();
        return 0;
    }
    int first = -1;
    // i is not advanced after an erase because the next flow has moved into place i. The result is
    // the first deleted place, or -1 when no flow has the id.
    for (int i = 0; i < (int)m_vRunFlow.size();) {
        cRunFlow& rf = m_vRunFlow.CheckedAt(i);
        if (!rf.m_lpFlow || rf.m_lpFlow->m_nID != nId) {
            i++;
            continue;
        }
        if (first < 0) first = i;
        rf.Finish(this);
        RemoveAnimationsOfFlow(rf.m_nSerial);
        m_Def.m_vFlow.Erase((unsigned)i);
        m_vRunFlow.Erase((unsigned)i);
        RelinkFlows();
    }
    return first;
}

void cCharaBase::SetFlows(const cVector<cRunFlow>& flows) {
    // Takes a copied run list and points it at this character's definition.
    m_vRunFlow = flows;
    RelinkFlows();
}

void cCharaBase::RelinkFlows() {
    for (int i = 0; i < (int)m_vRunFlow.size(); i++) {
        cRunFlow& rf = m_vRunFlow[(size_t)i];
        rf.m_nIndex = i;
        // The run list is longer than the definition: CheckedAt reports it, and the flow is
        // emptied so that it runs nothing.
        if (i >= (int)m_Def.m_vFlow.size()) {
            // Only a mismatch of the two lists comes here: report it and run nothing.
            m_Def.m_vFlow.CheckedAt(i);
            rf.m_lpFlow = nullptr;
            rf.m_vKeyCond.clear();
            for (auto& rc : rf.m_vRunCmd) rc.m_lpCmd = nullptr;
            rf.m_vRunCmd.clear();
            continue;
        }
        cEdFlow& flow = m_Def.m_vFlow[(size_t)i];
        rf.m_lpFlow = &flow;
        // Resizing keeps the existing run state of the commands and changes only their pointers.
        rf.m_vKeyCond.resize(flow.m_KeyConds.size());
        for (size_t k = 0; k < flow.m_KeyConds.size(); k++) rf.m_vKeyCond[k] = &flow.m_KeyConds[k];
        rf.m_vRunCmd.resize(flow.m_Commands.size());
        for (size_t k = 0; k < flow.m_Commands.size(); k++) rf.m_vRunCmd[k].m_lpCmd = &flow.m_Commands[k];
    }
}

void cCharaBase::SetBaseAnimeSet(int nSet, int bForce) {
    // Unless forced, asking for the current set does nothing.
    if (!bForce && nSet == m_Def.m_nAnimeSet) return;
    m_Def.m_nAnimeSet = (int16_t)nSet;
    m_Anime.m_vSeq.clear();
    const cEdAnimeSet& set = g_Database.m_vAnimeSet.CheckedAt(nSet);
    for (const auto& anime : set.m_vAnime) {
        ANIMESEQ seq;
        // Frame times are scaled by 6 into steps. The loop marker makes each animation repeat, and
        // play restarts at sequence 0, step 0.
        for (const auto& fr : anime.m_vFrame) seq.push_back(ANIMESTEP{fr.m_nFrame, fr.m_nTime * 6, 1});
        seq.push_back(ANIMESTEP{ANIME_LOOP, 0, 1});
        m_Anime.m_vSeq.push_back(seq);
    }
    m_Anime.m_nSeq = 0;
    m_Anime.m_nStep = 0;
    m_Anime.m_nCount = 0;
}

void cCharaBase::StartPendingAnimations() {
    for (auto& rf : m_vRunFlow) {
        // Only running, unpaused flows start queued animations, each on the frame count equal to
        // its start.
        if (!rf.m_bRunning || rf.m_bPaused) continue;
        for (const auto& q : rf.m_vQueuedAnime) {
            if (q.nStart != rf.m_nFrameCount) continue;
            CHARAANIME a;
            a.Player.SetData(ANIMESEQS{CheckedAt(g_AnimeRun, q.nAnime)});
            a.Player.SetSeq(0, TRUE);
            a.nSerial = rf.m_nSerial;
            // The offset counts sub-steps and may outlast the animation: one that it carries to
            // its end has already ended and is not started.
            for (int i = 0; i < q.nOffset && a.Player.GetFrame() != kAnimeRunEnd; i++) a.Player.Step();
            if (a.Player.GetFrame() == kAnimeRunEnd) continue;
            // Held animations lengthen their first drawn non-breaking step by the hold minus one,
            // so it lasts the command's time.
            if (q.bHold && q.nHold > 1) {
                for (auto& st : a.Player.m_vSeq[0]) {
                    if (st.frame >= 0 && st.noBreak) {
                        st.time += q.nHold - 1;
                        break;
                    }
                }
            }
            // Newest first.
            m_lAnime.push_front(a);
        }
    }
}

void cCharaBase::RemoveAnimationsOfFlow(int nSerial) {
    m_lAnime.remove_if([nSerial](const CHARAANIME& a) { return a.nSerial == nSerial; });
}

void cCharaBase::RefreshGroups() {
    // Each freed group (table B) is cleared together with its occupied flag in table A; the
    // started table C is left alone.
    if (!m_bGroupRefresh) return;
    for (int g = 0; g < (int)m_vGroupB.size(); g++) {
        if (!m_vGroupB[(size_t)g]) continue;
        m_vGroupB[(size_t)g] = 0;
        m_vGroupA.CheckedAt(g) = 0;
    }
    m_bGroupRefresh = 0;
}

void cCharaBase::BeginFrame() {
    cStageContext& stage = *g_lpStageContext;
    stage.CurChara() = this;
    stage.ItemMsgShown() = 0;
    // In the old compatibility mode the velocity is zeroed even for scroll-synchronised
    // characters.
    if (g_System.m_bOldAutoScrollMoves) {
        m_dVx = 0;
        if (m_bFly) m_dVy = 0;
    } else if (m_bScrollSync) {
        // A synchronised character starts from the auto-scroll speed so it keeps pace with the
        // screen. Only flyers get their vertical speed reset, because walkers keep vy for gravity.
        m_dVx = stage.ScrollX().AutoMoving() ? stage.ScrollX().m_dAutoSpeed : 0;
        if (m_bFly) m_dVy = stage.ScrollY().AutoMoving() ? stage.ScrollY().m_dAutoSpeed : 0;
    } else {
        m_dVx = 0;
        if (m_bFly) m_dVy = 0;
    }
    m_bFrozen = 0;
    m_bFreeX = m_bFreeY = 1;
    m_bEffectRequest = 0;
    m_bMoveAnimated = 0;
    if (m_nCountdown > 0) m_nCountdown--;
    StartPendingAnimations();
}

int cCharaBase::EndFlows(int bStopped) {
    cStageContext& stage = *g_lpStageContext;
    // The current pointers are cleared even when stopped; removals and the group refresh then wait
    // for a later frame.
    stage.CurChara() = nullptr;
    stage.CurFlow() = nullptr;
    stage.CurCmd() = nullptr;
    if (bStopped) return 1;
    // Removing from the end keeps the places of the flows not yet visited.
    for (int i = (int)m_vRunFlow.size() - 1; i >= 0; i--)
        if (m_vRunFlow[(size_t)i].m_bRemove) RemoveFlow(i);
    m_bFlowRemove = 0;
    RefreshGroups();
    return 0;
}

int cCharaBase::RunFlows(int bDying, int bVanishStops) {
    // The size is read on every pass because executors may add or remove flows.
    for (int i = 0; i < (int)m_vRunFlow.size(); i++) {
        cRunFlow* rf = &m_vRunFlow[(size_t)i];
        if (!rf->m_bRunning) continue;
        if (rf->m_vRunCmd.empty()) {
            rf->Finish(this);
            continue;
        }
        if (rf->m_bPaused || rf->m_bEnded) continue;
        int trigger = rf->Trigger();
        // A dying character runs only death-triggered flows.
        if (bDying && trigger != TRIG_DEATH) continue;
        int done = rf->Step();
        // An executor may have changed the flow list: take the flow again by its place.
        if (done && i < (int)m_vRunFlow.size()) m_vRunFlow[(size_t)i].Finish(this);
        if (bVanishStops && m_bVanished) return 1;
        // Losing all HP outside a death flow stops the frame at once.
        if (!bDying && trigger != TRIG_DEATH && m_nHp <= 0) return 1;
    }
    return 0;
}

void cCharaBase::SetCellX(int nColumn) {
    // Column plus the scroll margin, in 32-dot cells, plus the draw offset and a half. A giant
    // moves left by (scale - 1) × half its base width: scale 3 with width 32 moves it 32 left.
    m_dX = (double)(nColumn + g_lpStageContext->ScrollX().m_nMargin) * 32 + m_nDrawOffX + 0.5;
    int scale = GiantScale();
    if (scale != 1) m_dX -= (double)(scale - 1) * (m_nBaseWidth / 2);
    AfterMoveX();
}

void cCharaBase::SetCellY(int nRow) {
    m_dY = (double)(nRow + g_lpStageContext->ScrollY().m_nMargin) * 32 + m_nDrawOffY;
    // Lifts a giant by its extra height, so its feet stay on the row.
    KeepFeetOnScale(GiantScale(), 1);
    AfterMoveY();
}

// The position before this frame's move.
void cCharaBase::SavePosition() {
    m_dSavedX = m_dX, m_dSavedY = m_dY, m_dSavedRight = m_dRight, m_dSavedBottom = m_dBottom;
}

void cCharaBase::RestorePosition() {
    m_dX = m_dSavedX, m_dY = m_dSavedY, m_dRight = m_dSavedRight, m_dBottom = m_dSavedBottom;
}

void cCharaBase::ApplyGravity() {
    // No gravity for flyers, riders, frozen characters, or while upward inertia pushes the
    // character.
    if (m_bFly || m_bRiding || m_bFrozen || m_dInertiaY < 0) return;
    m_dVy += g_StageData.m_dGravity;
}

int cCharaBase::OnBlockBelow() const {
    // Standing needs a foot block that is solid for this faction, or riding.
    return (m_lpFootBlock && SolidFor(*m_lpFootBlock, m_nFaction)) || m_bRiding ? 1 : 0;
}

void cCharaBase::LandOnBlock() {
    m_dVy = m_dAy = 0;
    m_bContactD = 1;
    m_nLandCount = m_bAirborne = m_bJumping = m_bRiseEnded = m_bKnockedBack = 0;
    if (m_nOperation == 1) m_bCeiling = 0;
    // Moves the bottom up to the end of the row above: bottom 70.4 gives 70 % 32 = 6, so y drops
    // by 7 and the bottom is 63.4. The triggers then fire in the order block, up-down, down.
    m_dY -= (Trunc(m_dBottom) % 32) + 1;
    AfterMoveY();
    FireTrigger(TRIG_BLOCK);
    FireTrigger(TRIG_BLOCK_UD);
    FireTrigger(TRIG_BLOCK_D);
}

void cCharaBase::HitCeiling() {
    m_bRiseEnded = m_bJumping = m_bCeiling = 1;
    m_bContactU = 1;
    m_dVy = m_dAy = 0;
    // Moves y down to the next 32-dot boundary: 70.4 gains 26 and becomes 96.4.
    m_dY += 32 - (Trunc(m_dY) % 32);
    AfterMoveY();
    FireTrigger(TRIG_BLOCK);
    FireTrigger(TRIG_BLOCK_UD);
    FireTrigger(TRIG_BLOCK_U);
}

void cCharaBase::StopJump(int bPushed) {
    m_bRiding = 0;
    // With vertical inertia present, vy is kept.
    if (m_dInertiaY == 0) m_dVy = 0;
    if (bPushed) m_bPushed = 1;
}

double cCharaBase::JumpSpeedForHeight(double dHeight) const {
    double g = g_StageData.m_dGravity;
    // The upward (negative) starting speed for a height: with gravity 1 and height 16, (-1 - √129)
    // / 2 ≈ -6.18. Player-operated characters scale it by 0.99 - 0.025 × 0.4 = 0.98.
    double v = (-g - std::sqrt(g * (8 * dHeight + g))) * 0.5;
    if (m_nOperation == 0) v *= 0.99 - 0.025 * kJumpFactor;
    return v;
}

int cCharaBase::JumpDuration(int8_t nBlocks) const {
    double g = g_StageData.m_dGravity;
    double v = JumpSpeed(nBlocks);
    // Without gravity a jump never turns: it lasts the frame scale.
    int32_t t = Trunc(g != 0 ? StageFrameScale() - v / g : StageFrameScale());
    return t / FrameFactor() / 6 + 1;
}

int cCharaBase::ChangeHp(int nDelta, int bForce, int bShowGauge) {
    // An invincible definition refuses damage and zero changes unless forced.
    if (nDelta <= 0 && !bForce && m_Def.m_nInvincible != 0) return 0;
    int64_t maxHp = std::max<int32_t>(0, m_Def.m_nHP);
    int64_t d = nDelta;
    // Gains are capped at the missing HP: 10 of 30 plus 25 becomes +20. The gauge shows this
    // capped change. Reaching 0 returns 1 and shows no gauge, and a maximum of 0 or less always
    // ends at 0.
    if (d > 0) d = std::min<int64_t>(d, maxHp - m_nHp);
    int64_t hp = std::max<int64_t>(0, std::min<int64_t>(maxHp, (int64_t)m_nHp + d));
    if (hp <= 0) {
        m_nHp = 0;
        return 1;
    }
    m_nHp = (int32_t)hp;
    if (bShowGauge && nDelta != 0) StartHpGauge((int32_t)d);
    return 0;
}

void cCharaBase::ChangeSp(int nDelta, int bShowGauge) {
    int64_t maxSp = std::max<int32_t>(0, m_Def.m_nSP);
    int64_t d = nDelta;
    // The same capping as HP, without invincibility or a death result.
    if (d > 0) d = std::min<int64_t>(d, maxSp - m_nSp);
    m_nSp = (int32_t)std::max<int64_t>(0, std::min<int64_t>(maxSp, (int64_t)m_nSp + d));
    if (bShowGauge && nDelta != 0) StartSpGauge((int32_t)d);
}

void cCharaBase::StartHpGauge(int nChange) { StartGauge(m_HpGauge, m_nHp, m_Def.m_nHP, nChange); }
void cCharaBase::StartSpGauge(int nChange) { StartGauge(m_SpGauge, m_nSp, m_Def.m_nSP, nChange); }

void cCharaBase::Knockback(int8_t nImpact, double dx, double dy) {
    if (nImpact == 0) return;
    // Resistance, read as an unsigned byte, moves the impact toward zero within ±20: 12 with
    // resistance 5 gives 7, and -3 gives 0.
    int v = nImpact, res = (uint8_t)m_Def.m_nImpactResist;
    if (v < 0) v = std::max(-20, std::min(0, v + res));
    else v = std::max(0, std::min(20, v - res));
    SlideSpeedForDistance(&m_dInertiaX, &m_dInertiaY, (int8_t)v, dx, dy);
    const double eps = 1e-8;
    // Accelerations and the vertical speed that oppose the new inertia are cancelled. The epsilon
    // keeps near-zero values from counting as a direction.
    auto opposes = [eps](double a, double b) { return (a > eps && b < -eps) || (a < -eps && b > eps); };
    if (opposes(m_dAx, m_dInertiaX)) m_dAx = 0;
    if (opposes(m_dAy, m_dInertiaY)) m_dAy = 0;
    if (opposes(m_dVy, m_dInertiaY)) m_dVy = 0;
    m_bKnockedBack = 1;
}

void cCharaBase::KnockbackFromChara(const cCharaBase& a) {
    double dy = a.m_dVy;
    // The attacker's vertical speed counts only if it flies or is falling at least as fast as the
    // eight-frame gravity speed.
    if (!a.m_bFly && !(a.m_dVy >= g_StageData.m_nFrameFactor8 * g_StageData.m_dGravity)) dy = 0;
    Knockback(a.m_Def.m_nRamImpact, a.m_dVx, dy);
}

void cCharaBase::ApplyVerticalInertia() {
    if (m_dInertiaY != 0) {
        if (m_bFly) m_dVy += m_dInertiaY;
        else if (m_dInertiaY > 0 && OnBlockBelow()) m_dInertiaY = 0;
        else m_dVy = m_dInertiaY + (m_dVy - m_dAppliedInertiaY);
    }
    m_dAppliedInertiaY = m_dInertiaY;
}

static void Decay(double& v) {
    // Moves toward zero by 1/scale without crossing it: with scale 2, 0.3 becomes 0 and 1.2
    // becomes 0.7.
    double step = 1.0 / StageFrameScale();
    if (v > 0) v = v - step > 0 ? v - step : 0;
    else if (v < 0) v = v + step < 0 ? v + step : 0;
}

void cCharaBase::DecayInertiaX() { Decay(m_dInertiaX); }
void cCharaBase::DecayInertiaY() { Decay(m_dInertiaY); }

int cCharaBase::PickTargetSlot(const std::vector<std::vector<KEYRUN>>& dirLogs) {
    // Only the first ten logs are direction slots. 0 is returned both for slot 0 and when no slot
    // is pressed.
    for (int k = 0; k < kKeySlotButtons && k < (int)dirLogs.size(); k++) {
        const auto& log = dirLogs[(size_t)k];
        if (!log.empty() && log.front().bPressed) return k;
    }
    return 0;
}
