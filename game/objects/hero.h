// The hero: the player-operated character of the stage, kept in Player (entry 0).
#pragma once
#include "common/checked.h"
#include "data/command.h"
#include "game/objects/chara_base.h"

class cHero : public cCharaBase {
public:
    // --- Built by others (placeholders in game/stage/pending_draw.cpp until they land).
    void Draw(DDSURFACEDATA* lpSurface, int paused);
    void DrawSightMask(DDSURFACEDATA* lpSurface);

    // --- Items the hero takes: their commands, the icon shown above it, the box that touches
    // items and the items it touches now (one taken each time it is touched anew).
    int RunItemCommands(cCommandList& cmds);
    void ShowItemMessage(int nKind, int nIndex, int nFrame);
    HITBOX m_ItemBox;
    cList<int32_t> m_lTouchedItems;
    // --- (HERO) Standing (0) or a flying posture; bScale lays the boxes out at the giant scale.
    void SetPosture(int nPosture, int bScale);

    // --- Built by others (placeholder in game/stage/pending_spawn.cpp until it lands): set up for
    // the stage from the hero's placement at (x, y).
    void Setup(int nInstance, const cEdChara* lpDef, double x, double y);

    // --- The block under the hero (stage set-up): the running ground effect of a block action
    // (kind 3-5, its factor and the sub-steps left), the jump ban of ジャンプ禁止, and the
    // cool-down of block items with the cell stood on in the previous sub-step.
    int32_t m_nGroundEffect = 0;
    double m_dGroundFactor = 0;
    int32_t m_nGroundSteps = 0;
    int32_t m_bJumpForbidden = 0;
    int32_t m_nItemCooldown = 0;
    const cEdBlock* m_lpItemCell = nullptr;
};

// The heroes of the running stage (one).
extern cVector<cHero> Player;
