// What every back end does alike with surface tables: the definition row of a surface made at
// run time, the run-time surface lists, and the load of the game's numbered surfaces.
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/dd_surface.h"

#include <cstring>

BOOL DDLoadSurfaces(DDSURFACEDATA* lpSurfaceArray, const int* lpIndices, int nCount) {
    if (!g_lpSurfaceDefTable || !lpSurfaceArray) return FALSE;
    for (int k = 0; k < nCount; k++) {
        int i = lpIndices[k];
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

DDSURFACEDEF DDDefRow(int bTransmit, int bSystemMemory, int nMemType, DDSURFACEDATA* lpMirrorSrc) {
    DDSURFACEDEF d{};
    d.bTransmit = bTransmit;
    d.bSystemMemory = bSystemMemory;
    d.nMemType = nMemType;
    d.lpMirrorSrc = lpMirrorSrc;
    return d;
}

BOOL DDCreateSurfaceList(std::list<DDSURFACEDATA>& lSD, std::list<DDSURFACEDEF>& lDef, int nWidth,
                         int nHeight, int bTransmit, int bSystemMemory, int nMemType, DDSURFACEDATA* lpMirrorSrc) {
    lSD.push_back(DDSURFACEDATA{});
    lDef.push_back(DDDefRow(bTransmit, bSystemMemory, nMemType, lpMirrorSrc));
    return DDCreateSurface(&lSD.back(), nWidth, nHeight, bTransmit, bSystemMemory, nMemType, lpMirrorSrc, FALSE);
}

BOOL DDRemoveSurface(std::list<DDSURFACEDATA>& lSD, std::list<DDSURFACEDEF>& lDef, DDSURFACEDATA* lpSD) {
    auto d = lDef.begin();
    for (auto it = lSD.begin(); it != lSD.end(); ++it) {
        if (&*it == lpSD) {
            DDReleaseSurface(&*it);
            lSD.erase(it);
            if (d != lDef.end()) lDef.erase(d);
            return TRUE;
        }
        if (d != lDef.end()) ++d;
    }
    return FALSE;
}
