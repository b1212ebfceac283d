// Bitmaps into surfaces, mirrored cells, the palette, the transparent colour, palette-index maps.
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"

#include <cstdio>
#include <cstring>

namespace {
// A bitmap file loaded as a DIB section, with direct access to its rows.
struct cDib {
    // Null when the file failed to load or its DIBSECTION could not be read; every caller checks
    // it before using the size, rows or colour table.
    HBITMAP hbm = nullptr;
    // Filled by GetObjectA; Width, Height, Bpp and Row all read from it.
    DIBSECTION ds{};
    explicit cDib(const char* szFile) {
        hbm = DDLoadBitmapFile(szFile, nullptr);
        // GetObjectA returns the full DIBSECTION size only for a DIB section; any other count
        // means bmBits is unusable, so the bitmap is dropped and hbm becomes null.
        if (hbm && GetObjectA(hbm, sizeof ds, &ds) != sizeof ds) {
            DeleteObject(hbm);
            hbm = nullptr;
        }
    }
    ~cDib() {
        if (hbm) DeleteObject(hbm);
    }
    int Width() const { return ds.dsBm.bmWidth; }
    int Height() const { return ds.dsBm.bmHeight; }
    int Bpp() const { return ds.dsBm.bmBitsPixel; }
    // Row y counted from the top of the picture.
    const uint8_t* Row(int y) const {
        const uint8_t* bits = (const uint8_t*)ds.dsBm.bmBits;
        // A positive biHeight marks a bottom-up DIB whose first stored row is the bottom of the
        // picture: with Height 100, y 0 maps to stored row 99. A negative height is top-down, so y
        // is used as is.
        int row = ds.dsBmih.biHeight > 0 ? Height() - 1 - y : y;
        // bmWidthBytes is the padded stride, so rows are reached by it and not by width times
        // bytes per pixel; the cast widens the product before it is added.
        return bits + (intptr_t)row * ds.dsBm.bmWidthBytes;
    }
    // GetDIBColorTable reads the table of the bitmap selected into a DC, so the bitmap is selected
    // into a temporary memory DC first; returns the number of entries copied, at most 256, and
    // zero for bitmaps without a table.
    int ColorTable(RGBQUAD* lpColors) const {
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(hdc, hbm);
        int n = (int)GetDIBColorTable(hdc, 0, 256, lpColors);
        // The old object is restored before DeleteDC so the bitmap is no longer selected anywhere
        // when the destructor deletes it.
        SelectObject(hdc, old);
        DeleteDC(hdc);
        return n;
    }
};
}  // namespace

