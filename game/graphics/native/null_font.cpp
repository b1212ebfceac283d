// Null back end: fonts measure on their cell grid as the real ones do, glyph caches keep their
// bookkeeping, and every text drawn is recorded with its position.
#include "common/log.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/font.h"
#include "game/graphics/native/null_renderer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

struct TEXTPASS {};

FastFont::FastFont(int nKind, int nCellW, int nCellH, int nCols, int nRows)
    : cGlyphGrid(nKind, nCellW, nCellH, nCols, nRows) {
    if (nCols > 0 && nRows > 0)
        DDCreateSurface(&m_SD, nCols * nCellW, nRows * nCellH, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE);
    strcpy(m_SD.szSurfaceType, nKind == 0 ? "FastFont_Half" : "FastFont_FullAdd");
}

FastFont::~FastFont() { DDReleaseSurface(&m_SD); }

bool FastFont::Created() const { return NullCreated(&m_SD); }

void FastFont::DrawCell(DDSURFACEDATA* lpDstSD, int x, int y, uint8_t code, int nFlags) {
    int sx, sy;
    HalfCellPos(code, &sx, &sy);
    DDBlt(lpDstSD, x, y, m_nCellWidth, m_nCellHeight, &m_SD, sx, sy, nFlags);
}

BOOL FastFont::DrawChar(DDSURFACEDATA* lpDstSD, int x, int y, const char* lpChar, int nFlags) {
    const GLYPHENTRY* g = Find(lpChar);
    if (!g) return FALSE;
    DDBlt(lpDstSD, x, y, m_nCellWidth, m_nCellHeight, &m_SD, g->x, g->y, nFlags);
    return TRUE;
}

BOOL Font::Create(const char* szFace, int nWidth, int nHeight, int nCellWidth, int nCellHeight, int nColor,
                  DDSURFACEDATA* lpBoxSD, int nBorder, int nBorderColor, DDSURFACEDATA* lpIconSD, int nCacheMode) {
    if (!lpDTCon && !lpDDCon) return FALSE;
    SetParams(szFace, nWidth, nHeight, nCellWidth, nCellHeight, nColor, lpBoxSD, nBorder, nBorderColor, lpIconSD,
              nCacheMode);
    if (!NullCreated(&m_WorkSD)) {
        if (!DDCreateSurface(&m_WorkSD, g_nScreenWidth, g_nScreenHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE)) {
            ReportLogEC("DDCreateSurface Font::Work");
            return FALSE;
        }
        strcpy(m_WorkSD.szSurfaceType, "Font::Work");
    }
    m_nIndex = lpDTCon ? lpDTCon->nNextFontIndex++ : lpDDCon->nNextFontIndex++;
    if (std::find(g_FontList.begin(), g_FontList.end(), this) == g_FontList.end()) g_FontList.push_back(this);

    DeleteCaches();
    if (!nCacheMode) return TRUE;
    if (!nCellWidth || !nCellHeight) {
        ReportLogEC("※フォントクラスで文字間が未設定！");
        return TRUE;
    }
    m_lpFastFont_Half = new FastFont(0, nCellWidth, nCellHeight, 16, 16);
    int cols, rows;
    FullCacheGrid(lpDTCon != nullptr, nCellWidth, nCellHeight, g_nScreenWidth, g_nScreenHeight, &cols, &rows);
    m_lpFastFont_FullAdd = new FastFont(1, nCellWidth, nCellHeight, cols, rows);
    if (!m_lpFastFont_Half->Created() || !m_lpFastFont_FullAdd->Created()) {
        ReportLogEC("m_lpFastFont Err");
        DeleteCaches();
        return FALSE;
    }
    CacheHalf(FALSE);
    CacheFull(FALSE);
    return TRUE;
}

void Font::DeleteCaches() {
    delete m_lpFastFont_Half;
    delete m_lpFastFont_FullAdd;
    m_lpFastFont_Half = nullptr;
    m_lpFastFont_FullAdd = nullptr;
}

// Without a grid the null back end takes each byte as half the character height wide
// (the face's own width when one was given), and each line as one line height.
void Font::Measure(const char* szText, int* pWidth, int* pHeight) {
    *pWidth = *pHeight = 0;
    if (!szText) return;
    if (m_nCellWidth) {
        MeasureGridText(szText, m_nCellWidth, m_nCellHeight, pWidth, pHeight);
        return;
    }
    if (lpDTCon) return;  // without a grid Direct3D measures nothing
    int nByteW = m_nCharWidth ? m_nCharWidth : m_nCharHeight / 2;
    for (const char* p = szText;;) {
        const char* end = strchr(p, '\n');
        int n = end ? (int)(end - p) : (int)strlen(p);
        *pWidth = std::max(*pWidth, n * nByteW);
        *pHeight += n == 0 ? 20 : m_nCellHeight;
        if (!end) break;
        p = end + 1;
    }
}

int Font::Draw(DDSURFACEDATA* lpSD, int x, int y, const char* szText, int bPlain) {
    if (!lpSD || !szText) return 0;
    if (!lpDTCon && !NullCreated(&m_WorkSD)) return 0;
    NULLCALL c;
    c.name = "Font::Draw";
    c.lpDst = lpSD;
    c.x = x, c.y = y;
    Measure(szText, &c.w, &c.h);
    c.nValue = m_nColorIndex;
    c.text = szText;
    NullRecord(std::move(c));
    return 1;
}

int Font::Drawf(DDSURFACEDATA* lpSD, int x, int y, const char* szFormat, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, szFormat);
    vsnprintf(buf, sizeof buf, szFormat, ap);
    va_end(ap);
    return Draw(lpSD, x, y, buf);
}

void Font::StringPass(TEXTPASS& pass, const char* szText, bool bIcons) {}
void Font::DrawDirect(TEXTPASS& pass, const char* p, int n, int x, int y) {}
void Font::RenderGlyph(const GLYPHENTRY& g) {}
void Font::IconPass(DDSURFACEDATA* lpSD, int x, int y, const char* szText) {}
void Font::DrawCacheText(FastFont* lpCache, const std::string& text) {}

void Font::CacheHalf(BOOL bReRender) {}

void Font::CacheFull(BOOL bReRender) {
    FastFont* full = m_lpFastFont_FullAdd;
    if (!full || bReRender) return;
    for (const char* p = g_szFastFontList; p[0] && p[1]; p += 2)
        if (!full->Add(p)) break;
}


long Font::OnLostDevice() { return 0; }

void Font::Restore() {
    m_WorkSD.bLost = 0;
    if (m_lpFastFont_Half) m_lpFastFont_Half->m_SD.bLost = 0;
    if (m_lpFastFont_FullAdd) m_lpFastFont_FullAdd->m_SD.bLost = 0;
}

void Font::Release() {
    DeleteCaches();
    DDReleaseSurface(&m_WorkSD);
    g_FontList.erase(std::remove(g_FontList.begin(), g_FontList.end(), this), g_FontList.end());
}

