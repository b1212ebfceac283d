// The stage scene: plays one stage through its phases (fade-in, start banner, play, pause menu,
// clear, retry menu, game over, fade-out) and owns what exists only while a stage runs.
#pragma once
#include "common/checked.h"
#include "data/stage.h"
#include "data/system_tables.h"
#include "game/objects/effect_obj.h"
#include "game/objects/effect_run.h"
#include "game/objects/message_window.h"
#include "game/objects/picture_obj.h"
#include "game/objects/shot_obj.h"
#include "game/objects/stage_context.h"
#include "game/objects/status_ops.h"
#include "game/objects/scroll.h"
#include "game/shell/scene_mgr.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class cPlayData;
class cInput;
class cCharaBase;
class cChara;
class cHero;
class cItemObj;
class cRunFlow;
class cRunCommand;
class cEdCommand;
class cEdBlock;
class cEdSysStatusItem;
class cHero;
class cEdShot;
struct DDSURFACEDATA;
class cHero;
class cChara;

// Phases of the stage scene.
enum eStagePhase {
    PH_FADEIN = 0,
    PH_START = 1,
    PH_PLAY = 2,
    PH_PAUSE = 3,
    PH_CLEAR = 4,
    PH_RETRY = 5,
    PH_GAMEOVER = 6,
    PH_FADEOUT = 7,
};

// What a step of the play frame reports: go on, the stage was cleared, the hero died, or the
// frame ends here without being drawn.
enum eStageStep { kStepGoOn = 0, kStepCleared = 1, kStepHeroDied = 2, kStepEndFrame = 3 };

// A menu position: x, y and two values nobody reads.
struct MENUPOS {
    int32_t x, y, n2, n3;
};
extern MENUPOS g_PauseMenuPos;   // (320, 272); x becomes the centred left edge of the list
extern MENUPOS g_RetryMenuPos;   // (320, 272)
extern MENUPOS g_RankWindowPos;  // (184, 64)

// The whole-screen colour change of 画面の色を変更: level 255 leaves the frame unchanged, lower
// levels mix in more of the colour.
struct COLORCHANGE {
    int32_t bApplied = 0;  // a change other than a return was started
    uint8_t r = 0, g = 0, b = 0;
    int32_t nIntensity = 0;  // per cent
    int32_t bReturn = 0;
    int32_t nDuration = 0;   // frames
    int32_t bBlink = 0, nBlinkCount = 0;
    int32_t bActive = 0;
    int32_t nCount = 0, nBlinks = 0;
    int32_t nLevel = 0;
    uint8_t savedR = 0, savedG = 0, savedB = 0;
    int32_t nSavedIntensity = 0;
    int32_t nSavedLevel = 255;
};

// One game object as a trace reads it.
struct STAGEOBJSTATE {
    int nId = 0;
    double dX = 0, dY = 0, dVx = 0, dVy = 0;
    int nHP = 0;
    int bDead = 0;
};

// Rows of the surface table the stage loads when it is entered from another scene: every row
// from the debug sheet to the last work surface except the title, menu and world-map pictures.
extern const int g_StageSurfaceRows[65];
extern const int g_StageBackRows[8];

class cScStage : public cScene, public cStageContext {
public:
    cScStage();
    ~cScStage() override;
    cScStage(const cScStage&) = delete;
    cScStage& operator=(const cScStage&) = delete;

