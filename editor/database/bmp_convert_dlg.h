// The bitmap conversion tool.
#pragma once
#include "common/win32/dlg_class.h"

class cEdBmpConvertDlg : public DLG_CLASS {
public:
    cEdBmpConvertDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
};
