// The parts of the fonts that are the same on every back end, since they only call the font and
// surface functions: creation with its work surface and glyph caches, framed boxes, and the
// game's font and digit-sheet tables made into fonts.
#include "common/log.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/font.h"

#include "common/platform.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Maps a font table's surface row to the game's surface array. A negative or too-large row, or no
// array at all, gives null, which the font then treats as no box picture or no icon sheet.
static DDSURFACEDATA* SurfaceRow(int nIndex) {
    if (!g_lpSurfaceArray || nIndex < 0 || nIndex >= g_nSurfaceCount) return nullptr;
    return &g_lpSurfaceArray[nIndex];
}

// Each row is passed field by field: the cell width and height come from nPitch and nLineHeight,
// the box border width from nFontFlag, and the border colour from nColor2. The loop goes on past a
// font whose Create returns FALSE, and the result stays 1 whatever Create returns.
int CreateFonts(Font* lpFonts, const FONTDEF* lpDefs, int nCount) {
    for (int i = 0; i < nCount; i++) {
        const FONTDEF& d = lpDefs[i];
        lpFonts[i].Create(d.szFace, d.nWidth, d.nHeight, d.nPitch, d.nLineHeight, d.nColor,
                          SurfaceRow(d.nFrameSurface), d.nFontFlag, d.nColor2, SurfaceRow(d.nSymbolSurface),
                          d.nCacheMode);
    }
    return 1;
}

// Each surface is ten digits wide: a def of 8 x 12 gives an 80 x 12 surface. A surface that cannot
// be made is logged and skipped, and the result turns FALSE, but the remaining rows are still
// made.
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
        // Surface i is drawn with font i, so lpFonts needs at least nCount entries.
        DrawDigits(&lpSurfaces[i], &lpFonts[i]);
    }
    return ok;
}

void DrawDigits(DDSURFACEDATA* lpSD, Font* lpFont) {
    // The surface is cleared to value 0 first, so whatever the glyphs leave uncovered holds that
    // fill, and the digits are drawn in order from the left edge.
    DDFill(lpSD, 0);
    lpFont->Draw(lpSD, 0, 0, "0123456789");
}

void Font::DrawBox(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight) {
    // Nothing is drawn without a box picture. kCentre on either axis centres on the picture's
    // size, not the destination's: a 640-wide picture and a 200-wide box give x = 320 - 100 = 220.
    if (!m_lpBoxSD) return;
    x = CentreBoxPos(x, m_lpBoxSD->nWidth, nWidth);
    y = CentreBoxPos(y, m_lpBoxSD->nHeight, nHeight);
    DDBltFramed(lpSD, x, y, nWidth, nHeight, m_lpBoxSD, m_nBorder, (uint32_t)m_nBorderColor);
}

void Font::DrawTextBox(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* szText, int nMargin) {
    // A zero width or height is filled from the measured text, and a given non-zero value is kept.
    // For 5 characters on a 16-pixel grid with a margin of 8, the width becomes 8 + 80 = 88.
    if (!szText) return;
    if (!nWidth || !nHeight) {
        int tw, th;
        Measure(szText, &tw, &th);
        TextBoxSize(tw, th, nMargin, &nWidth, &nHeight);
    }
    // Without a box picture the box centres on the screen.
    int pw = m_lpBoxSD ? m_lpBoxSD->nWidth : g_nScreenWidth;
    int ph = m_lpBoxSD ? m_lpBoxSD->nHeight : g_nScreenHeight;
    // Centring is resolved here, so DrawBox receives the final position rather than kCentre.
    x = CentreBoxPos(x, pw, nWidth);
    y = CentreBoxPos(y, ph, nHeight);
    DrawBox(lpSD, x, y, nWidth, nHeight);
    // The text starts nMargin right of the box's left edge, at its top. It is drawn even when
    // DrawBox skipped the frame for lack of a picture.
    Draw(lpSD, x + nMargin, y, szText);
}

