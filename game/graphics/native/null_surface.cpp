// Null back end: the recorder, surfaces and bitmap files, start and release, locks and
// recovery, the frame, the display report and the dialog mode.
#include "common/dib_bitmap.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "game/graphics/dd_dialog.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_init.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_report.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/native/null_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Counts every NullRecord call, whether or not a recorder is installed.
uint64_t g_nNullCallCount;
// Not owned here; null means recording is off.
static cNullRecorder* s_lpRecorder;
static WndHandle s_hDDWnd;

// Returning the previous recorder lets a test restore it when it is done.
cNullRecorder* SetNullRecorder(cNullRecorder* r) {
    cNullRecorder* old = s_lpRecorder;
    s_lpRecorder = r;
    return old;
}

// The count goes up first. The call is moved into the recorder only when one is installed;
// otherwise it is dropped.
void NullRecord(NULLCALL&& call) {
    g_nNullCallCount++;
    if (s_lpRecorder) s_lpRecorder->calls.push_back(std::move(call));
}

// Names must match exactly, compared as whole strings.
int cNullRecorder::Count(const char* name) const {
    return (int)std::count_if(calls.begin(), calls.end(), [&](const NULLCALL& c) { return c.name == name; });
}

// Searching from the back gives the latest match. The returned pointer points into calls, so a
// later push_back or Clear can invalidate it.
const NULLCALL* cNullRecorder::Last(const char* name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// ---- bitmap files ----

namespace {
// What the null back end knows of a bitmap file: its size and its top-left pixel.
struct BMPINFO {
    // For depths the parser reports as unsupported, only the width and height are filled; nBpp
    // stays 0.
    int nWidth = 0, nHeight = 0, nBpp = 0;
    uint8_t rgbTopLeft[3] = {};  // red, green, blue
    int nIndexTopLeft = 0;       // 8-bit files: the palette index
    PALQUAD pal[256] = {};
    bool bPalette = false;
};

// Appends to out. A null, empty or missing name returns false without opening anything.
bool ReadFileBytes(const char* szFile, std::vector<uint8_t>& out) {
    if (!szFile || !szFile[0] || !PlatFileExists(szFile)) return false;
    FILE* fp = PlatFileOpen(szFile, "rb");
    if (!fp) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) out.insert(out.end(), buf, buf + n);
    fclose(fp);
    return true;
}

// Assembles four bytes in little-endian order; for example, bytes 01 02 00 00 give 0x0201, which
// is 513.
int32_t Le32(const uint8_t* p) { return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24); }
// The cast to int16_t sign-extends, so bytes FF FF give -1.
int16_t Le16(const uint8_t* p) { return (int16_t)(p[0] | p[1] << 8); }

// False where the system's bitmap loader would fail: a missing or damaged file. Depths the
// project's reader does not hold (1, 4, 16 bits) still give their size, as the loader does.
bool ReadBitmap(const char* szFile, BMPINFO* info) {
    std::vector<uint8_t> data;
    if (!ReadFileBytes(szFile, data)) return false;
    BMPLAYOUT l;
    switch (ParseBMP(data.data(), data.size(), &l)) {
    case eBmpStatus::Ok:
        break;
    // Reads the header size at offset 14. A 12-byte core header keeps its 16-bit width and height
    // at offsets 18 and 20; the other headers keep 32-bit values at 18 and 22. At least 26 bytes
    // are needed to reach offset 25.
    case eBmpStatus::Unsupported: {
        if (data.size() < 26) return false;
        uint32_t hdr = (uint32_t)Le32(&data[14]);
        int w = hdr == 12 ? Le16(&data[18]) : Le32(&data[18]);
        int h = hdr == 12 ? Le16(&data[20]) : Le32(&data[22]);
        // A negative height (a top-down file) is allowed, but zero is not. INT32_MIN is rejected
        // because negating it would overflow.
        if (w <= 0 || h == 0 || h == INT32_MIN) return false;
        info->nWidth = w;
        info->nHeight = h < 0 ? -h : h;
        return true;
    }
    default:
        return false;
    }
    info->nWidth = l.width;
    info->nHeight = l.height;
    info->nBpp = l.bpp;
    // Top-down files start with the top row. Bottom-up files store it last, (height - 1) * stride
    // bytes past the pixel offset; for example, height 4 and stride 12 put it 36 bytes in.
    const uint8_t* top = data.data() + l.offset + (l.topDown ? 0 : (size_t)(l.height - 1) * l.stride);
    if (l.bpp == 8) {
        // When the palette cannot be read, pal stays zeroed, so the top-left colour comes out as
        // 0, 0, 0.
        info->bPalette = ReadBMPPalette(data.data(), data.size(), info->pal) != 0;
        info->nIndexTopLeft = top[0];
        const PALQUAD& q = info->pal[top[0]];
        info->rgbTopLeft[0] = q.rgbRed, info->rgbTopLeft[1] = q.rgbGreen, info->rgbTopLeft[2] = q.rgbBlue;
    } else {
        // The pixel bytes are stored blue, green, red; they are swapped into the red, green, blue
        // order of rgbTopLeft.
        info->rgbTopLeft[0] = top[2], info->rgbTopLeft[1] = top[1], info->rgbTopLeft[2] = top[0];
    }
    return true;
}

}  // namespace

