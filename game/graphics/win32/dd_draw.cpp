// Drawing primitives of both back ends: fills, copies, tints, batches and character sheets.
#include "game/graphics/dd_draw.h"
#include "common/log.h"
#include "game/graphics/dd_lock.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// One queued rectangle fill, already clipped to its surface.
struct FILLENTRY {
    DDSURFACEDATA* lpSD;
    int x, y, w, h;
    D3DCOLOR dwColor;
};
// One queued copy, holding the diffuse colour and texture ops that were current when it was
// queued, so later changes in lpDTCon do not alter it; nKey orders it when the batch is sorted.
struct SPRITEENTRY {
    int nKey;
    DDSURFACEDATA* lpDstSD;
    DDSURFACEDATA* lpSrcSD;
    int dx, dy, dw, dh, sx, sy, sw, sh;
    int nFlags;
    D3DCOLOR dwDiffuse;
    D3DTEXTUREOP nColorOp, nAlphaOp;
    int nReserved;
};
// Quads drawn from memory, each run of them by one call: buffers made and filled for every
// run cost more than the drawing itself, and a call per quad as much again.
struct BATCHBUFFERS {
    // 0x10000 / 4 = 16384 quads, since every index of their 4 vertices must fit in 16 bits.
    static constexpr size_t kMaxQuads = 0x10000 / 4;  // 16-bit indices
    std::vector<DTVERTEX> vStaging;
    std::vector<WORD> vIndex;
    // Each quad's two triangles as the strip of its four corners makes them.
    void Draw(const DTVERTEX* v, size_t n) {
        // The index list grows only when it holds fewer than n quads (capped at kMaxQuads), and
        // then at least doubles: with 600 indices (100 quads) and n 150, q becomes max(150, 200) =
        // 200.
        if (vIndex.size() < 6 * std::min(n, kMaxQuads)) {
            const size_t q = std::min(std::max(n, vIndex.size() / 3), kMaxQuads);
            vIndex.resize(6 * q);
            for (size_t k = 0; k < q; k++) {
                const WORD b = (WORD)(4 * k);
                // Corners come as top-left, bottom-left, top-right, bottom-right, the order
                // DDQuadVertices writes, giving triangles 0-1-2 and 2-1-3.
                const WORD t[6] = {b, (WORD)(b + 1), (WORD)(b + 2), (WORD)(b + 2), (WORD)(b + 1), (WORD)(b + 3)};
                std::copy(t, t + 6, &vIndex[6 * k]);
            }
        }
        IDirect3DDevice9* d = g_lpD3DDevice;
        d->SetFVF(kQuadFVF);
        // Runs longer than kMaxQuads are split, and each chunk starts at vertex 4*k so its indices
        // 0..4q-1 stay in range.
        for (size_t k = 0; k < n; k += kMaxQuads) {
            const UINT q = (UINT)std::min(n - k, kMaxQuads);
            d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4 * q, 2 * q, vIndex.data(), D3DFMT_INDEX16, v + 4 * k,
                                      sizeof(DTVERTEX));
        }
    }
};
// Open between DDBeginFillBatch and DDEndFillBatch; while it is open, fills on render targets that
// are not transparent clears are queued instead of drawn.
struct {
    bool bOpen = false;
    std::vector<FILLENTRY> vEntries;
    BATCHBUFFERS buf;
} g_FillBatch;
// Open between DDBeginSpriteBatch and DDEndSpriteBatch. nSequence numbers queued copies in call
// order, and vOrder gives each source registered for sorting a base of 100000 times its position,
// so a sorted flush groups copies by source and keeps call order within each group.
struct {
    bool bOpen = false, bSort = false;
    int nSequence = 0;
    std::vector<SPRITEENTRY> vEntries;
    std::vector<std::pair<DDSURFACEDATA*, int>> vOrder;
    BATCHBUFFERS buf;
} g_SpriteBatch;

// Stage 0 combines texture (arg 1) and diffuse (arg 2) with the given ops: MODULATE multiplies
// them, SELECTARG1 takes the texture alone.
void SetQuadStage(D3DTEXTUREOP nColorOp, D3DTEXTUREOP nAlphaOp) {
    IDirect3DDevice9* d = g_lpD3DDevice;
    d->SetTextureStageState(0, D3DTSS_COLOROP, nColorOp);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, nAlphaOp);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

