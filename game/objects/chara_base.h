// The common part of every character of a stage (ordinary characters and the hero): a working
// copy of its definition whose statuses change in play, its flows at run time with their group
// tables, HP and SP with their gauges, knock-back inertia, jumps and block contacts, targets,
// and the animations its flows start.
#pragma once
#include "common/anime_player.h"
#include "common/checked.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"
#include "game/objects/effect_run.h"
#include "game/objects/game_obj.h"
#include "game/objects/run_flow.h"

#include <cstdint>

class cShotObj;
struct KEYRUN;
struct DDSURFACEDATA;

// The gauge shown above a character for 120 frames after its HP or SP changed.
struct CHARAGAUGE {
    int32_t nFrames = 0;   // frames left to show
    int32_t nBar = 0;      // bar length (of 50)
    double dChange = 0;    // the changed part (of 50), shrinking
    double dShrink = 0;    // per frame
};

// One attacker that cannot hurt the character again yet.
struct IMMUNITY {
    int32_t nAttacker = 0;  // instance number
    int32_t nFrames = 0;
};

// One running animation of the character (queued by its flows or a command).
struct CHARAANIME {
    cAnimePlayer Player;
    int32_t bPriority = 0;
    int32_t nTime = 0;      // remaining time
    int32_t bHold = 0;
    int32_t nSerial = -1;   // flow that started it (-1 none)
    int32_t bEndMark = 0;   // ends when its sequence ends
};

// What a character effect draws: the frame's source cell, an alternate pre-scaled source, the
// tint, and the scale (given explicitly, or the character's giant factor).
struct CHARADRAW {
    DDSURFACEDATA* lpSurf = nullptr;
    DDSURFACEDATA* lpOpp = nullptr;  // the opposite facing (回転（奥）)
    int32_t nSrcX = 0, nSrcY = 0;
    int32_t nCell = 32;              // source cell size
    DDSURFACEDATA* lpAlt = nullptr;  // pre-scaled copy at (0, 0)
    int32_t bTint = 0;
    uint32_t dwDiffuse = 0, dwColorOp = 0;
    int32_t nScale = 1;
    int32_t bScaleGiven = 0;
};

class cCharaBase;
// A character-effect renderer: draws (when draw is 1) and, unless paused, steps the effect;
// 1 when the effect has finished.
typedef int (*CHARAEFFECTRENDER)(cCharaBase& chara, DDSURFACEDATA* lpSurface, CHARADRAW& rec, int paused, int draw);
extern const CHARAEFFECTRENDER g_CharaEffectRenderers[17];
extern const double g_Sqrt2;

// Direction slots of a key condition (the direction logs of the input) and the first button slot.
constexpr int kKeySlotButtons = 10;

class cCharaBase : public cGameObj {
public:
    cCharaBase();
    cCharaBase(const cCharaBase& o);
    cCharaBase& operator=(const cCharaBase& o);
    ~cCharaBase() override;

    void KeepFeetOnScale(int nNew, int nOld) override;
    void SetCentre(int x, int y) override;
    void SetCentreReset(int x, int y, cRunCommand* lpCmd) override;
    void SetCentreX(int x) override;
    void SetCentreXReset(int x, cRunCommand* lpCmd) override;
    void SetCentreY(int y) override;
    void SetCentreYReset(int y, cRunCommand* lpCmd) override;

    virtual void CopyCharaFrom(const cCharaBase& o);
    virtual const cEdItem* GetCarriedItem() { return nullptr; }
    virtual int AfterMoveX() { return 0; }
    virtual int AfterMoveY() { return 0; }
    virtual int StepX() { return 0; }
    virtual int StepY() { return 0; }
    // One frame of the character's flows (dying: only 死亡した時 flows); 1 when HP <= 0.
    virtual int DoFrame(int bDying) { return 0; }
    virtual int Jump(cRunCommand* lpCmd) { return 0; }

    // The common set-up after the definition copy (lpDef null: the copy stays as it is).
    void Setup(const cEdChara* lpDef, double dPlaceX, double dPlaceY, int nClone);
    void InitHitBoxes(int bBottom, int nWidth, int nHeight);

