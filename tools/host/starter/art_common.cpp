// Outlines, noise and poses shared by the sheets.
#include "art.h"

namespace art {
// Hashes (x, y, seed) to 0..255. uint32_t arithmetic wraps by definition, so the same inputs
// always give the same value.
int Noise(int x, int y, int seed) {
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (int)((h ^ (h >> 16)) & 0xFF);
}

// Turns a square cell a quarter turn, moving (x, y) to (y, n-1-x), then shifts it down so the
// lowest pixel reaches the bottom row. For example, with n = 32 and the leftmost pixel at x = 3,
// maxY is 28 and the shift is 3. Value 0 counts as empty.
void LieDown(cCanvas& cell) {
    const int n = cell.W();
    cCanvas lying(n, n, pal::Key);
    int maxY = 0;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++)
            if (cell.Get(x, y)) maxY = std::max(maxY, n - 1 - x);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++)
            if (uint8_t c = cell.Get(x, y)) lying.Set(y, n - 1 - x + (n - 1 - maxY), c);
    cell = lying;
}

// Marks every empty pixel that has a filled neighbour in any of four directions, then paints the
// marks in a second pass. Pixels painted during that pass never count as neighbours of others.
void Outline(const cPen& p, uint8_t line) {
    std::vector<uint8_t> mark((size_t)p.size * p.size, 0);
    for (int y = 0; y < p.size; y++)
        for (int x = 0; x < p.size; x++) {
            if (p.At(x, y) != 0) continue;
            bool near = p.At(x - 1, y) || p.At(x + 1, y) || p.At(x, y - 1) || p.At(x, y + 1);
            // the cell border has nothing beyond it
            if (near) mark[(size_t)y * p.size + x] = 1;
        }
    for (int y = 0; y < p.size; y++)
        for (int x = 0; x < p.size; x++)
            if (mark[(size_t)y * p.size + x]) p.Dot(x, y, line);
}

// Works like Outline but checks all eight neighbours, and colours 10 to 15 do not count as solid,
// so they get no line around them.
void OutlineDiag(const cPen& p, uint8_t line) {
    std::vector<uint8_t> mark((size_t)p.size * p.size, 0);
    auto solid = [&](int x, int y) {
        uint8_t c = p.At(x, y);
        return c != 0 && !(c >= 10 && c <= 15);
    };
    for (int y = 0; y < p.size; y++)
        for (int x = 0; x < p.size; x++) {
            if (p.At(x, y) != 0) continue;
            bool near = false;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    if ((dx || dy) && solid(x + dx, y + dy)) near = true;
            if (near) mark[(size_t)y * p.size + x] = 1;
        }
    for (int y = 0; y < p.size; y++)
        for (int x = 0; x < p.size; x++)
            if (mark[(size_t)y * p.size + x]) p.Dot(x, y, line);
}
}  // namespace art
