// What the game objects use of the running stage. The stage scene implements it; the objects
// see the stage only through it, so an object can run against a small stand-in.
#pragma once
#include "common/checked.h"
#include "game/objects/effect_obj.h"
#include "game/objects/effect_run.h"
#include "game/objects/message_window.h"
#include "game/objects/picture_obj.h"
#include "game/objects/scroll.h"
#include "game/objects/shot_obj.h"

#include <cstdint>
#include <vector>

class cCharaBase;
class cChara;
class cHero;
class cItemObj;
class cRunFlow;
class cRunCommand;
class cEdBlock;
class cEdChara;
class cEdCommand;
class cEdItem;
class cEdShot;
struct DDSURFACEDATA;

// The wait the pause thread works off: mode, initial delay, wait for the key, frames left.
struct STAGEWAIT {
    int32_t nMode = 0;
    int32_t nDelay = 0;
    int32_t bKey = 0;
    int32_t nFrames = 0;

    // mode 0 game wait, 1 message, 2 effect, 3 picture, 4 extra-life notice. A key wait of a
    // message that does not follow another shows 10 frames before the key counts.
    void SetWaitMode(int nMode, int bWaitKey, int nFrames, int bNoDelay);
};

class cStageContext {
public:
    virtual ~cStageContext() = default;

    // The view: horizontal axis 640 dots, vertical 480.
    virtual cScroll& ScrollX() = 0;
    virtual cScroll& ScrollY() = 0;

    // The flow context: what the flow runtime is running, valid only while a character fires a
    // trigger or runs its frame.
    virtual cCharaBase*& CurChara() = 0;
    virtual cRunFlow*& CurFlow() = 0;
    virtual cRunCommand*& CurCmd() = 0;
    virtual int32_t& ItemMsgShown() = 0;  // an item command's message has been shown this frame

    // The stage's variables and counters.
    virtual std::vector<int>& StageVars() = 0;
    virtual int& TimeLeft() = 0;
    virtual int NoTimeLimit() const = 0;
    virtual int& EndRequest() = 0;  // 1 stage clear, 2 the hero's death, left by a command
    virtual int& CheckHp() = 0;     // a character's HP may have reached 0 this frame
    virtual int& NextStage() = 0;
    virtual int& CharaCount() = 0;  // instance numbers given so far
    virtual int& ItemCount() = 0;
    virtual int& ShotCount() = 0;
    virtual int InClearPhase() const = 0;  // the stage was cleared and shows it
    virtual int FrameCount() const = 0;
    virtual int SubStep() const = 0;
    virtual int Fps() const = 0;  // frames per second aimed at
    virtual int CloseRequested() const = 0;

    // The objects the stage owns, and its lists by faction 0-7.
    virtual cList<cShotObj>& Shots() = 0;
    virtual cVector<cList<cShotObj*>>& FactionShots() = 0;
    virtual cVector<cList<cCharaBase*>>& FactionCharas() = 0;
    virtual cList<cMessageWindow>& Messages() = 0;
    virtual cList<cPictureObj>& Pictures() = 0;
    virtual cList<cEffectObj>& Effects() = 0;
    virtual EFFECTRUN& ScrEffect() = 0;

    // The holds: the wait to work off, then the game stands still until it is (bPostApp: on
    // Windows a WM_APP is posted to the pause thread first).
    virtual STAGEWAIT& Wait() = 0;
    virtual void HoldGame(int bPostApp) = 0;

    // Sound effects: system slot 0-16, and sound n of the project's table (0: none). Music.
    virtual void PlaySe(int nSlot) = 0;
    virtual void PlayProjectSe(int n) = 0;
    virtual void PlayBgm(int nBgm, int bLoop) = 0;

    // The screen.
    virtual void StartColorChange(const cEdCommand& cmd) = 0;
    virtual void MakeSightMask(DDSURFACEDATA* lpMask, DDSURFACEDATA* lpDisc) = 0;

    // The stage's rules the objects call on: 1 when the block's conditions hold, 1 when the
    // character stands in a block, picking up an item (0 go on, 1 cleared, 2 the hero died), and
    // the summons (0 when they took place; SummonBlock: non-zero when the cell refused).
    virtual int CheckBlockConditions(cEdBlock& cell) = 0;
    virtual int IsBlocked(cCharaBase* lpChara) = 0;
    virtual int PickUpItem(cItemObj* lpItem, cHero* lpHero) = 0;
    virtual int SummonChara(cList<cChara>& list, double x, double y, int nFaction, int nDir, const cEdShot& shot,
                            const cEdChara& def, int& nCounter) = 0;
    virtual int SummonItem(cList<cItemObj>& list, double x, double y, const cEdShot& shot, const cEdItem& def,
                           int& nCounter) = 0;
    virtual int SummonBlock(double x, double y, const cEdShot& shot, const cEdBlock& block) = 0;
};

// The running stage (null while none runs).
extern cStageContext* g_lpStageContext;
