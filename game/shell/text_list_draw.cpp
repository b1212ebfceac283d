// Drawing the menu text lists.
#include "game/shell/globals.h"
#include "game/shell/text_list.h"

void DrawStringList(DDSURFACEDATA* lpSD, int x, int y, int nFirst, int nCount, int bFramed) {
    // A count of 0 or below draws nothing.
    if (nCount <= 0) return;
    int w = StringListWidth(g_System.m_vTerm, nFirst, nCount, bFramed);
    std::string text = StringListText(g_System.m_vTerm, nFirst, nCount, bFramed);
    // Width and height are 16 dots per character and per line: three framed terms with widest 6
    // make a box of 112 by 48 dots.
    Font16.DrawTextBoxf(lpSD, x, y, w * 16, nCount * 16, 0, "%s", text.c_str());
}
