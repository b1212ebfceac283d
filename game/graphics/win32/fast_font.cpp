// Glyph caches: a colour-keyed surface of cells that text drawing copies glyphs from.
#include "game/graphics/dd_draw.h"
#include "game/graphics/font.h"
#include "game/graphics/win32/dd_win32.h"

FastFont::FastFont(int nKind, int nCellW, int nCellH, int nCols, int nRows)
    : cGlyphGrid(nKind, nCellW, nCellH, nCols, nRows) {
    if (nCols > 0 && nRows > 0)
        DDCreateSurface(&m_SD, nCols * nCellW, nRows * nCellH, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, FALSE);
    strcpy(m_SD.szSurfaceType, nKind == 0 ? "FastFont_Half" : "FastFont_FullAdd");
}

FastFont::~FastFont() { DDReleaseSurface(&m_SD); }

bool FastFont::Created() const {
    if (m_SD.lpDT) return m_SD.lpDT->lpTexture != nullptr;
    return DDSurfaceOf(&m_SD) != nullptr;
}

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