// The back buffer is cleared with the opaque form of the transparent colour, every other surface
// with dwTransparent; lpDTCon must be set.
D3DCOLOR TransparentOf(const DDSURFACEDATA* lpSD) {
    return lpSD == &g_BackBuffer ? lpDTCon->dwTransmitOpaque : lpDTCon->dwTransparent;
}

// Clears only this rectangle of the current render target's colour; depth and stencil are left
// alone.
void ClearRect(int x, int y, int w, int h, D3DCOLOR c) {
    D3DRECT rc = {x, y, x + w, y + h};
    g_lpD3DDevice->Clear(1, &rc, D3DCLEAR_TARGET, c, 1.0f, 0);
}
}  // namespace

// Writes a quad as four pre-transformed vertices shifted by -0.5 so texel centres land on pixel
// centres; UVs are source coordinates divided by the texture size, and a zero size gives UV 0.
// Example: sx 32, sw 32 on a 256-wide texture gives u from 0.125 to 0.25.
void DDQuadVertices(DTVERTEX* v, float x, float y, float w, float h, D3DCOLOR c, float sx, float sy, float sw,
                    float sh, float tw, float th) {
    float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
    float u0 = tw ? sx / tw : 0, u1 = tw ? (sx + sw) / tw : 0;
    float v0 = th ? sy / th : 0, v1 = th ? (sy + sh) / th : 0;
    v[0] = {l, t, 0, 1, c, u0, v0};
    v[1] = {l, b, 0, 1, c, u0, v1};
    v[2] = {r, t, 0, 1, c, u1, v0};
    v[3] = {r, b, 0, 1, c, u1, v1};
}

BOOL DDWriteQuad(IDirect3DVertexBuffer9* lpVB, const DTVERTEX* v) {
    void* p = nullptr;
    // A missing or unlockable buffer returns FALSE, and the caller then draws nothing.
    if (!lpVB || FAILED(lpVB->Lock(0, kQuadBytes, &p, 0))) return FALSE;
    memcpy(p, v, kQuadBytes);
    lpVB->Unlock();
    return TRUE;
}

// These setters only change lpDTCon state read by later draws; without lpDTCon they do nothing.
void DDSetDiffuse(uint32_t dwDiffuse) {
    if (lpDTCon) lpDTCon->dwDiffuse = dwDiffuse;
}
void DDResetDiffuse() { DDSetDiffuse(0xFFFFFFFF); }
void DDSetColorOp(int nOp) {
    if (lpDTCon) lpDTCon->nColorOp = (D3DTEXTUREOP)nOp;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDSetAlphaOp(int nOp) {
    if (lpDTCon) lpDTCon->nAlphaOp = (D3DTEXTUREOP)nOp;
}
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

// Colour fill of a raw pixel value through DirectDraw; the rectangle is clipped to the surface,
// and nothing happens when it comes out empty.
void DDFillPixelValue(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwValue) {
    IDirectDrawSurface7* s = DDSurfaceOf(lpSD);
    if (!s) return;
    RECT rc = {std::max(x, 0), std::max(y, 0), std::min(x + w, lpSD->nWidth), std::min(y + h, lpSD->nHeight)};
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = dwValue;
    s->Blt(&rc, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

// The palette number becomes a D3D colour on Direct3D and a pixel of the screen format otherwise.
void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum) {
    if (lpDTCon) {
        DDFillRectRGB(lpSD, x, y, w, h, DDPalToD3DColor(g_Palette, dwPalNum));
        return;
    }
    DDFillPixelValue(lpSD, x, y, w, h, DDPalToPixel(g_Palette, dwPalNum, g_nBpp, g_SurfaceFormat));
}

void DDFill(DDSURFACEDATA* lpSD, uint32_t dwPalNum) {
    if (lpSD) DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwPalNum);
}

// Fills a rectangle with a colour. Without lpDTCon dwColor is a raw pixel value; on Direct3D it is
// a D3DCOLOR and the fill is done by locked pixels, by a clear, by the fill batch or by a drawn
// quad.
void DDFillRectRGB(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor) {
    if (!lpSD) return;
    if (!lpDTCon) {
        DDFillPixelValue(lpSD, x, y, w, h, dwColor);
        return;
    }
    DDMirrorSource(&lpSD);
    DDRedirectBackBuffer(&lpSD);
    DTDATA* dt = lpSD->lpDT;
    if (!dt) return;
    // Queued sprite copies are drawn first so this fill lands on top of them in call order.
    DDFlushSpriteBatch();
    // Surfaces that are not render targets are filled by locking them and writing pixels.
    if (!dt->bRenderTarget) {
        cSurfaceLock lock;
        if (lock.Lock(lpSD)) DDFillPixels(lock.Buffer(), x, y, w, h, dwColor);
        return;
    }
    int l = std::max(x, 0), t = std::max(y, 0);
    int r = std::min(x + w, lpSD->nWidth), b = std::min(y + h, lpSD->nHeight);
    if (r <= l || b <= t) return;
    // A fill with the transparent colour has to replace pixels, alpha included, so it is done by
    // clearing rather than by drawing a quad.
    if (dt->bTransmit && dwColor == TransparentOf(lpSD)) {
        if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD)) return;
        ClearRect(l, t, r - l, b - t, dwColor);
        DDSetRenderTarget(0, lpDTCon->lpTargetSD);
        return;
    }
    // The entry is already clipped, so the batch holds only visible rectangles.
    if (g_FillBatch.bOpen) {
        g_FillBatch.vEntries.push_back({lpSD, l, t, r - l, b - t, dwColor});
        return;
    }
    DTVERTEX v[4];
    DDQuadVertices(v, (float)l, (float)t, (float)(r - l), (float)(b - t), dwColor, 0, 0, 0, 0, 0, 0);
    if (!DDWriteQuad(dt->lpVB, v)) return;
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD)) return;
    IDirect3DDevice9* d = g_lpD3DDevice;
    // The texture factor supplies both colour and alpha, so neither texture nor vertex colour
    // affects the result.
    d->SetRenderState(D3DRS_TEXTUREFACTOR, dwColor);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    d->SetStreamSource(0, dt->lpVB, 0, sizeof(DTVERTEX));
    d->SetFVF(kQuadFVF);
    d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    DDSetRenderTarget(0, lpDTCon->lpTargetSD);
}

