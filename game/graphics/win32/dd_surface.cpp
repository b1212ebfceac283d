// Surfaces: blank and from bitmap files, the restore list, surface tables, release.
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Allocates the Direct3D record when a device context exists, otherwise the DirectDraw record. An
// existing record is kept, so restore calls reuse it.
void DDSURFACEDATA::DDAllocSurfaceData() {
    if (lpDTCon) {
        if (!lpDT) lpDT = new DTDATA{};
    } else if (!lpDDObj) {
        lpDDObj = new DDOBJ{};
    }
}

IDirect3DVertexBuffer9* DDCreateQuadBuffer(UINT nBytes) {
    IDirect3DVertexBuffer9* vb = nullptr;
    // Creates a managed-pool, write-only buffer; returns null when there is no device or creation
    // fails.
    if (!g_lpD3DDevice ||
        FAILED(g_lpD3DDevice->CreateVertexBuffer(nBytes, D3DUSAGE_WRITEONLY, kQuadFVF, D3DPOOL_MANAGED, &vb, nullptr)))
        return nullptr;
    return vb;
}

void DDForgetSurface(const DDSURFACEDATA* lpSD) {
    // Removes every entry equal to lpSD and frees nothing.
    g_SurfaceList.erase(std::remove(g_SurfaceList.begin(), g_SurfaceList.end(), lpSD), g_SurfaceList.end());
}

