// The database window: the ten pages of graphics, animations, effects, sounds and music.
#pragma once
#include "common/win32/prop_sheet.h"

class cEdDatabaseFrame : public cPropSheet {
public:
    cEdDatabaseFrame(int mode, WND_CLASS* owner, cWndList* list);
    void Create();
};
