// Stand-ins for the system settings, project options and bitmap conversion until they are
// built: the sheets "close" at once; the tool runs without a template and returns.
#include "editor/database/bmp_convert_dlg.h"
#include "editor/database/system_frame.h"
#include "editor/shell/stage_wnd.h"

cEdSystemFrame::cEdSystemFrame(int mode, WND_CLASS* owner, cWndList* list) : cPropSheet(mode, owner, list) {}
void cEdSystemFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnSystemClosed();
}
cEdProjectOptionFrame::cEdProjectOptionFrame(int mode, WND_CLASS* owner, cWndList* list)
    : cPropSheet(mode, owner, list) {}
void cEdProjectOptionFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnProjectOptionClosed();
}
cEdBmpConvertDlg::cEdBmpConvertDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {}
