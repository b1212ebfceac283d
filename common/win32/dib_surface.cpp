// Drawing surfaces of the editor over GDI DIB sections.
#include "common/win32/dib_surface.h"
#include "common/file_stream.h"
#include "common/log.h"
#include "common/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// The pen is put back before the bitmap and DCs are released, so the DC's own pen is selected
// again when its objects are freed.
cDIBSurface::~cDIBSurface() {
    DeletePen();
    Release();
    if (m_hFont) DeleteObject(m_hFont);
}

// Builds a top-down DIB of the given depth, plus a second DIB of the same format for the mask when
// asked. It selects each into its own memory DC and paints the image white. The header and colour
// table share one allocation, which is freed on each return path. On success the size is recorded
// and m_Bitmap describes the section.
BOOL cDIBSurface::Create(int width, int height, int bpp, BOOL mask) {
    // The header and a colour table; 8-bit surfaces take the program palette.
    size_t size = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    BITMAPINFO* bi = (BITMAPINFO*)::operator new(size, std::nothrow);
    if (!bi) return FALSE;
    memset(bi, 0, size);
    BITMAPINFOHEADER& h = bi->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    // A negative height makes row 0 the top row, so m_lpBits points at the top-left pixel.
    h.biHeight = -height;  // top-down
    h.biPlanes = 1;
    h.biBitCount = (WORD)bpp;
    h.biCompression = BI_RGB;
    if (bpp == 8) {
        h.biClrUsed = 256;
        // The table is written straight into bmiColors, which is why the allocation always has
        // room for 256 entries.
        MakeDIBColorTable((PALQUAD*)bi->bmiColors);
    }
    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_hBitmap) {
        ::operator delete(bi);
        return FALSE;
    }
    m_lpBits = (BYTE*)bits;
    m_hDC = CreateCompatibleDC(nullptr);
    m_hDCWnd = nullptr;
    // The old bitmap is kept so Release can select it back before deleting the section.
    m_hOldBitmap = (HBITMAP)SelectObject(m_hDC, m_hBitmap);
    m_nBpp = bpp;
    if (mask) {
        // The same header is reused, so the mask has the image's size, depth and palette.
        m_hMaskBitmap = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_hMaskBitmap) {
            ::operator delete(bi);
            return FALSE;
        }
        m_lpMaskBits = (BYTE*)bits;
        m_hMaskDC = CreateCompatibleDC(nullptr);
        m_hOldMaskBitmap = (HBITMAP)SelectObject(m_hMaskDC, m_hMaskBitmap);
    }
    ::operator delete(bi);
    // A null source is enough for WHITENESS, which ignores it.
    BitBlt(m_hDC, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
    m_nWidth = width;
    m_nHeight = height;
    GetObjectA(m_hBitmap, sizeof m_Bitmap, &m_Bitmap);
    return TRUE;
}

BOOL cDIBSurface::Load(const char* path, int bpp, BOOL mask, int mirrorW, int mirrorH) {
    DIBLOADDATA req = {};
    snprintf(req.szPath, sizeof req.szPath, "%s", path);
    req.nBpp = bpp;
    req.bMask = mask;
    req.nMirrorW = mirrorW;
    req.nMirrorH = mirrorH;
    return LoadBMP(&req);
}

// A path of exactly "E" asks for an empty surface built from nWidth, nHeight and nBpp. Any other
// path is read whole, parsed as a BMP and copied into a new surface of the file's own size and
// depth, so nBpp is not used then.
BOOL cDIBSurface::LoadBMP(const DIBLOADDATA* req) {
    const char* path = req->szPath;
    if (strcmp(path, "E") == 0) {
        if (Create(req->nWidth, req->nHeight, req->nBpp, req->bMask)) return TRUE;
        ErrorBoxf("%s が読み込めません！", path);
        return FALSE;
    }
    std::vector<uint8_t> file;
    if (!ReadWholeFile(path, file)) {
        ErrorBoxf("%s が読み込めません！", path);
        return FALSE;
    }
    BMPLAYOUT l;
    switch (ParseBMP(file.data(), file.size(), &l)) {
    case eBmpStatus::Ok: break;
    case eBmpStatus::Malformed:
        ReportLog("%s が読み込めません！", path);
        ErrorBoxf("%s が読み込めません！", path);
        return FALSE;
    case eBmpStatus::Unsupported:
        ReportLog("%s の読み込みに失敗しました！", path);
        ErrorBoxf("%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。", path);
        return FALSE;
    }
    // On a failed Create, a message box is shown only for 8-bit files.
    if (!Create(l.width, l.height, l.bpp, req->bMask)) {
        if (l.bpp == 8) ErrorBoxf("%s が読み込めません！", path);
        return FALSE;
    }
    // GDI can batch drawing such as the white fill in Create, so it must finish before the CPU
    // writes the pixels, or it could overwrite them.
    GdiFlush();  // the bits are written directly
    // Without a mask an empty view is passed, so FillFromBMP gets no mask pixels.
    FillFromBMP(file.data(), l, ImageView(), req->bMask ? MaskView() : cPixelView{}, req->nMirrorW, req->nMirrorH);
    return TRUE;
}

