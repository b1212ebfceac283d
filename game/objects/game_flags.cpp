// The flags the game's threads share.
#include "game/objects/game_flags.h"

// Each flag is brace-initialised to zero with a constexpr constructor, so it reads 0 before any
// dynamic initialiser runs.
std::atomic<int> g_bTestPlay{0};
std::atomic<int> g_bActive{0};
std::atomic<int> g_bInitDone{0};
std::atomic<int> g_bStartFile{0};
std::atomic<int> g_bNameDlgDone{0};
std::atomic<int> g_bDlgDone{0};
std::atomic<int> g_bDlgResult{0};
std::atomic<int> g_bWindowMode{0};
std::atomic<int> g_bCopyPresent{0};
