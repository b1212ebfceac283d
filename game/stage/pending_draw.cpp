// Stand-ins for functions other parts of the game build, until theirs are in.
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/stage/stage_scene.h"

// HERO: the hero's drawing with its hit-box markers.
void cHero::Draw(DDSURFACEDATA* lpSurface, int paused) { cCharaBase::Draw(lpSurface, paused); }
// HERO: the stage's sight mask around the hero.
void cHero::DrawSightMask(DDSURFACEDATA*) {}
