// The hero: the player-operated character of the stage, kept in Player (entry 0).
#pragma once
#include "common/checked.h"
#include "game/objects/chara_base.h"

class cHero : public cCharaBase {
public:
    // --- Built by others (placeholders in game/stage/pending_draw.cpp until they land).
    void Draw(DDSURFACEDATA* lpSurface, int paused);
    void DrawSightMask(DDSURFACEDATA* lpSurface);
};

// The heroes of the running stage (one).
extern cVector<cHero> Player;
