// Stand-ins for what other parts of the game provide, until they arrive: each one is replaced
// by the real function of its owner.
#include "data/block.h"
#include "game/objects/chara.h"
#include "game/objects/game_obj.h"
#include "game/objects/item_obj.h"
#include "game/stage/stage_scene.h"

// HERO (block collision): the appearance conditions are not checked yet.
int8_t cEdBlock::IsSolidFor(int nFaction) { return nFaction == m_nIgnoreFaction ? 0 : m_nBlockType; }