void DDFillRGB(DDSURFACEDATA* lpSD, uint32_t dwColor) {
    if (lpSD) DDFillRectRGB(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor);
}

// Starts queuing fills; any entries left from before are dropped.
void DDBeginFillBatch() {
    if (!lpDTCon) return;
    g_FillBatch.bOpen = true;
    g_FillBatch.vEntries.clear();
}

// Draws the queued fills in order, one draw per run of consecutive entries on the same surface,
// then closes the batch; sprite copies queued earlier are drawn first.
void DDEndFillBatch() {
    if (!lpDTCon) return;
    DDFlushSpriteBatch();
    auto& e = g_FillBatch.vEntries;
    for (size_t i = 0; i < e.size();) {
        size_t j = i;
        while (j < e.size() && e[j].lpSD == e[i].lpSD) j++;
        size_t n = j - i;
        BATCHBUFFERS& b = g_FillBatch.buf;
        std::vector<DTVERTEX>& v = b.vStaging;
        v.resize(4 * n);
        for (size_t k = 0; k < n; k++) {
            const FILLENTRY& f = e[i + k];
            DDQuadVertices(&v[4 * k], (float)f.x, (float)f.y, (float)f.w, (float)f.h, f.dwColor, 0, 0, 0, 0, 0, 0);
        }
        if (DDBeginScene() && DDSetRenderTarget(0, e[i].lpSD)) {
            IDirect3DDevice9* d = g_lpD3DDevice;
            d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            // Colour comes from the vertex diffuse alone, and the alpha operation is disabled.
            d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            d->SetTexture(0, g_WorkSD.lpDT ? g_WorkSD.lpDT->lpTexture : nullptr);
            b.Draw(v.data(), n);
            DDSetRenderTarget(0, lpDTCon->lpTargetSD);
        }
        i = j;
    }
    e.clear();
    g_FillBatch.bOpen = false;
}

// Clips both rectangles through DDClipRects, telling it whether the Direct3D path is active; zero
// means nothing is left to copy.
BOOL DDClipBlt(DDSURFACEDATA* lpDstSD, int* dx, int* dy, int* dw, int* dh, DDSURFACEDATA* lpSrcSD, int* sx, int* sy,
               int* sw, int* sh) {
    return DDClipRects(lpDTCon != nullptr, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD->nWidth, lpSrcSD->nHeight, dx,
                       dy, dw, dh, sx, sy, sw, sh);
}