// ---- surfaces ----

void DDSURFACEDATA::DDAllocSurfaceData() {
    // Keeps an existing back-end object, so its palette index map survives a second call.
    if (!lpDDObj) lpDDObj = new DDOBJ{};
}

BOOL DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int bSystemMemory,
                     int nMemType, DDSURFACEDATA* lpMirrorSrc, BOOL bRestore) {
    // A zero or negative size fails before anything is allocated.
    if (!lpSD || nWidth <= 0 || nHeight <= 0) return FALSE;
    lpSD->DDAllocSurfaceData();
    // A restore keeps the surface's type, file name and mirror source, but the sizes below are
    // always rewritten.
    if (!bRestore) {
        strcpy(lpSD->szSurfaceType, "OffScreen");
        strcpy(lpSD->szFileName, "E");
        lpSD->lpMirrorSrc = lpMirrorSrc;
    }
    lpSD->nWidth = nWidth;
    lpSD->nHeight = nHeight;
    // DDTextureSize leaves its arguments unchanged in this back end, so the texture size equals
    // the surface size.
    int tw = nWidth, th = nHeight;
    DDTextureSize(&tw, &th);
    lpSD->nTexWidth = tw;
    lpSD->nTexHeight = th;
    lpSD->bSystemMemory = bSystemMemory;
    return TRUE;
}

void DDSurfacesMoved(const DDSURFACEDATA* lpOld, size_t nCount, DDSURFACEDATA* lpNew) {}

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bTransmit, int nBpp, int bSystemMemory,
                            int nMemType, DDSURFACEDATA* lpMirrorSrc, int bPalIndex, int nMirrorWidth,
                            int nMirrorHeight, BOOL bRestore) {
    if (!lpSD) return DDCS_CREATESURFACE_ERR;
    char file[260];
    // The name copied by DDCopyFileName is the one that is read, logged and stored.
    DDCopyFileName(file, szFile);
    BMPINFO bmp;
    if (!ReadBitmap(file, &bmp)) {
        // Under Direct3D the failure is logged only for a non-empty name. Otherwise the name is
        // passed to ECLog even when it is empty.
        if (lpDTCon) {
            if (file[0]) ReportLogEC("LoadImage Err %s", file);
        } else {
            ECLog(file);
        }
        return DDCS_LOADIMAGE_ERR;
    }
    // The surface takes the bitmap's own size. DDCreateSurface first sets the type to "OffScreen";
    // the next line overwrites it unless this is a restore.
    if (!DDCreateSurface(lpSD, bmp.nWidth, bmp.nHeight, bTransmit, bSystemMemory, nMemType, lpMirrorSrc, bRestore))
        return DDCS_CREATESURFACE_ERR;
    if (!bRestore) strcpy(lpSD->szSurfaceType, "OffScreenFromFile");
    DDCopyFileName(lpSD->szFileName, file);
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    return DDCS_OK;
}

BOOL DDBitmapFileSize(const char* szFile, int* pWidth, int* pHeight) {
    BMPINFO bmp;
    if (!ReadBitmap(szFile, &bmp)) return FALSE;
    *pWidth = bmp.nWidth;
    *pHeight = bmp.nHeight;
    return TRUE;
}

