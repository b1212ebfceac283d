// The stage editor window: the editor's main window, owned by the root window.
#pragma once
#include "common/win32/dlg_class.h"

class cEdStageWnd : public DLG_CLASS {
public:
    using DLG_CLASS::DLG_CLASS;
};
