// Layout of frames and digit strings.
#include "game/graphics/dd_frame.h"

void DDFrameRects(DDFXRECT* out, int x, int y, int w, int h, int nThick) {
    out[0] = {x, y, w, nThick};
    out[1] = {x, y + h - nThick, w, nThick};
    // The side fills span the full height, so they overlap the top and bottom fills at the
    // corners.
    out[2] = {x, y, nThick, h};
    out[3] = {x + w - nThick, y, nThick, h};
}

int DDNumberLayout(int nValue, int nMinDigits, int nCellW, int bCentre, int* lpDigits, int* pOffset) {
    int n = 1;
    // 0 counts as one digit, and the count stops at 10.
    for (int v = nValue / 10; v != 0 && n < 10; v /= 10) n++;
    int v = nValue;
    for (int i = n - 1; i >= 0; i--, v /= 10) lpDigits[i] = v % 10;
    int offset = 0;
    if (n < nMinDigits) {
        offset = nCellW * (nMinDigits - n);
        // Centring halves the padding: 42 in 4 cells of 8 pixels gives offset 16, or 8 when
        // centred.
        if (bCentre) offset /= 2;
    }
    *pOffset = offset;
    return n;
}