// Loads a bitmap file into lpSD's surface, optionally mirrored in cells, then records size, mirror
// cells and file name in lpSD. Returns TRUE without doing anything when lpDTCon is set or the name
// is empty, and FALSE when the file or the surface is missing.
BOOL CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBpp, int bPalIndex, int nMirrorWidth,
                int nMirrorHeight) {
    if (lpDTCon || !szFile || !szFile[0]) return TRUE;
    char file[260];
    // The name is copied into a 260-char buffer, truncating longer names; this copy is both what
    // gets loaded and what is stored in szFileName.
    snprintf(file, sizeof file, "%s", szFile);
    cDib dib(file);
    if (!dib.hbm || !DDSurfaceOf(lpSD)) return FALSE;
    int w = dib.Width(), h = dib.Height(), bmBpp = dib.Bpp();
    // Pixels are written by hand when the screen is 8 bits (indices copied straight) or 16 bits
    // fed from a 24- or 32-bit file (each pixel converted); every other case goes through GDI on
    // the surface's DC.
    bool lockPath = g_nBpp == 8 || (g_nBpp == 16 && (bmBpp == 24 || bmBpp == 32));
    if (lockPath) {
        cSurfaceLock lock;
        // The lock is also rejected when its depth differs from g_nBpp, because the writes below
        // assume the screen depth.
        if (lock.Lock(lpSD) && lock.m_nBpp == g_nBpp) {
            PIXELBUF px = lock.Buffer();
            // At 8 bits the surface must match the bitmap in size and the file must be 8-bit;
            // otherwise only an error is logged, the pixels stay as they were, and the fields
            // below are still updated.
            if (g_nBpp == 8 && (lpSD->nWidth != w || lpSD->nHeight != h || bmBpp != 8)) {
                ECLogf("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", file, lpSD->nWidth, lpSD->nHeight, w, h);
            } else {
                // The 16-bit key colour is passed to DDBitmapTo16 together with g_dwTransmit for
                // every pixel.
                const RGBTRIPLE key = lpDDCon ? lpDDCon->rgbKey16 : RGBTRIPLE{};
                // Bytes per source pixel: 3 for a 24-bit file, 4 for a 32-bit one.
                int step = bmBpp / 8;
                for (int y = 0; y < h; y++) {
                    // With mirror cells DDMirrorPos gives the target row; the first row that lands
                    // at or beyond the locked height ends the whole copy.
                    int ty = nMirrorHeight ? DDMirrorPos(y, nMirrorHeight) : y;
                    if (ty >= px.nHeight) break;
                    const uint8_t* src = dib.Row(y);
                    for (int x = 0; x < w; x++) {
                        int tx = nMirrorWidth ? DDMirrorPos(x, nMirrorWidth) : x;
                        // Likewise the first column at or beyond the locked width ends that row.
                        if (tx >= px.nWidth) break;
                        if (g_nBpp == 8) {
                            px.Row8(ty)[tx] = src[x];
                        } else {
                            // DIB pixels are stored blue, green, red, so p[2], p[1], p[0] hand
                            // over red, green, blue.
                            const uint8_t* p = src + x * step;
                            px.Row16(ty)[tx] = DDBitmapTo16(p[2], p[1], p[0], key.rgbtRed, key.rgbtGreen,
                                                            key.rgbtBlue, g_dwTransmit, g_SurfaceFormat);
                        }
                    }
                }
            }
        }
    } else {
        // The bitmap is selected into a DC compatible with the surface's DC and blitted, so GDI
        // converts between depths.
        HDC hdc = nullptr;
        IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
        if (SUCCEEDED(s->GetDC(&hdc))) {
            HDC mem = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(mem, dib.hbm);
            if (!nMirrorWidth && !nMirrorHeight) {
                BitBlt(hdc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
            } else {
                // Cell size per axis is the mirror size when set, otherwise the whole bitmap: a
                // 64-wide picture with nMirrorWidth 16 is copied as four 16-wide cells.
                int cw = nMirrorWidth ? nMirrorWidth : w, ch = nMirrorHeight ? nMirrorHeight : h;
                for (int y = 0; y < h; y += ch)
                    for (int x = 0; x < w; x += cw) {
                        // A negative destination width with the origin on the cell's last column
                        // makes StretchBlt flip the cell: source x 16..31 with cw 16 is drawn from
                        // x 31 leftwards.
                        int dx = nMirrorWidth ? x + cw - 1 : x, dw = nMirrorWidth ? -cw : cw;
                        int dy = nMirrorHeight ? y + ch - 1 : y, dh = nMirrorHeight ? -ch : ch;
                        StretchBlt(hdc, dx, dy, dw, dh, mem, x, y, cw, ch, SRCCOPY);
                    }
            }
            // The memory DC is restored and freed before ReleaseDC, which pairs with the
            // successful GetDC.
            SelectObject(mem, old);
            DeleteDC(mem);
            s->ReleaseDC(hdc);
        }
    }
    // The texture size is set to the bitmap size here.
    lpSD->nWidth = lpSD->nTexWidth = w;
    lpSD->nHeight = lpSD->nTexHeight = h;
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    snprintf(lpSD->szFileName, sizeof lpSD->szFileName, "%s", file);
    // The map hangs on lpSD->lpDDObj and is rebuilt from the pixels just written; its result
    // becomes the return value.
    if (bPalIndex && g_nBpp != 8) return DDMakePalIndexMap(&lpSD->lpDDObj->lpPalIndex, lpSD);
    return TRUE;
}

// Direct3D only: builds lpSD as the horizontally mirrored copy of lpSrc, one cell at a time. Calls
// without lpDTCon, with nMirrorWidth 0, or with any nonzero nMirrorHeight return TRUE without
// drawing.
BOOL CreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nMirrorWidth, int nMirrorHeight) {
    if (!lpDTCon || nMirrorWidth == 0 || nMirrorHeight != 0) return TRUE;
    // The target is cleared to the transparent colour first, so columns no cell covers stay
    // transparent; the render target then goes back to lpDTCon->lpTargetSD.
    if (DDSetRenderTarget(0, lpSD)) {
        g_lpD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, lpDTCon->dwTransparent, 1.0f, 0);
        DDSetRenderTarget(0, lpDTCon->lpTargetSD);
    }
    // Only whole cells are copied: a 100-wide source with 32-wide cells gives three cells and
    // leaves the last 4 columns cleared.
    for (int i = 0; i < lpSrc->nWidth / nMirrorWidth; i++) {
        int x = i * nMirrorWidth;
        // The source is given from the cell's right edge with a negative width: cell 1 of width 32
        // passes source x 64 and width -32 for destination x 32.
        DDStretchBlt(lpSD, x, 0, nMirrorWidth, lpSrc->nHeight, lpSrc, x + nMirrorWidth, 0, -nMirrorWidth,
                     lpSrc->nHeight, kBltOpaque);
    }
    return TRUE;
}

