// The stage's own dialogs opened from the stage window: new stage, stage settings, options.
#pragma once
#include "common/win32/dlg_class.h"
#include "common/win32/prop_sheet.h"

class cEdNewStageDlg : public DLG_CLASS {
public:
    cEdNewStageDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
};

class cEdStageSettingFrame : public cPropSheet {
public:
    cEdStageSettingFrame(int mode, WND_CLASS* owner, cWndList* list);
    void Create();
};

class cEdStageOptionDlg : public DLG_CLASS {
public:
    cEdStageOptionDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
};
