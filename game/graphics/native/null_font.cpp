// Null back end: fonts measure on their cell grid as the real ones do, glyph caches keep their
// bookkeeping, and every text drawn is recorded with its position.
#include "common/log.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/font.h"
#include "game/graphics/native/null_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

struct TEXTPASS {};

bool FastFont::Created() const { return NullCreated(&m_SD); }

int DDNextFontIndex() { return lpDTCon ? lpDTCon->nNextFontIndex++ : lpDDCon->nNextFontIndex++; }

void Font::CreateDeviceFont(const char* szFace, int nWidth, int nHeight) {}
void Font::ReleaseDeviceFont() {}

// Without a grid the null back end takes each byte as half the character height wide
// (the face's own width when one was given), and each line as one line height.
void Font::MeasureDevice(const char* szText, int* pWidth, int* pHeight) {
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

void Font::StringPass(TEXTPASS& pass, const char* szText, bool bIcons) {}
void Font::DrawDirect(TEXTPASS& pass, const char* p, int n, int x, int y) {}
void Font::RenderGlyph(const GLYPHENTRY& g) {}
void Font::IconPass(DDSURFACEDATA* lpSD, int x, int y, const char* szText) {}
void Font::DrawCacheText(FastFont* lpCache, const std::string& text) {}

long Font::OnLostDevice() { return 0; }

void Font::RestoreDeviceFont() {}