// A file that cannot be read gives FALSE. Non-8-bit files, or files whose palette cannot be read,
// give TRUE and leave lpPal untouched.
BOOL DDLoadPaletteFromFile(PALENTRY* lpPal, const char* szFile, int nUnused) {
    BMPINFO bmp;
    if (!ReadBitmap(szFile, &bmp)) return FALSE;
    if (bmp.nBpp != 8 || !bmp.bPalette) return TRUE;  // the pixels hold no palette the null back end reads
    for (int i = 0; i < 256; i++) {
        // Under Direct3D every entry gets flags 255. Otherwise entries 0-9 and 246-255 are
        // explicit and 10-245 reserved; for example, i = 9 is explicit, 10 reserved and 246
        // explicit.
        uint8_t flags = lpDTCon ? 255 : (uint8_t)(i < 10 || i >= 246 ? kPalExplicit : kPalReserved);
        lpPal[i] = {bmp.pal[i].rgbRed, bmp.pal[i].rgbGreen, bmp.pal[i].rgbBlue, flags};
    }
    return TRUE;
}

BOOL DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue) {
    // The colour is stored in whichever container is active; with neither, only g_dwTransmit can
    // change.
    uint8_t* rgb = lpDTCon ? lpDTCon->rgbTransmit : lpDDCon ? lpDDCon->rgbTransmit : nullptr;
    if (rgb) rgb[0] = cbRed, rgb[1] = cbGreen, rgb[2] = cbBlue;
    // Under Direct3D, g_dwTransmit is reset to 0 except at 16 bpp, where it is left as it was.
    if (lpDTCon) {
        if (g_nBpp != 16) g_dwTransmit = 0;
    } else if (g_nBpp == 16) {
        g_dwTransmit = DDPackScaled(g_SurfaceFormat, cbRed, cbGreen, cbBlue);
    } else if (g_nBpp == 32) {
        // Packed as 0x00RRGGBB; for example, (255, 0, 128) gives 0xFF0080. DirectDraw at any depth
        // other than 16 or 32 leaves g_dwTransmit unchanged.
        g_dwTransmit = (uint32_t)cbRed << 16 | (uint32_t)cbGreen << 8 | cbBlue;
    }
    return TRUE;
}

// Takes the transparent colour from the file's top-left pixel. A file that cannot be read is
// logged and gives FALSE.
BOOL DDSetTransmit(const char* szFile) {
    BMPINFO bmp;
    if (!ReadBitmap(szFile, &bmp)) {
        ECLogf("%s 作成失敗！", szFile ? szFile : "");
        return FALSE;
    }
    // DirectDraw at 8 bpp keys on the palette index; every other case passes the colour to the RGB
    // overload.
    if (!lpDTCon && g_nBpp == 8) {
        g_dwTransmit = (uint32_t)bmp.nIndexTopLeft;
        return TRUE;
    }
    return DDSetTransmit(bmp.rgbTopLeft[0], bmp.rgbTopLeft[1], bmp.rgbTopLeft[2]);
}

BOOL CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBpp, int bPalIndex, int nMirrorWidth,
                int nMirrorHeight) {
    // Under Direct3D, or with no file name, nothing happens and the result is TRUE.
    if (lpDTCon || !szFile || !szFile[0]) return TRUE;
    BMPINFO bmp;
    // The surface must already exist. Its size and texture size are set straight from the bitmap,
    // without going through DDTextureSize.
    if (!ReadBitmap(szFile, &bmp) || !NullCreated(lpSD)) return FALSE;
    lpSD->nWidth = lpSD->nTexWidth = bmp.nWidth;
    lpSD->nHeight = lpSD->nTexHeight = bmp.nHeight;
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    DDCopyFileName(lpSD->szFileName, szFile);
    return TRUE;
}

BOOL CreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nMirrorWidth, int nMirrorHeight) { return TRUE; }

// Frees the palette index map, then the object. Afterwards NullCreated reports false, and a second
// call returns at once.
void DDReleaseSurface(DDSURFACEDATA* lpSD) {
    if (!lpSD || !lpSD->lpDDObj) return;
    delete[] lpSD->lpDDObj->lpPalIndex;
    delete lpSD->lpDDObj;
    lpSD->lpDDObj = nullptr;
}

// The null surfaces hold no pixels: the map is all index 0.
BOOL DDMakePalIndexMap(uint8_t** lppMap, DDSURFACEDATA* lpSD) {
    if (!NullCreated(lpSD)) {
        OutOfMemory();
        return FALSE;
    }
    delete[] *lppMap;
    *lppMap = new uint8_t[(size_t)lpSD->nWidth * lpSD->nHeight]();
    return TRUE;
}

// Leaves both sizes unchanged, so callers keep the size they asked for.
void DDTextureSize(int* pWidth, int* pHeight) {}
BOOL DDCheckTextureSize(int nWidth, int nHeight) { return TRUE; }
BOOL DDSetPalette_UnPal(PALENTRY* lpPal, DDSURFACEDATA* lpSD) { return TRUE; }

