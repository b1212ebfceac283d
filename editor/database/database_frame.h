// The database window: the ten pages of graphics, animations, effects, sounds and music.
#pragma once
#include "common/win32/prop_sheet.h"

class cEdDbPageBase;

class cEdDatabaseFrame : public cPropSheet {
public:
    cEdDbPageBase* m_lpPage[10] = {};  // tab order; owned

    cEdDatabaseFrame(int mode, WND_CLASS* owner, cWndList* list);
    ~cEdDatabaseFrame() override;
    void Create();
    // Every shown page into g_Database, then the ten files. FALSE after a failed write (the
    // error box named the file).
    BOOL SaveAll();
    // Advances (advance 1) and draws the sample of the current page.
    void Tick(int advance);
    // Whether the current page shows an animated sample.
    BOOL Animating();
};
