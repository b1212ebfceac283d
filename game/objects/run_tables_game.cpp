// The start-up call of the run-time tables over the game's own database (in a file of its own so
// that tools and tests building tables from a database of theirs do not need the game's).
#include "game/objects/run_tables.h"

extern cEdDatabase g_Database;  // one of the program-wide objects

void BuildRunTables() { BuildRunTables(g_Database); }
