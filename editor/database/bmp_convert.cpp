// Bitmap conversion to the project's colour numbering.
#include "editor/database/bmp_convert.h"
#include "common/file_stream.h"
#include "common/log.h"
#include "common/paths.h"

#include <algorithm>
#include <cstring>

const char* const kBmpConvertFolder = "bmp\\convert";

namespace {
// BMP headers are little-endian, so the bytes are read low first.
uint32_t U32(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}
constexpr size_t kFileHeader = 14, kInfoHeader = 40;
}  // namespace

// Squared RGB distance; the strict < keeps the lowest index on ties, and an exact match stops the
// search.
int NearestPaletteIndex(const PALQUAD pal[256], uint8_t red, uint8_t green, uint8_t blue) {
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < 256; i++) {
        const long r = (long)pal[i].rgbRed - red, g = (long)pal[i].rgbGreen - green, b = (long)pal[i].rgbBlue - blue;
        const long d = r * r + g * g + b * b;
        if (bestDist < 0 || d < bestDist) {
            best = i;
            bestDist = d;
            if (d == 0) break;
        }
    }
    return best;
}

// 0 and 255 get fixed numbers, 1-15 and 208-254 all become 16, and 16-207 stay as they are.
uint8_t ConvertedIndex(int n) {
    if (n == 0) return 52;
    if (n == 255) return 31;
    if (n < 16 || n > 207) return 16;
    return (uint8_t)n;
}

void MakeConvertTable(const PALQUAD* colours, int count, const PALQUAD pal2[256], const BMPCONVERT_SETTINGS& s,
                      uint8_t out[256]) {
    // The transparent rule is tested first, so if nTrans equals nLineFrom that colour becomes 0;
    // the line target is used as given and does not pass through ConvertedIndex.
    for (int p = 0; p < 256; p++) {
        if (s.bUseTrans && p == s.nTrans) {
            out[p] = 0;
        } else if (s.bReplaceLine && p == s.nLineFrom) {
            out[p] = (uint8_t)s.nLineTo;
        } else {
            // A number beyond the file's colour table has no colour of its own: black.
            const PALQUAD c = p < count ? colours[p] : PALQUAD{0, 0, 0, 0};
            out[p] = ConvertedIndex(NearestPaletteIndex(pal2, c.rgbRed, c.rgbGreen, c.rgbBlue));
        }
    }
}

void MakeOutputColours(const PALQUAD pal2[256], const PALQUAD main[256], PALQUAD out[256]) {
    // Numbers 10-15 and 208-239 take their colours from main, all others from pal2.
    for (int i = 0; i < 256; i++) out[i] = (i >= 10 && i <= 15) || (i >= 208 && i <= 239) ? main[i] : pal2[i];
}