    void Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // --- The objects' view of the stage (cStageContext): its own members and calls.
    cScroll& ScrollX() override { return m_ScrollX; }
    cScroll& ScrollY() override { return m_ScrollY; }
    cCharaBase*& CurChara() override { return m_lpCurChara; }
    cRunFlow*& CurFlow() override { return m_lpCurFlow; }
    cRunCommand*& CurCmd() override { return m_lpCurCmd; }
    int32_t& ItemMsgShown() override { return m_bItemMsg; }
    std::vector<int>& StageVars() override { return m_vStageVars; }
    int& TimeLeft() override { return m_nTimeLeft; }
    int NoTimeLimit() const override { return m_bNoTimeLimit; }
    int& EndRequest() override { return m_nEndRequest; }
    int& CheckHp() override { return m_bCheckHp; }
    int& NextStage() override { return m_nNextStage; }
    int& CharaCount() override { return m_nCharaCount; }
    int& ItemCount() override { return m_nItemCount; }
    int& ShotCount() override { return m_nShotCount; }
    int InClearPhase() const override { return m_nPhase == PH_CLEAR; }
    int FrameCount() const override { return m_nFrameCount; }
    int SubStep() const override { return m_nSubStep; }
    int Fps() const override;
    int CloseRequested() const override { return m_bCloseRequest; }
    cList<cShotObj>& Shots() override { return m_lShots; }
    cVector<cList<cShotObj*>>& FactionShots() override { return m_vFactionShots; }
    cVector<cList<cCharaBase*>>& FactionCharas() override { return m_vFactionCharas; }
    cList<cMessageWindow>& Messages() override { return m_MessageList; }
    cList<cPictureObj>& Pictures() override { return m_PictureList; }
    cList<cEffectObj>& Effects() override { return m_EffectList; }
    EFFECTRUN& ScrEffect() override { return m_ScrEffect; }
    STAGEWAIT& Wait() override { return m_Wait; }
    void HoldGame(int bPostApp) override;
    void PlaySe(int nSlot) override;
    void PlayProjectSe(int n) override;

    void PhaseStart();
    void PhasePlay();
    void PhasePause();
    void PhaseClear();
    void PhaseRetryMenu();
    void PhaseGameOver();

    // One drawn frame: full 0 lets the pause screen hide the stage, freeze 1 stops every
    // animation, timer sound 1 lets the time display warn, notice 1 shows the play-mode line.
    void Draw(int full, int freeze, int timerSound, int notice);
    // Draws the hero and, once its death has been shown, takes the life.
    void DrawHero(int freeze);
    // What follows when the hero's death animation has ended.
    void HeroDeathEnded();
    // Takes one life of the play record; 0 when none was left.
    int UseLife(cPlayData& play);
    // Clears the per-stage state on entry into the scene from another scene.
    void ResetPlayStats();
    // 1 when SPACE is down (the menu sound is played and the phase and step saved).
    int CheckPause();
    // Counts the time limit once per second; 1 when it has run out.
    int TickTimeLimit(int nStep);
    void CountPlayTime();
    // The hero's death in the play frame: its death sound, then its death; a death flow that
    // clears the stage leads to the clear phase.
    void HeroDeath();

    // Sets the stage up for an attempt (stage_setup.cpp). first 1: the settings are restored
    // from the pristine copy; second 1: the scene is being entered.
    void SetStage(int first, int second);
    void PlayBgm(int nBgm, int bLoop) override;
    // One flag per sub-step of a frame: the sub-steps in which shots are tested.
    static std::vector<int> CheckShotHitTable(int nFrameFactor, int nPrecision);

    // Retrying from the pause menu is allowed in this play.
    int RetryAllowed() const;