void Font::DrawTextBoxf(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nMargin,
                        const char* szFormat, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, szFormat);
    // Output longer than 511 characters is cut off, and vsnprintf always ends the buffer with a
    // terminator.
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
    // The palette index is masked to its low byte, so 257 reads entry 1. Direct3D gets 0xFFRRGGBB;
    // otherwise the colour depends on the current bit depth and surface format.
    const PALENTRY& e = g_Palette[nColor & 0xFF];
    m_dwColor = lpDTCon ? FontColorD3D(e) : FontColorGDI(e, g_nBpp, g_SurfaceFormat);
    m_lpBoxSD = lpBoxSD;
    m_nBorder = nBorder;
    m_nBorderColor = nBorderColor;
    m_lpIconSD = lpIconSD;
    // The icon switch follows the sheet pointer, so a font without an icon sheet has icons off.
    m_bIcon = lpIconSD != nullptr;
    m_nCacheMode = nCacheMode;
}

FastFont::FastFont(int nKind, int nCellW, int nCellH, int nCols, int nRows)
    : cGlyphGrid(nKind, nCellW, nCellH, nCols, nRows) {
    // The surface is only made when the grid has cells. A 0 x 0 grid, which FullCacheGrid returns
    // for a zero cell size, leaves m_SD empty, though the type label is written either way.
    if (nCols > 0 && nRows > 0)
        DDCreateSurface(&m_SD, nCols * nCellW, nRows * nCellH, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE);
    strcpy(m_SD.szSurfaceType, nKind == 0 ? "FastFont_Half" : "FastFont_FullAdd");
}

FastFont::~FastFont() { DDReleaseSurface(&m_SD); }

void FastFont::DrawCell(DDSURFACEDATA* lpDstSD, int x, int y, uint8_t code, int nFlags) {
    int sx, sy;
    // The code picks its cell on the 16 x 16 sheet: code 0x41 is column 1, row 4, so with 10-pixel
    // cells the source is (10, 40).
    HalfCellPos(code, &sx, &sy);
    DDBlt(lpDstSD, x, y, m_nCellWidth, m_nCellHeight, &m_SD, sx, sy, nFlags);
}

BOOL FastFont::DrawChar(DDSURFACEDATA* lpDstSD, int x, int y, const char* lpChar, int nFlags) {
    // Only the first two bytes are compared. A character not yet cached returns FALSE and nothing
    // is drawn.
    const GLYPHENTRY* g = Find(lpChar);
    if (!g) return FALSE;
    DDBlt(lpDstSD, x, y, m_nCellWidth, m_nCellHeight, &m_SD, g->x, g->y, nFlags);
    return TRUE;
}

BOOL Font::Create(const char* szFace, int nWidth, int nHeight, int nCellWidth, int nCellHeight, int nColor,
                  DDSURFACEDATA* lpBoxSD, int nBorder, int nBorderColor, DDSURFACEDATA* lpIconSD, int nCacheMode) {
    // One of the two back-end containers must exist. Parameters are stored before the device font
    // is made, and the screen-sized work surface is made only on the first Create and kept across
    // later ones.
    if (!lpDTCon && !lpDDCon) return FALSE;
    SetParams(szFace, nWidth, nHeight, nCellWidth, nCellHeight, nColor, lpBoxSD, nBorder, nBorderColor, lpIconSD,
              nCacheMode);
    CreateDeviceFont(szFace, nWidth, nHeight);
    if (!m_WorkSD.lpDT && !m_WorkSD.lpDDObj) {
        if (!DDCreateSurface(&m_WorkSD, g_nScreenWidth, g_nScreenHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr,
                             FALSE)) {
            ReportLogEC("DDCreateSurface Font::Work");
            // Without a work surface, the main window is asked to close and Create fails.
            Platform().PostCloseMainWindow();
            return FALSE;
        }
        strcpy(m_WorkSD.szSurfaceType, "Font::Work");
    }

    // A fresh index is taken on every Create, while g_FontList holds each font at most once.
    m_nIndex = DDNextFontIndex();
    if (std::find(g_FontList.begin(), g_FontList.end(), this) == g_FontList.end()) g_FontList.push_back(this);

    // Cache mode 0 drops any caches left by a previous Create.
    if (!nCacheMode) {
        DeleteCaches();
        return TRUE;
    }
    if (!nCellWidth || !nCellHeight) {
        ReportLogEC("※フォントクラスで文字間が未設定！");
        return TRUE;
    }
    DeleteCaches();
    // The half-width cache has one cell per byte value. The full-width grid depends on the back
    // end: under Direct3D, 16-pixel cells give min(64, 32) = 32 columns and 32 rows.
    m_lpFastFont_Half = new FastFont(0, nCellWidth, nCellHeight, 16, 16);
    if (!m_lpFastFont_Half->Created()) {
        ReportLogEC("m_lpFastFont_Half Err");
        DeleteCaches();
        Platform().PostCloseMainWindow();
        return FALSE;
    }
    int cols, rows;
    FullCacheGrid(lpDTCon != nullptr, nCellWidth, nCellHeight, g_nScreenWidth, g_nScreenHeight, &cols, &rows);
    m_lpFastFont_FullAdd = new FastFont(1, nCellWidth, nCellHeight, cols, rows);
    // If either cache fails, both are deleted and the window is asked to close, so a half-made
    // pair is never kept.
    if (!m_lpFastFont_FullAdd->Created()) {
        ReportLogEC("m_lpFastFont_FullAdd Err");
        DeleteCaches();
        Platform().PostCloseMainWindow();
        return FALSE;
    }
    // Both caches are rendered once here; Restore renders them again later.
    CacheHalf(FALSE);
    CacheFull(FALSE);
    return TRUE;
}

