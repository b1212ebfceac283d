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
};

// The heroes of the running stage (one).
extern cVector<cHero> Player;
