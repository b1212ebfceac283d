// Volume arithmetic, the round robin over copies and the cursor sound's edges.
#include "game/graphics/ds_sound.h"

// Helpers behind the effect volumes: option levels to attenuations, clamped volume changes, the
// next copy and cursor-sound counts.
const int g_nSEVolumeTable[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

int SEVolumeOfLevel(int nLevel) {
    if (nLevel < 0) nLevel = 0;
    if (nLevel > 10) nLevel = 10;
    return g_nSEVolumeTable[nLevel];
}

int DSVolumeResult(int nCurrent, int nVolume, int bRelative) {
    // Summed in 64 bits so extreme inputs clamp instead of overflowing: a current -9000 plus -2000
    // gives -11000, clamped to -10000.
    long long v = nVolume;
    if (bRelative == 1) v += nCurrent;
    if (v < kDSVolumeMin) v = kDSVolumeMin;
    if (v > kDSVolumeMax) v = kDSVolumeMax;
    return (int)v;
}

int DSNextCopy(int nNext, int nCount) {
    nNext++;
    return nNext >= nCount ? 0 : nNext;
}

int DSCursorPlays(uint16_t wInput, int nMode) {
    int n = 0;
    if ((nMode & 1) && (wInput & (1 | 2))) n++;
    if ((nMode & 2) && (wInput & (4 | 8))) n++;
    return n;
}