// Same-size copy. Direct3D goes through DDStretchBlt; DirectDraw uses BltFast, with the source
// colour key for kBltTransmit. Returns 1 on success and 0 otherwise.
int DDBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags) {
    if (lpDTCon) return DDStretchBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h, nFlags);
    IDirectDrawSurface7 *d = DDSurfaceOf(lpDstSD), *s = DDSurfaceOf(lpSrcSD);
    if (!d || !s) return 0;
    int sw = w, sh = h;
    // sw and sh start equal to w and h and are clipped along with them.
    if (!DDClipBlt(lpDstSD, &x, &y, &w, &h, lpSrcSD, &sx, &sy, &sw, &sh)) return 0;
    RECT rc = {sx, sy, sx + sw, sy + sh};
    DWORD flags = (nFlags == kBltTransmit ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY) | DDBLTFAST_WAIT;
    return SUCCEEDED(d->BltFast((DWORD)x, (DWORD)y, s, &rc, flags)) ? 1 : 0;
}

// Returns the sort base DDFindBatchTexture gave this source, or 0 when it has none.
static int FindOrder(DDSURFACEDATA* lpSrcSD) {
    for (auto& p : g_SpriteBatch.vOrder)
        if (p.first == lpSrcSD) return p.second;
    return 0;
}

// Copies and scales a source rectangle. DirectDraw uses Blt. On Direct3D a render-target
// destination with a source outside system memory is drawn as a textured quad or queued in the
// sprite batch; any other pair is locked and copied by DDStretchPixels.
int DDStretchBlt(DDSURFACEDATA* lpDstSD, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                 int sw, int sh, int nFlags) {
    if (!lpDstSD || !lpSrcSD) return 0;
    DDMirrorCoords(lpSrcSD, &sx, &sy, &sw, &sh);
    if (!lpDTCon) {
        IDirectDrawSurface7 *d = DDSurfaceOf(lpDstSD), *s = DDSurfaceOf(lpSrcSD);
        if (!d || !s) return 0;
        if (!DDClipBlt(lpDstSD, &dx, &dy, &dw, &dh, lpSrcSD, &sx, &sy, &sw, &sh)) return 0;
        RECT rd = {dx, dy, dx + dw, dy + dh}, rs = {sx, sy, sx + sw, sy + sh};
        DWORD flags = DDBLT_WAIT | (nFlags == kBltTransmit ? DDBLT_KEYSRC : 0);
        return SUCCEEDED(d->Blt(&rd, s, &rs, flags, nullptr)) ? 1 : 0;
    }
    if (!lpDstSD->lpDT || !lpSrcSD->lpDT) return 0;
    DDMirrorSource(&lpDstSD);
    DDMirrorSource(&lpSrcSD);
    // While bFlushVir is set, every copy goes from the virtual back buffer to the back buffer,
    // whatever surfaces were passed.
    if (lpDTCon->bFlushVir) {
        lpDstSD = &g_BackBuffer;
        lpSrcSD = &g_VirBackBuffer;
    } else {
        DDRedirectBackBuffer(&lpDstSD);
        DDRedirectBackBuffer(&lpSrcSD);
    }
    DTDATA *dd = lpDstSD->lpDT, *sd = lpSrcSD->lpDT;
    if (!dd || !sd) return 0;
    if (dd->bRenderTarget && sd->nMemType != DTMEMORYTYPE_SYSTEM) {
        if (!DDClipBlt(lpDstSD, &dx, &dy, &dw, &dh, lpSrcSD, &sx, &sy, &sw, &sh)) return 0;
        if (g_SpriteBatch.bOpen) {
            // With sorting on, a source registered second (base 200000) in the fifth copy of the
            // batch (sequence 4) gets key 200004.
            int key = (g_SpriteBatch.bSort ? FindOrder(lpSrcSD) : 0) + g_SpriteBatch.nSequence++;
            g_SpriteBatch.vEntries.push_back({key, lpDstSD, lpSrcSD, dx, dy, dw, dh, sx, sy, sw, sh, nFlags,
                                              lpDTCon->dwDiffuse, lpDTCon->nColorOp, lpDTCon->nAlphaOp, 0});
            return 1;
        }
        DTVERTEX v[4];
        DDQuadVertices(v, (float)dx, (float)dy, (float)dw, (float)dh, lpDTCon->dwDiffuse, (float)sx, (float)sy,
                       (float)sw, (float)sh, (float)lpSrcSD->nTexWidth, (float)lpSrcSD->nTexHeight);
        if (!DDWriteQuad(sd->lpVB, v)) return 0;
        if (!DDBeginScene() || !DDSetRenderTarget(0, lpDstSD)) return 0;
        // An opaque copy from a source with transparency first clears its destination to the
        // transparent colour, so transparent texels leave no old pixels showing.
        if (nFlags == kBltOpaque && sd->bTransmit) ClearRect(dx, dy, dw, dh, TransparentOf(lpDstSD));
        IDirect3DDevice9* d = g_lpD3DDevice;
        SetQuadStage(lpDTCon->nColorOp, lpDTCon->nAlphaOp);
        d->SetTexture(0, sd->lpTexture);
        d->SetStreamSource(0, sd->lpVB, 0, sizeof(DTVERTEX));
        d->SetFVF(kQuadFVF);
        d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        // As with every Direct3D draw here, the render target goes back to lpDTCon->lpTargetSD.
        DDSetRenderTarget(0, lpDTCon->lpTargetSD);
        return 1;
    }
    cSurfaceLock dst, src;
    if (!dst.Lock(lpDstSD) || !src.Lock(lpSrcSD)) return 0;
    // The flag tells DDStretchPixels whether the destination is the full-screen back buffer at 16
    // bits; both formats are passed for conversion between surface and screen.
    DDStretchPixels(dst.Buffer(), dx, dy, dw, dh, src.Buffer(), sx, sy, sw, sh, nFlags,
                    g_nBpp == 16 && IsFullScreenBackBuffer(dst.m_lpSD), g_SurfaceFormat, g_ScreenFormat);
    src.DDUnlock();
    dst.DDUnlock();
    return 1;
}