HBITMAP DDLoadBitmapFile(const char* szFile, BITMAP* lpBm) {
    if (!szFile || !szFile[0]) return nullptr;
    // The file is loaded as a DIB section. The caller owns the returned handle and must delete it.
    HBITMAP hbm = (HBITMAP)LoadImageA(nullptr, szFile, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
    // When the BITMAP cannot be filled, the handle is freed and null returned, so a non-null
    // result always comes with valid dimensions.
    if (hbm && lpBm && !GetObjectA(hbm, sizeof(BITMAP), lpBm)) {
        DeleteObject(hbm);
        return nullptr;
    }
    return hbm;
}

void DDTextureSize(int* pWidth, int* pHeight) {
    if (!lpDTCon) return;
    // The sizes are adjusted in place according to the device's power-of-two and square-only
    // flags; without a device they stay as given.
    DDTextureSizeFor(pWidth, pHeight, lpDTCon->bPow2, lpDTCon->bSquareOnly);
}

BOOL DDCheckTextureSize(int nWidth, int nHeight) {
    // Without a device every size passes. Otherwise each dimension over the device limit is logged
    // on its own, and either one makes the result FALSE.
    if (!lpDTCon) return TRUE;
    BOOL ok = TRUE;
    if (nWidth > (int)lpDTCon->caps.MaxTextureWidth) {
        ReportLogEC("このビデオカードでは横幅%dを超える画像はサポートされていません！", (int)lpDTCon->caps.MaxTextureWidth);
        ok = FALSE;
    }
    if (nHeight > (int)lpDTCon->caps.MaxTextureHeight) {
        ReportLogEC("このビデオカードでは縦幅%dを超える画像はサポートされていません！", (int)lpDTCon->caps.MaxTextureHeight);
        ok = FALSE;
    }
    return ok;
}

// A texture that cannot be made at all ends the game: the user is told why first.
static void TextureFailure() {
    // The stored message is shown only when one exists; closing the main window is requested
    // either way.
    if (lpDTCon && !lpDTCon->strTexError.empty()) ErrorBoxf("%s", lpDTCon->strTexError.c_str());
    Platform().PostCloseMainWindow();
}

// Creates a DirectDraw offscreen surface, in video memory unless system memory is asked for. A
// video memory failure is retried in system memory, and the record then reports system memory.
static BOOL CreateSurfaceDD(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int bSystemMemory) {
    if (!g_lpDD) return FALSE;
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    sd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    sd.dwWidth = (DWORD)nWidth;
    sd.dwHeight = (DWORD)nHeight;
    sd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (bSystemMemory ? DDSCAPS_SYSTEMMEMORY : 0);
    IDirectDrawSurface7* s = nullptr;
    if (FAILED(g_lpDD->CreateSurface(&sd, &s, nullptr))) {
        if (bSystemMemory) {
            ReportLogEC("CreateSurface System Err");
            return FALSE;
        }
        sd.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
        if (FAILED(g_lpDD->CreateSurface(&sd, &s, nullptr))) {
            ReportLogEC("CreateSurface Video -> System Err");
            return FALSE;
        }
        bSystemMemory = 1;
    }
    lpSD->lpDDObj->lpDDS = s;
    // The color key is set only when bTransmit is exactly 1. Both ends of the key range are
    // g_dwTransmit, so that single color is transparent.
    if (bTransmit == 1) {
        DDCOLORKEY ck = {g_dwTransmit, g_dwTransmit};
        if (FAILED(s->SetColorKey(DDCKEY_SRCBLT, &ck))) ReportLogEC("SetColorKey Err");
    }
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->bSystemMemory = bSystemMemory;
    // A new surface starts filled with 0.
    DDFillRect(lpSD, 0, 0, nWidth, nHeight, 0);
    return TRUE;
}

// With bRestore set, the record keeps its settings and only its textures are made again; the
// restore list is not extended. Without a device context this falls back to a DirectDraw surface.
BOOL DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int bSystemMemory,
                     int nMemType, DDSURFACEDATA* lpMirrorSrc, BOOL bRestore) {
    if (!lpSD) return FALSE;
    lpSD->DDAllocSurfaceData();
    if (!lpDTCon) return CreateSurfaceDD(lpSD, nWidth, nHeight, bTransmit, bSystemMemory);

    DTDATA* dt = lpSD->lpDT;
    HRESULT hr;
    if (!bRestore) {
        strcpy(lpSD->szSurfaceType, "OffScreen");
        strcpy(lpSD->szFileName, "E");
        dt->nMemType = nMemType;
        dt->lpSurface = dt->lpSystemSurface = nullptr;
        dt->lpTexture = nullptr;
        dt->lpVB = nullptr;
        dt->bTransmit = bTransmit == 1;
        lpSD->lpMirrorSrc = lpMirrorSrc;
        if (!lpMirrorSrc) {
            // nIndex is a unique number from the context counter. DDReleaseSurface removes restore
            // list entries by it.
            dt->nIndex = lpDTCon->nNextIndex++;
            dt->lpVB = DDCreateQuadBuffer(kQuadBytes);
            if (!dt->lpVB) {
                ReportLogEC("CreateVertexBuffer Err");
                return FALSE;
            }
        }
    }
    // A mirror record gets sizes only and no texture or vertex buffer of its own.
    if (lpMirrorSrc) {
        lpSD->nWidth = lpSD->nTexWidth = nWidth;
        lpSD->nHeight = lpSD->nTexHeight = nHeight;
        lpSD->bSystemMemory = bSystemMemory;
        return TRUE;
    }
    int tw = nWidth, th = nHeight;
    // The texture size may exceed the logical size. A size over the device limit is only logged,
    // and creation is still attempted.
    DDTextureSize(&tw, &th);
    if (!DDCheckTextureSize(tw, th)) ReportLogEC("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");

    // A request for video memory without a render target is turned into a render-target request.
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_NORT) dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT) {
        dt->bRenderTarget = 1;
        hr = D3DXCreateTexture(g_lpD3DDevice, (UINT)tw, (UINT)th, 1, D3DUSAGE_RENDERTARGET,
                               lpDTCon->fmtTexture, D3DPOOL_DEFAULT, &dt->lpTexture);
        // Running out of video memory falls back to a system-memory texture; any other failure
        // returns FALSE.
        if (hr == D3DERR_OUTOFVIDEOMEMORY) {
            ReportLogEC("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
            dt->nMemType = DTMEMORYTYPE_SYSTEM;
        } else if (FAILED(hr)) {
            dt->lpTexture = nullptr;
            return FALSE;
        }
    }
    // A restore does not make the system-memory texture again: it is kept, and only its surface
    // pointer is fetched again below.
    if (dt->nMemType == DTMEMORYTYPE_SYSTEM && !bRestore) {
        dt->bRenderTarget = 0;
        hr = D3DXCreateTexture(g_lpD3DDevice, (UINT)tw, (UINT)th, 1, D3DUSAGE_DYNAMIC, lpDTCon->fmtTexture,
                               D3DPOOL_SYSTEMMEM, &dt->lpTexture);
        if (FAILED(hr)) {
            dt->lpTexture = nullptr;
            ReportLogEC("D3DXCreateTexture Err hr = %x", (unsigned)hr);
            TextureFailure();
            return FALSE;
        }
    }
    // A restore can arrive here with no texture, for example when render-target creation fell back
    // to system memory during the restore.
    if (!dt->lpTexture) return FALSE;
    if (dt->lpSurface) dt->lpSurface->Release();  // a system texture kept through a restore
    dt->lpSurface = nullptr;
    hr = dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface);
    if (FAILED(hr)) {
        dt->lpSurface = nullptr;
        ReportLogEC("GetSurfaceLevel Err hr = %x", (unsigned)hr);
        return FALSE;
    }
    // The level description gives the real texture size, which becomes nTexWidth and nTexHeight.
    dt->lpTexture->GetLevelDesc(0, &dt->desc);
    // Each render-target texture gets a system-memory surface of the same size and format, made
    // once and kept through restores.
    if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT && !bRestore) {
        hr = g_lpD3DDevice->CreateOffscreenPlainSurface(dt->desc.Width, dt->desc.Height, dt->desc.Format,
                                                        D3DPOOL_SYSTEMMEM, &dt->lpSystemSurface, nullptr);
        if (FAILED(hr)) {
            dt->lpSystemSurface = nullptr;
            ReportLogEC("CreateOffscreenPlainSurface Err hr = %x", (unsigned)hr);
            TextureFailure();
            return FALSE;
        }
    }
    lpSD->nWidth = nWidth;
    lpSD->nHeight = nHeight;
    lpSD->nTexWidth = (int)dt->desc.Width;
    lpSD->nTexHeight = (int)dt->desc.Height;
    // A render-target texture is cleared to the opaque transmit color, then the current target is
    // set back. Other textures fail DDSetRenderTarget and skip the clear.
    if (DDSetRenderTarget(0, lpSD)) {
        g_lpD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, lpDTCon->dwTransmitOpaque, 1.0f, 0);
        DDSetRenderTarget(0, lpDTCon->lpTargetSD);
    }
    if (!bRestore) g_SurfaceList.push_back(lpSD);
    return TRUE;
}

