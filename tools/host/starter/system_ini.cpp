// The starter's System.ini, in a file of its own: the fuzz seed maker writes it too.
#include "canvas.h"
#include "starter.h"

namespace starter {

void WriteSystemIni(const std::string& out) {
    // Read by the game at start-up: one key a line up to the Exit line. A window of the
    // desktop's depth, Direct3D (the game falls back to DirectDraw when it cannot open it).
    const char* text =
        "Direct3D=1\r\n"
        "WindowMode=1\r\n"
        "Bpp=0\r\n"
        "VSync=0\r\n"
        "D3D_FontCache=0\r\n"
        "DD_FontCache=1\r\n"
        "DD_VideoStretch=0\r\n"
        "ShowFps=0\r\n"
        "Exit\r\n";
    WriteText(out + "/System.ini", text);
}
}  // namespace starter
