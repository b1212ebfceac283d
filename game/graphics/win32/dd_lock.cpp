// Pixel access (lock and unlock), pixel formats, and recovery of lost devices and surfaces.
#include "game/graphics/dd_lock.h"
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"

// Copies a render target's picture into its system copy.
static HRESULT CopyRenderTarget(DTDATA* dt) {
    // The test fault makes the copy fail as the driver would.
    if (g_DDTestFaults.bFailRenderTargetCopy) return D3DERR_INVALIDCALL;
    return g_lpD3DDevice->GetRenderTargetData(dt->lpSurface, dt->lpSystemSurface);
}

BOOL cSurfaceLock::Lock(DDSURFACEDATA* lpSD) {
    // Any surface the holder still has is released first, so one holder can be locked again and
    // again.
    DDUnlock();
    if (!lpSD) return FALSE;
    if (lpDTCon) {
        // Queued sprites are drawn before the pixels are read, so the buffer shows them.
        DDFlushSpriteBatch();
        DDMirrorSource(&lpSD);
        DDRedirectBackBuffer(&lpSD);
        DTDATA* dt = lpSD->lpDT;
        if (!dt || !g_lpD3DDevice) return FALSE;
        m_nBpp = g_nBpp;
        m_nBytesPerPixel = m_nBpp / 8;
        D3DLOCKED_RECT lr{};
        // Render targets other than the back buffer cannot be locked on the card: the picture is
        // copied into the system surface and that is locked, and DDUnlock sends the edits back.
        if (dt->bRenderTarget && lpSD != &g_BackBuffer) {
            if (!dt->lpSurface || !dt->lpSystemSurface) return FALSE;
            // Without the copy the system surface holds an older picture: no pixels to hand out.
            if (FAILED(CopyRenderTarget(dt))) {
                ECLog("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
                return FALSE;
            }
            if (FAILED(dt->lpSystemSurface->LockRect(&lr, nullptr, 0))) {
                ECLog("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
                return FALSE;
            }
        } else if (dt->lpSurface) {
            if (FAILED(dt->lpSurface->LockRect(&lr, nullptr, 0))) {
                DebugErrorBoxf("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
                return FALSE;
            }
        } else {
            return FALSE;
        }
        m_lpSD = lpSD;
        m_lpBits = lr.pBits;
        // Pitch is kept in pixels, not bytes: a pitch of 1024 bytes at 32 bits gives 256.
        m_nPitch = lr.Pitch / m_nBytesPerPixel;
        return TRUE;
    }
    DDSURFACEDESC2 sd{};
    void* bits = nullptr;
    // DDLock returns TRUE with null bits for depths other than 8, 16, 24 and 32, so the null check
    // turns those into a failed lock.
    if (!DDLock(lpSD, &sd, &bits, g_nBpp) || !bits) return FALSE;
    // Under DirectDraw the depth comes from the locked surface, not from g_nBpp.
    m_nBpp = (int)sd.ddpfPixelFormat.dwRGBBitCount;
    m_nBytesPerPixel = m_nBpp / 8;
    m_lpSD = lpSD;
    m_lpBits = bits;
    m_nPitch = (int)sd.lPitch / m_nBytesPerPixel;
    return TRUE;
}

long cSurfaceLock::DDUnlock() {
    // With nothing held, the call returns 0 and does nothing, so unlocking twice is harmless.
    if (!m_lpSD) return 0;
    HRESULT hr = S_OK;
    DTDATA* dt = m_lpSD->lpDT;
    if (lpDTCon && dt) {
        // These branches mirror Lock's choice: the back buffer and plain surfaces unlock their own
        // surface, and other render targets unlock the system copy and then upload it with
        // UpdateSurface.
        if (m_lpSD == &g_BackBuffer) {
            hr = dt->lpSurface->UnlockRect();
            if (FAILED(hr)) ECLog("Back :: D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
        } else if (dt->bRenderTarget) {
            hr = dt->lpSystemSurface->UnlockRect();
            if (FAILED(hr)) ECLog("D3D_OK != m_lpSD->lpDT->lpSystemSurface->UnlockRect();");
            if (FAILED(g_lpD3DDevice->UpdateSurface(dt->lpSystemSurface, nullptr, dt->lpSurface, nullptr)))
                DebugErrorBoxf("FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, m_lpSD->lpDT->lpSurface, NULL)");
        } else {
            hr = dt->lpSurface->UnlockRect();
            if (FAILED(hr)) ECLog("D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
        }
    } else if (IDirectDrawSurface7* s = DDSurfaceOf(m_lpSD)) {
        hr = s->Unlock(nullptr);
    }
    // Clearing the record ends the hold even when an unlock call failed.
    m_lpSD = nullptr;
    m_lpBits = nullptr;
    return hr;
}

PIXELBUF cSurfaceLock::Buffer() const {
    PIXELBUF b{};
    // An unlocked holder gives an all-empty buffer.
    if (!m_lpSD) return b;
    b.lpBits = m_lpBits;
    b.nPitch = m_nPitch;
    b.nBpp = m_nBpp;
    // Width and height are the picture size from the record, not the texture size, which may be
    // larger.
    b.nWidth = m_lpSD->nWidth;
    b.nHeight = m_lpSD->nHeight;
    b.lpFormat = &DDPixelFormatOf(m_lpSD);
    return b;
}

void DDGetPixelFormat(PIXELFMT* lpFormat) {
    IDirectDrawSurface7* prim = DDSurfaceOf(&g_Primary);
    if (!prim) return;
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    // Only the shift and maximum of each colour field are written; every other field of lpFormat
    // is left as it was, as is the whole format when there is no primary or the query fails.
    if (FAILED(prim->GetPixelFormat(&pf))) return;
    int bits = (int)pf.dwRGBBitCount;
    DDMaskToField(pf.dwRBitMask, bits, &lpFormat->nShiftR, &lpFormat->nMaxR);
    DDMaskToField(pf.dwGBitMask, bits, &lpFormat->nShiftG, &lpFormat->nMaxG);
    DDMaskToField(pf.dwBBitMask, bits, &lpFormat->nShiftB, &lpFormat->nMaxB);
}

uint16_t RGBTo16(const uint8_t* lpRGB) {
    // Under Direct3D no 16-bit value is packed, and the result is always 0.
    if (lpDTCon) return 0;
    return (uint16_t)DDPackPixel(g_SurfaceFormat, lpRGB[0], lpRGB[1], lpRGB[2]);
}

BOOL DDLock(DDSURFACEDATA* lpSD, void* lpDesc, void** lplpBits, int nBpp) {
    if (lpDTCon) {
        ECLogf("D3DではDDLockは未対応");
        return FALSE;
    }
    IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
    if (!s) return FALSE;
    DDSURFACEDESC2* sd = (DDSURFACEDESC2*)lpDesc;
    *sd = DDSURFACEDESC2{};
    sd->dwSize = sizeof *sd;
    // DDLOCK_WAIT makes the lock wait while the surface is busy instead of failing.
    if (FAILED(s->Lock(nullptr, sd, DDLOCK_WAIT, nullptr))) return FALSE;
    switch (sd->ddpfPixelFormat.dwRGBBitCount) {
    case 8: case 16: case 24: case 32: *lplpBits = sd->lpSurface; break;
    default: *lplpBits = nullptr; break;
    }
    return TRUE;
}

HRESULT DDTestCooperativeLevel() {
    // The test fault fakes a lost device: each of the first nNotResettable calls returns
    // DEVICELOST, and later calls return DEVICENOTRESET. With a count of 2, the third call is the
    // first that allows a reset.
    if (g_DDTestFaults.bDeviceLost) {
        if (g_DDTestFaults.nNotResettable > 0) {
            g_DDTestFaults.nNotResettable--;
            return D3DERR_DEVICELOST;
        }
        return D3DERR_DEVICENOTRESET;
    }
    return g_lpD3DDevice->TestCooperativeLevel();
}

// While the fault is set, any present result reads as a lost device.
HRESULT DDPresentResult(HRESULT hr) { return g_DDTestFaults.bDeviceLost ? D3DERR_DEVICELOST : hr; }

BOOL DDRestoreSurface() {
    ECLog("Restore In");
    if (!lpDTCon) {
        ECLogf("DDではDDRestoreSurfaceは未対応");
        return TRUE;
    }
    // Every texture and surface not in system memory is released before Reset, since Direct3D 9
    // refuses to reset while such resources remain; system memory copies are kept.
    for (DDSURFACEDATA* sd : g_SurfaceList) {
        DTDATA* dt = sd->lpDT;
        if (!dt || dt->nMemType == DTMEMORYTYPE_SYSTEM) continue;
        if (dt->lpTexture) dt->lpTexture->Release();
        if (dt->lpSurface) dt->lpSurface->Release();
        dt->lpTexture = nullptr;
        dt->lpSurface = nullptr;
    }
    for (size_t i = 0; i < g_FontList.size(); i++) {
        ECLogf("Font i = %d", (int)i);
        long hr = g_FontList[i]->OnLostDevice();
        if (hr) ECLogf("lpFont->OnLostDevice hr = %d", (int)hr);
    }
    // The reference taken by GetBackBuffer also has to go before Reset.
    if (g_BackBuffer.lpDT && g_BackBuffer.lpDT->lpSurface) {
        g_BackBuffer.lpDT->lpSurface->Release();
        g_BackBuffer.lpDT->lpSurface = nullptr;
    }
    ECLog("a-");
    // Reset is attempted only in the resettable state; a still-lost device returns FALSE and
    // leaves the released resources for a later attempt.
    if (DDTestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
        ECLog("復旧失敗…リセット可能な状態ではありません…");
        return FALSE;
    }
    ECLog("a");
    if (FAILED(g_lpD3DDevice->Reset(&lpDTCon->d3dpp))) return FALSE;
    g_DDTestFaults.bDeviceLost = 0;
    // Reset discards render and sampler states, so they are applied again.
    DDSetRenderStates();
    g_lpD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &g_BackBuffer.lpDT->lpSurface);

    // Surfaces with a file are reloaded from it; the others are created empty and flagged bLost.
    for (size_t i = 0; i < g_SurfaceList.size(); i++) {
        DDSURFACEDATA* sd = g_SurfaceList[i];
        DTDATA* dt = sd->lpDT;
        ECLogf("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)", (int)i, sd->szSurfaceType,
               sd->szFileName, sd->nWidth, sd->nHeight);
        if (DDHasFile(sd)) {
            if (DDCreateSurfaceFromFile(sd, sd->szFileName, dt->bTransmit, g_nBpp, sd->bSystemMemory, dt->nMemType,
                                        sd->lpMirrorSrc, 0, sd->nMirrorWidth, sd->nMirrorHeight, TRUE) != DDCS_OK)
                ECLog("Err");
        } else {
            if (!DDCreateSurface(sd, sd->nWidth, sd->nHeight, dt->bTransmit, sd->bSystemMemory, dt->nMemType,
                                 sd->lpMirrorSrc, TRUE))
                ECLog("Err");
            sd->bLost = 1;
        }
    }
    // Fonts are restored only after every surface has been rebuilt.
    for (cDeviceFont* f : g_FontList) f->Restore();
    if (g_nScreenMode == 0) ShowWindow(g_hDDWnd, SW_SHOWNORMAL);
    ECLog("Restore Out");
    return TRUE;
}

static bool IsLost(IDirectDrawSurface7* s) {
    // The test fault reports every surface as lost.
    return g_DDTestFaults.bLoseSurfaces || s->IsLost() == DDERR_SURFACELOST;
}

BOOL DDRestore() {
    if (lpDTCon) {
        ECLogf("D3DではDDRestoreは未対応");
        return TRUE;
    }
    IDirectDrawSurface7* prim = DDSurfaceOf(&g_Primary);
    // Nothing is done unless the primary itself is lost.
    if (!prim || !IsLost(prim)) return TRUE;
    prim->Restore();
    if (IDirectDrawSurface7* back = DDSurfaceOf(&g_BackBuffer))
        if (IsLost(back)) back->Restore();
    for (int i = 0; g_lpSurfaceArray && i < g_nSurfaceCount; i++) {
        DDSURFACEDATA* sd = &g_lpSurfaceArray[i];
        IDirectDrawSurface7* s = DDSurfaceOf(sd);
        if (!s || !IsLost(s)) continue;
        s->Restore();
        // System memory surfaces keep their contents after Restore and need no reload.
        if (sd->bSystemMemory) continue;
        if (DDHasFile(sd)) DDReloadSurface(sd, g_nBpp);
        else sd->bLost = 1;
    }
    // The simulated loss is cleared once every surface has been handled.
    g_DDTestFaults.bLoseSurfaces = 0;
    // In 8-bit mode the palette entries are written again from g_PaletteWork.
    if (g_nBpp == 8 && g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, (PALETTEENTRY*)g_PaletteWork);
    for (cDeviceFont* f : g_FontList) f->Restore();
    return TRUE;
}
