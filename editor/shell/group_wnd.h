// The chara group window: the groups of the placed characters, beside the character palettes.
#pragma once
#include "common/win32/dlg_class.h"

class cEdGroupWnd : public DLG_CLASS {
public:
    cEdGroupWnd(uint32_t resID, WND_CLASS* owner, cWndList* list);
    ~cEdGroupWnd() override;
    void Create(BOOL show);
};