// Called when an array of nCount records has moved. Each list pointer inside the old range moves
// to the same offset in the new one, so lpOld + 3 becomes lpNew + 3. The old range is compared
// only by address and never read.
void DDSurfacesMoved(const DDSURFACEDATA* lpOld, size_t nCount, DDSURFACEDATA* lpNew) {
    // The restore list follows the records.
    for (DDSURFACEDATA*& p : g_SurfaceList)
        if (p >= lpOld && p < lpOld + nCount) p = lpNew + (p - lpOld);
}

// The bitmap is loaded only for its dimensions. A blank surface of that size is made, then
// CopyBitmap fills it from the file name. An unreadable file logs the name and returns
// DDCS_LOADIMAGE_ERR.
static int CreateFromFileDD(DDSURFACEDATA* lpSD, const char* szFile, int bTransmit, int nBpp, int bSystemMemory,
                            int bPalIndex, int nMirrorWidth, int nMirrorHeight) {
    BITMAP bm;
    HBITMAP hbm = DDLoadBitmapFile(szFile, &bm);
    if (!hbm) {
        ECLog(szFile);
        return DDCS_LOADIMAGE_ERR;
    }
    DeleteObject(hbm);
    if (!DDCreateSurface(lpSD, bm.bmWidth, bm.bmHeight, bTransmit, bSystemMemory, 0, nullptr, FALSE))
        return DDCS_CREATESURFACE_ERR;
    char file[260];
    DDCopyFileName(file, szFile);
    if (!CopyBitmap(lpSD, file, nBpp, bPalIndex, nMirrorWidth, nMirrorHeight)) return DDCS_LOADIMAGE_ERR;
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    lpSD->nWidth = lpSD->nTexWidth = bm.bmWidth;
    lpSD->nHeight = lpSD->nTexHeight = bm.bmHeight;
    DDCopyFileName(lpSD->szFileName, file);
    return DDCS_OK;
}

