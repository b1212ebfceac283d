// The screen mode the game opens with: vertical sync and colour depth settled from System.ini,
// the project's colour depth and the desktop's, before the window is shown.
#pragma once
#include "game/graphics/sys_ini.h"

enum eScreenModeFault {
    kScreenModeOk,
    kScreenModeDesktopDepth,  // a window whose depth is not the desktop's
    kScreenModeBad,           // a depth the back ends cannot open
};

struct SCREENFACTS {
    int nColourDepth;    // the system data's colour depth: 0 for 256 colours
    int nDesktopBpp;
    bool bVistaOrLater;  // full-screen DirectDraw there is left without vertical sync
};

// Settles ini.VSync and ini.Bpp where System.ini leaves them to the start-up (VSync 2, Bpp 0),
// and says whether the mode can be opened.
eScreenModeFault SettleScreenMode(SYSINIDATA& ini, const SCREENFACTS& facts);