    // --- Calls into the objects, collisions, drawing, rankings and replays of a stage
    // (stage_calls.cpp). Each does what its part of the game can do so far.
    int HeroDead() const;
    int GetHeroState(STAGEOBJSTATE& out) const;  // 0 while there is no hero
    void GetCharaStates(std::vector<STAGEOBJSTATE>& out) const;
    void StartHeroAnime();
    int HeroIgnoresDir() const;
    int HeroIgnoresButtons() const;
    void ResetFrameLatches();
    void UpdateActivation();
    void TickLifetimes();
    void SaveObjectStates();
    int RunBlockCharas();
    int RunHeroFrame();  // 1: the hero's frame reported its death
    int MoveHero();      // an eStageStep
    int RunCharas();
    void MoveShots();
    void VanishOutside(int nKind);  // 0 characters, 1 block characters, 2 items
    int BlockItemUnderHero(cHero* lpHero);
    int HitCharas();
    int HitShotsOnCharas();
    int HitCharasOnCharas();
    void HitShotsOnShots();
    int HitItems();
    int HeroDie();  // 1 when the hero's death flow cleared the stage
    void CheckRanking();
    void RegisterRanking();
    int NextSceneAfterClear();
    void LoadRanking();
    void DrawResult();
    int CheckReplayKeys();
    int PlayReplayInput(cInput& in);  // 1 when the recording has ended
    void RecordReplayInput(const cInput& in);
    int ReloadReplay();
    void NewReplayAttempt();
    int RewindReplay();  // the seed of the recording, played from its start
    void ClearReplays();
    void SelectCharaSurfaces();
    void BuildShotSheet();
    void LoadCharaSpBitmaps();
    void LoadSwordBitmaps();
    void LoadEffectBitmaps();
    void ReleaseStageBitmaps();
    void ClearObjects();
    void SpawnHero();
    void SpawnPlacements();
    void ResetPresentation();
    void EraseMessages();
    void FireStageStartFlows();
    void RestoreStagePalette();
    int ScrEffectRunning() const;
    void AdvanceBackScroll();
    void DrawBack(int nLayer);
    void DrawColorChange(int freeze);
    void DrawPictures(int nLayer, int freeze);
    void DrawBlocks(int nLayer);
    int HeroInLayer(int nLayer) const;
    void DrawHeroAlive(int freeze);
    int DrawHeroDeath(int freeze);  // 1 while the death animation goes on
    void DrawItems(int nLayer, int freeze);
    void DrawCharas(int nLayer, int freeze);
    void DrawShots(int nLayer, int freeze);
    void DrawSightMask();
    void DrawEffects(int freeze);
    void DrawMessages(int freeze);
    void DrawScrEffect(int freeze);
    void DrawHud();
    void DrawTime(int timerSound);

    // --- Stage pictures and drawing (stage_graphics.cpp, stage_draw.cpp, stage_draw_objects.cpp).
    void ReleasePictures();
    void ReleaseMessageSurfaces();
    void StartColorChange(const cEdCommand& cmd) override;
    void MakeSightMask(DDSURFACEDATA* lpMask, DDSURFACEDATA* lpDisc) override;
    // Draws one character; 1 when its death has finished (the caller removes it).
    int DrawChara(cCharaBase& chara, int freeze);
    COLORCHANGE m_ColorChange;

    // --- Block collision (block_collision.cpp). The operations that can kill return 2 when the
    // character must die (the caller kills it), else 0; cells are indices into g_BlockMap.
    int FindHitBlock(cCharaBase* lpChara, int x1, int y1, int x2, int y2);
    int FindHitBlockBelow(cCharaBase* lpChara);
    int FindHitBlockAtCorners(int nLeft, int nTop, int nRight, int nBottom, int nFaction);
    int HitBlockLeft(cCharaBase* lpChara);
    int HitBlockRight(cCharaBase* lpChara);
    int HitBlockUp(cCharaBase* lpChara);
    int HitBlockDown(cCharaBase* lpChara);
    int HitBlocksX(cCharaBase* lpChara);
    int HitBlocksY(cCharaBase* lpChara);
    int HitBlocksXBoth(cCharaBase* lpChara);
    int HitBlocksYBoth(cCharaBase* lpChara);
    void KeepHeroInViewX(cHero* lpHero);
    int KeepHeroInViewY(cHero* lpHero);
    int IsBlocked(cCharaBase* lpChara) override;
    int OverlapsBlockChara(cCharaBase* lpChara, cList<cChara>& list);

    // The phase's own banner and menu drawing.
    void DrawMenu(const MENUPOS& pos, int nFirst, int nCount);
    void DrawNotice();

