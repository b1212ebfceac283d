// The editor's hidden root window and the plain top-level window base it stands on.
#include "editor/shell/root_wnd.h"
#include "common/checked.h"
#include "editor/shell/stage_wnd.h"

int TOP_WND_CLASS::DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int r = WND_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE) OnInit(wParam, lParam);
    return r;
}

cEdRootWnd::~cEdRootWnd() { SafeDelete(m_lpStageWnd); }
