// Shapes, shading and the sheet writers of the starter art. Shapes are given in art units of
// a 32-unit cell and drawn through a cPen, so the same drawing serves 32- and 16-dot cells.
#pragma once
#include "canvas.h"
#include "palette.h"

#include <cmath>
#include <concepts>
#include <string>
#include <utility>
#include <vector>

namespace art {
using Pt = std::pair<double, double>;
constexpr double kPi = 3.14159265358979;

// Small deterministic noise for textures: the same dot always gets the same value (0-255).
int Noise(int x, int y, int seed);
// Turns the hurt pose of a square cell over on its back, resting on the cell's ground line:
// the defeated frame of every character sheet.
void LieDown(cCanvas& cell);

// Sphere shading in a ramp: (nx, ny) is the position inside the shape, -1..1, lit from the
// upper left.
inline uint8_t Sphere(int ramp, double nx, double ny, int lo = 3, int hi = 14) {
    double d = nx * nx + ny * ny;
    double nz = d < 1 ? std::sqrt(1 - d) : 0;
    double l = (-0.45 * nx - 0.6 * ny + 0.66 * nz);  // -1..1
    double t = (l + 0.55) / 1.5;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    return pal::R(ramp, lo + (int)std::lround(t * (hi - lo)));
}
// Vertical gradient in a ramp: t 0 at the top.
inline uint8_t Vert(int ramp, double t, int top, int bottom) {
    return pal::R(ramp, top + (int)std::lround(t * (bottom - top)));
}

template <std::invocable<double, double> F> void Ellipse(const cPen& p, double cx, double cy, double rx, double ry, F col) {
    p.Each(cx - rx, cy - ry, cx + rx, cy + ry, [&](int x, int y, double u, double v) {
        double nx = (u - cx) / rx, ny = (v - cy) / ry;
        if (nx * nx + ny * ny <= 1.0) p.Dot(x, y, col(nx, ny));
    });
}
inline void Ellipse(const cPen& p, double cx, double cy, double rx, double ry, int c) {
    Ellipse(p, cx, cy, rx, ry, [c](double, double) { return (uint8_t)c; });
}
template <std::invocable<double, double> F> void Rect(const cPen& p, double u0, double v0, double u1, double v1, F col) {
    p.Each(u0, v0, u1, v1, [&](int x, int y, double u, double v) {
        if (u >= u0 && u < u1 && v >= v0 && v < v1) p.Dot(x, y, col((u - u0) / (u1 - u0), (v - v0) / (v1 - v0)));
    });
}
inline void Rect(const cPen& p, double u0, double v0, double u1, double v1, int c) {
    Rect(p, u0, v0, u1, v1, [c](double, double) { return (uint8_t)c; });
}
// Even-odd polygon fill.
template <std::invocable<double, double> F> void Poly(const cPen& p, const std::vector<Pt>& pts, F col) {
    double u0 = 1e9, v0 = 1e9, u1 = -1e9, v1 = -1e9;
    for (auto& q : pts) {
        u0 = std::min(u0, q.first); u1 = std::max(u1, q.first);
        v0 = std::min(v0, q.second); v1 = std::max(v1, q.second);
    }
    p.Each(u0, v0, u1, v1, [&](int x, int y, double u, double v) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Pt &a = pts[i], &b = pts[j];
            if ((a.second > v) != (b.second > v) &&
                u < (b.first - a.first) * (v - a.second) / (b.second - a.second) + a.first)
                in = !in;
        }
        if (in) p.Dot(x, y, col((u - u0) / (u1 - u0 + 1e-9), (v - v0) / (v1 - v0 + 1e-9)));
    });
}
inline void Poly(const cPen& p, const std::vector<Pt>& pts, int c) {
    Poly(p, pts, [c](double, double) { return (uint8_t)c; });
}
// A line of the given width in art units, with round ends.
inline void Stroke(const cPen& p, double u0, double v0, double u1, double v1, double w, int c) {
    double r = w / 2;
    p.Each(std::min(u0, u1) - r, std::min(v0, v1) - r, std::max(u0, u1) + r, std::max(v0, v1) + r,
           [&](int x, int y, double u, double v) {
               double dx = u1 - u0, dy = v1 - v0, l2 = dx * dx + dy * dy;
               double t = l2 > 0 ? ((u - u0) * dx + (v - v0) * dy) / l2 : 0;
               t = t < 0 ? 0 : t > 1 ? 1 : t;
               double ex = u0 + t * dx - u, ey = v0 + t * dy - v;
               if (ex * ex + ey * ey <= r * r) p.Dot(x, y, (uint8_t)c);
           });
}
// Puts the line colour on every empty dot of the cell that touches a drawn one.
void Outline(const cPen& p, uint8_t line);
// Outline only where the drawn dot is not itself a line colour (keeps details crisp).
void OutlineDiag(const cPen& p, uint8_t line);

// Sheet writers: every picture of the starter project, in its cell layout.
cCanvas BlockSheet();
cCanvas CharacterSheet(int sheet);  // 0-7
cCanvas ItemSheet();
cCanvas ItemMiniSheet();
cCanvas ShotSheet();
cCanvas MarkSheet();
cCanvas DebugSheet();
cCanvas WindowPicture();
cCanvas StatusWindowPicture();
cCanvas TitlePicture(const std::string& title);
cCanvas GameModeStrip();
cCanvas AccessorySheet();
cCanvas SymbolSheet();
cCanvas WordSheet();
cCanvas WorldMapChipSheet();
cCanvas WorldEventSheet();
cCanvas WorldBackPicture();
// Stage backgrounds: 0 sky with hills, 1 far mountains (keyed, for a second layer), 2 cave,
// 3 sunset, 4 night, 5 trees (keyed), 6 castle wall, 7 under water.
cCanvas BackPicture(int kind);
// Effects of bmp\effect\, one row of frames: 0 explosion (8 frames of 64 x 64), 1 smoke
// (6 of 32 x 32), 2 sparkle (6 of 32 x 32), 3 hit (4 of 32 x 32).
cCanvas EffectStrip(int kind);
// Sword pictures, four 32-dot cells in a row: raised, forward and up, forward, forward and
// down; the right-facing sheet mirrors every cell in place.
cCanvas SwordSheet(bool right);
// A giant character of bmp\chara_sp\: frames 0-19 (as on the character sheets, facing left)
// in 64-dot cells, eight to a row.
cCanvas DragonSheet();
// Pictures of bmp\picture\: a stage-clear banner and the hero's portrait.
cCanvas ClearPicture();
cCanvas PortraitPicture();
// One frame of a character of the sheets (row, frame as there; sheet 0-7) drawn with any pen.
void DrawCharacterFrame(const cPen& p, int row, int frame, int sheet);
// Tool-bar strips of the editor, 16 x 15 per image.
cCanvas ToolBarStrip(const std::string& name);
}  // namespace art
