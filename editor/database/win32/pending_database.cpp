// Stand-in for the database window until it is built: it "closes" at once.
#include "editor/database/database_frame.h"
#include "editor/shell/stage_wnd.h"

cEdDatabaseFrame::cEdDatabaseFrame(int mode, WND_CLASS* owner, cWndList* list) : cPropSheet(mode, owner, list) {}
void cEdDatabaseFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnDatabaseClosed();
}
