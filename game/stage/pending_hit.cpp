// Stand-ins for what other parts of the game provide, until they arrive.
#include "game/stage/stage_scene.h"

#include "data/common_palette.h"
#include "game/objects/effect_obj.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/shell/globals.h"

// HERO: the hero's item commands and item message.
int cHero::RunItemCommands(cCommandList&) { return 0; }
void cHero::ShowItemMessage(int, int, int) {}