// lpSD must not be null. A surface without a back-end object has no map.
uint8_t* DDPalIndexMap(const DDSURFACEDATA* lpSD) { return lpSD->lpDDObj ? lpSD->lpDDObj->lpPalIndex : nullptr; }

// ---- start and release ----

BOOL DDInit(int bD3D, WndHandle hwnd, int nWidth, int nHeight, int nBpp, int bVSync, int nWindowMode,
            int nBackBufferMode, int nRefreshRate, int bUseRefreshRate, DDSURFACEDATA* lpSurfaceArray,
            const DDSURFACEDEF* lpSurfaceDefTable, int nSurfaceCount, int nReserved) {
    // A second start first releases everything from the previous one.
    if (g_bDDInitDone) DDRelease();
    g_bD3D = bD3D;
    s_hDDWnd = hwnd;
    DDStoreSettings(nWidth, nHeight, nBpp, bVSync, nWindowMode, nBackBufferMode, nRefreshRate, bUseRefreshRate,
                    lpSurfaceArray, lpSurfaceDefTable, nSurfaceCount);
    g_pfnDDMesBox = DDMesBox;
    // The init flags are set only when the chosen path succeeds.
    if (bD3D) {
        if (!DDInitD3D(hwnd, nWidth, nHeight, nBpp, nBackBufferMode)) return FALSE;
    } else {
        lpDDCon = new DDCON{};
        // Window mode 0 starts full screen; any other value opens a window.
        int r = nWindowMode == 0 ? DDInitFullScreen(hwnd, nWidth, nHeight, nBpp, nBackBufferMode) : DDInitWindow(hwnd);
        if (!DDInitError(r)) return FALSE;
    }
    g_bDDInit = 1;
    g_bDDInitDone = 1;
    return TRUE;
}

BOOL DDInitD3D(WndHandle hwnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode) {
    // A test fault makes device creation fail, with the error logged.
    if (g_DDTestFaults.bFailCreateDevice) {
        ECLog("CreateDevice Err");
        return FALSE;
    }
    // Only 16 and 32 bpp are accepted. Any other depth fails before the container is allocated. At
    // 16 bpp the screen format depends on g_nScreenMode; at 32 bpp g_ScreenFormat is left as it
    // was.
    if (nBpp == 16) {
        g_ScreenFormat = g_nScreenMode == 0 ? PIXELFMT{11, 5, 0, 16, 31, 63, 31, 0} : PIXELFMT{10, 5, 0, 15, 31, 31, 31, 1};
        g_SurfaceFormat = PIXELFMT{10, 5, 0, 15, 31, 31, 31, 1};
    } else if (nBpp == 32) {
        g_SurfaceFormat = PIXELFMT{16, 8, 0, 24, 255, 255, 255, 255};
    } else {
        return FALSE;
    }
    lpDTCon = new DTCON{};
    // The back buffer gets its object and sizes directly rather than through DDCreateSurface.
    g_BackBuffer.DDAllocSurfaceData();
    g_BackBuffer.nWidth = g_BackBuffer.nTexWidth = nWidth;
    g_BackBuffer.nHeight = g_BackBuffer.nTexHeight = nHeight;
    strcpy(g_BackBuffer.szSurfaceType, "BackBuffer");
    // The virtual back buffer and the work surface are both created at screen size.
    DDCreateSurface(&g_VirBackBuffer, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE);
    strcpy(g_VirBackBuffer.szSurfaceType, "VirBackBuffer");
    DDCreateSurface(&g_WorkSD, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE);
    strcpy(g_WorkSD.szSurfaceType, "WorkSD");
    return TRUE;
}

static void ScreenSurfaces(int nWidth, int nHeight, int nBpp) {
    // The primary, back buffer and fade surface all take the screen size; only the fade surface is
    // marked as system memory.
    for (DDSURFACEDATA* sd : {&g_Primary, &g_BackBuffer, &g_FadeSD}) {
        sd->DDAllocSurfaceData();
        sd->nWidth = sd->nTexWidth = nWidth;
        sd->nHeight = sd->nTexHeight = nHeight;
    }
    g_FadeSD.bSystemMemory = 1;
    // At 8 bpp, or any depth other than 16, 24 or 32, g_SurfaceFormat is left unchanged.
    if (nBpp == 16) g_SurfaceFormat = PIXELFMT{11, 5, 0, 0, 31, 63, 31, 0};
    else if (nBpp == 32 || nBpp == 24) g_SurfaceFormat = PIXELFMT{16, 8, 0, 0, 255, 255, 255, 0};
}

