// Change watches of the pages.
#include "editor/controls/win32/ctrl_bind.h"

BOOL IsCtrlChange(int kind, WORD id, WPARAM wParam) {
    if (LOWORD(wParam) != id) return FALSE;
    const WORD code = HIWORD(wParam);
    switch (kind) {
    case CTRL_TYPE_BUTTON:
    case CTRL_TYPE_CHECK: return code == BN_CLICKED;
    // Edits fire on EN_CHANGE here, where the dialog's own change test uses EN_UPDATE.
    case CTRL_TYPE_EDITVAL:
    case CTRL_TYPE_EDITSTR: return code == EN_CHANGE;
    case CTRL_TYPE_COMBO: return code == CBN_SELCHANGE;
    case CTRL_TYPE_LIST: return code == LBN_SELCHANGE;
    default: return FALSE;
    }
}