// Frees both DIBs and DCs and nulls every handle and pointer. It can be called again and runs from
// the destructor.
void cDIBSurface::Release() {
    if (m_hDC) {
        // A bitmap still selected into a DC cannot be deleted, so the original one goes back
        // first.
        if (m_hOldBitmap) SelectObject(m_hDC, m_hOldBitmap);
        // A DC taken from a window with SetWindowDC belongs to that window and must be given back,
        // not deleted.
        if (m_hDCWnd) ReleaseDC(m_hDCWnd, m_hDC);
        else DeleteDC(m_hDC);
    }
    if (m_hBitmap) DeleteObject(m_hBitmap);
    m_hDC = nullptr;
    m_hDCWnd = nullptr;
    m_hBitmap = m_hOldBitmap = nullptr;
    m_lpBits = nullptr;
    if (m_hMaskDC) {
        if (m_hOldMaskBitmap) SelectObject(m_hMaskDC, m_hOldMaskBitmap);
        DeleteDC(m_hMaskDC);
    }
    if (m_hMaskBitmap) DeleteObject(m_hMaskBitmap);
    m_hMaskDC = nullptr;
    m_hMaskBitmap = m_hOldMaskBitmap = nullptr;
    m_lpMaskBits = nullptr;
}

void cDIBSurface::SetWindowDC(HWND hwnd) {
    m_hDC = GetDC(hwnd);
    m_hDCWnd = m_hDC ? hwnd : nullptr;
}

// With a mask, the destination is ANDed with the mask and then ORed with the image. The
// destination stays where the mask is white and the image is black, and the image replaces it
// where the mask is black. noMask forces a plain copy.
void cDIBSurface::Blt(int x, int y, int width, int height, const cDIBSurface& src, int sx, int sy, BOOL noMask) {
    if (src.m_hMaskDC && !noMask) {
        BitBlt(m_hDC, x, y, width, height, src.m_hMaskDC, sx, sy, SRCAND);
        BitBlt(m_hDC, x, y, width, height, src.m_hDC, sx, sy, SRCPAINT);
    } else {
        BitBlt(m_hDC, x, y, width, height, src.m_hDC, sx, sy, SRCCOPY);
    }
}

void cDIBSurface::StretchBlt(int x, int y, int width, int height, const cDIBSurface& src, int sx, int sy, int sw,
                             int sh, BOOL noMask) {
    if (src.m_hMaskDC && !noMask) {
        ::StretchBlt(m_hDC, x, y, width, height, src.m_hMaskDC, sx, sy, sw, sh, SRCAND);
        ::StretchBlt(m_hDC, x, y, width, height, src.m_hDC, sx, sy, sw, sh, SRCPAINT);
    } else {
        ::StretchBlt(m_hDC, x, y, width, height, src.m_hDC, sx, sy, sw, sh, SRCCOPY);
    }
}

// Draws one horizontal line per row with a 1-pixel pen. LineTo leaves out its end point, so x from
// 0 to m_nWidth covers columns 0 to m_nWidth-1. The pen stays selected afterwards.
void cDIBSurface::Fill(COLORREF colour) {
    SetPen(PS_SOLID, 1, colour);
    for (int y = 0; y < m_nHeight; y++) Line(0, y, m_nWidth, y);
}

// The bytes are in DIB order: bgr {0x10,0x20,0x30} gives RGB(0x30,0x20,0x10).
void cDIBSurface::FillRGB(const BYTE* bgr) { Fill(RGB(bgr[2], bgr[1], bgr[0])); }

