// Fonts of both back ends: their text objects, the grid text pass, glyph rendering, icons, restore.
#include "game/graphics/font.h"
#include "common/log.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Where one text pass draws: glyphs without a cache go to the text target (DirectDraw: its
// device context), cached glyphs straight to the real target.
struct TEXTPASS {
    // Surface that glyphs without a cache are drawn on: the work surface, or the redirected real
    // target.
    DDSURFACEDATA* lpTextSD;
    HDC hdc;
    // Text origin on lpTextSD: 0,0 on the work surface, the draw position when drawing straight
    // onto the target.
    int tx, ty;
    DDSURFACEDATA* lpRealSD;
    // Draw position on the real target, where cached glyphs and icons go.
    int rx, ry;
};

namespace {
constexpr DWORD kSpriteFlags = D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE;

template <class T> void ReleaseCom(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// A rectangle whose top-left is the text position; DT_NOCLIP ignores the rest.
RECT TextRect(int x, int y) { return RECT{x, y, x + 4096, y + 4096}; }

// Only a video render target takes sprite drawing directly; any other surface is drawn through the
// work surface.
bool IsRenderTarget(const DDSURFACEDATA* lpSD) {
    return lpSD && lpSD->lpDT && lpSD->lpDT->nMemType == DTMEMORYTYPE_VIDEO_RT;
}

// Glyphs are drawn one texel to one pixel: sampled without filtering they stay sharp.
void BeginSprite(ID3DXSprite* s) {
    s->Begin(kSpriteFlags);
    g_lpD3DDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    g_lpD3DDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    g_lpD3DDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
}

// A null surface counts as not lost.
bool SurfaceLost(IDirectDrawSurface7* s) { return s && s->IsLost() == DDERR_SURFACELOST; }
}  // namespace

// lpDTCon set means Direct3D; each back end has its own counter, handing out its current value and
// then advancing it, so successive fonts get 0, 1, 2.
int DDNextFontIndex() { return lpDTCon ? lpDTCon->nNextFontIndex++ : lpDDCon->nNextFontIndex++; }

void Font::CreateDeviceFont(const char* szFace, int nWidth, int nHeight) {
    // Direct3D: a D3DX font plus a sprite to batch its glyphs; nWidth only reaches the GDI font.
    if (lpDTCon) {
        ReleaseCom(lpFont);
        ReleaseCom(m_lpSprite);
        D3DXFONT_DESCA desc{};
        desc.Height = nHeight;
        desc.Width = 0;
        desc.Weight = FW_NORMAL;
        desc.MipLevels = 0;
        desc.Italic = FALSE;
        desc.CharSet = SHIFTJIS_CHARSET;
        desc.OutputPrecision = OUT_DEFAULT_PRECIS;
        desc.Quality = DEFAULT_QUALITY;
        desc.PitchAndFamily = DEFAULT_PITCH;
        // Truncates a face name too long for the field; null becomes an empty name.
        snprintf(desc.FaceName, sizeof desc.FaceName, "%s", szFace ? szFace : "");
        HRESULT hr = D3DXCreateFontIndirectA(g_lpD3DDevice, &desc, &lpFont);
        // A failed create leaves lpFont or m_lpSprite null, and the drawing code skips text when
        // they are missing.
        if (FAILED(hr)) {
            lpFont = nullptr;
            ReportLogEC("D3DXCreateFontIndirect Err %x", (unsigned)hr);
        }
        hr = D3DXCreateSprite(g_lpD3DDevice, &m_lpSprite);
        if (FAILED(hr)) {
            m_lpSprite = nullptr;
            ReportLogEC("D3DXCreateSprite Err %x", (unsigned)hr);
        }
        return;
    }
    // The old GDI font is deleted before its replacement; a failure leaves m_hFont null and only
    // logs.
    if (m_hFont) DeleteObject((HFONT)m_hFont);
    m_hFont = CreateFontA(nHeight, nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, szFace ? szFace : "");
    if (!m_hFont) ReportLogEC("CreateFont Err");
}

void Font::ReleaseDeviceFont() {
    ReleaseCom(lpFont);
    ReleaseCom(m_lpSprite);
    ReleaseCom(m_lpD3DXObj[0]);
    ReleaseCom(m_lpD3DXObj[1]);
    if (m_hFont) DeleteObject((HFONT)m_hFont);
    m_hFont = nullptr;
}

void Font::MeasureDevice(const char* szText, int* pWidth, int* pHeight) {
    // Measures with GDI on the work surface's device context, leaving outputs unchanged without
    // it. Results accumulate: *pWidth becomes the widest line and *pHeight grows per line, so
    // callers start both at 0.
    IDirectDrawSurface7* s = DDSurfaceOf(&m_WorkSD);
    HDC hdc = nullptr;
    if (!s || FAILED(s->GetDC(&hdc))) return;
    HGDIOBJ old = SelectObject(hdc, (HFONT)m_hFont);
    for (const char* p = szText;;) {
        const char* end = strchr(p, '\n');
        int n = end ? (int)(end - p) : (int)strlen(p);
        SIZE sz{};
        GetTextExtentPoint32A(hdc, p, n, &sz);
        *pWidth = std::max(*pWidth, (int)sz.cx);
        *pHeight += sz.cx == 0 ? 20 : m_nCellHeight;
        if (!end) break;
        p = end + 1;
    }
    SelectObject(hdc, old);
    s->ReleaseDC(hdc);
}

int Font::Draw(DDSURFACEDATA* lpSD, int x, int y, const char* szText, int bPlain) {
    if (!lpSD || !szText) return 0;
    // Icons only when the font has them, the caller did not ask for plain text and the icon strip
    // exists.
    bool icons = m_bIcon && !bPlain && m_lpIconSD;
    int w = 0, h = 0;
    // DirectDraw: GDI text goes onto the work surface cleared to 0, then a transparent blit copies
    // it over lpSD so the 0 background stays out. Icons are drawn afterwards, on top.
    if (!lpDTCon) {
        IDirectDrawSurface7* s = DDSurfaceOf(&m_WorkSD);
        if (!s) return 0;
        Measure(szText, &w, &h);
        DDFillRect(&m_WorkSD, 0, 0, w, h, 0);
        HDC hdc = nullptr;
        if (FAILED(s->GetDC(&hdc))) return 0;
        HGDIOBJ old = SelectObject(hdc, (HFONT)m_hFont);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, m_dwColor);
        TEXTPASS pass = {&m_WorkSD, hdc, 0, 0, lpSD, x, y};
        StringPass(pass, szText, icons);
        SelectObject(hdc, old);
        s->ReleaseDC(hdc);
        DDBlt(lpSD, x, y, w, h, &m_WorkSD, 0, 0, kBltTransmit);
        if (icons) IconPass(lpSD, x, y, szText);
        return 1;
    }
    // Without caches every glyph goes through the D3DX font, so one sprite Begin/End can wrap the
    // whole pass instead of one run per glyph.
    bool whole = !UseCaches() && m_lpSprite;  // one sprite run for the whole pass
    // A target that is not a render target gets the text via the cleared work surface and a
    // transparent blit, icons included before the blit.
    if (!IsRenderTarget(lpSD)) {
        Measure(szText, &w, &h);
        DDFillRect(&m_WorkSD, 0, 0, w, h, 0);
        if (whole && DDBeginScene() && DDSetRenderTarget(0, &m_WorkSD)) BeginSprite(m_lpSprite);
        else whole = false;
        TEXTPASS pass = {&m_WorkSD, nullptr, 0, 0, lpSD, x, y};
        StringPass(pass, szText, icons);
        if (whole) m_lpSprite->End();
        if (icons) IconPass(&m_WorkSD, 0, 0, szText);
        DDSetRenderTarget(0, lpDTCon->lpTargetSD);
        DDBlt(lpSD, x, y, w, h, &m_WorkSD, 0, 0, kBltTransmit);
        return 1;
    }
    DDSURFACEDATA* target = lpSD;
    // The target may be replaced here; cached glyphs and icons still use lpSD and x, y.
    DDRedirectBackBuffer(&target);
    if (whole && DDBeginScene() && DDSetRenderTarget(0, target)) BeginSprite(m_lpSprite);
    else whole = false;
    TEXTPASS pass = {target, nullptr, x, y, lpSD, x, y};
    StringPass(pass, szText, icons);
    if (whole) {
        m_lpSprite->End();
        DDSetRenderTarget(0, lpDTCon->lpTargetSD);
    }
    if (icons) IconPass(lpSD, x, y, szText);
    return 1;
}