int DDInitFullScreen(WndHandle hwnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode) {
    // Always returns 0, which DDInit passes on to DDInitError.
    ScreenSurfaces(nWidth, nHeight, nBpp);
    return 0;
}

// A window the size of the screen asked for: the null back end has no client area to measure.
int DDInitWindow(WndHandle hwnd) {
    // Reports a 32-bit desktop and sizes the surfaces from g_nScreenWidth, g_nScreenHeight and
    // g_nBpp rather than from any argument.
    g_nDesktopBpp = 32;
    ScreenSurfaces(g_nScreenWidth, g_nScreenHeight, g_nBpp);
    return 0;
}

void DDSetRenderStates() {}

void DDRelease() {
    // Releases the game's surface table first, then the fixed surfaces, then both containers.
    for (int i = 0; g_lpSurfaceArray && i < g_nSurfaceCount; i++) DDReleaseSurface(&g_lpSurfaceArray[i]);
    for (DDSURFACEDATA* sd : {&g_BackBuffer, &g_Primary, &g_FadeSD, &g_VirBackBuffer, &g_WorkSD}) DDReleaseSurface(sd);
    delete lpDTCon;
    lpDTCon = nullptr;
    delete lpDDCon;
    lpDDCon = nullptr;
    g_bDDInitDone = 0;
}

void DDEnd() { DDRelease(); }

void DDShowFallbackWindow(WndHandle hwnd, int nWindowMode) {}
void DDSetTextureErrorText(const char* szText) {}

// ---- locks and recovery: the null surfaces have no pixels to lock ----

BOOL cSurfaceLock::Lock(DDSURFACEDATA* lpSD) {
    // Always fails. Unlocking first clears the surface and bits, so Buffer then gives null bits.
    DDUnlock();
    return FALSE;
}

long cSurfaceLock::DDUnlock() {
    m_lpSD = nullptr;
    m_lpBits = nullptr;
    return 0;
}

// Pitch and depth are passed through as they were last set; the bits are null after any Lock here.
PIXELBUF cSurfaceLock::Buffer() const {
    PIXELBUF b{};
    b.lpBits = m_lpBits;
    b.nPitch = m_nPitch;
    b.nBpp = m_nBpp;
    b.lpFormat = &g_SurfaceFormat;
    return b;
}

void DDGetPixelFormat(PIXELFMT* lpFormat) { *lpFormat = g_SurfaceFormat; }

uint16_t RGBTo16(const uint8_t* lpRGB) {
    // Under Direct3D the result is always 0.
    if (lpDTCon) return 0;
    return (uint16_t)DDPackPixel(g_SurfaceFormat, lpRGB[0], lpRGB[1], lpRGB[2]);
}

BOOL DDLock(DDSURFACEDATA* lpSD, void* lpDesc, void** lplpBits, int nBpp) { return FALSE; }

// Blank surfaces of the game's table come back empty: their owners redraw them.
static void MarkBlankSurfacesLost() {
    // Only surfaces that exist, are not in system memory and have no file are marked lost.
    // File-backed and system-memory surfaces stay as they are.
    for (int i = 0; g_lpSurfaceArray && i < g_nSurfaceCount; i++) {
        DDSURFACEDATA* sd = &g_lpSurfaceArray[i];
        if (NullCreated(sd) && !sd->bSystemMemory && !DDHasFile(sd)) sd->bLost = 1;
    }
}

// DirectDraw returns TRUE at once. Under Direct3D the fonts are told the device was lost before
// the fault check. Each call while the device is lost and nNotResettable > 0 uses up one count and
// fails without restoring the fonts; for example, a count of 2 fails two calls, and the third
// clears bDeviceLost.
BOOL DDRestoreSurface() {
    if (!lpDTCon) return TRUE;
    for (cDeviceFont* f : g_FontList) f->OnLostDevice();
    if (g_DDTestFaults.bDeviceLost && g_DDTestFaults.nNotResettable > 0) {
        g_DDTestFaults.nNotResettable--;
        ECLog("復旧失敗…リセット可能な状態ではありません…");
        return FALSE;
    }
    g_DDTestFaults.bDeviceLost = 0;
    MarkBlankSurfacesLost();
    for (cDeviceFont* f : g_FontList) f->Restore();
    return TRUE;
}

