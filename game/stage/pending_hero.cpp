// Placeholders (HERO) for what other parts of the stage scene build: replaced by the real code
// when it arrives. Each says whose it is.
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/stage/stage_scene.h"

// Placeholders (the play frame's object steps): the hero's part only.
void cScStage::ResetFrameLatches() {
    for (cHero& h : Player) h.ResetTriggerLatches();
}
void cScStage::SaveObjectStates() {
    for (cHero& h : Player) {
        h.ClearLRUD();
        h.SavePosition();
        h.SaveFacing();
        h.SavePrevState();
    }
}
