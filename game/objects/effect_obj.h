// A running animation of an effect record on the stage (hit effects, the effect command).
#pragma once
#include "game/objects/game_obj.h"

#include <cstdint>

class cEffectObj {
public:
    // Centres the effect on the overlap of two boxes (scale: the attacker's giant scale).
    void AtHit(int nId, const HITBOX& a, const HITBOX& b, int nScale);

    int32_t m_nId = 0;
    double m_dX = 0, m_dY = 0;
};
