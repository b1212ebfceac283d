// Pixel effects in the two back ends: mosaic, blur, rotation, colour blend, half-transparent
// blit and lens. The back ends lock and unlock; the arithmetic works on the locked buffers.
#include "common/log.h"
#include "game/graphics/dd_blend.h"
#include "game/graphics/dd_mosaic.h"
#include "game/graphics/dd_rotate.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_effect_win32.h"

#include <cmath>

// A zero block size draws nothing and reports success without locking either surface.
bool DDMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nBlock, DDSURFACEDATA* lpSrcSD, int sx,
              int sy, int nFlags) {
    if (nBlock == 0) return true;
    // Both holders are handed to DDFxLock, which locks the destination first and the source
    // second.
    cSurfaceLock dst, src;
    if (!DDFxLock(dst, lpDstSD, src, lpSrcSD)) return false;
    // DDFxEnv reads the locked destination, so it can only be built after DDFxLock has succeeded.
    DDMosaicPixels(DDFxEnv(dst), dst.Buffer(), x, y, w, h, nBlock, src.Buffer(), sx, sy, nFlags);
    return true;
}

bool DDBlur(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nRadiusX, int nRadiusY,
            DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags) {
    // A zero radius on either axis counts as nothing to blur and returns true before any lock is
    // taken.
    if (nRadiusX == 0 || nRadiusY == 0) return true;
    cSurfaceLock dst, src;
    if (!DDFxLock(dst, lpDstSD, src, lpSrcSD)) return false;
    // The 8-bit check comes after the lock, so an 8-bit screen still locks both surfaces, logs the
    // message and returns true without touching pixels.
    if (g_nBpp == 8) {
        ECLogf("8ビットぼかしは不可能！");
        return true;
    }
    DDBlurPixels(DDFxEnv(dst), dst.Buffer(), x, y, w, h, nRadiusX, nRadiusY, src.Buffer(), sx, sy, nFlags);
    return true;
}

// The quad of a picture at (x, y, w, h) from (sx, sy) of the source, in the source's own
// vertex buffer; stage() sets the texture stages. Mirrored cells and the virtual back buffer
// are taken care of here.
static void SourceQuad(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                       D3DCOLOR diffuse, const std::function<void(IDirect3DDevice9*)>& stage) {
    // The screen size (w, h) stays as given; only the source size (sw, sh) is passed to the mirror
    // mapping, so the quad keeps its destination size while its texture rectangle follows the
    // mirror.
    int sw = w, sh = h;
    // The coordinates are mapped while lpSrcSD still names the record as passed, because
    // DDMirrorSource below may replace that pointer with the mirror's source record.
    DDMirrorCoords(lpSrcSD, &sx, &sy, &sw, &sh);
    DDMirrorSource(&lpDstSD);
    DDMirrorSource(&lpSrcSD);
    // These are the same redirections DDFxUseQuad made on its own copies; they are repeated here
    // because that function's pointers were local and did not reach the caller.
    DDRedirectBackBuffer(&lpDstSD);
    DDRedirectBackBuffer(&lpSrcSD);
    DTVERTEX v[4];
    // The source rectangle is scaled by the texture's own size, so the texture coordinates are
    // normalized against nTexWidth and nTexHeight rather than the picture size.
    DDQuadVertices(v, (float)x, (float)y, (float)w, (float)h, diffuse, (float)sx, (float)sy, (float)sw, (float)sh,
                   (float)lpSrcSD->nTexWidth, (float)lpSrcSD->nTexHeight);
    IDirect3DTexture9* tex = lpSrcSD->lpDT->lpTexture;
    // The lambda captures stage by reference, which is valid because DDFxDrawQuad calls it before
    // SourceQuad returns; SetTexture runs after stage() so stage 0 always samples the source
    // texture.
    DDFxDrawQuad(lpDstSD, lpSrcSD->lpDT->lpVB, v, [&](IDirect3DDevice9* d) {
        stage(d);
        d->SetTexture(0, tex);
    });
}

