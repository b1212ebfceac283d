// An 8-bit picture in palette indices with the few drawing operations the starter art needs,
// and the bitmap file writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct cRgb {
    uint8_t r = 0, g = 0, b = 0;
};

class cCanvas {
public:
    cCanvas(int w, int h, uint8_t fill = 0) : m_w(w), m_h(h), m_px((size_t)w * h, fill) {}
    int W() const { return m_w; }
    int H() const { return m_h; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
    uint8_t Get(int x, int y) const { return Inside(x, y) ? m_px[(size_t)y * m_w + x] : 0; }
    void Set(int x, int y, uint8_t c) {
        if (Inside(x, y)) m_px[(size_t)y * m_w + x] = c;
    }
    const std::vector<uint8_t>& Pixels() const { return m_px; }

    void FillRect(int x, int y, int w, int h, uint8_t c);
    void FrameRect(int x, int y, int w, int h, uint8_t c);
    void Line(int x0, int y0, int x1, int y1, uint8_t c);
    // Copies a rectangle of another canvas; index 0 is left out when keyed.
    void Blit(int dx, int dy, const cCanvas& src, int sx, int sy, int w, int h, bool keyed = true);

private:
    int m_w, m_h;
    std::vector<uint8_t> m_px;
};

// A clipped window onto a canvas with its own origin and a scale: the art is drawn in a
// 32-unit cell and comes out at 32 or 16 dots.
struct cPen {
    cCanvas* cv;
    int ox, oy;        // top-left of the cell on the canvas
    int size;          // clip size in dots (square)
    double scale = 1;  // dots per art unit
    bool flip = false; // mirror left-right inside the cell

    void Dot(int x, int y, uint8_t c) const {
        if (x < 0 || y < 0 || x >= size || y >= size) return;
        cv->Set(ox + (flip ? size - 1 - x : x), oy + y, c);
    }
    uint8_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= size || y >= size) return 0;
        return cv->Get(ox + (flip ? size - 1 - x : x), oy + y);
    }
    // Calls f(px, py, u, v) for every dot whose centre, in art units (u, v), lies in the box.
    template <class F> void Each(double u0, double v0, double u1, double v1, F f) const {
        int x0 = (int)(u0 * scale) - 1, x1 = (int)(u1 * scale) + 1;
        int y0 = (int)(v0 * scale) - 1, y1 = (int)(v1 * scale) + 1;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) f(x, y, (x + 0.5) / scale, (y + 0.5) / scale);
    }
};

// Writes an 8-bit bottom-up bitmap with a 256-entry colour table. Rows are padded to four
// bytes, though every picture of the starter has a width that needs no padding.
std::vector<uint8_t> EncodeBmp8(const cCanvas& cv, const cRgb pal[256]);
// A 24-bit bitmap of the same picture through the colour table.
std::vector<uint8_t> EncodeBmp24(const cCanvas& cv, const cRgb pal[256]);

// Writes a file, making its folders first. Stops the tool on failure.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
