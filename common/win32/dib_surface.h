// The editor's drawing surface: a memory DC with a top-down DIB section (8-bit with the
// program palette, or 24/32-bit), an optional mask DIB, a font and a pen.
#pragma once
#include "common/dib_bitmap.h"

#include <windows.h>

static_assert(sizeof(PALQUAD) == sizeof(RGBQUAD), "palette entries are RGBQUADs");

// What LoadBMP is asked to load. Width, height and depth serve the empty surface ("E").
struct DIBLOADDATA {
    char szPath[MAX_PATH];
    int32_t nBpp;
    int32_t bMask;
    int32_t nMirrorW, nMirrorH;
    int32_t nWidth, nHeight;
};

class cDIBSurface {
public:
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr, m_hOldBitmap = nullptr;
    BITMAP m_Bitmap = {};
    BYTE* m_lpBits = nullptr;
    int32_t m_nWidth = 0, m_nHeight = 0;
    HFONT m_hFont = nullptr;
    HDC m_hMaskDC = nullptr;
    HBITMAP m_hMaskBitmap = nullptr, m_hOldMaskBitmap = nullptr;
    BYTE* m_lpMaskBits = nullptr;
    HPEN m_hPen = nullptr, m_hOldPen = nullptr;
    HWND m_hDCWnd = nullptr;  // set when m_hDC is a window's DC (GetDC), released with ReleaseDC

    cDIBSurface() {}
    ~cDIBSurface();
    cDIBSurface(const cDIBSurface&) = delete;
    cDIBSurface& operator=(const cDIBSurface&) = delete;

    BOOL Create(int width, int height, int bpp, BOOL mask);
    BOOL Load(const char* path, int bpp, BOOL mask, int mirrorW, int mirrorH);
    BOOL LoadBMP(const DIBLOADDATA* req);
    void Release();
    // Draws on the window's own DC instead of a bitmap of its own.
    void SetWindowDC(HWND hwnd);

    void Blt(int x, int y, int width, int height, const cDIBSurface& src, int sx, int sy, BOOL noMask);
    void StretchBlt(int x, int y, int width, int height, const cDIBSurface& src, int sx, int sy, int sw, int sh,
                    BOOL noMask);
    void Fill(COLORREF colour);
    void FillRGB(const BYTE* bgr);

    void SetFont(const char* face, int width, int height);
    void DrawText(int x, int y, const char* text, COLORREF colour, int bkMode);
    void DrawTextf(int x, int y, const char* fmt, ...) B4_PRINTF(4, 5);
    static int LineLength(const char* text);

    BOOL SetPen(int style, int width, COLORREF colour);
    BOOL DeletePen();
    void Line(int x1, int y1, int x2, int y2);
    void Rect(int x, int y, int width, int height);
    void Grid(int x, int y, int width, int height, int cellW, int cellH, COLORREF colour);

    // The image and mask rows as the pixel arithmetic sees them.
    cPixelView ImageView() const;
    cPixelView MaskView() const;

private:
    int m_nBpp = 0;
};

BOOL LoadPaletteFromBMP(RGBQUAD* out, const char* path);
inline void SetTransColor(const DWORD* colour) { uint32_t c = *colour; SetTransColor(&c); }
inline void SetColorKey(const DWORD* colour) { uint32_t c = *colour; SetColorKey(&c); }
