// Text on the game's fixed character grid: every character, half-width or full-width, takes
// one cell. Measuring, box centring, the geometry of the glyph caches and the walk over a
// text that both back ends draw from. Needs no platform.
#pragma once
#include "common/edit_text.h"
#include "game/graphics/dd_types.h"

#include <string>
#include <vector>

// One row of the game's font table.
struct FONTDEF {
    char szFace[256];
    int32_t nWidth;          // character width given to the font creation (0: the face's own)
    int32_t nHeight;         // character height
    int32_t nPitch;          // cell width (0: no grid)
    int32_t nLineHeight;     // cell height
    int32_t nColor;          // text colour, palette index
    int32_t nFrameSurface;   // surface row of the box picture
    int32_t nFontFlag;       // box border width
    int32_t nColor2;         // box border colour, palette index
    int32_t nSymbolSurface;  // surface row of the icon sheet
    int32_t nCacheMode;      // non-zero: glyph caches
};
extern FONTDEF g_FontDef[3];

// Position that asks the box functions to centre on the box picture.
constexpr int kCentre = 10000;

// The 256 full-width characters rendered into a new full-width cache, in this order.
extern const char g_szFastFontList[];

// What a text position holds, as the grid walk sees it.
enum eGridChar {
    kGridPair,   // a Shift-JIS pair (two bytes)
    kGridSpace,  // the half-width space
    kGridByte,   // any other single byte
};

// Calls f(kind, p, x, y) for every character of text with the pen position (x, y) relative to
// the text origin; "\n" goes back to the line start one cell lower and is not reported.
// A lead byte not followed by a trail byte is a single byte.
template <class F>
void ForEachGridChar(const char* text, int nCellW, int nCellH, F f) {
    int x = 0, y = 0;
    for (const char* p = text; *p;) {
        if (*p == '\n') {
            x = 0;
            y += nCellH;
            p++;
            continue;
        }
        if (IsDBCSPair(p)) {
            f(kGridPair, p, x, y);
            p += 2;
        } else {
            f(*p == ' ' ? kGridSpace : kGridByte, p, x, y);
            p++;
        }
        x += nCellW;
    }
}

inline bool IsIconCode(char c) { return c >= 'a' && c <= 'z'; }
// The full-width space "　" is never cached.
inline bool IsWideSpace(const char* p) { return (uint8_t)p[0] == 0x81 && (uint8_t)p[1] == 0x40; }

// Widest line (characters x cell width) and total height (lines x cell height) of a text.
void MeasureGridText(const char* text, int nCellW, int nCellH, int* pWidth, int* pHeight);
// A box position: kCentre centres size on a picture of nPictureSize (each halved by a shift).
int CentreBoxPos(int nPos, int nPictureSize, int nSize);
// Size of a text box: a 0 width is margin + the widest line, a 0 height the text's height.
void TextBoxSize(int nTextW, int nTextH, int nMargin, int* pWidth, int* pHeight);
// Where a glyph drawn without a cache goes: a single byte a little right and up of its cell.
void DirectGlyphPos(bool bPair, int x, int y, int nCellW, int nCellH, int* px, int* py);

// Columns and rows of the full-width cache (Direct3D: within a 1024 x 1024 texture).
void FullCacheGrid(BOOL bD3D, int nCellW, int nCellH, int nScreenW, int nScreenH, int* pCols, int* pRows);

// The text colour of a palette entry: Direct3D 0xFFRRGGBB; GDI 0x00BBGGRR, its components
// first widened from the 16-bit display's raw field values.
uint32_t FontColorD3D(const PALENTRY& e);
uint32_t FontColorGDI(const PALENTRY& e, int nBpp, const PIXELFMT& f);

// One glyph of a cache: the character's two bytes, its cell and its top-left pixel.
struct GLYPHENTRY {
    char c[2];
    int nCell;
    int x, y;
};

// The bookkeeping of a glyph cache: cells on a grid, filled in insertion order.
class cGlyphGrid {
public:
    cGlyphGrid(int nKind, int nCellW, int nCellH, int nCols, int nRows);
    // The next cell for a two-byte character; false when every cell is taken.
    BOOL Add(const char* lpChar);
    // The glyph of a two-byte character (linear search), or null.
    const GLYPHENTRY* Find(const char* lpChar) const;
    // Top-left pixel of a single-byte code's cell in the half-width cache.
    void HalfCellPos(uint8_t code, int* px, int* py) const;
    int Count() const { return m_nCount; }

    int m_nKind;  // 0 half-width, 1 full-width
    int m_nCellWidth, m_nCellHeight;
    int m_nColumns, m_nRows;
    int m_nCapacity;
    std::vector<GLYPHENTRY> m_vGlyph;
    int m_nCount = 0;
};

// The text that renders the half-width cache: line 0 empty, line r the 16 codes r*16 ... +15.
std::string HalfCacheText();
// The text that renders the full-width cache: its glyphs with a line break after each row.
std::string FullCacheText(const cGlyphGrid& grid);
