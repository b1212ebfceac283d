// Grid arithmetic of the game's text and the bookkeeping of its glyph caches.
#include "game/graphics/font_layout.h"

#include <algorithm>

// The characters are read as two-byte pairs placed back to back, which CacheFull walks one pair at
// a time.
const char g_szFastFontList[] =
    "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○"
    "●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄ"
    "ｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこ"
    "さしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれ"
    "ろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅ"
    "ぇぉっゃゅょアイウエオカキクケコサシスセソタチツテトナニヌネノハ"
    "ヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂ"
    "ヅデトバビブベボヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：";

void MeasureGridText(const char* text, int nCellW, int nCellH, int* pWidth, int* pHeight) {
    // Characters are counted, not bytes: a two-byte pair and a single byte each take one cell.
    // "AB\nあ" on 8 x 16 cells gives a widest line of 2 and 2 lines, so 16 x 32. A trailing newline
    // still adds a line.
    int widest = 0, lines = 1, chars = 0;
    for (const char* p = text; *p;) {
        if (*p == '\n') {
            widest = std::max(widest, chars);
            chars = 0;
            lines++;
            p++;
            continue;
        }
        p += IsDBCSPair(p) ? 2 : 1;
        chars++;
    }
    widest = std::max(widest, chars);
    *pWidth = widest * nCellW;
    *pHeight = lines * nCellH;
}

int CentreBoxPos(int nPos, int nPictureSize, int nSize) {
    // Both sizes are halved by a right shift, so odd sizes round down: a picture of 101 and a box
    // of 51 give 50 - 25 = 25.
    return nPos == kCentre ? (nPictureSize >> 1) - (nSize >> 1) : nPos;
}

void TextBoxSize(int nTextW, int nTextH, int nMargin, int* pWidth, int* pHeight) {
    if (*pWidth == 0) *pWidth = nMargin + nTextW;
    if (*pHeight == 0) *pHeight = nTextH;
}

void DirectGlyphPos(bool bPair, int x, int y, int nCellW, int nCellH, int* px, int* py) {
    // A single byte moves right by an eighth of the cell and down by a sixteenth less one: a 16 x
    // 16 cell gives (2, 0), a 10 x 10 cell (1, -1). Pairs keep the cell's corner.
    if (bPair) {
        *px = x;
        *py = y;
    } else {
        *px = x + (nCellW >> 3);
        *py = y + (nCellH >> 4) - 1;
    }
}

void FullCacheGrid(BOOL bD3D, int nCellW, int nCellH, int nScreenW, int nScreenH, int* pCols, int* pRows) {
    // Direct3D caps the grid at 1024 pixels and 32 cells each way. Other back ends use the screen,
    // capped at 32 columns and 30 rows: a 640 x 480 screen with 16-pixel cells gives 40 x 30, then
    // 32 x 30 after the caps.
    if (nCellW <= 0 || nCellH <= 0) {
        *pCols = *pRows = 0;
        return;
    }
    if (bD3D) {
        *pCols = std::min(1024 / nCellW, 32);
        *pRows = std::min(1024 / nCellH, 32);
    } else {
        *pCols = std::min(nScreenW / nCellW, 32);
        *pRows = std::min(nScreenH / nCellH, 30);
    }
}

uint32_t FontColorD3D(const PALENTRY& e) {
    return 0xFF000000u | (uint32_t)e.peRed << 16 | (uint32_t)e.peGreen << 8 | e.peBlue;
}

// Scales a raw field value up to 0..255: with a maximum of 31, 31 becomes 255 and 16 becomes 131.
// A zero maximum leaves the value as given.
static uint32_t Widen(int c, int max) { return max > 0 ? (uint32_t)std::min(c * 255 / max, 255) : (uint32_t)c; }

uint32_t FontColorGDI(const PALENTRY& e, int nBpp, const PIXELFMT& f) {
    uint32_t r = e.peRed, g = e.peGreen, b = e.peBlue;
    // Only 16-bit displays widen the components; other depths use the palette bytes as they are.
    if (nBpp == 16) {
        r = Widen(e.peRed, f.nMaxR);
        g = Widen(e.peGreen, f.nMaxG);
        b = Widen(e.peBlue, f.nMaxB);
    }
    return r | g << 8 | b << 16;
}

cGlyphGrid::cGlyphGrid(int nKind, int nCellW, int nCellH, int nCols, int nRows)
    : m_nKind(nKind), m_nCellWidth(nCellW), m_nCellHeight(nCellH), m_nColumns(nCols), m_nRows(nRows),
      m_nCapacity(nCols * nRows) {}

BOOL cGlyphGrid::Add(const char* lpChar) {
    // Cells fill row by row: with 32 columns and 16-pixel cells, index 32 lands at (0, 16).
    // Duplicates are not looked for, so adding a character twice takes two cells.
    if (m_nCount >= m_nCapacity || m_nColumns <= 0) return FALSE;
    GLYPHENTRY g;
    g.c[0] = lpChar[0];
    g.c[1] = lpChar[1];
    g.nCell = m_nCount;
    g.x = m_nCount % m_nColumns * m_nCellWidth;
    g.y = m_nCount / m_nColumns * m_nCellHeight;
    m_vGlyph.push_back(g);
    m_nCount++;
    return TRUE;
}

const GLYPHENTRY* cGlyphGrid::Find(const char* lpChar) const {
    // The first match wins. The pointer stays valid only until a later Add grows the vector.
    for (const GLYPHENTRY& g : m_vGlyph)
        if (g.c[0] == lpChar[0] && g.c[1] == lpChar[1]) return &g;
    return nullptr;
}

void cGlyphGrid::HalfCellPos(uint8_t code, int* px, int* py) const {
    *px = code % 16 * m_nCellWidth;
    *py = code / 16 * m_nCellHeight;
}

std::string HalfCacheText() {
    std::string s;
    // The string opens with a newline, so row 0 stays empty and codes 0 to 15, the newline among
    // them, are never drawn.
    for (int r = 1; r < 16; r++) {
        s += '\n';
        for (int c = 0; c < 16; c++) s += (char)(r * 16 + c);
    }
    return s;
}

std::string FullCacheText(const cGlyphGrid& grid) {
    std::string s;
    for (size_t i = 0; i < grid.m_vGlyph.size(); i++) {
        // A break goes before each glyph that starts a new row, so text line n matches grid row n.
        // A zero column count puts every glyph on one line.
        if (i && grid.m_nColumns && i % grid.m_nColumns == 0) s += '\n';
        s.append(grid.m_vGlyph[i].c, 2);
    }
    return s;
}