    // Flows: bRunTime off builds the run-time list for the flows of the definition copy;
    // on inserts the flows at nIndex (or appends them) in both lists.
    void InsertFlows(const cFlowList& flows, int bFaceRight, int bRunTime, int nIndex);
    void RemoveFlow(int n);
    int DeleteFlows(int nId);
    void SetFlows(const cVector<cRunFlow>& flows);
    void RelinkFlows();
    void SetBaseAnimeSet(int nSet, int bForce);
    void StartPendingAnimations();
    void RemoveAnimationsOfFlow(int nSerial);
    // Applies the group refresh: groups whose flow finished or ended are free again.
    void RefreshGroups();
    // The start of a character's frame: it becomes the stage's running character, its velocity
    // is reset by the scroll-synchronisation rule, the per-frame flags are cleared and queued
    // animations start.
    void BeginFrame();
    // Runs the flows for one frame as the character's frame does; 1 when it stopped early
    // (HP gone outside a death flow, or vanished when bVanishStops).
    int RunFlows(int bDying, int bVanishStops = 1);
    // After the flows: the stage's running character is cleared; unless stopped, removed flows
    // go and the groups are refreshed. Returns stopped.
    int EndFlows(int bStopped);

    // Triggers and key conditions.
    void FireTrigger(int nKind);
    int CheckKeyConditions(cRunFlow& flow);
    int MatchKeyHistory(const cVector<cEdKeyCond*>& entries, int nTolerance);
    void ResetTriggerLatches();
    // The input the character's key conditions read: its player's for a player-operated one.
    int InputIndex() const { return m_nOperation == 0 ? m_nPlayerNo : 0; }

    void SetCellX(int nColumn);
    void SetCellY(int nRow);
    void SetCell(int nColumn, int nRow) { SetCellX(nColumn), SetCellY(nRow); }
    void ClearLRUD() { m_bContactL = m_bContactR = m_bContactU = m_bContactD = 0; }
    void SavePosition();
    void RestorePosition();

    void ApplyGravity();
    int OnBlockBelow() const;
    void LandOnBlock();
    void HitCeiling();
    void StopJump(int bPushed);
    double JumpSpeedForHeight(double dHeight) const;
    double JumpSpeed(int8_t nBlocks) const { return JumpSpeedForHeight(nBlocks * 16.0); }
    int JumpDuration(int8_t nBlocks) const;

    int ChangeHp(int nDelta, int bForce, int bShowGauge);
    void ChangeSp(int nDelta, int bShowGauge);
    void StartHpGauge(int nChange);
    void StartSpGauge(int nChange);

    void Knockback(int8_t nImpact, double dx, double dy);
    void KnockbackFromChara(const cCharaBase& attacker);
    void ApplyVerticalInertia();
    void DecayInertiaX();
    void DecayInertiaY();

    // Damage, invincibility and death. The hit functions return 1 when HP reached 0; Die
    // returns 1 when the stage must end (a clear reached through the death).
    void StartInvincibility();
    void AddImmunity(int nAttacker);
    void TickInvincibility();
    int IsInvincible() const { return m_nInvincibleCount > 0 ? 1 : 0; }
    int IsImmuneTo(int nAttacker) const;
    int TakeBodyHit(const cCharaBase& attacker);
    int TakeShotHit(const cShotObj& shot);
    int Die();
    void KnockbackFromShot(const cShotObj& shot);
    void EndAnimationsOfFlow(int nSerial);
    void ResumeAnimationsOfFlow(int nSerial);

    // The first direction entry (0-9) of a key log whose current run is pressed, else 0.
    static int PickTargetSlot(const std::vector<std::vector<KEYRUN>>& dirLogs);
    int GiantScale() const { return m_Def.m_nGiant < 1 ? 1 : m_Def.m_nGiant; }