// Builds one byte per pixel of lpSD holding the g_Palette index chosen by DDFindPalIndex16 or
// DDFindPalIndex32, replacing any map at *lppMap. The map is sized height times pitch and indexed
// y*nPitch+x, so bytes past nWidth in a row stay zero.
BOOL DDMakePalIndexMap(uint8_t** lppMap, DDSURFACEDATA* lpSD) {
    cSurfaceLock lock;
    if (!lock.Lock(lpSD)) {
        // A lock failure is reported as out of memory and leaves the old map in place.
        OutOfMemory();
        return FALSE;
    }
    PIXELBUF px = lock.Buffer();
    // The old map is freed only after the lock succeeded; the new array is zero-filled by the
    // value-initialising new and belongs to the caller.
    delete[] *lppMap;
    *lppMap = new uint8_t[(size_t)px.nHeight * px.nPitch]();
    uint16_t packed[256];
    // The palette is packed once into the 16-bit format, so each 16-bit pixel is compared with
    // values in its own format.
    for (int i = 0; i < 256; i++) packed[i] = RGBTo16(&g_Palette[i].peRed);
    for (int y = 0; y < px.nHeight; y++)
        for (int x = 0; x < px.nWidth; x++) {
            uint8_t& out = (*lppMap)[(size_t)y * px.nPitch + x];
            if (px.nBpp == 16) {
                out = DDFindPalIndex16(px.Row16(y)[x], packed);
            } else if (px.nBpp == 32) {
                out = DDFindPalIndex32(px.Row32(y)[x], g_Palette);
            } else if (px.nBpp == 24) {
                // 24-bit pixels sit at (y*pitch + x)*3 bytes and are assembled into 0x00RRGGBB
                // from their blue, green, red bytes; pixels of other depths leave their byte zero.
                const uint8_t* p = (const uint8_t*)px.lpBits + ((size_t)y * px.nPitch + x) * 3;
                out = DDFindPalIndex32((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16, g_Palette);
            }
        }
    return TRUE;
}

// Derives lpPal from the pixels of lpSD through DDPaletteFromPixels; a failed lock is logged only
// on the Direct3D path and still returns TRUE.
BOOL DDSetPalette_UnPal(PALENTRY* lpPal, DDSURFACEDATA* lpSD) {
    cSurfaceLock lock;
    if (!lock.Lock(lpSD)) {
        if (lpDTCon) ECLogf("DDSetPalette_UnPal Lock Err");
        return TRUE;
    }
    DDPaletteFromPixels(lpPal, lock.Buffer(), lpDTCon != nullptr);
    return TRUE;
}

// Fills the 256 entries of lpPal from a bitmap file, taking an 8-bit file's colour table directly
// or deriving the colours from the pixels of a temporary surface. FALSE only when the file cannot
// be loaded.
BOOL DDLoadPaletteFromFile(PALENTRY* lpPal, const char* szFile, int nUnused) {
    cDib dib(szFile);
    if (!dib.hbm) return FALSE;
    // Zeroed so that entries past a short colour table come out as zeros.
    RGBQUAD colors[256] = {};
    if (dib.Bpp() == 8) dib.ColorTable(colors);
    // On Direct3D each entry gets alpha 255.
    if (lpDTCon && dib.Bpp() == 8) {
        for (int i = 0; i < 256; i++)
            lpPal[i] = {colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 255};
    } else if (!lpDTCon && g_nBpp == 8 && dib.Bpp() == 8) {
        // For an 8-bit DirectDraw screen the first ten and the last ten entries are PC_EXPLICIT
        // and the 236 between them PC_RESERVED; the table also goes straight to the screen
        // palette.
        for (int i = 0; i < 256; i++)
            lpPal[i] = {colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue,
                        (uint8_t)(i < 10 || i >= 246 ? PC_EXPLICIT : PC_RESERVED)};
        if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, (PALETTEENTRY*)lpPal);
        return TRUE;
    }
    // Non-8-bit files, and any file on the Direct3D path, are loaded into a temporary
    // system-memory surface at the screen depth and read back through DDSetPalette_UnPal.
    if (lpDTCon || g_nBpp == 16 || g_nBpp == 24 || g_nBpp == 32) {
        DDSURFACEDATA tmp{};
        if (DDCreateSurfaceFromFile(&tmp, szFile, 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, FALSE) == DDCS_OK)
            DDSetPalette_UnPal(lpPal, &tmp);
        // The temporary surface is released whether creation succeeded or not.
        DDReleaseSurface(&tmp);
    }
    return TRUE;
}

