// Loading the game's numbered surfaces from their definition rows: the same on every back end.
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/dd_surface.h"

#include <cstring>

// Loads each listed row of g_lpSurfaceDefTable into the same index of lpSurfaceArray, releasing
// the old surface first: a file name other than "E" goes through DDCreateSurfaceFromFile, and "E"
// makes a blank surface. The first bad index, or the failure of a row not marked bOptional, stops
// the load with a log or a message box and returns FALSE; rows before it stay loaded.
BOOL DDLoadSurfaces(DDSURFACEDATA* lpSurfaceArray, const int* lpIndices, int nCount) {
    if (!g_lpSurfaceDefTable || !lpSurfaceArray) return FALSE;
    for (int k = 0; k < nCount; k++) {
        int i = lpIndices[k];
        // Indices are checked against g_nSurfaceCount, not against the array's own size.
        if (i < 0 || i >= g_nSurfaceCount) {
            ECLogf("DDLoadSurfaces: no surface row %d", i);
            return FALSE;
        }
        DDSURFACEDATA* sd = &lpSurfaceArray[i];
        const DDSURFACEDEF& d = g_lpSurfaceDefTable[i];
        DDReleaseSurface(sd);
        if (strcmp(d.szFileName, "E") != 0) {
            int r = DDCreateSurfaceFromFile(sd, d.szFileName, d.bTransmit, g_nBpp, d.bSystemMemory, d.nMemType,
                                            d.lpMirrorSrc, d.bPalIndex, d.nMirrorWidth, d.nMirrorHeight, FALSE);
            if (!DDCreateError(r) && !d.bOptional) {
                ErrorBoxf("%s の読み込みに失敗！", d.szFileName);
                return FALSE;
            }
        } else if (!DDCreateSurface(sd, d.nWidth, d.nHeight, d.bTransmit, d.bSystemMemory, d.nMemType,
                                    d.lpMirrorSrc, FALSE) &&
                   !d.bOptional) {
            OutOfMemory();
            return FALSE;
        }
    }
    return TRUE;
}
