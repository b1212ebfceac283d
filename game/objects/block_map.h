// The block map of a running stage: one block record per 32-dot cell of the run-time map (the
// stage with a margin of 10 cells on every side), rebuilt from the stage at every attempt.
#pragma once
#include "common/checked.h"
#include "data/block.h"

class cEdStage;
class cScroll;

extern cVector<cEdBlock> g_BlockMap;

// Empties the map, sizes it to the rows of the vertical axis times the row pitch of the
// horizontal one, every cell empty, and puts each block placement of the stage into its cell.
// false (and the map left empty) when memory runs out.
bool BuildBlockMap(const cEdStage& stage, const cScroll& x, const cScroll& y);
