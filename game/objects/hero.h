// The hero: the player-operated character of the stage, kept in Player (entry 0).
#pragma once
#include "common/checked.h"
#include "game/objects/chara_base.h"

class cHero : public cCharaBase {};

// The heroes of the running stage (one).
extern cVector<cHero> Player;
