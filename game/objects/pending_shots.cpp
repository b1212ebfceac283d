// Stand-ins for what other parts of the game provide, until they arrive: each one is replaced
// by the real function of its owner.
#include "data/block.h"
#include "game/objects/chara.h"
#include "game/objects/game_obj.h"
#include "game/objects/item_obj.h"
#include "game/stage/stage_scene.h"

// HERO (block collision): the appearance conditions are not checked yet.
int8_t cEdBlock::IsSolidFor(int nFaction) { return nFaction == m_nIgnoreFaction ? 0 : m_nBlockType; }

// SPAWN (object base): searches take the screen first.
bool StageNearestOnScreen() { return false; }

// SPAWN (object base): the first set.
int PickSurfaceSet(int nSurface, int) { return nSurface; }

// SPAWN (summons): nothing is summoned yet.
int cScStage::SummonChara(cList<cChara>&, double, double, int, int, const cEdShot&, const cEdChara&, int&) {
    return 1;
}
int cScStage::SummonItem(cList<cItemObj>&, double, double, const cEdShot&, const cEdItem&, int&) { return 1; }
int cScStage::SummonBlock(double, double, const cEdShot&, const cEdBlock&) { return 1; }
