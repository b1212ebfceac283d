// The name-entry request of the first thread.
#include "game/shell/globals.h"
#include "game/shell/scene_mgr.h"
#include "game/shell/win32/game_wnd.h"
#include "game/shell/win32/name_dlg.h"
#include "game/stage/stage_scene.h"

// Picks the edited string from the play mode and the current stage scene, then runs the name
// dialog modally over the main game window.
int NameDialogRequest() {
    std::string* target =
        NameDlgTarget(g_SceneMgr.m_nPlayMode, &g_Option.m_strName, g_lpStage ? &g_lpStage->m_strRankName : nullptr);
    return RunNameDialog(&g_MainWnd, &g_WndList, target, g_bWindowMode != 0);
}
