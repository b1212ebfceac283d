// The surface record of the graphics layer, and the definition rows surfaces are made from.
#pragma once
#include "game/graphics/dd_types.h"

struct DTDATA;  // Direct3D part (game/graphics/win32/dd_win32.h)
struct DDOBJ;   // DirectDraw part

struct DDSURFACEDATA {
    DTDATA* lpDT;
    DDOBJ* lpDDObj;
    char szSurfaceType[260];  // kind of surface, for the logs
    int nWidth, nHeight;      // the picture
    int nTexWidth, nTexHeight;
    char szFileName[260];     // "E" or empty: no file
    int bSystemMemory;
    int nMirrorWidth, nMirrorHeight;
    DDSURFACEDATA* lpMirrorSrc;
    int bLost;  // contents lost: the owner redraws them

    // Allocates the part of the running back end when it is missing.
    void DDAllocSurfaceData();
};

// One row of a surface-definition table.
struct DDSURFACEDEF {
    char szFileName[260];  // "E": a blank surface of nWidth x nHeight
    int32_t bTransmit;
    int32_t bSystemMemory;
    int32_t nMemType;
    DDSURFACEDATA* lpMirrorSrc;
    int32_t bPalIndex;
    int32_t bOptional;  // a failed load is ignored
    int32_t nMirrorWidth, nMirrorHeight;
    int32_t nWidth, nHeight;
};

// True when the record names a bitmap file.
inline bool DDHasFile(const DDSURFACEDATA* lpSD) {
    return lpSD->szFileName[0] && !(lpSD->szFileName[0] == 'E' && lpSD->szFileName[1] == 0);
}

#include <cstddef>
#include <list>
#include <vector>

BOOL DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int bSystemMemory,
                     int nMemType, DDSURFACEDATA* lpMirrorSrc, BOOL bRestore);
// The definition row kept beside a surface made at run time (no file).
DDSURFACEDEF DDDefRow(int bTransmit, int bSystemMemory, int nMemType, DDSURFACEDATA* lpMirrorSrc);
BOOL DDCreateSurfaceVec(std::vector<DDSURFACEDATA>& vSD, std::vector<DDSURFACEDEF>& vDef,
                        int nWidth, int nHeight, int bTransmit, int bSystemMemory, int nMemType,
                        DDSURFACEDATA* lpMirrorSrc);
BOOL DDCreateSurfaceList(std::list<DDSURFACEDATA>& lSD, std::list<DDSURFACEDEF>& lDef,
                         int nWidth, int nHeight, int bTransmit, int bSystemMemory, int nMemType,
                         DDSURFACEDATA* lpMirrorSrc);
BOOL DDRemoveSurface(std::list<DDSURFACEDATA>& lSD, std::list<DDSURFACEDEF>& lDef,
                     DDSURFACEDATA* lpSD);
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bTransmit, int nBpp,
                            int bSystemMemory, int nMemType, DDSURFACEDATA* lpMirrorSrc,
                            int bPalIndex, int nMirrorWidth, int nMirrorHeight, BOOL bRestore);
BOOL DDCreateError(int nCode);
// Growing a vector of surface records moved nCount of them from lpOld to lpNew: the back end's
// own lists of surfaces follow them.
void DDSurfacesMoved(const DDSURFACEDATA* lpOld, size_t nCount, DDSURFACEDATA* lpNew);
// A file name into a record's 260-byte field, cut to fit.
void DDCopyFileName(char* dst, const char* src);
// The size of a bitmap file as the back end's loader reads it; false when it cannot.
BOOL DDBitmapFileSize(const char* szFile, int* pWidth, int* pHeight);
BOOL DDLoadSurfaces(DDSURFACEDATA* lpSurfaceArray, const int* lpIndices, int nCount);
BOOL DDCheckBitmapSize(int* pTooLarge, const char* szFile, int nMaxWidth, int nMaxHeight);
BOOL DDLoadPaletteFromFile(PALENTRY* lpPal, const char* szFile, int nUnused);
BOOL DDSetTransmit(const char* szFile);
BOOL DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);
BOOL CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBpp, int bPalIndex, int nMirrorWidth,
                int nMirrorHeight);
BOOL CreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nMirrorWidth, int nMirrorHeight);
BOOL DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVec(std::vector<DDSURFACEDATA>& vSD);
void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& lSD);
BOOL DDMakePalIndexMap(uint8_t** lppMap, DDSURFACEDATA* lpSD);
void DDTextureSize(int* pWidth, int* pHeight);
BOOL DDCheckTextureSize(int nWidth, int nHeight);
// Reads a palette from the pixels of a picture (for screens without a hardware palette).
BOOL DDSetPalette_UnPal(PALENTRY* lpPal, DDSURFACEDATA* lpSD);
// The palette-index map of a surface (null when it has none).
uint8_t* DDPalIndexMap(const DDSURFACEDATA* lpSD);