void Font::StringPass(TEXTPASS& pass, const char* szText, bool bIcons) {
    // Cache blits made between here and DDEndSpriteBatch are collected in one batch.
    DDBeginSpriteBatch(TRUE);
    // Cell width 0 means no grid: each line is drawn whole, without caches or icons.
    if (!m_nCellWidth) {
        // No grid: each line whole, one cell height apart.
        int ly = 0;
        for (const char* p = szText;;) {
            const char* end = strchr(p, '\n');
            int n = end ? (int)(end - p) : (int)strlen(p);
            if (n) {
                if (pass.hdc) TextOutA(pass.hdc, pass.tx, pass.ty + ly, p, n);
                else if (lpFont) {
                    RECT rc = TextRect(pass.tx, pass.ty + ly);
                    lpFont->DrawTextA(m_lpSprite, p, n, &rc, DT_NOCLIP, m_dwColor);
                }
            }
            if (!end) break;
            p = end + 1;
            ly += m_nCellHeight;
        }
        DDEndSpriteBatch();
        return;
    }
    bool caches = UseCaches();
    ForEachGridChar(szText, m_nCellWidth, m_nCellHeight, [&](int kind, const char* p, int px, int py) {
        if (kind == kGridSpace) return;
        if (kind == kGridByte) {
            // Icon codes leave their cell empty here; IconPass draws it.
            if (bIcons && IsIconCode(*p)) return;  // the icon pass fills the cell
            if (caches) m_lpFastFont_Half->DrawCell(pass.lpRealSD, pass.rx + px, pass.ry + py, (uint8_t)*p, kBltTransmit);
            else DrawDirect(pass, p, 1, pass.tx + px, pass.ty + py);
            return;
        }
        if (IsWideSpace(p) || !caches) {
            DrawDirect(pass, p, 2, pass.tx + px, pass.ty + py);
            return;
        }
        FastFont* full = m_lpFastFont_FullAdd;
        // Already cached: one blit. Otherwise Add reserves a cell, RenderGlyph draws the glyph
        // into it and the second DrawChar blits it; when Add fails the glyph is drawn directly.
        if (full->DrawChar(pass.lpRealSD, pass.rx + px, pass.ry + py, p, kBltTransmit)) return;
        if (!full->Add(p)) {
            DrawDirect(pass, p, 2, pass.tx + px, pass.ty + py);  // the cache is full
            return;
        }
        RenderGlyph(full->m_vGlyph.back());
        full->DrawChar(pass.lpRealSD, pass.rx + px, pass.ry + py, p, kBltTransmit);
    });
    DDEndSpriteBatch();
}

