// Fades and the colour tint in the two back ends.
#include "common/log.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_effect_win32.h"

// Direct3D fade step: a black quad of opacity a over the whole back buffer (or the virtual
// one). False when the scene or the render target failed.
static bool FadeQuad(double dLevel) {
    // DDFadeOpacity's value fills only the alpha byte, so the quad is black with that opacity.
    D3DCOLOR diffuse = (D3DCOLOR)DDFadeOpacity(dLevel) << 24;
    DDSURFACEDATA* lpSD = &g_BackBuffer;
    DDRedirectBackBuffer(&lpSD);
    // A back buffer without Direct3D data counts as drawn, so the fade still advances.
    if (!lpSD->lpDT) return true;
    DTVERTEX v[4];
    float w = (float)lpSD->nWidth, h = (float)lpSD->nHeight;
    DDQuadVertices(v, 0, 0, w, h, diffuse, 0, 0, w, h, (float)lpSD->nTexWidth, (float)lpSD->nTexHeight);
    DDFXQUAD r = DDFxDrawQuad(lpSD, lpSD->lpDT->lpVB, v, [](IDirect3DDevice9* d) {
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    });
    // Only a missing render target counts as failure; other DDFxDrawQuad results let the fade go
    // on.
    return r != DDFXQUAD_NOTARGET;
}

// Only an 8-bit DirectDraw screen has a hardware palette; in every other case this does nothing.
void DDSetScreenPalette(const PALENTRY* lpPal) {
    if (!lpDTCon && g_nBpp == 8 && g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, (PALETTEENTRY*)lpPal);
}

// DirectDraw fade step with the blend factor n: the palette at 8 bits, the pixels above.
static void FadeDD(int n, PALENTRY* lpPalWork, int nFirst, int nLast, int nRed, int nGreen, int nBlue,
                   const PALENTRY* lpPalSrc) {
    if (g_nBpp == 8) {
        DDBlendPalette(lpPalWork, nFirst, nLast, n, (uint8_t)nRed, (uint8_t)nGreen, (uint8_t)nBlue, lpPalSrc);
        // The screen palette is written only for a range inside 0..255 with nFirst not past nLast;
        // the work palette is blended either way.
        if (g_lpDDPalette && nFirst >= 0 && nLast <= 255 && nFirst <= nLast)
            g_lpDDPalette->SetEntries(0, nFirst, nLast - nFirst + 1, (PALETTEENTRY*)&lpPalWork[nFirst]);
    } else if (g_nBpp == 16 || g_nBpp == 24 || g_nBpp == 32) {
        // Above 8 bits the back buffer is rebuilt from the frame held in g_FadeSD.
        DDFade_UnPal(&g_BackBuffer, n, (uint8_t)nRed, (uint8_t)nGreen, (uint8_t)nBlue, &g_FadeSD);
    }
}

// The picture the DirectDraw fade shows stands still: it is taken once, on the first step.
static void CaptureFrame() {
    // 8-bit fades change only the palette, so no frame is taken.
    if (g_nBpp != 8) DDBlt(&g_FadeSD, 0, 0, g_FadeSD.nWidth, g_FadeSD.nHeight, &g_BackBuffer, 0, 0, kBltOpaque);
}

bool DDFadeIn(PALENTRY* lpPalWork, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dStep,
              const PALENTRY* lpPalSrc, bool bFinish) {
    if (lpDTCon) {
        // bFinish jumps straight to level 90 for this step.
        if (bFinish) g_dFadeInLevelD3D = 90;
        if (!FadeQuad(g_dFadeInLevelD3D)) return false;
        return DDAdvanceFadeIn(&g_dFadeInLevelD3D, dStep);
    }
    // Level 0 marks the first fade-in step, when the frame is captured.
    if (g_dFadeInLevelDD == 0) CaptureFrame();
    if (bFinish) g_dFadeInLevelDD = 90;
    FadeDD(DDFadeFactor(g_dFadeInLevelDD), lpPalWork, nFirst, nLast, nRed, nGreen, nBlue, lpPalSrc);
    return DDAdvanceFadeIn(&g_dFadeInLevelDD, dStep);
}

bool DDFadeOut(PALENTRY* lpPalWork, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dStep,
               const PALENTRY* lpPalSrc, bool bFinish) {
    if (lpDTCon) {
        if (bFinish) g_dFadeOutLevelD3D = 0;
        if (!FadeQuad(g_dFadeOutLevelD3D)) return false;
        return DDAdvanceFadeOut(&g_dFadeOutLevelD3D, dStep);
    }
    // Level 90 marks the first fade-out step, and bFinish jumps to 0.
    if (g_dFadeOutLevelDD == 90) CaptureFrame();
    if (bFinish) g_dFadeOutLevelDD = 0;
    FadeDD(DDFadeFactor(g_dFadeOutLevelDD), lpPalWork, nFirst, nLast, nRed, nGreen, nBlue, lpPalSrc);
    return DDAdvanceFadeOut(&g_dFadeOutLevelDD, dStep);
}

// Writes into lpDstSD the pixels of lpSrcSD blended towards the colour by nFactor; DirectDraw
// only, while Direct3D just logs and returns 1.
BOOL DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nFactor, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
                  DDSURFACEDATA* lpSrcSD) {
    if (lpDTCon) {
        ECLogf("D3DではDDFade_UnPalは未対応");
        return 1;
    }
    cSurfaceLock dst, src;
    if (!DDFxLock(dst, lpDstSD, src, lpSrcSD)) return 0;
    DDFadePixels(dst.Buffer(), src.Buffer(), nFactor, bRed, bGreen, bBlue, g_SurfaceFormat);
    return 1;
}

// Lays the colour over lpDstSD with alpha 255 - nAlpha, modulating lpSrcSD's texture when it has
// one; Direct3D only, and always returns 1.
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                  int nAlpha, uint8_t bRed, uint8_t bGreen, uint8_t bBlue) {
    if (!lpDTCon) {
        ECLogf("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return 1;
    }
    if (!lpDstSD || !lpSrcSD) return 1;
    DDMirrorSource(&lpDstSD);
    DDMirrorSource(&lpSrcSD);
    DDRedirectBackBuffer(&lpDstSD);
    DDRedirectBackBuffer(&lpSrcSD);
    if (!lpSrcSD->lpDT) return 1;
    // nAlpha 0 with red 255, green 0, blue 0 gives 0xFFFF0000; nAlpha 64 gives alpha 191.
    D3DCOLOR diffuse = (D3DCOLOR)(255 - nAlpha) << 24 | (D3DCOLOR)bRed << 16 | (D3DCOLOR)bGreen << 8 | bBlue;
    // The tint covers the whole destination whatever rectangle was asked for.
    float w = (float)lpDstSD->nWidth, h = (float)lpDstSD->nHeight;
    DTVERTEX v[4];
    DDQuadVertices(v, 0, 0, w, h, diffuse, 0, 0, w, h, (float)lpSrcSD->nTexWidth, (float)lpSrcSD->nTexHeight);
    IDirect3DTexture9* tex = lpSrcSD->lpDT->lpTexture;
    DDFxDrawQuad(lpDstSD, lpSrcSD->lpDT->lpVB, v, [tex](IDirect3DDevice9* d) {
        if (tex) {
            d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        } else {
            // The back buffer has no texture to modulate: the colour alone is laid over it.
            d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        }
        d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        d->SetTexture(0, tex);
    });
    return 1;
}
