// The short framed lists of the menu scenes (a menu's entries, a yes/no question, a notice):
// consecutive terms of the system data, measured, centred and drawn in a box.
#pragma once
#include "common/checked.h"
#include "data/cstring.h"

#include <string>

struct DDSURFACEDATA;

// Widest line of terms first..first+count-1 in characters (a double-byte character counts one),
// one more with a frame. Terms outside the list go through the checked access.
int StringListWidth(const cVector<cString>& terms, int nFirst, int nCount, int bFramed);
// The text of the box: each term and a line feed, framed ones after a leading blank.
std::string StringListText(const cVector<cString>& terms, int nFirst, int nCount, int bFramed);
// Left x of a list of the system data's terms centred on x (16 dots a character).
int CenterListX(int x, int nFirst, int nCount, int bFramed);
// The list in a box of the 16-dot font with its top-left corner at (x, y); nothing for count 0.
void DrawStringList(DDSURFACEDATA* lpSD, int x, int y, int nFirst, int nCount, int bFramed);