// Returns a DDCS code, or for a failed D3DX load the HRESULT cast to int. With bRestore set, the
// settings already on the record are reused and the restore list is not extended.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bTransmit, int nBpp, int bSystemMemory,
                            int nMemType, DDSURFACEDATA* lpMirrorSrc, int bPalIndex, int nMirrorWidth,
                            int nMirrorHeight, BOOL bRestore) {
    if (!lpSD) return DDCS_CREATESURFACE_ERR;
    if (!lpDTCon) {
        lpSD->DDAllocSurfaceData();
        return CreateFromFileDD(lpSD, szFile, bTransmit, nBpp, bSystemMemory, bPalIndex, nMirrorWidth, nMirrorHeight);
    }
    char file[260];
    // The rest of the function works on this local copy of the name.
    DDCopyFileName(file, szFile);
    lpSD->DDAllocSurfaceData();
    DTDATA* dt = lpSD->lpDT;
    if (!bRestore) {
        strcpy(lpSD->szSurfaceType, "OffScreenFromFile");
        DDCopyFileName(lpSD->szFileName, file);
        dt->nMemType = nMemType;
        dt->lpSurface = dt->lpSystemSurface = nullptr;
        dt->lpTexture = nullptr;
        dt->lpVB = nullptr;
        dt->bTransmit = bTransmit;
        lpSD->lpMirrorSrc = lpMirrorSrc;
        if (!lpMirrorSrc) {
            dt->nIndex = lpDTCon->nNextIndex++;
            HRESULT hr = g_lpD3DDevice->CreateVertexBuffer(kQuadBytes, D3DUSAGE_WRITEONLY, kQuadFVF,
                                                           D3DPOOL_MANAGED, &dt->lpVB, nullptr);
            if (FAILED(hr)) {
                dt->lpVB = nullptr;
                ReportLogEC("CreateVertexBuffer Err %x", (unsigned)hr);
                return DDCS_CREATESURFACE_ERR;
            }
        }
    }
    BITMAP bm;
    HBITMAP hbm = DDLoadBitmapFile(file, &bm);
    if (!hbm) {
        // An empty name fails without a log line.
        if (file[0]) ReportLogEC("LoadImage Err %s", file);
        return DDCS_LOADIMAGE_ERR;
    }
    DeleteObject(hbm);
    // A mirror record takes the file's size and makes no texture.
    if (lpMirrorSrc) {
        lpSD->nWidth = lpSD->nTexWidth = bm.bmWidth;
        lpSD->nHeight = lpSD->nTexHeight = bm.bmHeight;
    } else {
        int tw = bm.bmWidth, th = bm.bmHeight;
        DDTextureSize(&tw, &th);
        if (!DDCheckTextureSize(tw, th))
            ReportLogEC("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", file);
        // In 16-bit mode the file-specific transmit color is used. The key gets full alpha: red
        // 255, green 0, blue 255 gives 0xFFFF00FF, and D3DX turns that color transparent.
        const RGBTRIPLE& k = g_nBpp == 16 ? lpDTCon->rgbTransmitFile : lpDTCon->rgbTransmit;
        D3DCOLOR key = 0xFF000000u | (DWORD)k.rgbtRed << 16 | (DWORD)k.rgbtGreen << 8 | k.rgbtBlue;
        if (dt->nMemType == DTMEMORYTYPE_VIDEO_NORT) {
            ECLog("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
            dt->nMemType = DTMEMORYTYPE_VIDEO_RT;
        }
        HRESULT hr;
        if (dt->nMemType == DTMEMORYTYPE_VIDEO_RT) {
            // An earlier texture is released first, so a restore replaces it instead of keeping
            // both.
            if (dt->lpTexture) dt->lpTexture->Release();
            dt->lpTexture = nullptr;
            hr = D3DXCreateTextureFromFileExA(g_lpD3DDevice, file, (UINT)tw, (UINT)th, 1, 0, lpDTCon->fmtTexture,
                                              D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, key, nullptr,
                                              nullptr, &dt->lpTexture);
            if (hr == D3DERR_OUTOFVIDEOMEMORY) {
                ReportLogEC("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", file);
                dt->nMemType = DTMEMORYTYPE_SYSTEM;
            } else if (FAILED(hr)) {
                dt->lpTexture = nullptr;
                ReportLogEC("テクスチャの作成に失敗。(%s)", file);
                return (int)hr;
            }
        }
        // As in DDCreateSurface, a restore keeps the system-memory texture rather than loading it
        // again.
        if (dt->nMemType == DTMEMORYTYPE_SYSTEM && !bRestore) {
            hr = D3DXCreateTextureFromFileExA(g_lpD3DDevice, file, (UINT)tw, (UINT)th, 1, D3DUSAGE_DYNAMIC,
                                              lpDTCon->fmtTexture, D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                              key, nullptr, nullptr, &dt->lpTexture);
            if (FAILED(hr)) {
                dt->lpTexture = nullptr;
                ReportLogEC("D3DXCreateTextureFromFileEx Err %x %s", (unsigned)hr, file);
                TextureFailure();
                return (int)hr;
            }
        }
        dt->bRenderTarget = 0;
        if (!dt->lpTexture) return DDCS_CREATESURFACE_ERR;
        if (dt->lpSurface) dt->lpSurface->Release();  // a system texture kept through a restore
        dt->lpSurface = nullptr;
        if (FAILED(dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface))) {
            dt->lpSurface = nullptr;
            return DDCS_CREATESURFACE_ERR;
        }
        dt->lpTexture->GetLevelDesc(0, &dt->desc);
        lpSD->nWidth = bm.bmWidth;
        lpSD->nHeight = bm.bmHeight;
        lpSD->nTexWidth = (int)dt->desc.Width;
        lpSD->nTexHeight = (int)dt->desc.Height;
        // A temporary unmirrored copy is loaded with zero mirror sizes, so the recursion goes no
        // deeper. CreateMirror builds from it, and the copy is released again, which also drops it
        // from the restore list by its index.
        if (nMirrorWidth || nMirrorHeight) {
            DDSURFACEDATA tmp{};
            int r = DDCreateSurfaceFromFile(&tmp, file, bTransmit, nBpp, bSystemMemory, nMemType, nullptr, 0, 0, 0, FALSE);
            BOOL ok = r == DDCS_OK && CreateMirror(lpSD, &tmp, nMirrorWidth, nMirrorHeight);
            DDReleaseSurface(&tmp);
            if (!ok) {
                ReportLogEC("CreateMirror Err");
                return DDCS_MIRROR_ERR;
            }
        }
        if (!bRestore) g_SurfaceList.push_back(lpSD);
    }
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    lpSD->bSystemMemory = bSystemMemory;
    // The palette index map is rebuilt on every call, and only when it is requested outside 8-bit
    // mode.
    delete[] dt->lpPalIndex;
    dt->lpPalIndex = nullptr;
    if (bPalIndex && g_nBpp != 8) DDMakePalIndexMap(&dt->lpPalIndex, lpSD);
    return DDCS_OK;
}

