// The game's random-number generator.
#include "game/objects/game_rand.h"

// The runtime starts as if seeded with 1.
static uint32_t s_nRandState = 1;

void GameSrand(uint32_t nSeed) { s_nRandState = nSeed; }

int GameRand() {
    s_nRandState = s_nRandState * 214013u + 2531011u;
    return (int)((s_nRandState >> 16) & kGameRandMax);
}
