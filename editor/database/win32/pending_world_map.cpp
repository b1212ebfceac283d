// Stand-in for the world-map editor until it is built: it "closes" at once.
#include "editor/database/world_map_wnd.h"
#include "editor/shell/stage_wnd.h"

cEdWorldMapWnd::cEdWorldMapWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {}
void cEdWorldMapWnd::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnWorldMapClosed();
}
