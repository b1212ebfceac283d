// The start-up's choice of vertical sync and colour depth.
#include "game/shell/screen_mode.h"

eScreenModeFault SettleScreenMode(SYSINIDATA& ini, const SCREENFACTS& facts) {
    const bool d3d = ini.Direct3D != 0, window = ini.WindowMode != 0;
    if (d3d) {
        if (ini.VSync >= 2) ini.VSync = 1;
    } else if (window) {
        ini.VSync = 0;
    } else if (ini.VSync >= 2) {
        ini.VSync = facts.bVistaOrLater ? 0 : 1;
    }
    if (ini.Bpp == 0) {
        if (window) ini.Bpp = facts.nDesktopBpp;
        else ini.Bpp = (!d3d && facts.nColourDepth == 0) ? 8 : 32;
    }
    const int bpp = ini.Bpp;
    const bool truecolour = bpp == 16 || bpp == 32;
    if (truecolour && (!window || bpp == facts.nDesktopBpp)) return kScreenModeOk;
    // 256 colours only in full-screen DirectDraw, for a project made in 256 colours.
    if (!d3d && !window && bpp == 8 && facts.nColourDepth == 0) return kScreenModeOk;
    return window && truecolour ? kScreenModeDesktopDepth : kScreenModeBad;
}