    int m_nSavedPhase = 0, m_nSavedStep = 0;
    int m_nEndRequest = 0;  // 1 stage clear, 2 the hero's death, left by a command
    cScroll m_ScrollX;      // horizontal axis, view 640 dots
    cScroll m_ScrollY;      // vertical axis, view 480 dots
    STAGEWAIT m_Wait;
    // Set by the window's close on the first thread, polled by the game and pause threads.
    std::atomic<int> m_bCloseRequest{0};
    // The flow context: what the flow runtime is running, valid only while a character fires a
    // trigger or runs its frame; executors, conditions and the code language read it.
    cCharaBase* m_lpCurChara = nullptr;
    cRunFlow* m_lpCurFlow = nullptr;
    cRunCommand* m_lpCurCmd = nullptr;
    int32_t m_bItemMsg = 0;  // an item command's message has been shown this frame
    int m_nPlayers = 1;
    int m_nSubStep = 0;
    int m_nSubStepTotal = 0;
    std::vector<int> m_vCheckShotHits;
    int m_nTimeLeft = 0;
    int m_bNoTimeLimit = 0;
    int m_nPlayFrames = 0;
    int m_nPlayTime = 0;  // hundredths of a second
    int m_nBannerCount = 0;
    int m_nReadyCount = 0;
    int m_nSeed = 0;
    int m_bButtonLatch = 0;
    int m_bCheckHp = 0;
    std::vector<int> m_vStageVars;
    cVector<uint8_t> m_vGroupActive;
    int m_nCharaCount = 0, m_nItemCount = 0, m_nShotCount = 0;
    uint32_t m_nCharaRemovals = 0;  // counts RemoveChara: a walk over g_CharaList looks again after one
    int m_bVanishChara = 0, m_bVanishBlockChara = 0, m_bVanishItem = 0;
    int m_nFrameCount = 0;
    int m_nNextStage = 0;
    int m_bRankPlaced = 0;
    std::vector<int> m_vRankPlace;
    std::vector<int> m_vRankValue;
    int m_bRankDone = 0;
    std::string m_strRankName;  // the name the results are registered under (the name dialog edits it)

    // --- After a clear (next_scene.cpp)
    // 1 and the newest file of part n of the series; 0 and an empty path when there is none.
    int MakeNextStagePath(std::string& out, int n);
    int IsLastStage(int n);
    int LoadNextPart();
    // Shows the rankings until the player moves on (the ranking thread on Windows).
    void ShowRankings();

    // --- Shots and swords (stage_shots.cpp).
    cList<cShotObj> m_lShots;  // owns every shot and sword
    cVector<cList<cShotObj*>> m_vFactionShots = cVector<cList<cShotObj*>>(8);  // by faction 0-7

    // --- Set-up and spawning (stage_setup.cpp, stage_spawn.cpp).
    cVector<cList<cCharaBase*>> m_vFactionCharas = cVector<cList<cCharaBase*>>(8);
    cVector<int32_t> m_vSummonCells;  // cells a toggling block summon has changed
    // The character(s) of one placement at its cell (lpItem: the item it carries, or null) and
    // the item of one item placement; each kept object takes the next instance number.
    void SpawnCharas(cList<cChara>& list, int nCellX, int nCellY, int& nCounter, const cEdChara& place,
                     const cItemObj* lpItem);
    void SpawnItems(cList<cItemObj>& list, int nCellX, int nCellY, int& nCounter, const cEdItem& place);
    // Summons; 0 when it took place (SummonBlock: non-zero when the cell refused).
    int SummonChara(cList<cChara>& list, double x, double y, int nFaction, int nDir, const cEdShot& shot,
                    const cEdChara& def, int& nCounter) override;
    int SummonItem(cList<cItemObj>& list, double x, double y, const cEdShot& shot, const cEdItem& def,
                   int& nCounter) override;
    int SummonBlock(double x, double y, const cEdShot& shot, const cEdBlock& block) override;