bool DDRotateBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags) {
    // With Direct3D running, a missing destination or source means there is nothing to draw, and
    // the call reports success.
    if (lpDTCon && (!lpDstSD || !lpSrcSD)) return true;
    if (DDFxUseQuad(lpDstSD, lpSrcSD)) {
        int sw = w, sh = h;
        DDMirrorCoords(lpSrcSD, &sx, &sy, &sw, &sh);
        DDMirrorSource(&lpDstSD);
        DDMirrorSource(&lpSrcSD);
        DDRedirectBackBuffer(&lpDstSD);
        DDRedirectBackBuffer(&lpSrcSD);
        // nAngle is multiplied by k before sin and cos, so nAngle and k together set the rotation
        // used on both axes.
        const double k = 0.017453292519943278;
        // Each corner (X, Y) relative to the pivot is rotated as (X*c - Y*s, X*s + Y*c) before
        // being moved to (x, y).
        float s = (float)sin(nAngle * k), c = (float)cos(nAngle * k);
        // The pivot goes to (x, y), as on the pixel path.
        const float corners[4][2] = {{(float)-px, (float)-py},
                                     {(float)-px, (float)(h - py)},
                                     {(float)(w - px), (float)-py},
                                     {(float)(w - px), (float)(h - py)}};
        // Texture coordinates are the source rectangle divided by the texture size; for example sx
        // = 32 on a 256-wide texture gives u = 0.125.
        float tw = (float)lpSrcSD->nTexWidth, th = (float)lpSrcSD->nTexHeight;
        // The order top-left, bottom-left, top-right, bottom-right matches the corners array,
        // giving the two triangles of the strip drawn by DDFxDrawQuad.
        const float uv[4][2] = {{sx / tw, sy / th}, {sx / tw, (sy + sh) / th}, {(sx + sw) / tw, sy / th},
                                {(sx + sw) / tw, (sy + sh) / th}};
        DTVERTEX v[4];
        for (int i = 0; i < 4; i++) {
            float X = corners[i][0], Y = corners[i][1];
            // The 0.5 subtracted on both axes lines up texel centres with pixel centres under
            // Direct3D 9. With angle 0, w = 10, h = 4, px = 5, py = 2, the first corner lands at
            // (x - 5.5, y - 2.5).
            v[i] = {x - 0.5f + X * c - Y * s, y - 0.5f + X * s + Y * c, 0, 1, lpDTCon->dwDiffuse, uv[i][0], uv[i][1]};
        }
        IDirect3DTexture9* tex = lpSrcSD->lpDT->lpTexture;
        // The stage lambda reads lpDTCon's colour and alpha operations when the quad is drawn, so
        // the current diffuse and operation settings apply to the rotated picture.
        DDFxDrawQuad(lpDstSD, lpSrcSD->lpDT->lpVB, v, [tex](IDirect3DDevice9* d) {
            d->SetTextureStageState(0, D3DTSS_COLOROP, lpDTCon->nColorOp);
            d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            d->SetTextureStageState(0, D3DTSS_ALPHAOP, lpDTCon->nAlphaOp);
            d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
            d->SetTexture(0, tex);
        });
        return true;
    }
    cSurfaceLock dst, src;
    if (!DDFxLock(dst, lpDstSD, src, lpSrcSD)) return false;
    // The pixel path takes g_dwTransmit directly rather than through DDFxEnv.
    DDRotatePixels(dst.Buffer(), x, y, w, h, px, py, nAngle, src.Buffer(), sx, sy, nFlags, g_dwTransmit);
    return true;
}

bool DDBlendBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
                const PALENTRY* lpPal, const uint8_t* lpTable, int nColor, int nMode) {
    // A non-positive mode, a missing palette or a colour index outside 0..255 draws nothing and
    // returns true; the range check keeps lpPal[nColor] within a 256-entry palette.
    if (nMode <= 0 || !lpPal || nColor < 0 || nColor > 255) return true;
    const PALENTRY col = lpPal[nColor];
    if (DDFxUseQuad(lpDstSD, lpSrcSD)) {
        // The texture factor packs the mode's blend amount into its alpha byte and the palette
        // colour into its RGB bytes.
        D3DCOLOR factor = (D3DCOLOR)DDBlendQuadFactor(nMode) << 24 | (D3DCOLOR)col.peRed << 16 |
                          (D3DCOLOR)col.peGreen << 8 | col.peBlue;
        SourceQuad(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, 0xFFFFFFFF, [factor](IDirect3DDevice9* d) {
            d->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
            // BLENDFACTORALPHA mixes texture and factor colour by the factor's alpha (texture
            // times alpha plus colour times one minus alpha), while the alpha stays the texture's
            // own.
            d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
            d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
            d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        });
        return true;
    }
    cSurfaceLock dst, src;
    if (!DDFxLock(dst, lpDstSD, src, lpSrcSD)) return false;
    // An 8-bit screen mixes through the loaded table whatever table was passed.
    DDBlendPixels(DDFxEnv(dst), dst.Buffer(), x, y, w, h, src.Buffer(), sx, sy, nFlags, lpPal, g_BlendTable, nColor,
                  nMode);
    return true;
}

bool DDAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
                const uint8_t* lpTable, int nAlpha) {
    if (DDFxUseQuad(lpDstSD, lpSrcSD)) {
        // The diffuse colour is white with alpha 255 - nAlpha, so modulation leaves the colour
        // unchanged and scales the texture alpha; nAlpha = 64 gives a diffuse alpha of 191.
        D3DCOLOR diffuse = (D3DCOLOR)(255 - nAlpha) << 24 | 0xFFFFFF;
        SourceQuad(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, diffuse, [](IDirect3DDevice9* d) {
            d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        });
        // Stage 0 alpha is set back to the plain texture alpha, so later draws do not keep the
        // diffuse modulation chosen above.
        g_lpD3DDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        g_lpD3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        return true;
    }
    cSurfaceLock dst, src;
    if (!DDFxLock(dst, lpDstSD, src, lpSrcSD)) return false;
    DDAlphaPixels(DDFxEnv(dst), dst.Buffer(), x, y, w, h, src.Buffer(), sx, sy, nFlags,
                  lpTable ? lpTable : g_BlendTable);
    return true;
}

bool DDRadialBlt(DDSURFACEDATA* lpDstSD, int x, int y, int nLensR, int nDepth, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                 int nFlags, int bClear) {
    // The lens parameters are checked before locking, so a rejected radius or depth returns false
    // with nothing locked.
    if (!DDRadialDistance(nLensR, nDepth)) return false;
    cSurfaceLock dst, src;
    if (!DDFxLock(dst, lpDstSD, src, lpSrcSD)) return false;
    DDRadialPixels(DDFxEnv(dst), dst.Buffer(), x, y, nLensR, nDepth, src.Buffer(), sx, sy, nFlags, bClear);
    return true;
}
