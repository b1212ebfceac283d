// Stand-ins for the editors and dialogs that the stage window opens and that later work
// builds: each keeps the stage window usable (an editor "closes" at once and calls the stage
// window's close callback) until its real body replaces it here.
#include "editor/database/editor_frames.h"
#include "editor/palettes/data_frames.h"
#include "editor/shell/stage_wnd.h"

// ---- entry editors (block, character and item editors' work)

cEdBlockDataFrame::cEdBlockDataFrame(int mode, WND_CLASS* parent, cWndList* list) : cPropSheet(mode, parent, list) {}
void cEdBlockDataFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnBlockEditorClosed();
}
cEdCharaDataFrame::cEdCharaDataFrame(int mode, WND_CLASS* parent, cWndList* list) : cPropSheet(mode, parent, list) {}
void cEdCharaDataFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnCharaEditorClosed();
}
cEdItemDataFrame::cEdItemDataFrame(int mode, WND_CLASS* parent, cWndList* list) : cPropSheet(mode, parent, list) {}
void cEdItemDataFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnItemEditorClosed();
}

// ---- project editors (database, world-map and settings editors' work)

cEdDatabaseFrame::cEdDatabaseFrame(int mode, WND_CLASS* owner, cWndList* list) : cPropSheet(mode, owner, list) {}
void cEdDatabaseFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnDatabaseClosed();
}
cEdSystemFrame::cEdSystemFrame(int mode, WND_CLASS* owner, cWndList* list) : cPropSheet(mode, owner, list) {}
void cEdSystemFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnSystemClosed();
}
cEdProjectOptionFrame::cEdProjectOptionFrame(int mode, WND_CLASS* owner, cWndList* list)
    : cPropSheet(mode, owner, list) {}
void cEdProjectOptionFrame::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnProjectOptionClosed();
}
cEdWorldMapWnd::cEdWorldMapWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {}
void cEdWorldMapWnd::Create() {
    if (g_lpEdStageWnd) g_lpEdStageWnd->OnWorldMapClosed();
}
cEdBmpConvertDlg::cEdBmpConvertDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list)
    : DLG_CLASS(resID, owner, flag, list) {}