// Copy tinted by lpColor on Direct3D: diffuse and colour op are set for this one copy, then reset
// to 0xFFFFFFFF and MODULATE rather than to their earlier values. DirectDraw ignores lpColor.
int DDBltTint(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
              const DDCOLORPAIR* lpColor) {
    if (!lpDTCon) return DDBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nFlags);
    DDSetDiffuse(lpColor->dwDiffuse);
    DDSetColorOp((int)lpColor->dwColorOp);
    int r = DDStretchBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h, nFlags);
    DDResetDiffuse();
    DDResetColorOp();
    return r;
}

int DDStretchBltColor(DDSURFACEDATA* lpDstSD, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                      int sw, int sh, int nFlags, const DDCOLORPAIR* lpColor) {
    if (!lpDTCon) return DDStretchBlt(lpDstSD, dx, dy, dw, dh, lpSrcSD, sx, sy, sw, sh, nFlags);
    DDSetDiffuse(lpColor->dwDiffuse);
    DDSetColorOp((int)lpColor->dwColorOp);
    int r = DDStretchBlt(lpDstSD, dx, dy, dw, dh, lpSrcSD, sx, sy, sw, sh, nFlags);
    DDResetDiffuse();
    DDResetColorOp();
    return r;
}

// Opens a sprite batch with sorting on or off, clearing the sort bases and the sequence;
// DDStretchBlt then queues copies until a flush.
void DDBeginSpriteBatch(BOOL bSort) {
    if (!lpDTCon) return;
    // A batch inside another draws what the outer one holds first: the order stays.
    DDFlushSpriteBatch();
    g_SpriteBatch.bOpen = true;
    g_SpriteBatch.bSort = bSort != 0;
    g_SpriteBatch.vOrder.clear();
    g_SpriteBatch.nSequence = 0;
}

// Registers lpSrcSD in a sorted batch if it is new and returns its base: the first source gets
// 100000, the second 200000. Returns 0 when no sorted batch is open.
int DDFindBatchTexture(DDSURFACEDATA* lpSrcSD) {
    if (!lpDTCon || !g_SpriteBatch.bOpen || !g_SpriteBatch.bSort) return 0;
    if (int order = FindOrder(lpSrcSD)) return order;
    int order = (int)(g_SpriteBatch.vOrder.size() + 1) * 100000;
    g_SpriteBatch.vOrder.push_back({lpSrcSD, order});
    return order;
}

// Copies share one draw only when source, destination, flags, diffuse and both ops all match.
static bool SameRun(const SPRITEENTRY& a, const SPRITEENTRY& b) {
    return a.lpSrcSD == b.lpSrcSD && a.lpDstSD == b.lpDstSD && a.nFlags == b.nFlags && a.dwDiffuse == b.dwDiffuse &&
           a.nColorOp == b.nColorOp && a.nAlphaOp == b.nAlphaOp;
}

