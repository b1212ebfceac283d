// FreeType text for the starter pictures.
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// The library and face are shared by every function here: OpenFont sets both, RenderText reads the
// face, and CloseFont releases them, so OpenFont must run before any rendering.
FT_Library g_lib = nullptr;
FT_Face g_face = nullptr;

// Decodes UTF-8 without validating it: the lead byte picks the sequence length, and each
// continuation byte adds its low 6 bits. For example, 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        uint32_t cp;
        int n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
        else { cp = c & 0x07; n = 4; }
        // A sequence cut short by the end of the string keeps only the bits read so far, since the
        // bound check stops before reading past the end.
        for (int k = 1; k < n && i + k < s.size(); k++) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}
}  // namespace

void OpenFont(const std::string& path) {
    // The || only calls FT_New_Face once the library has been set up; either failure ends the
    // whole process with exit code 1.
    if (FT_Init_FreeType(&g_lib) || FT_New_Face(g_lib, path.c_str(), 0, &g_face)) {
        fprintf(stderr, "make_starter: cannot open the font %s\n", path.c_str());
        exit(1);
    }
}

void CloseFont() {
    if (g_face) FT_Done_Face(g_face);
    if (g_lib) FT_Done_FreeType(g_lib);
    // Clearing the pointers makes a second call do nothing.
    g_face = nullptr;
    g_lib = nullptr;
}

cTextMask RenderText(const std::string& utf8, int px, int bold, int spacing) {
    FT_Set_Pixel_Sizes(g_face, 0, (FT_UInt)px);
    // Lay the glyphs out on a generous canvas, then trim to the ink.
    std::vector<uint32_t> cps = Decode(utf8);
    // Each glyph is given px + spacing + 2 dots, plus a margin of 2px + 4. For px = 16, three
    // characters and spacing 0, that gives cw = 90 and ch = 36. Any ink falling outside is
    // clipped.
    int cw = (int)cps.size() * (px + spacing + 2) + 2 * px + 4, ch = 2 * px + 4;
    std::vector<uint8_t> a((size_t)cw * ch, 0);
    // The pen starts half an em in, and the baseline sits 1.25 px down, leaving room for the
    // ascent above and the descent below.
    int penX = px / 2, base = px + px / 4;
    for (uint32_t cp : cps) {
        // A character that fails to load is skipped without moving the pen.
        if (FT_Load_Char(g_face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
        FT_GlyphSlot g = g_face->glyph;
        for (unsigned r = 0; r < g->bitmap.rows; r++)
            for (unsigned c = 0; c < g->bitmap.width; c++) {
                int x = penX + g->bitmap_left + (int)c, y = base - g->bitmap_top + (int)r;
                if (x < 0 || y < 0 || x >= cw || y >= ch) continue;
                uint8_t v = g->bitmap.buffer[r * g->bitmap.pitch + c];
                uint8_t& d = a[(size_t)y * cw + x];
                // Taking the maximum keeps overlapping glyphs from adding their coverage past 255.
                d = std::max(d, v);
            }
        // The advance is in 26.6 fixed point, so shifting right by 6 gives whole dots.
        penX += (int)(g->advance.x >> 6) + spacing;
    }
    // A dot counts as ink from coverage 96 of 255; these bounds trim the mask to that ink.
    int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
    for (int y = 0; y < ch; y++)
        for (int x = 0; x < cw; x++)
            if (a[(size_t)y * cw + x] >= 96) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    cTextMask m;
    // Text with no ink gives an empty 0 by 0 mask.
    if (x1 < 0) return m;
    // bold widens strokes by that many dots to the right and half as many downward
    int boldY = bold / 2;
    m.w = x1 - x0 + 1 + bold;
    m.h = y1 - y0 + 1 + boldY;
    m.on.assign((size_t)m.w * m.h, 0);
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++)
            for (int by = 0; by <= boldY; by++)
                for (int b = 0; b <= bold; b++) {
                    // A dot is on when any ink dot lies up to bold to its left and boldY above it.
                    // This spreads each stroke to the right and down.
                    int sx = x0 + x - b, sy = y0 + y - by;
                    if (sx >= x0 && sx <= x1 && sy >= y0 && sy <= y1 && a[(size_t)sy * cw + sx] >= 96) m.on[(size_t)y * m.w + x] = 1;
                }
    return m;
}

cTextMask Grow(const cTextMask& m, int r) {
    cTextMask g;
    g.w = m.w + 2 * r;
    g.h = m.h + 2 * r;
    g.on.assign((size_t)g.w * g.h, 0);
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            if (!m.At(x, y)) continue;
            for (int dy = -r; dy <= r; dy++)
                for (int dx = -r; dx <= r; dx++)
                    if (dx * dx + dy * dy <= r * r + r) g.on[(size_t)(y + r + dy) * g.w + (x + r + dx)] = 1;
        }
    return g;
}

void StampText(cCanvas& cv, const cTextMask& m, int x, int y, const cTextStyle& st) {
    // An outline colour of 0 turns the outline off whatever its width.
    int r = st.outline ? st.outlineWidth : 0;
    cTextMask outer = r ? Grow(m, r) : m;
    // Drawing goes shadow, then outline, then fill, each painting over the one before. The shadow
    // takes the grown mask's shape, shifted by -r because that mask is padded.
    if (st.shadow)
        for (int j = 0; j < outer.h; j++)
            for (int i = 0; i < outer.w; i++)
                if (outer.At(i, j)) cv.Set(x - r + i + st.shadowDx, y - r + j + st.shadowDy, st.shadow);
    if (r)
        for (int j = 0; j < outer.h; j++)
            for (int i = 0; i < outer.w; i++)
                if (outer.At(i, j)) cv.Set(x - r + i, y - r + j, st.outline);
    for (int j = 0; j < m.h; j++)
        for (int i = 0; i < m.w; i++)
            if (m.At(i, j)) cv.Set(x + i, y + j, st.fill(i, j, m.w, m.h));
}

cTextStyle Solid(uint8_t c, uint8_t outline, int outlineWidth) {
    cTextStyle st;
    // The fill ignores position, so every dot gets c.
    st.fill = [c](int, int, int, int) { return c; };
    st.outline = outline;
    st.outlineWidth = outlineWidth;
    return st;
}

void DrawTextCentred(cCanvas& cv, int x, int y, int w, int h, const std::string& utf8, int px,
                     const cTextStyle& st, int bold) {
    cTextMask m = RenderText(utf8, px, bold);
    // Integer halving centres the text; a mask wider than the box gets a negative offset and
    // overhangs both sides.
    StampText(cv, m, x + (w - m.w) / 2, y + (h - m.h) / 2, st);
}