// DirectDraw only. A bLoseSurfaces fault marks the surfaces and restores the fonts once, then is
// cleared.
BOOL DDRestore() {
    if (lpDTCon || !g_DDTestFaults.bLoseSurfaces) return TRUE;
    MarkBlankSurfacesLost();
    g_DDTestFaults.bLoseSurfaces = 0;
    for (cDeviceFont* f : g_FontList) f->Restore();
    return TRUE;
}

// ---- the frame ----

BOOL DDBeginScene() {
    // Only Direct3D has a scene to begin.
    if (!lpDTCon) return FALSE;
    lpDTCon->bInScene = 1;
    return TRUE;
}

void DDEndScene() {
    if (lpDTCon) lpDTCon->bInScene = 0;
}

BOOL DDSetRenderTarget(int nUnused, DDSURFACEDATA* lpSD) { return lpDTCon && NullCreated(lpSD); }

void DDSetVirBackBuffer(BOOL bOn) {
    if (!lpDTCon) return;
    // Turning the virtual back buffer off while it is on flushes it to the back buffer first;
    // turning it on changes only the flag.
    if (lpDTCon->bVirBackBuffer && !bOn) DDFlushVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
    lpDTCon->bVirBackBuffer = bOn;
}

BOOL DDRedirectBackBuffer(DDSURFACEDATA** lplpSD) {
    // Only the back buffer pointer itself is redirected, and only while the virtual back buffer is
    // on.
    if (lpDTCon && lpDTCon->bVirBackBuffer && *lplpSD == &g_BackBuffer) {
        *lplpSD = &g_VirBackBuffer;
        return TRUE;
    }
    return FALSE;
}

void DDFlushVirBackBuffer(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD) {
    if (!lpDTCon) return;
    // An opaque blit of the whole source to the destination's origin.
    DDBlt(lpDstSD, 0, 0, lpSrcSD->nWidth, lpSrcSD->nHeight, lpSrcSD, 0, 0, kBltOpaque);
}

void DDMirrorSource(DDSURFACEDATA** lplpSD) {
    // Follows one level of mirror source only.
    if (lpDTCon && *lplpSD && (*lplpSD)->lpMirrorSrc) *lplpSD = (*lplpSD)->lpMirrorSrc;
}

void DDMirrorCoords(DDSURFACEDATA* lpSD, int* sx, int* sy, int* sw, int* sh) {
    if (!lpDTCon || !lpSD || !lpSD->lpMirrorSrc) return;
    DDMirrorRect(lpSD->nMirrorWidth, lpSD->nMirrorHeight, sx, sy, sw, sh);
}

// No pacing: a headless run goes as fast as it can. A device the tests lost stays lost.
BOOL DDPresent(unsigned nFps, BOOL bShowFps, DDSURFACEDATA* lpSheetSD) {
    // DirectDraw returns TRUE without recording. Under Direct3D: flush, end the scene, record
    // "DDPresent", then return FALSE while bDeviceLost holds, until DDRestoreSurface clears it.
    if (!lpDTCon) return TRUE;
    if (lpDTCon->bVirBackBuffer) DDFlushVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
    DDEndScene();
    NullRecord(NULLCALL{"DDPresent", &g_BackBuffer});
    return !g_DDTestFaults.bDeviceLost;
}

BOOL FramePace(unsigned nFps, BOOL bShowFps, DDSURFACEDATA* lpSheetSD) { return TRUE; }
void DDResetFramePace() {}

// ---- the display report and message boxes ----

BOOL ReportDisplayInfo(BOOL bDetail) {
    // Screen mode 1 is reported as window; any other value as full screen.
    ReportLog("%s", g_nScreenMode == 1 ? "Mode : Window" : "Mode : Fullscreen");
    ReportLog("Bpp : %d", g_nBpp);
    return TRUE;
}

void DDGetVideoMemory(int* pTotalMB, int* pFreeMB) {
    // A card with room to spare: the null back end never runs out.
    *pTotalMB = 256;
    *pFreeMB = 256;
}

BOOL ReportDxDiag(FILE* fp, BOOL bDetail) { return TRUE; }
// Gives 9 unless a test fault sets a non-zero version.
int GetDDIVersion() { return g_DDTestFaults.nDDIVersion ? g_DDTestFaults.nDDIVersion : 9; }

BOOL DDSetDialogMode(BOOL bOn) { return TRUE; }

int DDMesBox(const char* szText, const char* szCaption, unsigned nType) {
    // Uses the window stored by DDInit, which is null before the first start.
    return Platform().ShowMessageBox(s_hDDWnd, szText, szCaption, nType);
}
