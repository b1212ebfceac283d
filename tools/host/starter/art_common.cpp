// Outlines shared by the sheets.
#include "art.h"

namespace art {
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
