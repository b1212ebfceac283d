// The project-wide editors opened from the stage window: database, system settings, project
// options, world map and the bitmap conversion tool.
#pragma once
#include "common/win32/dlg_class.h"
#include "common/win32/prop_sheet.h"

class cEdDatabaseFrame : public cPropSheet {
public:
    cEdDatabaseFrame(int mode, WND_CLASS* owner, cWndList* list);
    void Create();
};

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

class cEdWorldMapWnd : public DLG_CLASS {
public:
    cEdWorldMapWnd(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
    void Create();
};

class cEdBmpConvertDlg : public DLG_CLASS {
public:
    cEdBmpConvertDlg(uint32_t resID, WND_CLASS* owner, int flag, cWndList* list);
};
