// What the editor's graphic sheets, its bitmap conversion palette and the dedicated character
// surfaces are loaded from.
#pragma once
#include "common/checked.h"
#include "common/win32/dib_surface.h"

class cEdBmpCharaExc;

// What each of the 32 graphic sheets is loaded from.
extern DIBLOADDATA g_EdSheetFile[32];
// The palette of the bitmap conversion tool ("bmp\plt\Palette2.bmp").
extern PALQUAD g_EdConvertPalette[256];

// Two surfaces per dedicated character bitmap of the list (as drawn, mirrored); 0 after telling
// the user which bitmap failed to load.
int LoadCharaBitmaps(cList<cDIBSurface>& surfaces, cVector<cEdBmpCharaExc>& list);
