// The menu text lists of the system data's terms.
#include "game/shell/globals.h"
#include "game/shell/text_list.h"

int CenterListX(int x, int nFirst, int nCount, int bFramed) {
    return x - StringListWidth(g_System.m_vTerm, nFirst, nCount, bFramed) * 16 / 2;
}
