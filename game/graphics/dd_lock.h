// Pixel access to surfaces, the pixel formats, and recovery of lost surfaces and devices.
#pragma once
#include "game/graphics/dd_pixel.h"
#include "game/graphics/dd_surface.h"

// Holds one locked surface; releasing it unlocks. Pixel code works on Buffer().
class cSurfaceLock {
public:
    cSurfaceLock() {}
    explicit cSurfaceLock(DDSURFACEDATA* lpSD) { Lock(lpSD); }
    ~cSurfaceLock() { DDUnlock(); }
    cSurfaceLock(const cSurfaceLock&) = delete;
    cSurfaceLock& operator=(const cSurfaceLock&) = delete;

    // Locks the surface (Direct3D: its mirror source, or the virtual back buffer for the back
    // buffer while that is on). False when the lock failed; nothing is then held.
    BOOL Lock(DDSURFACEDATA* lpSD);
    long DDUnlock();
    bool Locked() const { return m_lpSD != nullptr; }
    // The locked pixels: size of the picture, pitch in pixels, depth and 16-bit layout.
    PIXELBUF Buffer() const;

    DDSURFACEDATA* m_lpSD = nullptr;
    void* m_lpBits = nullptr;
    int m_nPitch = 0;
    int m_nBpp = 32;
    int m_nBytesPerPixel = 4;
};

void DDGetPixelFormat(PIXELFMT* lpFormat);
uint16_t RGBTo16(const uint8_t* lpRGB);
// DirectDraw lock of the whole surface; lpDesc is a DDSURFACEDESC2.
BOOL DDLock(DDSURFACEDATA* lpSD, void* lpDesc, void** lplpBits, int nBpp);
BOOL DDRestoreSurface();
BOOL DDRestore();
