// The Direct3D frame: scene, render targets, virtual back buffer, presentation and pacing.
#include "game/graphics/dd_scene.h"
#include "common/frame_timing.h"
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/win32/dd_win32.h"

// The bInScene flag makes this call idempotent within a frame: a second call returns TRUE without
// a nested BeginScene, which Direct3D 9 rejects.
BOOL DDBeginScene() {
    if (!g_lpD3DDevice || !lpDTCon) return FALSE;
    if (lpDTCon->bInScene) return TRUE;
    HRESULT hr = g_lpD3DDevice->BeginScene();
    if (FAILED(hr)) {
        ReportLogEC("BeginScene Err %x", (unsigned)hr);
        return FALSE;
    }
    // The flag is set only after a successful BeginScene, so a failure is retried on the next
    // call.
    lpDTCon->bInScene = 1;
    return TRUE;
}

void DDEndScene() {
    // EndScene runs only while a scene is open. DDPresent relies on this before calling Present.
    if (g_lpD3DDevice && lpDTCon && lpDTCon->bInScene) {
        g_lpD3DDevice->EndScene();
        lpDTCon->bInScene = 0;
    }
}

BOOL DDSetRenderTarget(int nUnused, DDSURFACEDATA* lpSD) {
    // Only records created as render targets are accepted; the first argument is ignored and slot
    // 0 is always set.
    if (!lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget || !g_lpD3DDevice) return FALSE;
    HRESULT hr = g_lpD3DDevice->SetRenderTarget(0, lpSD->lpDT->lpSurface);
    if (FAILED(hr)) {
        ReportLogEC("SetRenderTarget Err %x (%s)", (unsigned)hr, lpSD->szFileName);
        return FALSE;
    }
    return TRUE;
}

void DDSetVirBackBuffer(BOOL bOn) {
    if (!lpDTCon) return;
    // When virtual mode is switched off, its contents are copied to the real back buffer first, so
    // what was drawn there is kept.
    if (lpDTCon->bVirBackBuffer && !bOn && g_VirBackBuffer.lpDT && g_VirBackBuffer.lpDT->lpSurface)
        DDFlushVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
    lpDTCon->bVirBackBuffer = bOn;
    lpDTCon->lpTargetSD = bOn ? &g_BackBuffer : &g_VirBackBuffer;
    // The device target changes only when the chosen record already has a surface.
    if (lpDTCon->lpTargetSD->lpDT && lpDTCon->lpTargetSD->lpDT->lpSurface) DDSetRenderTarget(0, lpDTCon->lpTargetSD);
}

BOOL DDRedirectBackBuffer(DDSURFACEDATA** lplpSD) {
    // Lets drawing code name g_BackBuffer while virtual mode is on; the pointer is swapped and
    // TRUE reports the swap.
    if (lpDTCon && lpDTCon->bVirBackBuffer && *lplpSD == &g_BackBuffer) {
        *lplpSD = &g_VirBackBuffer;
        return TRUE;
    }
    return FALSE;
}

void DDFlushVirBackBuffer(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD) {
    if (!lpDTCon) return;
    // bFlushVir is raised only for the length of this copy. Alpha is disabled so the copy is
    // opaque, then restored.
    lpDTCon->bFlushVir = 1;
    DDSetAlphaOp(D3DTOP_DISABLE);
    DDBlt(lpDstSD, 0, 0, lpSrcSD->nWidth, lpSrcSD->nHeight, lpSrcSD, 0, 0, kBltOpaque);
    DDResetAlphaOp();
    lpDTCon->bFlushVir = 0;
}

void DDMirrorSource(DDSURFACEDATA** lplpSD) {
    // A mirror record is replaced by its source, so drawing reads the source's texture.
    if (lpDTCon && *lplpSD && (*lplpSD)->lpMirrorSrc) *lplpSD = (*lplpSD)->lpMirrorSrc;
}

void DDMirrorCoords(DDSURFACEDATA* lpSD, int* sx, int* sy, int* sw, int* sh) {
    if (!lpDTCon || !lpSD || !lpSD->lpMirrorSrc) return;
    // Coordinates are remapped only for mirror records, using the mirror dimensions stored on the
    // record.
    DDMirrorRect(lpSD->nMirrorWidth, lpSD->nMirrorHeight, sx, sy, sw, sh);
}

