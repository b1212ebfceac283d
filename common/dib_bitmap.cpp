// Bitmap files, cell mirroring, masks and the program-wide palette.
#include "common/dib_bitmap.h"
#include "common/file_stream.h"
#include "common/log.h"
#include "common/paths.h"

#include <cstring>
#include <vector>

PALQUAD g_DIBPalette[256];
uint32_t g_TransColor;
uint8_t g_TransIndex;
uint8_t g_MaskIndex;
uint32_t g_ColorKey;

namespace {

// Little-endian reads byte by byte, independent of the host's byte order and of alignment.
uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

// The palette index whose colour has these blue, green, red bytes, or -1.
int FindColour(uint8_t b, uint8_t g, uint8_t r) {
    for (int i = 0; i < 256; i++) {
        const PALQUAD& q = g_DIBPalette[i];
        if (q.rgbBlue == b && q.rgbGreen == g && q.rgbRed == r) return i;
    }
    return -1;
}

void SwapPixels(uint8_t* a, uint8_t* b, int n) {
    for (int i = 0; i < n; i++) {
        uint8_t t = a[i];
        a[i] = b[i];
        b[i] = t;
    }
}

bool IsKey(const uint8_t* p) {
    // The key's lowest byte is compared with the pixel's first (blue) byte, then green and red;
    // the fourth byte of a 32-bit pixel is ignored.
    return p[0] == (g_ColorKey & 0xFF) && p[1] == ((g_ColorKey >> 8) & 0xFF) && p[2] == ((g_ColorKey >> 16) & 0xFF);
}

}  // namespace

void SetTransColor(const uint32_t* colour) {
    g_TransColor = *colour;
    // If the colour is not in the palette, g_TransIndex keeps its previous value.
    int i = FindColour(g_TransColor & 0xFF, (g_TransColor >> 8) & 0xFF, (g_TransColor >> 16) & 0xFF);
    if (i >= 0) g_TransIndex = (uint8_t)i;
}

void FindPalIndex(const uint8_t* bgr) {
    int i = FindColour(bgr[0], bgr[1], bgr[2]);
    // As with SetTransColor, a colour missing from the palette leaves g_MaskIndex unchanged.
    if (i >= 0) g_MaskIndex = (uint8_t)i;
}

void SetColorKey(const uint32_t* colour) { g_ColorKey = *colour; }

BOOL ReadBMPPalette(const uint8_t* f, size_t size, PALQUAD* out) {
    // The table follows the information header; its length comes from the header.
    if (size < kFileHeader + kInfoHeader || f[0] != 'B' || f[1] != 'M') return FALSE;
    size_t biSize = U32(f + 14);
    // biSize must cover at least the 40-byte header and fit inside the file, since the colour
    // table is found right after it.
    if (biSize < kInfoHeader || biSize > size - kFileHeader) return FALSE;
    uint16_t bpp = U16(f + 28);
    // Offsets 28 and 46 are bit depth and colours used. With used 0, an 8-bit file gives 256
    // entries and a 4-bit file 16; 24-bit with used 0 gives 0 and is rejected.
    uint32_t used = U32(f + 46);
    size_t count = used ? used : (bpp <= 8 ? (size_t)1 << bpp : 0);
    if (count > 256) count = 256;
    size_t at = kFileHeader + biSize;
    // Dividing the remaining bytes by four avoids overflow in count * 4; a table cut short by the
    // end of the file is rejected.
    if (count == 0 || count > (size - at) / 4) return FALSE;
    // All 256 entries are zeroed first, so those beyond count read as zero.
    memset(out, 0, 256 * sizeof(PALQUAD));
    memcpy(out, f + at, count * 4);
    return TRUE;
}

BOOL LoadPaletteFromBMP(PALQUAD* out, const char* path) {
    // The path must have a full form; the file is still opened by the path as given.
    char full[kMaxPath];
    // An over-long path is rejected rather than truncated into the buffer.
    if (strlen(path) >= sizeof full) return FALSE;
    strcpy(full, path);
    if (!ToAbsolutePath(full)) return FALSE;
    std::vector<uint8_t> f;
    if (!ReadWholeFile(path, f)) return FALSE;
    if (ReadBMPPalette(f.data(), f.size(), out)) return TRUE;
    ReportLog("%s のパレットが読み込めません！", path);
    return FALSE;
}

BOOL LoadGlobalPalette(const char* path) { return LoadPaletteFromBMP(g_DIBPalette, path); }

void MakeDIBColorTable(PALQUAD out[256]) {
    memcpy(out, g_DIBPalette, sizeof g_DIBPalette);
    // Entries 0 and 255 are forced to black and white whatever the palette holds; their reserved
    // bytes are copied unchanged.
    out[0].rgbBlue = out[0].rgbGreen = out[0].rgbRed = 0;
    out[255].rgbBlue = out[255].rgbGreen = out[255].rgbRed = 255;
}

size_t DIBStride(int32_t width, int32_t bpp) {
    // Bits per row rounded up to whole 32-bit words: width 3 at 24 bits is 72 bits, (72 + 31) / 32
    // = 3 words, 12 bytes. The 64-bit product cannot overflow.
    return (((uint64_t)(uint32_t)width * (uint32_t)bpp + 31) / 32) * 4;
}

