// The game's own random numbers: the classic C runtime's sequence on every build, so that a
// replay plays the same under Windows and natively (glibc's rand differs).
#pragma once
#include <cstdint>

constexpr int kGameRandMax = 0x7FFF;

// Starts the sequence again from the seed (the game's srand).
void GameSrand(uint32_t nSeed);
// The next number of the sequence, 0 ... kGameRandMax (the game's rand).
int GameRand();
