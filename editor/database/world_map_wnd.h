// The world-map editor window.
#pragma once
#include "common/win32/dlg_class.h"

class cEdWorldMapWnd : public DLG_CLASS {
public:
    cEdWorldMapWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    void Create();
};