void DDFlushSpriteBatch() {
    if (!lpDTCon || !g_SpriteBatch.bOpen) return;
    auto& e = g_SpriteBatch.vEntries;
    if (e.empty()) return;
    // stable_sort keeps call order among entries with equal keys.
    if (g_SpriteBatch.bSort)
        std::stable_sort(e.begin(), e.end(), [](const SPRITEENTRY& a, const SPRITEENTRY& b) { return a.nKey < b.nKey; });
    for (size_t i = 0; i < e.size();) {
        size_t j = i;
        while (j < e.size() && SameRun(e[j], e[i])) j++;
        size_t n = j - i;
        const SPRITEENTRY& r = e[i];
        BATCHBUFFERS& b = g_SpriteBatch.buf;
        std::vector<DTVERTEX>& v = b.vStaging;
        v.resize(4 * n);
        // The run's source supplies the texture size for every quad, as all of them share it.
        float tw = (float)r.lpSrcSD->nTexWidth, th = (float)r.lpSrcSD->nTexHeight;
        for (size_t k = 0; k < n; k++) {
            const SPRITEENTRY& s = e[i + k];
            DDQuadVertices(&v[4 * k], (float)s.dx, (float)s.dy, (float)s.dw, (float)s.dh, s.dwDiffuse, (float)s.sx,
                           (float)s.sy, (float)s.sw, (float)s.sh, tw, th);
        }
        if (DDBeginScene() && DDSetRenderTarget(0, r.lpDstSD)) {
            IDirect3DDevice9* d = g_lpD3DDevice;
            SetQuadStage(r.nColorOp, r.nAlphaOp);
            d->SetTexture(0, r.lpSrcSD->lpDT->lpTexture);
            if (r.nFlags == kBltOpaque && r.lpSrcSD->lpDT->bTransmit) {
                // Each opaque copy clears its own rectangle just before it, as drawn at once.
                for (size_t k = 0; k < n; k++) {
                    const SPRITEENTRY& s = e[i + k];
                    ClearRect(s.dx, s.dy, s.dw, s.dh, TransparentOf(r.lpDstSD));
                    b.Draw(&v[4 * k], 1);
                }
            } else {
                b.Draw(v.data(), n);
            }
            DDSetRenderTarget(0, lpDTCon->lpTargetSD);
        }
        i = j;
    }
    // The batch stays open after a flush; only its entries are dropped.
    e.clear();
}

// Flushes and closes the batch; always returns 1.
int DDEndSpriteBatch() {
    if (!lpDTCon) return 1;
    DDFlushSpriteBatch();
    g_SpriteBatch.vOrder.clear();
    g_SpriteBatch.bOpen = false;
    return 1;
}

// Draws text from a character sheet of cw by ch cells, using each byte's low nibble as the column
// and its high nibble as the row; on Direct3D the copies are batched. Returns 0 only for null
// text.
int DDDrawChars(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD, const char* szText) {
    if (!szText) return 0;
    bool batch = lpDTCon != nullptr;
    if (batch) DDBeginSpriteBatch(FALSE);
    int off = 0;
    for (const unsigned char* p = (const unsigned char*)szText; *p; p++) {
        unsigned c = *p;
        if (c == '\n') {
            y += ch;
            off = 0;
            continue;
        }
        int col = (int)(c & 0x0F), row = (int)(c >> 4);
        // Bytes 0xA6..0xBF move up 10 rows and 0xC0..0xDD up 4: 0xB1 gives column 1, row 11 - 10 =
        // 1, and 0xC5 gives column 5, row 12 - 4 = 8.
        if (c >= 0xA6 && c <= 0xBF) row -= 10;
        else if (c >= 0xC0 && c <= 0xDD) row -= 4;
        DDBlt(lpDstSD, x + off, y, cw, ch, lpSheetSD, col * cw, row * ch, kBltTransmit);
        off += cw;
        // A line that reaches the screen width goes on one row lower, from x again.
        if (off >= g_nScreenWidth) {
            y += ch;
            off = 0;
        }
    }
    // DDEndSpriteBatch returns 1, so both paths return 1.
    return batch ? DDEndSpriteBatch() : 1;
}

