// What every back end does alike with surfaces: the definition row of a surface made at run
// time, the run-time surface lists, the load of the game's numbered surfaces, the error texts,
// the size check of bitmap files and the reload of a surface from its file.
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/dd_surface.h"

#include <cstdio>
#include <cstring>

// Surface bookkeeping shared by every back end: it loads chosen numbered surfaces from
// g_lpSurfaceDefTable, keeps run-time surfaces in a vector or list beside a definition container
// filled by DDDefRow, turns creation codes into pass or fail, and reloads a surface from its file.
// Records and definitions stay in step by position, so each create pushes one of each and
// DDRemoveSurface erases the pair at the same position. A vector push that reallocates is reported
// through DDSurfacesMoved before the new record is created. Under Direct3D the size check and the
// reload return TRUE at once.
BOOL DDLoadSurfaces(DDSURFACEDATA* lpSurfaceArray, const int* lpIndices, int nCount) {
    if (!g_lpSurfaceDefTable || !lpSurfaceArray) return FALSE;
    for (int k = 0; k < nCount; k++) {
        int i = lpIndices[k];
        // A bad index stops the whole load, and rows loaded before it stay loaded.
        if (i < 0 || i >= g_nSurfaceCount) {
            ECLogf("DDLoadSurfaces: no surface row %d", i);
            return FALSE;
        }
        DDSURFACEDATA* sd = &lpSurfaceArray[i];
        const DDSURFACEDEF& d = g_lpSurfaceDefTable[i];
        // Releasing first lets an already loaded row be loaded again.
        DDReleaseSurface(sd);
        // Any name other than exactly "E" goes to the file loader; "E" makes a blank surface of
        // the row's nWidth x nHeight.
        if (strcmp(d.szFileName, "E") != 0) {
            int r = DDCreateSurfaceFromFile(sd, d.szFileName, d.bTransmit, g_nBpp, d.bSystemMemory, d.nMemType,
                                            d.lpMirrorSrc, d.bPalIndex, d.nMirrorWidth, d.nMirrorHeight, FALSE);
            // A row marked bOptional ignores its failure, and the loop goes on to the next index.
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
    // Only the creation flags are kept; value-initialisation leaves the name empty and the sizes
    // zero.
    DDSURFACEDEF d{};
    d.bTransmit = bTransmit;
    d.bSystemMemory = bSystemMemory;
    d.nMemType = nMemType;
    d.lpMirrorSrc = lpMirrorSrc;
    return d;
}

BOOL DDCreateSurfaceVec(std::vector<DDSURFACEDATA>& vSD, std::vector<DDSURFACEDEF>& vDef, int nWidth,
                        int nHeight, int bTransmit, int bSystemMemory, int nMemType, DDSURFACEDATA* lpMirrorSrc) {
    // The old base is taken before push_back because a reallocation moves every existing record; n
    // tells how many moved.
    DDSURFACEDATA* old = vSD.empty() ? nullptr : vSD.data();
    size_t n = vSD.size();
    vSD.push_back(DDSURFACEDATA{});
    if (old && vSD.data() != old) DDSurfacesMoved(old, n, vSD.data());
    // The definition row is pushed even when creation then fails, so both vectors keep the same
    // length.
    vDef.push_back(DDDefRow(bTransmit, bSystemMemory, nMemType, lpMirrorSrc));
    return DDCreateSurface(&vSD.back(), nWidth, nHeight, bTransmit, bSystemMemory, nMemType, lpMirrorSrc, FALSE);
}

BOOL DDCreateSurfaceList(std::list<DDSURFACEDATA>& lSD, std::list<DDSURFACEDEF>& lDef, int nWidth,
                         int nHeight, int bTransmit, int bSystemMemory, int nMemType, DDSURFACEDATA* lpMirrorSrc) {
    // List nodes never move, so no move notice is needed.
    lSD.push_back(DDSURFACEDATA{});
    lDef.push_back(DDDefRow(bTransmit, bSystemMemory, nMemType, lpMirrorSrc));
    return DDCreateSurface(&lSD.back(), nWidth, nHeight, bTransmit, bSystemMemory, nMemType, lpMirrorSrc, FALSE);
}

BOOL DDRemoveSurface(std::list<DDSURFACEDATA>& lSD, std::list<DDSURFACEDEF>& lDef, DDSURFACEDATA* lpSD) {
    // d walks lDef in step with it, so the definition at the same position is erased; a shorter
    // lDef just leaves no row to erase.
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
    // lpSD is not a record of this list: nothing is released.
    return FALSE;
}

BOOL DDCreateError(int nCode) {
    // DDCS_OK, DDCS_MIRROR_ERR and any negative loader result all pass as TRUE.
    switch (nCode) {
    case DDCS_CREATESURFACE_ERR: ECLog("CREATESURFACE_ERR"); return FALSE;
    case DDCS_LOADIMAGE_ERR: ECLog("LOADIMAGE_ERR"); return FALSE;
    case DDCS_SETCOLORKEY_ERR: ECLog("SETCOLORKEY_ERR"); return FALSE;
    default: return TRUE;
    }
}

void DDCopyFileName(char* dst, const char* src) {
    // The fixed buffer lets src overlap dst, cuts long names at 259 characters and turns null into
    // an empty name; dst must hold 260 bytes.
    char tmp[260];
    snprintf(tmp, sizeof tmp, "%s", src ? src : "");
    memcpy(dst, tmp, sizeof tmp);
}

BOOL DDCheckBitmapSize(int* pTooLarge, const char* szFile, int nMaxWidth, int nMaxHeight) {
    // Under Direct3D *pTooLarge is left as the caller set it.
    if (lpDTCon) return TRUE;
    *pTooLarge = 0;
    int w, h;
    // An unreadable file returns FALSE with *pTooLarge already 0.
    if (!DDBitmapFileSize(szFile, &w, &h)) return FALSE;
    *pTooLarge = w > nMaxWidth || h > nMaxHeight;
    return TRUE;
}

BOOL DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp) {
    if (lpDTCon) return TRUE;
    char file[260];
    // A copy of the name is passed, so the argument does not alias the record CopyBitmap is given.
    DDCopyFileName(file, lpSD->szFileName);
    // A surface that has an index map is reloaded as palette-indexed again.
    return CopyBitmap(lpSD, file, nBpp, DDPalIndexMap(lpSD) != nullptr, lpSD->nMirrorWidth, lpSD->nMirrorHeight);
}

void DDReleaseSurfaceVec(std::vector<DDSURFACEDATA>& vSD) {
    // Records are released but stay in the container.
    for (DDSURFACEDATA& sd : vSD) DDReleaseSurface(&sd);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& lSD) {
    for (DDSURFACEDATA& sd : lSD) DDReleaseSurface(&sd);
}
