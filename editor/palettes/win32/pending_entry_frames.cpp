// Stand-ins for the entry editors until their frames are built: each "closes" at once and calls
// the stage window's close callback, so the stage window stays usable.
#include "editor/palettes/data_frames.h"
#include "editor/shell/stage_wnd.h"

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
