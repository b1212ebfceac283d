// The start-up's screen mode: vertical sync and colour depth left to it, and the modes refused.
#include "game/shell/screen_mode.h"

#include "tests/support/test_support.h"

#include <cstring>

namespace {

TEST(ScreenMode, SettledFromSystemIniAndDesktop) {
    struct Case {
        const char* name;
        int d3d, window, vsync, bpp, colourDepth, desktop;
        bool vista;
        int wantVSync, wantBpp;
        eScreenModeFault want;
    };
    // VSync 2 is settled per mode: on for Direct3D and for DirectDraw full screen before Vista,
    // off for a DirectDraw window and for DirectDraw full screen from Vista on; a DirectDraw
    // window also turns a set sync off.
    const Case cases[] = {
        {"d3d full screen: sync on, 32 bits", 1, 0, 2, 0, 0, 32, true, 1, 32, kScreenModeOk},
        {"d3d keeps sync off", 1, 0, 0, 16, 1, 32, true, 0, 16, kScreenModeOk},
        {"d3d window at the desktop's depth", 1, 1, 2, 0, 1, 16, false, 1, 16, kScreenModeOk},
        {"d3d never 256 colours", 1, 0, 1, 8, 0, 32, false, 1, 8, kScreenModeBad},
        {"dd window: no sync, desktop depth", 0, 1, 1, 0, 1, 32, false, 0, 32, kScreenModeOk},
        {"dd window off the desktop's depth", 0, 1, 0, 16, 1, 32, false, 0, 16, kScreenModeDesktopDepth},
        {"dd window on a 24-bit desktop", 0, 1, 0, 0, 1, 24, false, 0, 24, kScreenModeBad},
        {"dd window in 256 colours", 0, 1, 0, 8, 0, 8, false, 0, 8, kScreenModeBad},
        {"dd full screen from Vista on: no sync", 0, 0, 2, 0, 1, 32, true, 0, 32, kScreenModeOk},
        {"dd full screen before Vista: sync", 0, 0, 2, 0, 1, 32, false, 1, 32, kScreenModeOk},
        {"dd full screen keeps a set sync", 0, 0, 1, 16, 1, 32, true, 1, 16, kScreenModeOk},
        {"256-colour project: 8 bits", 0, 0, 0, 0, 0, 32, true, 0, 8, kScreenModeOk},
        {"8 bits only for a 256-colour project", 0, 0, 0, 8, 1, 32, true, 0, 8, kScreenModeBad},
        {"no 24-bit full screen", 0, 0, 0, 24, 1, 32, true, 0, 24, kScreenModeBad},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        SYSINIDATA ini;
        // Zeroing the whole struct keeps fields the test does not set from changing the outcome.
        memset(&ini, 0, sizeof ini);
        ini.Direct3D = c.d3d;
        ini.WindowMode = c.window;
        ini.VSync = c.vsync;
        ini.Bpp = c.bpp;
        EXPECT_EQ(SettleScreenMode(ini, {c.colourDepth, c.desktop, c.vista}), c.want);
        EXPECT_EQ(ini.VSync, c.wantVSync);
        EXPECT_EQ(ini.Bpp, c.wantBpp);
        // SettleScreenMode changes only VSync and Bpp; the renderer and window choice stay as
        // given.
        EXPECT_EQ(ini.Direct3D, c.d3d);
        EXPECT_EQ(ini.WindowMode, c.window);
    }
}

}  // namespace