BOOL DDBitmapFileSize(const char* szFile, int* pWidth, int* pHeight) {
    BITMAP bm;
    HBITMAP hbm = DDLoadBitmapFile(szFile, &bm);
    // On failure the outputs are left unchanged.
    if (!hbm) return FALSE;
    DeleteObject(hbm);
    *pWidth = bm.bmWidth;
    *pHeight = bm.bmHeight;
    return TRUE;
}

uint8_t* DDPalIndexMap(const DDSURFACEDATA* lpSD) {
    // The Direct3D record takes precedence over the DirectDraw one.
    if (lpSD->lpDT) return lpSD->lpDT->lpPalIndex;
    if (lpSD->lpDDObj) return lpSD->lpDDObj->lpPalIndex;
    return nullptr;
}

// A mirror record owns no textures, so only its record is freed. For other records, every restore
// list entry with the same index is removed. Both record pointers are nulled, so a second call
// does nothing.
void DDReleaseSurface(DDSURFACEDATA* lpSD) {
    if (!lpSD) return;
    if (DTDATA* dt = lpSD->lpDT) {
        DDFlushSpriteBatch();  // quads still to draw may come from it
        if (!lpSD->lpMirrorSrc) {
            if (dt->lpTexture) dt->lpTexture->Release();
            if (dt->lpVB) dt->lpVB->Release();
            if (dt->lpSystemSurface) dt->lpSystemSurface->Release();
            if (dt->lpSurface) dt->lpSurface->Release();
            g_SurfaceList.erase(std::remove_if(g_SurfaceList.begin(), g_SurfaceList.end(),
                                               [&](DDSURFACEDATA* p) { return p->lpDT && p->lpDT->nIndex == dt->nIndex; }),
                                g_SurfaceList.end());
            delete[] dt->lpPalIndex;
        }
        delete dt;
        lpSD->lpDT = nullptr;
    }
    if (DDOBJ* dd = lpSD->lpDDObj) {
        if (dd->lpDDS) dd->lpDDS->Release();
        delete[] dd->lpPalIndex;
        delete dd;
        lpSD->lpDDObj = nullptr;
    }
}
