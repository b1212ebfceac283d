// Locks and quads shared by the effects of both back ends.
#include "game/graphics/win32/dd_effect_win32.h"

#include "game/graphics/dd_scene.h"

DDFXENV DDFxEnv(const cSurfaceLock& dst) {
    DDFXENV e{};
    // bD3D follows whether the Direct3D container exists, not the g_bD3D setting.
    e.bD3D = lpDTCon != nullptr;
    e.surface = g_SurfaceFormat;
    e.screen = g_ScreenFormat;
    e.dwTransmit = g_dwTransmit;
    // The locked record: with the virtual back buffer on, the back buffer is a texture.
    e.bDstScreen = e.bD3D && IsFullScreenBackBuffer(dst.m_lpSD);
    return e;
}

bool DDFxLock(cSurfaceLock& dst, DDSURFACEDATA* lpDstSD, cSurfaceLock& src, DDSURFACEDATA* lpSrcSD) {
    if (!dst.Lock(lpDstSD)) return false;
    if (!src.Lock(lpSrcSD)) {
        // Releasing the destination here means a false result never leaves one surface locked
        // alone.
        dst.DDUnlock();
        return false;
    }
    return true;
}

bool DDFxUseQuad(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD) {
    // Under DirectDraw, or with either record missing, the pixel path is always chosen.
    if (!lpDTCon || !lpDstSD || !lpSrcSD) return false;
    // The redirections act on this function's copies of the pointers only; the caller's records
    // are unchanged.
    DDMirrorSource(&lpDstSD);
    DDMirrorSource(&lpSrcSD);
    DDRedirectBackBuffer(&lpDstSD);
    DDRedirectBackBuffer(&lpSrcSD);
    return lpDstSD->lpDT && lpSrcSD->lpDT && lpDstSD->lpDT->bRenderTarget &&
           lpSrcSD->lpDT->nMemType != DTMEMORYTYPE_SYSTEM;
}

DDFXQUAD DDFxDrawQuad(DDSURFACEDATA* lpDstSD, IDirect3DVertexBuffer9* lpVB, const DTVERTEX* v,
                      const std::function<void(IDirect3DDevice9*)>& stage) {
    // Queued sprites are drawn first so they land before this quad, keeping the order of drawing.
    DDFlushSpriteBatch();
    if (!DDWriteQuad(lpVB, v)) return DDFXQUAD_NOVERTICES;
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDstSD)) return DDFXQUAD_NOTARGET;
    IDirect3DDevice9* d = g_lpD3DDevice;
    stage(d);
    d->SetStreamSource(0, lpVB, 0, sizeof(DTVERTEX));
    d->SetFVF(kQuadFVF);
    // Four vertices as a triangle strip make two triangles.
    d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // Setting the default target back lets later drawing go to lpTargetSD again instead of the
    // effect's destination.
    if (!DDSetRenderTarget(0, lpDTCon->lpTargetSD)) return DDFXQUAD_NOTARGET;
    return DDFXQUAD_DRAWN;
}