eBmpConvert ConvertBMP(const uint8_t* data, size_t size, const PALQUAD pal2[256], const PALQUAD main[256],
                       const BMPCONVERT_SETTINGS& s, std::vector<uint8_t>& out) {
    out.clear();
    if (size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return eBmpConvert::Unsupported;
    const uint8_t* info = data + kFileHeader;
    const uint32_t infoSize = U32(info);
    // The bit count sits at offset 14 of the info header; a file that is not 8-bit is reported as
    // such before any other field is checked.
    if (U16(info + 14) != 8) return eBmpConvert::NotEightBit;
    const int32_t width = (int32_t)U32(info + 4), height = (int32_t)U32(info + 8);
    const uint32_t compression = U32(info + 16), used = U32(info + 32);
    // A height of 0 or less, a top-down bitmap included, and any compression are refused.
    if (infoSize < kInfoHeader || infoSize > size - kFileHeader || compression != 0 || width <= 0 || height <= 0 ||
        used > 256)
        return eBmpConvert::Unsupported;
    // A colours-used value of 0 means the full 256.
    const int count = used ? (int)used : 256;
    const uint64_t tableAt = kFileHeader + (uint64_t)infoSize, pixelsAt = U32(data + 10);
    // Rows are padded to 4 bytes; e.g. width 10 gives (80+31)/32*4 = 12 bytes.
    const uint64_t stride = ((8 * (uint64_t)width + 31) / 32) * 4;
    // The checks use 64-bit sums, so the colour table and every row must lie inside the data
    // without wrapping.
    if (tableAt + 4u * (uint64_t)count > size || pixelsAt < tableAt + 4u * (uint64_t)count ||
        pixelsAt > size || stride * (uint64_t)height > size - pixelsAt)
        return eBmpConvert::Unsupported;

    PALQUAD colours[256] = {};
    // Only count entries are copied; the rest stay black.
    memcpy(colours, data + tableAt, 4u * (size_t)count);
    uint8_t map[256];
    MakeConvertTable(colours, count, pal2, s, map);
    PALQUAD table[256];
    MakeOutputColours(pal2, main, table);
    for (int i = 208; i <= 239; i++)
        ECLogf("m_Pal[%d] = (%d,%d,%d)", i, main[i].rgbRed, main[i].rgbGreen, main[i].rgbBlue);

    // The headers as read, with the layout this file now has: a 40-byte header and 256 colours.
    const size_t rowsAt = kFileHeader + kInfoHeader + 1024, rowBytes = (size_t)(stride * (uint64_t)height);
    out.resize(rowsAt + rowBytes);
    memcpy(out.data(), data, kFileHeader + kInfoHeader);
    // The size and pixel offset fields are rewritten and the info size is forced to 40, so any
    // header bytes past 40 are dropped.
    Put32(out.data() + 2, (uint32_t)out.size());
    Put32(out.data() + 10, (uint32_t)rowsAt);
    uint8_t* outInfo = out.data() + kFileHeader;
    Put32(outInfo, kInfoHeader);
    // The image size field is rewritten only when the input filled it in.
    if (U32(outInfo + 20)) Put32(outInfo + 20, (uint32_t)rowBytes);
    // With 256 colours now written, a partial colours-used or important-colours count is reset to
    // 0, which means all.
    if (used && used != 256) Put32(outInfo + 32, 0);
    const uint32_t important = U32(outInfo + 36);
    if (important && important != 256) Put32(outInfo + 36, 0);
    memcpy(out.data() + kFileHeader + kInfoHeader, table, 1024);
    const uint8_t* src = data + pixelsAt;
    uint8_t* dst = out.data() + rowsAt;
    // The rows are copied whole and then remapped in place, and only the first width bytes of each
    // row pass through the map.
    memcpy(dst, src, rowBytes);  // the padding stays as read
    for (int32_t y = 0; y < height; y++) {
        uint8_t* row = dst + (size_t)y * (size_t)stride;
        for (int32_t x = 0; x < width; x++) row[x] = map[row[x]];
    }
    return eBmpConvert::Ok;
}

eBmpConvert ConvertBMPFile(const char* src, const char* dst, const PALQUAD pal2[256], const PALQUAD main[256],
                           const BMPCONVERT_SETTINGS& s) {
    std::vector<uint8_t> in, out;
    if (!ReadWholeFile(src, in)) return eBmpConvert::Unreadable;
    const eBmpConvert r = ConvertBMP(in.data(), in.size(), pal2, main, s, out);
    if (r != eBmpConvert::Ok) return r;
    // A conversion failure is returned before anything is written, so dst is only written after a
    // successful conversion.
    return WriteWholeFile(dst, out.data(), out.size()) ? eBmpConvert::Ok : eBmpConvert::Unwritable;
}

// Ok and any other value give empty text.
cString ConvertFailureText(eBmpConvert r, const char* src, const char* dst) {
    cString text;
    switch (r) {
    case eBmpConvert::Unreadable: text.Format("%s のロードに失敗！", src); break;
    case eBmpConvert::NotEightBit: text.Format("%s は256色ではありません！", src); break;
    case eBmpConvert::Unsupported:
        text.Format("%s は変換できない形式です！\n（圧縮なし・下から上へ並んだ256色のビットマップのみ変換できます）", src);
        break;
    case eBmpConvert::Unwritable: text.Format("%s のオープンに失敗！", dst); break;
    default: break;
    }
    return text;
}

// Trailing separators are stripped first, e.g. "out\\" becomes "out", and the output is that
// folder plus what GetFileName leaves of the input.
std::string ConvertOutputPath(const std::string& input, const BMPCONVERT_SETTINGS& s) {
    if (s.bOverwrite) return input;
    std::string folder = s.strFolder;
    while (!folder.empty() && FindLastSeparator(folder.c_str()) == (int)folder.size() - 1) folder.pop_back();
    // Without a folder the files would land in the drive's root.
    if (folder.empty()) folder = kBmpConvertFolder;
    std::string name = input;
    GetFileName(name);
    return folder + "\\" + name;
}

bool StrVecAddUnique(cVector<cString>& v, const cString& text) {
    // A linear search; an entry already present is not added again.
    if (std::find(v.begin(), v.end(), text) != v.end()) return false;
    v.push_back(text);
    return true;
}

bool StrVecAddAll(cVector<cString>& v, const cVector<cString>& add) {
    bool any = false;
    // The call comes before || so every entry is tried; the other way round would stop adding
    // after the first success.
    for (const cString& s : add) any = StrVecAddUnique(v, s) || any;
    return any;
}

cString ConvertSummary(int converted, int failed) {
    cString text;
    // With no failures only the converted count is shown; otherwise both counts are.
    if (failed == 0) text.Format("変換完了！\n%d 個のファイルを変換しました。", converted);
    else text.Format("%d 個のファイルを変換しました。\n%d 個のファイルは変換できませんでした。", converted, failed);
    return text;
}
