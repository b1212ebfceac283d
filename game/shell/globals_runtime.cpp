// Start-up settings and run-time tables of the game, defined here until they join the other
// program-wide objects in their construction order.
#include "game/objects/effect_run.h"
#include "game/shell/boot_data.h"
#include "game/shell/run_tables.h"
#include "game/shell/sys_ini.h"

SYSINIDATA g_SysIni;
cBootData g_Boot;
ANIMESEQS g_AnimeRun;
ANIMESEQS g_EffectRun;
cVector<cEdCharaEffect> g_RunCharaEffect;
cVector<cEdScrEffect> g_RunScrEffect;
cVector<EFFECTRUN> g_CharaEffectState[2];
cVector<EFFECTRUN> g_ScrEffectState[2];