void Font::DeleteCaches() {
    // Deleting null does nothing, so this is safe before each new pair. The pointers are nulled so
    // that UseCaches turns false.
    delete m_lpFastFont_Half;
    delete m_lpFastFont_FullAdd;
    m_lpFastFont_Half = nullptr;
    m_lpFastFont_FullAdd = nullptr;
}

int Font::Drawf(DDSURFACEDATA* lpSD, int x, int y, const char* szFormat, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, szFormat);
    // Formatted into 256 bytes, half the buffer of DrawTextBoxf; longer output is cut off.
    vsnprintf(buf, sizeof buf, szFormat, ap);
    va_end(ap);
    return Draw(lpSD, x, y, buf);
}

void Font::CacheHalf(BOOL bReRender) {
    if (m_lpFastFont_Half) DrawCacheText(m_lpFastFont_Half, HalfCacheText());
}

void Font::CacheFull(BOOL bReRender) {
    FastFont* full = m_lpFastFont_FullAdd;
    if (!full) return;
    // On the first render the fixed list is added two bytes at a time, until the list runs out or
    // the grid is full. A re-render keeps the glyphs already added and draws them again in their
    // same cells.
    if (!bReRender)
        for (const char* p = g_szFastFontList; p[0] && p[1]; p += 2)
            if (!full->Add(p)) break;
    DrawCacheText(full, FullCacheText(*full));
}

void Font::Measure(const char* szText, int* pWidth, int* pHeight) {
    *pWidth = *pHeight = 0;
    if (!szText) return;
    // With a cell grid the size is pure arithmetic. Without one, only the GDI path asks the device
    // font.
    if (m_nCellWidth) {
        MeasureGridText(szText, m_nCellWidth, m_nCellHeight, pWidth, pHeight);
        return;
    }
    if (lpDTCon) return;  // without a grid Direct3D measures nothing
    MeasureDevice(szText, pWidth, pHeight);
}

void Font::Restore() {
    RestoreDeviceFont();
    // Under Direct3D, only caches marked lost are redrawn, and their flags are cleared after the
    // redraw. Under DirectDraw, both caches are redrawn on every restore.
    if (lpDTCon) {
        m_WorkSD.bLost = 0;  // redrawn by every text
        if (m_lpFastFont_Half && m_lpFastFont_Half->m_SD.bLost) {
            CacheHalf(TRUE);
            m_lpFastFont_Half->m_SD.bLost = 0;
        }
        if (m_lpFastFont_FullAdd && m_lpFastFont_FullAdd->m_SD.bLost) {
            CacheFull(TRUE);
            m_lpFastFont_FullAdd->m_SD.bLost = 0;
        }
        return;
    }
    CacheHalf(TRUE);
    CacheFull(TRUE);
}

void Font::Release() {
    // The device font, the caches and the work surface are all freed; a later Create makes them
    // again.
    ReleaseDeviceFont();
    DeleteCaches();
    DDReleaseSurface(&m_WorkSD);
    // A released font is no longer restored.
    g_FontList.erase(std::remove(g_FontList.begin(), g_FontList.end(), this), g_FontList.end());
}