void Font::DrawDirect(TEXTPASS& pass, const char* p, int n, int x, int y) {
    int gx, gy;
    // The position is adjusted for a half- or full-width glyph inside its grid cell.
    DirectGlyphPos(n == 2, x, y, m_nCellWidth, m_nCellHeight, &gx, &gy);
    if (pass.hdc) {
        TextOutA(pass.hdc, gx, gy, p, n);
        return;
    }
    if (!lpFont || !m_lpSprite) return;
    RECT rc = TextRect(gx, gy);
    // Without caches this relies on the sprite run the caller opened for the whole pass.
    if (!UseCaches()) {
        lpFont->DrawTextA(m_lpSprite, p, n, &rc, DT_NOCLIP, m_dwColor);
        return;
    }
    // With caches each uncached glyph gets its own scene check, target switch and sprite run, and
    // the main target is set back after it.
    if (!DDBeginScene() || !DDSetRenderTarget(0, pass.lpTextSD)) return;
    BeginSprite(m_lpSprite);
    lpFont->DrawTextA(m_lpSprite, p, n, &rc, DT_NOCLIP, m_dwColor);
    m_lpSprite->End();
    DDSetRenderTarget(0, lpDTCon->lpTargetSD);
}

void Font::RenderGlyph(const GLYPHENTRY& g) {
    DDSURFACEDATA* cache = &m_lpFastFont_FullAdd->m_SD;
    if (!lpDTCon) {
        IDirectDrawSurface7* s = DDSurfaceOf(cache);
        if (!s) return;
        // An 8-bit screen maps GDI colours through the hardware palette: for the glyph the
        // font's entry holds its true colour.
        int idx = m_nColorIndex & 0xFF;
        // idx keeps the low byte, e.g. 0x1F3 gives 0xF3; the entry holds g_Palette's colour while
        // the glyph is drawn and g_PaletteWork's afterwards.
        if (g_nBpp == 8 && g_lpDDPalette) g_lpDDPalette->SetEntries(0, idx, 1, (PALETTEENTRY*)&g_Palette[idx]);
        HDC hdc = nullptr;
        if (SUCCEEDED(s->GetDC(&hdc))) {
            HGDIOBJ old = SelectObject(hdc, (HFONT)m_hFont);
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, m_dwColor);
            TextOutA(hdc, g.x, g.y, g.c, 2);
            SelectObject(hdc, old);
            s->ReleaseDC(hdc);
        }
        if (g_nBpp == 8 && g_lpDDPalette)
            g_lpDDPalette->SetEntries(0, idx, 1, (PALETTEENTRY*)&g_PaletteWork[idx]);
        return;
    }
    if (!lpFont || !m_lpSprite || !DDBeginScene() || !DDSetRenderTarget(0, cache)) return;
    RECT rc = TextRect(g.x, g.y);
    BeginSprite(m_lpSprite);
    lpFont->DrawTextA(m_lpSprite, g.c, 2, &rc, DT_NOCLIP, m_dwColor);
    m_lpSprite->End();
    DDSetRenderTarget(0, lpDTCon->lpTargetSD);
}

