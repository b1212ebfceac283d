// The flags the game's threads share.
#include "game/shell/game_flags.h"

int g_bTestPlay = 0;
int g_bActive = 0;
int g_bInitDone = 0;
int g_bStartFile = 0;
int g_bNameDlgDone = 0;
int g_bDlgDone = 0;
int g_bDlgResult = 0;
int g_bWindowMode = 0;
int g_bCopyPresent = 0;