    cVector<cCharaBase*> m_vTargetedBy;
    cVector<cShotObj*> m_vAttachedShots;
    cCharaBase* m_lpTarget = nullptr;
    cEdChara m_Def;
    int32_t m_nFlowSerial = 0;
    cVector<cRunFlow> m_vRunFlow;
    cVector<uint8_t> m_vGroupA, m_vGroupB, m_vGroupC;  // occupied, freed, started this frame
    int32_t m_bGroupRefresh = 0, m_bFlowRemove = 0;
    double m_dPlaceX = 0, m_dPlaceY = 0;
    double m_dInertiaX = 0, m_dInertiaY = 0;
    int32_t m_bKnockedBack = 0;
    double m_dAppliedInertiaY = 0;
    int32_t m_bFrozen = 0;
    int32_t m_bAirborne = 1, m_bRiseEnded = 0, m_bJumping = 0, m_bCeiling = 0, m_nLandCount = 0;
    int32_t m_nJumpAux = -1;
    int32_t m_bJumpLock = 0;
    cEdBlock* m_lpFootBlock = nullptr;  // the standing cell of g_BlockMap, none while airborne
    int32_t m_nCountdown = 0;
    int32_t m_bDead = 0;
    int32_t m_bContactL = 0, m_bContactR = 0, m_bContactU = 0, m_bContactD = 0;
    int32_t m_bRiding = 0;
    int32_t m_bPushed = 0;  // pushed by a block character
    int32_t m_nHp = 0;
    CHARAGAUGE m_HpGauge;
    int32_t m_nSp = 0;
    CHARAGAUGE m_SpGauge;
    cIntVector m_vCharaVar;  // キャラ変数 1-8
    int32_t m_nInvincibleCount = 0;
    cList<IMMUNITY> m_lImmunity;
    int32_t m_nImmunityCount = 0;
    cList<CHARAANIME> m_lAnime;
    int16_t m_nCharaEffect = 0;  // 0 none
    EFFECTRUN m_CharaEffect;
    int32_t m_bVanished = 0;
    int32_t m_bFrameFlag = 0;
    int32_t m_nSightRadius = 0;  // dots
    int32_t m_bMoveAnimated = 0;  // a movement chose the animation this frame
    int32_t m_bEffectRequest = 0;
    HITBOX m_BodyBox, m_ShotBox;

    // --- Drawing and character effects (chara_draw.cpp).
    int UpdateAnimation(int paused);
    int GetGraphicNumber(CHARADRAW& rec);
    void Draw(DDSURFACEDATA* lpSurface, int paused);
    int DrawVanish(DDSURFACEDATA* lpSurface, int paused);  // 1: the dying character may go
    void StepCharaEffect(int paused);
    // The graphic into a work surface at (0, 0) at the size it is drawn with.
    void DrawToWork(DDSURFACEDATA* lpWork, const CHARADRAW& rec);
    void DrawTintedToWork(DDSURFACEDATA* lpWork, const CHARADRAW& rec);
    void DrawHpGauge(DDSURFACEDATA* lpSurface);
    void DrawSpGauge(DDSURFACEDATA* lpSurface);
    void DrawGauge(DDSURFACEDATA* lpSurface, CHARAGAUGE& gauge, int nWhich);  // 0 HP, 1 SP
    int32_t m_nAnimeFrame = 0;      // frame chosen by UpdateAnimation
    int32_t m_nEffectFrame = 0;     // 点滅 and 半透明: frames since the last flip
    int32_t m_bEffectToggle = 0;
    int32_t m_nWavePhase = 0;       // degrees
    int32_t m_nVanishCount = 0;
    int32_t m_bFixedScrX = 0, m_bFixedScrY = 0;  // screen position fixed by a command
    int32_t m_nFixedScrX = 0, m_nFixedScrY = 0;
    // Movement state the movement commands read and the collisions leave.
    int32_t m_bTurnBack = 0;   // walked into a wall: a ground patrol turns back
    int32_t m_nWallSide = -1;  // side of the last wall met: 0 left, 1 right, other none
    int32_t m_nRideId = -1;    // instance number of the block character ridden or last landed on
    double m_dRideRefX = 0;    // that block character's x when last recorded
    // Block collision: the cell stood on last, and the state that spares the character from
    // being crushed (2: inside a summoned block).
    cEdBlock* m_lpLastFootBlock = nullptr;
    int32_t m_nCrushImmune = 0;

    // Riding block characters: the rest of the ridden one's rectangle when it was last recorded
    // (with m_dRideRefX), from which the rider follows its moves.
    double m_dRideRefY = 0, m_dRideRefRight = 0, m_dRideRefBottom = 0;
    // The position before this frame's move (SavePosition).
    double SavedX() const { return m_dSavedX; }
    double SavedY() const { return m_dSavedY; }
    double SavedRight() const { return m_dSavedRight; }
    double SavedBottom() const { return m_dSavedBottom; }

private:
    double m_dSavedX = 0, m_dSavedY = 0, m_dSavedRight = 0, m_dSavedBottom = 0;
    void FillRunFlow(cRunFlow& rf, cEdFlow& flow, int nIndex, int bFaceRight);
    void QueueAnimations(cRunFlow& rf);
};

// The character with that instance number: the heroes first, then the stage's characters.
cCharaBase* FindCharaById(int nInstance);