// Sets the transparent colour. On Direct3D it is stored in lpDTCon as an opaque 32-bit value and,
// at 16 bits, as an opaque 16-bit value; otherwise it becomes g_dwTransmit in the 16- or 32-bit
// screen format. Always TRUE.
BOOL DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue) {
    if (lpDTCon) {
        DTCON& c = *lpDTCon;
        // RGBTRIPLE stores blue first, hence the reversed order.
        c.rgbTransmit = {cbBlue, cbGreen, cbRed};
        ECLogf("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,lpDTCon->rgbTransmit.rgbtBlue = %d",
               cbRed, cbGreen, cbBlue);
        c.dwTransparent = 0;
        // Red 255, green 0, blue 255 gives 0xFFFF00FF.
        c.dwTransmitOpaque = 0xFF000000u | (DWORD)cbRed << 16 | (DWORD)cbGreen << 8 | cbBlue;
        c.wTransmit_16 = 0;
        if (g_nBpp == 16) {
            const PIXELFMT& f = g_SurfaceFormat;
            // The colour is packed in the surface format with the alpha field at its maximum, so
            // this key value is opaque.
            c.wTransmitOpaque_16 = (WORD)(DDPackPixel(f, cbRed, cbGreen, cbBlue) | (uint32_t)f.nMaxA << f.nShiftA);
        } else {
            c.wTransmitOpaque_16 = 0;
            // g_dwTransmit is cleared only when the Direct3D screen is not 16 bits.
            g_dwTransmit = 0;
        }
        return TRUE;
    }
    if (g_nBpp == 16) {
        const PIXELFMT& f = g_SurfaceFormat;
        // The colour is packed with scaling into the 16-bit fields; the debug box shows it next to
        // each channel read back to 0..255 through DDFieldTo255.
        g_dwTransmit = DDPackScaled(f, cbRed, cbGreen, cbBlue);
        ECLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
        DebugErrorBoxf("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", (int)g_dwTransmit, cbRed, cbGreen, cbBlue,
                       DDFieldTo255(g_dwTransmit, f.nShiftR, f.nMaxR), DDFieldTo255(g_dwTransmit, f.nShiftG, f.nMaxG),
                       DDFieldTo255(g_dwTransmit, f.nShiftB, f.nMaxB));
    } else if (g_nBpp == 32) {
        // Stored as 0x00RRGGBB, and mirrored into lpDDCon's 32-bit key when there is one.
        g_dwTransmit = (DWORD)cbRed << 16 | (DWORD)cbGreen << 8 | cbBlue;
        if (lpDDCon) lpDDCon->rgbKey32 = {cbBlue, cbGreen, cbRed};
    }
    return TRUE;
}

