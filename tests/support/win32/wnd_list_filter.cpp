// The window tests' stand-in for the editor's message loop around the window list (a file of
// its own: only the programs that have a window list link it).
#include "tests/support/win32/wnd_list_filter.h"

#include "common/win32/wnd_class.h"

bool WndListMsg(MSG& m) {
    g_WndList.DestroyClosedSheets();
    return g_WndList.PreTranslate(&m) != 0;
}
