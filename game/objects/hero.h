// The hero: the player-operated character of the stage, kept in Player (entry 0). The view
// follows it, its jump grows while the jump key is held, and it has a third hit box with
// markers for the debug display.
#pragma once
#include "common/checked.h"
#include "data/command.h"
#include "game/objects/chara_base.h"

#include <cstdint>

class cInput;

// One hit box drawn for the debug display.
struct HITBOXMARK {
    int32_t nBox = 0;     // 0 body, 1 box 1, 2 box 3, 3 box 2
    int32_t nShow = 0;    // 0 none, 1 filled, 2 outline
    int32_t nColour = 0;
    int32_t x = 0, y = 0, nWidth = 0, nHeight = 0;
    int32_t nBlink = 0;
};

class cHero : public cCharaBase {
public:
    // --- Drawing (hero_draw.cpp).
    void Draw(DDSURFACEDATA* lpSurface, int paused);
    void DrawSightMask(DDSURFACEDATA* lpSurface);

    // --- Items the hero takes: the run of an item's command list (item_cmd.cpp: 0 go on,
    // 1 the stage is cleared, 2 the hero's HP is gone), the icon shown above it, the box that
    // touches items and the items it touches now (one taken each time it is touched anew).
    int RunItemCommands(cCommandList& cmds);
    void ShowItemMessage(int nKind, int nIndex, int nFrame);
    HITBOX m_ItemBox;
    cList<int32_t> m_lTouchedItems;
    // nInstance: the instance number; (x, y): the position before the stage places it on its cell.
    void Setup(int nInstance, const cEdChara* lpDef, double x, double y);
    // Standing (0) or one of the flying postures; bScale lays the boxes out at the giant scale.
    void SetPosture(int nPosture, int bScale);

    // --- The block under the hero (stage set-up): the running ground effect of a block action
    // (kind 3-5, its factor and the sub-steps left), the jump ban of ジャンプ禁止, and the
    // cool-down of block items with the cell stood on in the previous sub-step.
    int32_t m_nGroundEffect = 0;
    double m_dGroundFactor = 0;
    int32_t m_nGroundSteps = 0;
    int32_t m_bJumpForbidden = 0;
    int32_t m_nItemCooldown = 0;
    const cEdBlock* m_lpItemCell = nullptr;

    // The draw offsets and the body size of the current posture.
    void StandHitBox(int& nOffX, int& nOffY, int& nWidth, int& nHeight) const;
    void BuildHitBoxMarkers();

    void ScaleHitBoxes(int nScale) override;
    void UpdateHitBoxX() override;
    void UpdateHitBoxY() override;
    // The view follows the hero unless the axis scrolls by itself; then the hero is held inside
    // the view (flying) or the scroll limits (walking). The clamp's code.
    int AfterMoveX() override;
    int AfterMoveY() override;
    void UpdateScreenPos();
    int StepX() override;
    // 7 (kWallFellOut) when a walking hero left the stage downward, else the clamp's code.
    int StepY() override;
    int DoFrame(int bDying) override;
    int Jump(cRunCommand* lpCmd) override;

    void SaveFacing() { m_nPrevFacing = m_nFacing; }
    void SavePrevState() { m_nPrevState = m_bFly; }
    int IsNotRiding(const cCharaBase* lpChara) const;
    void RemoveRider(const cCharaBase* lpChara);

    cInput* m_lpInput = nullptr;  // the record of the hero's player
    int32_t m_nJumpHold = 0;      // frames the jump has been held
    int32_t m_bJumpReady = 1;     // landed with the key released
    double m_dBaseStep = 0;
    int32_t m_bJumpDone = 0;      // Jump ran this frame
    // Per-frame requests that the play phase ignore the direction keys or the buttons.
    int32_t m_bIgnoreDir = 0, m_bIgnoreButtons = 0;
    int32_t m_nPrevFacing = 0;
    cList<cCharaBase*> m_lRiders;
    int32_t m_nFrameCounter = 0;
    cVector<HITBOXMARK> m_vMarker;
    cVector<cEdCommand> m_vItemCmd;  // フローの変更 of items, run after the hero's own flows
    int32_t m_bFalling = 0;          // off the ground long enough to count as falling
    int32_t m_nPostureCount = 0;     // frames of a posture change still to show
    int32_t m_nPrevState = 0;        // the posture of the previous sub-step

private:
    // Whether the last key condition of the running flow still holds.
    int JumpKeyHeld() const;
    void LayOutBoxes(int nScale);
};

// The heroes of the running stage (one).
extern cVector<cHero> Player;
// Built at start-up and otherwise unused.
extern cHero g_Hero;
