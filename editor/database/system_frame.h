// The system settings and project options sheets.
#pragma once
#include "common/win32/prop_sheet.h"

class cEdSystemFrame : public cPropSheet {
public:
    cEdSystemFrame(int mode, WND_CLASS* owner, cWndList* list);
    void Create();
};

class cEdProjectOptionFrame : public cPropSheet {
public:
    cEdProjectOptionFrame(int mode, WND_CLASS* owner, cWndList* list);
    void Create();
};