void cDIBSurface::SetFont(const char* face, int width, int height) {
    // CreateFontA takes the height first, so the arguments are swapped from this method's order.
    m_hFont = CreateFontA(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// Lines split at '\n' are drawn 20 pixels apart. For example, "ab\ncd" at y=5 draws "ab" at 5 and
// "cd" at 25, and a trailing '\n' adds one empty line. The font, if set, is selected only for this
// call.
void cDIBSurface::DrawText(int x, int y, const char* text, COLORREF colour, int bkMode) {
    SetTextColor(m_hDC, colour);
    SetBkMode(m_hDC, bkMode);
    HGDIOBJ old = m_hFont ? SelectObject(m_hDC, m_hFont) : nullptr;
    for (const char* line = text;; y += 20) {
        int n = LineLength(line);
        TextOutA(m_hDC, x, y, line, n);
        // The loop stops when the character that ended the line is the terminator rather than
        // '\n'.
        if (!line[n]) break;
        line += n + 1;
    }
    if (old) SelectObject(m_hDC, old);
}

void cDIBSurface::DrawTextf(int x, int y, const char* fmt, ...) {
    // Longer output is cut at 255 characters by vsnprintf. The text is drawn white on a
    // transparent background.
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    DrawText(x, y, buf, 0xFFFFFF, TRANSPARENT);
}

int cDIBSurface::LineLength(const char* text) {
    int n = 0;
    while (text[n] && text[n] != '\n') n++;
    return n;
}

// Any pen of this surface is dropped first, so m_hOldPen always holds the DC's pen from before
// this object's pens.
BOOL cDIBSurface::SetPen(int style, int width, COLORREF colour) {
    DeletePen();
    m_hPen = CreatePen(style, width, colour);
    if (!m_hPen) return FALSE;
    m_hOldPen = (HPEN)SelectObject(m_hDC, m_hPen);
    // Dotted lines leave their gaps showing what is underneath instead of the background colour.
    // The mode stays on the DC.
    if (style == PS_DOT) SetBkMode(m_hDC, TRANSPARENT);
    return TRUE;
}

// Returns FALSE when no pen of this surface is selected. Otherwise the earlier pen is restored
// before the pen is deleted.
BOOL cDIBSurface::DeletePen() {
    if (!m_hPen) return FALSE;
    if (m_hDC && m_hOldPen) SelectObject(m_hDC, m_hOldPen);
    DeleteObject(m_hPen);
    m_hPen = m_hOldPen = nullptr;
    return TRUE;
}

void cDIBSurface::Line(int x1, int y1, int x2, int y2) {
    MoveToEx(m_hDC, x1, y1, nullptr);
    LineTo(m_hDC, x2, y2);
}

// Ends where it started, so the outline is closed even though LineTo leaves out each end point.
// The lines run from x to x+width.
void cDIBSurface::Rect(int x, int y, int width, int height) {
    MoveToEx(m_hDC, x, y, nullptr);
    LineTo(m_hDC, x + width, y);
    LineTo(m_hDC, x + width, y + height);
    LineTo(m_hDC, x, y + height);
    LineTo(m_hDC, x, y);
}

void cDIBSurface::Grid(int x, int y, int width, int height, int cellW, int cellH, COLORREF colour) {
    // Zero cell sizes would divide by zero below.
    if (cellW == 0 || cellH == 0) return;
    SetPen(PS_SOLID, 1, colour);
    // For example, width 100 with cellW 30 draws at x+0, 30, 60 and 90. The extra line at x+99
    // marks the right edge when the width is not a multiple of the cell size.
    for (int i = 0; i <= width / cellW; i++) Line(x + i * cellW, y, x + i * cellW, y + height);
    Line(x + width - 1, y, x + width - 1, y + height);
    for (int j = 0; j <= height / cellH; j++) Line(x, y + j * cellH, x + width, y + j * cellH);
    Line(x, y + height - 1, x + width, y + height - 1);
    // The previous pen is restored, so a grid leaves the DC's pen as it found it.
    DeletePen();
}

cPixelView cDIBSurface::ImageView() const {
    return {m_lpBits, m_nWidth, m_nHeight, m_nBpp, DIBStride(m_nWidth, m_nBpp)};
}

cPixelView cDIBSurface::MaskView() const {
    // Without a mask the view has zero size, which a reader can test before touching its null
    // bits.
    return {m_lpMaskBits, m_lpMaskBits ? m_nWidth : 0, m_lpMaskBits ? m_nHeight : 0, m_nBpp, DIBStride(m_nWidth, m_nBpp)};
}

// The header's static_assert checks that the two entry types have the same size, which this cast
// needs.
BOOL LoadPaletteFromBMP(RGBQUAD* out, const char* path) { return LoadPaletteFromBMP((PALQUAD*)out, path); }