eBmpStatus ParseBMP(const uint8_t* data, size_t size, BMPLAYOUT* out) {
    // Eighteen bytes are needed to read the file header and the biSize field at offset 14.
    if (size < kFileHeader + 4 || data[0] != 'B' || data[1] != 'M') return eBmpStatus::Malformed;
    size_t offBits = U32(data + 10);
    size_t biSize = U32(data + 14);
    if (biSize > size - kFileHeader) return eBmpStatus::Malformed;
    // Both checks on biSize: one too large for the file is malformed, one smaller than 40 is a
    // header the reader does not handle.
    if (biSize < kInfoHeader) return eBmpStatus::Unsupported;  // the old core header
    const uint8_t* h = data + kFileHeader;
    int32_t width = (int32_t)U32(h + 4), height = (int32_t)U32(h + 8);
    int32_t bpp = U16(h + 14);
    uint32_t compression = U32(h + 16);
    if ((bpp != 8 && bpp != 24 && bpp != 32) || compression != 0) return eBmpStatus::Unsupported;
    // INT32_MIN is refused because negating it for a top-down file would overflow.
    if (width <= 0 || height == 0 || height == INT32_MIN) return eBmpStatus::Malformed;
    BMPLAYOUT l;
    l.width = width;
    l.topDown = height < 0;
    l.height = l.topDown ? -height : height;
    l.bpp = bpp;
    l.stride = DIBStride(width, bpp);
    l.offset = offBits;
    // Rows start after the headers and all lie inside the file (the last one may lack its padding).
    uint64_t rowBytes = (uint64_t)width * (bpp / 8);
    // The pixel offset must lie past both headers and not beyond the end of the file.
    if (offBits < kFileHeader + biSize || offBits > size) return eBmpStatus::Malformed;
    // Example: width 3 at 24 bits, height 2: stride 12, rowBytes 9, so 12 * 1 + 9 = 21 bytes are
    // needed after offBits.
    uint64_t need = (uint64_t)l.stride * (uint64_t)(l.height - 1) + rowBytes;
    if (need > size - offBits) return eBmpStatus::Malformed;
    *out = l;
    return eBmpStatus::Ok;
}

void MirrorCells(const cPixelView& v, int32_t cellW, int32_t cellH) {
    int n = v.bpp / 8;
    if (cellW > 0 && cellH > 0) {
        for (int32_t cy = 0; cy + cellH <= v.height; cy += cellH)
            for (int32_t cx = 0; cx + cellW <= v.width; cx += cellW)
                for (int32_t j = 0; j < cellH; j++)
                    for (int32_t i = 0; i < cellW; i++) {
                        int32_t mi = cellW - 1 - i, mj = cellH - 1 - j;
                        // A pixel at (i, j) maps to (cellW-1-i, cellH-1-j); swapping only when the
                        // first position comes earlier handles each pair once, and the centre of
                        // an odd cell, which maps to itself, is skipped.
                        if (j * cellW + i >= mj * cellW + mi) continue;  // each pair once
                        SwapPixels(v.Row(cy + j) + (size_t)(cx + i) * n, v.Row(cy + mj) + (size_t)(cx + mi) * n, n);
                    }
    } else if (cellW > 0) {
        for (int32_t cx = 0; cx + cellW <= v.width; cx += cellW)
            for (int32_t y = 0; y < v.height; y++)
                for (int32_t i = 0; i < cellW / 2; i++)
                    SwapPixels(v.Row(y) + (size_t)(cx + i) * n, v.Row(y) + (size_t)(cx + cellW - 1 - i) * n, n);
    } else if (cellH > 0) {
        size_t bytes = (size_t)v.width * n;
        for (int32_t cy = 0; cy + cellH <= v.height; cy += cellH)
            for (int32_t j = 0; j < cellH / 2; j++)
                SwapPixels(v.Row(cy + j), v.Row(cy + cellH - 1 - j), (int)bytes);
    }
}

void BuildMask(const cPixelView& image, const cPixelView& mask) {
    int n = image.bpp / 8;
    for (int32_t y = 0; y < image.height; y++) {
        const uint8_t* s = image.Row(y);
        uint8_t* d = mask.Row(y);
        for (int32_t x = 0; x < image.width; x++, s += n, d += n) {
            // 8-bit masks get one index byte; otherwise three bytes are written and the fourth
            // byte of a 32-bit mask pixel is left as it was.
            if (n == 1) {
                *d = *s == g_TransIndex ? 255 : g_MaskIndex;
            } else {
                uint8_t c = IsKey(s) ? 255 : 0;
                d[0] = d[1] = d[2] = c;
            }
        }
    }
}

void BlackenColorKey(const cPixelView& image) {
    int n = image.bpp / 8;
    // 8-bit images use g_TransIndex, not a colour key, and are left alone.
    if (n < 3) return;
    for (int32_t y = 0; y < image.height; y++) {
        uint8_t* p = image.Row(y);
        for (int32_t x = 0; x < image.width; x++, p += n)
            if (IsKey(p)) p[0] = p[1] = p[2] = 0;
    }
}

void FillFromBMP(const uint8_t* data, const BMPLAYOUT& l, const cPixelView& image, const cPixelView& mask,
                 int32_t mirrorW, int32_t mirrorH) {
    size_t rowBytes = (size_t)l.width * (l.bpp / 8);
    for (int32_t y = 0; y < l.height; y++) {
        // In a bottom-up file the last stored row is image row 0.
        int32_t src = l.topDown ? y : l.height - 1 - y;
        // Only the pixel bytes of each row are copied; the file's padding is not read and the
        // image keeps its own stride.
        memcpy(image.Row(y), data + l.offset + (size_t)src * l.stride, rowBytes);
    }
    // Mirroring first makes the mask match the mirrored image, and the mask is built before key
    // pixels are blackened so they can still be found.
    MirrorCells(image, mirrorW, mirrorH);
    if (mask.bits) BuildMask(image, mask);
    BlackenColorKey(image);
}
