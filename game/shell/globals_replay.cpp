// The replay recordings and the rankings of the current stage, until the program's ordered
// global objects hold them.
#include "game/shell/ranking.h"
#include "game/shell/replay.h"

cReplay g_Replay;
cReplay g_Replay2;
cRankFile g_RankFile;
