// The parts of the fonts that are the same on every back end, since they only call the font and
// surface functions: framed boxes, and the game's font and digit-sheet tables made into fonts.
#include "common/log.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/font.h"

#include <cstdarg>
#include <cstdio>

static DDSURFACEDATA* SurfaceRow(int nIndex) {
    if (!g_lpSurfaceArray || nIndex < 0 || nIndex >= g_nSurfaceCount) return nullptr;
    return &g_lpSurfaceArray[nIndex];
}

int CreateFonts(Font* lpFonts, const FONTDEF* lpDefs, int nCount) {
    for (int i = 0; i < nCount; i++) {
        const FONTDEF& d = lpDefs[i];
        lpFonts[i].Create(d.szFace, d.nWidth, d.nHeight, d.nPitch, d.nLineHeight, d.nColor,
                          SurfaceRow(d.nFrameSurface), d.nFontFlag, d.nColor2, SurfaceRow(d.nSymbolSurface),
                          d.nCacheMode);
    }
    return 1;
}

BOOL CreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const DDSURFACEDEF* lpDefs, int nCount, Font* lpFonts) {
    BOOL ok = TRUE;
    for (int i = 0; i < nCount; i++) {
        const DDSURFACEDEF& d = lpDefs[i];
        if (!DDCreateSurface(&lpSurfaces[i], 10 * d.nWidth, d.nHeight, d.bTransmit, d.bSystemMemory, d.nMemType,
                             d.lpMirrorSrc, FALSE)) {
            ReportLogEC("CreateDigitSurfaces Err %d", i);
            ok = FALSE;
            continue;
        }
        DrawDigits(&lpSurfaces[i], &lpFonts[i]);
    }
    return ok;
}

void DrawDigits(DDSURFACEDATA* lpSD, Font* lpFont) {
    DDFill(lpSD, 0);
    lpFont->Draw(lpSD, 0, 0, "0123456789");
}

void Font::DrawBox(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight) {
    if (!m_lpBoxSD) return;
    x = CentreBoxPos(x, m_lpBoxSD->nWidth, nWidth);
    y = CentreBoxPos(y, m_lpBoxSD->nHeight, nHeight);
    DDBltFramed(lpSD, x, y, nWidth, nHeight, m_lpBoxSD, m_nBorder, (uint32_t)m_nBorderColor);
}

void Font::DrawTextBox(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* szText, int nMargin) {
    if (!szText) return;
    if (!nWidth || !nHeight) {
        int tw, th;
        Measure(szText, &tw, &th);
        TextBoxSize(tw, th, nMargin, &nWidth, &nHeight);
    }
    // Without a box picture the box centres on the screen.
    int pw = m_lpBoxSD ? m_lpBoxSD->nWidth : g_nScreenWidth;
    int ph = m_lpBoxSD ? m_lpBoxSD->nHeight : g_nScreenHeight;
    x = CentreBoxPos(x, pw, nWidth);
    y = CentreBoxPos(y, ph, nHeight);
    DrawBox(lpSD, x, y, nWidth, nHeight);
    Draw(lpSD, x + nMargin, y, szText);
}

void Font::DrawTextBoxf(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nMargin,
                        const char* szFormat, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, szFormat);
    vsnprintf(buf, sizeof buf, szFormat, ap);
    va_end(ap);
    DrawTextBox(lpSD, x, y, nWidth, nHeight, buf, nMargin);
}

void Font::SetParams(const char* szFace, int nWidth, int nHeight, int nCellWidth, int nCellHeight, int nColor,
                     DDSURFACEDATA* lpBoxSD, int nBorder, int nBorderColor, DDSURFACEDATA* lpIconSD, int nCacheMode) {
    m_szFace = szFace;
    m_nCharWidth = nWidth;
    m_nCharHeight = nHeight;
    m_nCellWidth = nCellWidth;
    m_nCellHeight = nCellHeight;
    m_nColorIndex = nColor;
    const PALENTRY& e = g_Palette[nColor & 0xFF];
    m_dwColor = lpDTCon ? FontColorD3D(e) : FontColorGDI(e, g_nBpp, g_SurfaceFormat);
    m_lpBoxSD = lpBoxSD;
    m_nBorder = nBorder;
    m_nBorderColor = nBorderColor;
    m_lpIconSD = lpIconSD;
    m_bIcon = lpIconSD != nullptr;
    m_nCacheMode = nCacheMode;
}
