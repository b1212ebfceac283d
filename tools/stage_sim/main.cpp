// stage_sim: plays one stage of a project headless and writes a trace line per frame.
#include "tools/stage_sim/stage_sim.h"

int main(int argc, char** argv) { return StageSimMain(argc, argv, stderr); }