// Runs in this order: flush virtual mode, wait for the pace when vsync is off, end the scene,
// present. Returns FALSE only on device loss; in screen mode 0 the window is then minimized
// without activation.
BOOL DDPresent(unsigned nFps, BOOL bShowFps, DDSURFACEDATA* lpSheetSD) {
    if (!lpDTCon) return TRUE;
    if (lpDTCon->bVirBackBuffer) DDFlushVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
    if (!g_bVSync) {
        while (!FramePace(nFps, bShowFps, lpSheetSD)) Platform().Sleep(1);
    }
    DDEndScene();
    HRESULT hr = DDPresentResult(g_lpD3DDevice->Present(nullptr, nullptr, nullptr, nullptr));
    if (hr == D3DERR_DEVICELOST) {
        if (g_nScreenMode == 0) ShowWindow(g_hDDWnd, SW_SHOWMINNOACTIVE);
        return FALSE;
    }
    return TRUE;
}

namespace {
// Pacing state: a window of one second of frames, and the samples of the debug display.
struct cPace {
    // The window starts on the first paced call.
    bool bStarted = false;
    // Tick count at the start of the current one-second window.
    uint32_t dwStart = 0;
    // Frames released so far in this window.
    unsigned nFrame = 0;
    // Two rings of 16 samples each, for elapsed time and frame counts.
    uint32_t dwFrames[16] = {}, dwTimes[16] = {};
    int nFrameIdx = 0, nTimeIdx = 0;
    // Averages, recomputed each time a ring fills.
    uint32_t dwFrameAve = 0, dwTimeAve = 0;
    // Allows one sample per released frame.
    bool bSample = true;
} s_Pace;

// Stores v at the ring position. The average is updated only when the 16th slot fills, as the sum
// shifted right by 4: sixteen samples of 60 sum to 960 and give 60.
void PutSample(uint32_t* ring, int* idx, uint32_t* ave, uint32_t v) {
    ring[*idx] = v;
    if (++*idx > 15) {
        *idx = 0;
        uint32_t sum = 0;
        for (int i = 0; i < 16; i++) sum += ring[i];
        *ave = sum >> 4;
    }
}
}  // namespace

// Returns TRUE when the next frame's due time has passed. The due time is the window start plus
// nFrame times 1000/nFps: at 60 fps, frame 3 is due 50 ms after the start. After nFps frames the
// window restarts at the current tick, so rounding error never carries past one second. nFps 0
// disables pacing.
BOOL FramePace(unsigned nFps, BOOL bShowFps, DDSURFACEDATA* lpSheetSD) {
    if (!lpDTCon || nFps == 0) return TRUE;
    cPace& p = s_Pace;
    uint32_t now = Platform().Ticks();
    if (!p.bStarted) {
        p.bStarted = true;
        p.dwStart = now;
    }
    // The sample flag is cleared here and set again only once a frame is released, so repeated
    // FALSE returns while waiting add no samples.
    if (bShowFps && lpSheetSD && p.bSample) {
        p.bSample = false;
        PutSample(p.dwTimes, &p.nTimeIdx, &p.dwTimeAve, TimeElapsed(FALSE));
        PutSample(p.dwFrames, &p.nFrameIdx, &p.dwFrameAve, (uint32_t)FpsCount(FALSE));
    }
    double due = (double)p.dwStart + p.nFrame * (1000.0 / nFps);
    if (due > (double)now) return FALSE;
    if (++p.nFrame >= nFps) {
        p.nFrame = 0;
        p.dwStart = now;
    }
    if (bShowFps && lpSheetSD) {
        // The text is drawn into g_BackBuffer at (0,16) with 8-by-16 glyphs from the sheet.
        DDDrawCharsf(&g_BackBuffer, 0, 16, 8, 16, lpSheetSD, "FPS-Ave %u(%u)\ndwTime_OneSec %u\nnFrameCt_OneSec %u",
                     p.dwFrameAve, p.dwTimeAve, p.dwStart, p.nFrame);
        p.bSample = true;
    }
    return TRUE;
}

// Resetting clears the rings and restarts the window on the next paced call.
void DDResetFramePace() { s_Pace = cPace{}; }