    // --- Contacts between characters, shots and items, deaths and removals (stage_hits.cpp).
    // Results: 0 go on, 1 the stage was cleared, 2 the hero died.
    int PickUpItem(cItemObj* lpItem, cHero* lpHero) override;
    int RunDeath(cCharaBase* lpChara);
    int KillChara(cCharaBase* lpChara);
    int KillChara(cCharaBase& chara) { return KillChara(&chara); }
    int CheckHitPoints();  // 1 when the frame must stop here
    void RemoveChara(cList<cChara>::iterator node);
    // A character's death in the play frame's character steps (chara_steps.cpp): killed by its
    // own frame or by a collision; 1 when the frame ends here.
    int KillCharaByFrame(int nInstance);
    int KillCharaByCollision(int nInstance);

    // --- Block characters: riding, pushing and crushing (block_charas.cpp).
    int HitBlockCharas(cCharaBase* lpChara, cList<cChara>& list);  // 2 when crushed
    int HitBlockCharasFlying(cCharaBase* lpChara, cList<cChara>& list);
    int HitBlockCharasWalking(cCharaBase* lpChara, cList<cChara>& list);
    int RideCarrier(cCharaBase* lpChara, cList<cChara>& list);
    int OverlapsOtherBlockChara(cCharaBase* lpChara, cList<cChara>& list, int nExcluded);
    void ResolveOnOtherAxis(cCharaBase* lpChara, cList<cChara>& list, int bVertical);
    int OnRiddenBlockChara(cCharaBase* lpChara, cList<cChara>& list);
    int OnAnyBlockChara(cCharaBase* lpChara, cList<cChara>& list);
    int IsCrushed(cCharaBase* lpChara, cList<cChara>& list, const double adRect[4]);

    // --- Running effects, and the running screen effect (scr_effect.cpp).
    cList<cEffectObj> m_EffectList;
    EFFECTRUN m_ScrEffect;

    // Marks the hero and the characters inside a summoned block; 1 when the summon must be undone.
    int FlagObjectsInBlock(int nCell, int nCellX, int nCellY, const cEdShot& shot);
    int BlockActionUnderHero(cHero* lpHero);

    // --- The condition lists of blocks, characters, items and flows (stage_cond.cpp): 1 holds.
    int CheckBlockConditions(cEdBlock& cell) override;
    int CheckCharaConditions(cCharaBase& chara);
    int CheckItemConditions(cItemObj& item);
    int CheckFlowConditions(cRunFlow* lpFlow, cCharaBase* lpChara);
    int CheckConditions(const cConditionList& list, int nJudge, cCharaBase* lpChara);
    int CheckCondition(const cEdCondition& cond, cCharaBase* lpChara);

    // --- Messages, effects and pictures, and the waits that hold the game
    // (stage_presentation.cpp, pause_loop.cpp).
    cList<cMessageWindow> m_MessageList;
    cList<cPictureObj> m_PictureList;
    // Adds the stage's results to the play record and gives the extra lives of the clear.
    void ShowClearMessages();
};

// The once-only latch of the appearance conditions of each cell of g_BlockMap.
extern cVector<uint8_t> g_BlockCondLatch;

// The running stage scene (null while no stage runs): set while a stage scene exists. Setting
// it sets the objects' stage context too.
class cStageRef {
public:
    constexpr cStageRef(cScStage* lpStage = nullptr) : m_lpStage(lpStage) {}
    cStageRef& operator=(cScStage* lpStage) {
        m_lpStage = lpStage;
        g_lpStageContext = lpStage;
        return *this;
    }
    operator cScStage*() const { return m_lpStage; }
    cScStage* operator->() const { return m_lpStage; }

private:
    cScStage* m_lpStage;
};
extern cStageRef g_lpStage;
// The stage being played (its settings may change during play).
extern cEdStage g_StageData;

// A system sound (an eSysSound), and sound n of the project's sound table.
void PlaySe(int nSlot);
void PlayProjectSe(int n);

// One 32 x 32 block cell with its mark at screen position (x, y).
void DrawBlockCell(const cEdBlock& block, DDSURFACEDATA* lpTarget, int x, int y);
