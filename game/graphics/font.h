// The game's text: fonts of both back ends (a D3DX font with a sprite, or a GDI font drawn
// through a work surface), glyph caches on surfaces, icons, framed text boxes, digit sheets.
#pragma once
#include "game/graphics/dd_state.h"
#include "game/graphics/dd_surface.h"
#include "game/graphics/font_layout.h"

struct ID3DXFont;
struct ID3DXSprite;
struct IUnknown;

// A glyph cache on a colour-keyed surface. Kind 0 holds the 256 single-byte codes on 16 x 16
// cells; kind 1 full-width characters in the order they were added.
class FastFont : public cGlyphGrid {
public:
    FastFont(int nKind, int nCellW, int nCellH, int nCols, int nRows);
    ~FastFont();
    FastFont(const FastFont&) = delete;
    FastFont& operator=(const FastFont&) = delete;

    bool Created() const;
    void DrawCell(DDSURFACEDATA* lpDstSD, int x, int y, uint8_t code, int nFlags);
    BOOL DrawChar(DDSURFACEDATA* lpDstSD, int x, int y, const char* lpChar, int nFlags);

    DDSURFACEDATA m_SD = {};
};

struct TEXTPASS;

class Font : public cDeviceFont {
public:
    Font() {}
    ~Font() override {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    BOOL Create(const char* szFace, int nWidth, int nHeight, int nCellWidth, int nCellHeight, int nColor,
                DDSURFACEDATA* lpBoxSD, int nBorder, int nBorderColor, DDSURFACEDATA* lpIconSD, int nCacheMode);
    int Draw(DDSURFACEDATA* lpSD, int x, int y, const char* szText, int bPlain = 0);
    int Drawf(DDSURFACEDATA* lpSD, int x, int y, const char* szFormat, ...) B4_PRINTF(5, 6);
    void DrawBox(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight);
    void DrawTextBox(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* szText, int nMargin);
    void DrawTextBoxf(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nMargin,
                      const char* szFormat, ...) B4_PRINTF(8, 9);
    void Release();

    // After a lost device or lost surfaces.
    long OnLostDevice() override;
    void Restore() override;

    // Renders the caches: every single-byte code, and the full-width glyphs (the pre-cached
    // list the first time, the glyphs already cached on a re-render).
    void CacheHalf(BOOL bReRender);
    void CacheFull(BOOL bReRender);
    // Size of a text as Draw lays it out.
    void Measure(const char* szText, int* pWidth, int* pHeight);

    int m_nIndex = 0;
    void* m_hFont = nullptr;  // HFONT
    IUnknown* m_lpD3DXObj[2] = {};
    ID3DXFont* lpFont = nullptr;
    ID3DXSprite* m_lpSprite = nullptr;
    const char* m_szFace = nullptr;
    int m_nCharWidth = 0, m_nCharHeight = 0;
    int m_nCellWidth = 0, m_nCellHeight = 0;
    int m_nColorIndex = 0;
    uint32_t m_dwColor = 0;
    int m_bReserved = 0;
    DDSURFACEDATA m_WorkSD = {};
    DDSURFACEDATA* m_lpBoxSD = nullptr;
    int m_nBorder = 0, m_nBorderColor = 0;
    DDSURFACEDATA* m_lpIconSD = nullptr;
    int m_bIcon = 0;
    // Even spacing of characters: the font always draws on its cell grid, so the switch is kept
    // for the callers that read it.
    int m_bEvenSpacing = 0;
    int m_nCacheMode = 0;
    FastFont* m_lpFastFont_Half = nullptr;
    FastFont* m_lpFastFont_FullAdd = nullptr;

private:
    // Stores what Create was given, the text colour in the back end's form.
    void SetParams(const char* szFace, int nWidth, int nHeight, int nCellWidth, int nCellHeight, int nColor,
                   DDSURFACEDATA* lpBoxSD, int nBorder, int nBorderColor, DDSURFACEDATA* lpIconSD, int nCacheMode);
    void DeleteCaches();
    // The back end's text objects: a D3DX font and sprite, or a GDI font.
    void CreateDeviceFont(const char* szFace, int nWidth, int nHeight);
    void ReleaseDeviceFont();
    // After a lost device: the text objects reset (Direct3D), lost surfaces restored (DirectDraw).
    void RestoreDeviceFont();
    // The size of a text without a cell grid, as the back end's font lays it out.
    void MeasureDevice(const char* szText, int* pWidth, int* pHeight);
    void StringPass(TEXTPASS& pass, const char* szText, bool bIcons);
    void IconPass(DDSURFACEDATA* lpSD, int x, int y, const char* szText);
    void DrawDirect(TEXTPASS& pass, const char* p, int n, int x, int y);
    void RenderGlyph(const GLYPHENTRY& g);
    void DrawCacheText(FastFont* lpCache, const std::string& text);
    bool UseCaches() const { return m_nCacheMode && m_lpFastFont_Half && m_lpFastFont_FullAdd; }
};

// The next font number of the running back end's container.
int DDNextFontIndex();
// Font::Create for every row of a font table, the two surface indices taken from the game's
// surface array. Returns 1.
int CreateFonts(Font* lpFonts, const FONTDEF* lpDefs, int nCount);
// Surfaces of 10 digits' width, each with "0123456789" drawn by the font of the same index.
BOOL CreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const DDSURFACEDEF* lpDefs, int nCount, Font* lpFonts);
void DrawDigits(DDSURFACEDATA* lpSD, Font* lpFont);
