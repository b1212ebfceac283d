// Starting a play state from scratch: a new story, or one stage file played freely.
#pragma once

// Resets g_Play for a new story: the world map's start cell, the story lives.
void ResetPlayData();
// Resets g_Play and loads one stage file for free play (bResolve: take the newest of its
// numbered files). 1 on success, 0 when the stage cannot be loaded (g_Play is reset anyway).
int StartFreePlay(const char* path, int bResolve);