// Takes the transparent colour from the top-left pixel of a picture loaded into a temporary
// system-memory surface at the screen depth. FALSE when the surface cannot be made or locked, or,
// at 16 bits on Direct3D, when the file cannot be reopened as a DIB.
BOOL DDSetTransmit(const char* szFile) {
    DDSURFACEDATA tmp{};
    if (DDCreateSurfaceFromFile(&tmp, szFile, 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, FALSE) != DDCS_OK) {
        ECLogf("%s 作成失敗！", szFile);
        // The temporary surface is released on the failure path too.
        DDReleaseSurface(&tmp);
        return FALSE;
    }
    BOOL ok = TRUE;
    {
        cSurfaceLock lock;
        if (!lock.Lock(&tmp)) {
            ECLog("Lock 失敗！");
            ok = FALSE;
        } else {
            PIXELBUF px = lock.Buffer();
            if (lpDTCon && px.nBpp == 16) {
                uint16_t p = px.Row16(0)[0];
                // The raw 16-bit pixel is kept as g_dwTransmit; the DDSetTransmit call below
                // leaves it unchanged when g_nBpp is 16.
                g_dwTransmit = p;
                cDib dib(szFile);
                if (!dib.hbm) {
                    ok = FALSE;
                } else {
                    if (dib.Bpp() == 8) {
                        RGBQUAD colors[256] = {};
                        dib.ColorTable(colors);
                        // For an 8-bit file the colour of palette entry 0 is also kept, in
                        // blue-green-red order.
                        lpDTCon->rgbTransmitFile = {colors[0].rgbBlue, colors[0].rgbGreen, colors[0].rgbRed};
                    }
                    const PIXELFMT& f = g_SurfaceFormat;
                    // Each field is shifted down and masked but not scaled, so the channels passed
                    // are field values up to nMaxR, nMaxG and nMaxB, not 0..255.
                    DDSetTransmit((uint8_t)((p >> f.nShiftR) & f.nMaxR), (uint8_t)((p >> f.nShiftG) & f.nMaxG),
                                  (uint8_t)((p >> f.nShiftB) & f.nMaxB));
                    ECLogf("SetTrans(filename) lpDTCon->wTransmit_16 = (%x)", lpDTCon->wTransmit_16);
                }
            } else if (lpDTCon) {
                uint32_t p = px.Row32(0)[0];
                // Other Direct3D depths read the first pixel as 32-bit 0x00RRGGBB and split it
                // into channels.
                DDSetTransmit((uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p);
            } else if (px.nBpp == 8) {
                // DirectDraw keeps the raw pixel in the screen's own format.
                g_dwTransmit = px.Row8(0)[0];
            } else if (px.nBpp == 16) {
                g_dwTransmit = px.Row16(0)[0];
            } else if (px.nBpp == 32) {
                uint32_t p = px.Row32(0)[0];
                g_dwTransmit = p;
                // The low byte is blue, matching RGBTRIPLE's blue-first order.
                if (lpDDCon) lpDDCon->rgbKey32 = {(BYTE)p, (BYTE)(p >> 8), (BYTE)(p >> 16)};
            }
        }
    }
    DDReleaseSurface(&tmp);
    return ok;
}