void Font::IconPass(DDSURFACEDATA* lpSD, int x, int y, const char* szText) {
    if (!m_nCellWidth || !m_lpIconSD) return;
    DDBeginSpriteBatch(FALSE);
    ForEachGridChar(szText, m_nCellWidth, m_nCellHeight, [&](int kind, const char* p, int px, int py) {
        if (kind == kGridByte && IsIconCode(*p))
            DDBlt(lpSD, x + px, y + py, m_nCellWidth, m_nCellHeight, m_lpIconSD, m_nCellWidth * (*p - 'a'), 0,
                  kBltTransmit);
    });
    DDEndSpriteBatch();
}

// Caching and icons are off while drawing into a cache surface so Draw sends every glyph straight
// to the font; both settings are restored after.
void Font::DrawCacheText(FastFont* lpCache, const std::string& text) {
    int cache = m_nCacheMode, icon = m_bIcon;
    m_nCacheMode = 0;
    m_bIcon = 0;
    DDFill(&lpCache->m_SD, 0);
    Draw(&lpCache->m_SD, 0, 0, text.c_str(), TRUE);
    m_nCacheMode = cache;
    m_bIcon = icon;
}


// Returns the font's failing result first, else the sprite's; 0 when both succeed or neither
// exists.
long Font::OnLostDevice() {
    long result = 0;
    if (lpFont) result = lpFont->OnLostDevice();
    if (m_lpSprite) {
        long hr = m_lpSprite->OnLostDevice();
        if (!result) result = hr;
    }
    return result;
}

void Font::RestoreDeviceFont() {
    if (lpDTCon) {
        if (lpFont) lpFont->OnResetDevice();
        if (m_lpSprite) m_lpSprite->OnResetDevice();
        return;
    }
    // DirectDraw: each lost surface among the work and both cache surfaces is restored; their
    // contents are not redrawn here.
    for (DDSURFACEDATA* sd : {&m_WorkSD, m_lpFastFont_Half ? &m_lpFastFont_Half->m_SD : nullptr,
                              m_lpFastFont_FullAdd ? &m_lpFastFont_FullAdd->m_SD : nullptr}) {
        IDirectDrawSurface7* s = sd ? DDSurfaceOf(sd) : nullptr;
        if (SurfaceLost(s)) s->Restore();
    }
}
