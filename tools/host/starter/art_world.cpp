// World map pictures: chips (32-dot cells, five per row), events (one row per graphic,
// column 0 not cleared, column 1 cleared) and the sea behind the map.
#include "art.h"

#include <functional>

namespace art {
namespace {
using namespace pal;

void Ground(const cPen& p, int ramp, int base, int seed, int spread = 1) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Noise is taken per 2 x 2 block. Values below 50 darken the pixel by spread and
            // values above 220 lighten it, so most pixels keep the base shade.
            int n = Noise(x / 2, y / 2, seed);
            p.Dot(x, y, R(ramp, base + (n < 50 ? -spread : n > 220 ? spread : 0)));
        }
}

void Tree(const cPen& p, double cx, double cy, double r) {
    // The trunk spans from 0.6 r to 1.4 r below the centre. The crown drawn afterwards covers its
    // top.
    Rect(p, cx - 1.5, cy + r * 0.6, cx + 1.5, cy + r * 1.4, R(Orange, 5));
    Ellipse(p, cx, cy, r, r, [](double nx, double ny) { return Sphere(Green, nx, ny, 3, 11); });
}

using Chip = std::function<void(const cPen&)>;
// The list order is the chip number. WorldMapChipSheet puts chip g in column g % 5 and row g / 5,
// so chip 7 goes to (64, 32).
std::vector<Chip> Chips() {
    return {
        [](const cPen& p) {  // 0 sea
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) {
                    // w bends the rows of highlights into waves. Pixels where (y + w) % 10 == 0
                    // take one of four animated water colours chosen by x / 8, and all others get
                    // shade 8, or 9 where (x + y) % 7 == 0.
                    int w = (int)(2 * std::sin((x + 2 * y) * 0.5));
                    p.Dot(x, y, (y + w) % 10 == 0 ? (uint8_t)(AnimWater + (x / 8) % 4) : R(Blue, 8 + ((x + y) % 7 == 0)));
                }
        },
        [](const cPen& p) {  // 1 mountain
            Ground(p, Green, 8, 2);
            // The left half of the mountain is drawn lighter, and a grey cap is laid over the
            // peak.
            Poly(p, {{1, 30}, {16, 3}, {31, 30}}, [](double u, double) { return R(Orange, u < 0.5 ? 10 : 6); });
            Poly(p, {{11, 12}, {16, 3}, {21, 12}, {18, 14}, {16, 11}, {13, 14}}, R(Grey, 15));
            Outline(p, LineBrown);
        },
        [](const cPen& p) {  // 2 rocks
            Ground(p, Orange, 8, 3);
            for (auto c : {Pt{9, 12}, Pt{22, 10}, Pt{15, 23}, Pt{25, 24}})
                Ellipse(p, c.first, c.second, 6, 5, [](double nx, double ny) { return Sphere(Grey, nx, ny, 4, 13); });
        },
        [](const cPen& p) {  // 3 forest
            Ground(p, Green, 5, 4);
            Tree(p, 9, 10, 7); Tree(p, 23, 9, 7); Tree(p, 16, 20, 8);
        },
        [](const cPen& p) {  // 4 lava
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++)
                    p.Dot(x, y, Noise(x / 3, y / 3, 5) < 60 ? (uint8_t)(AnimFire + (x + y) % 4) : R(Red, 7 + Noise(x, y, 6) % 3));
        },
        [](const cPen& p) { Ground(p, Green, 10, 7); },  // 5 grass
        [](const cPen& p) {  // 6 road
            Ground(p, Green, 10, 8);
            // A horizontal strip and a vertical strip cross into a junction. The outer 15 % of
            // each strip is darker.
            Rect(p, 0, 9, 32, 23, [](double, double v) { return R(Orange, v < 0.15 || v > 0.85 ? 8 : 11); });
            Rect(p, 9, 0, 23, 32, [](double u, double) { return R(Orange, u < 0.15 || u > 0.85 ? 8 : 11); });
        },
        [](const cPen& p) { Ground(p, Yellow, 12, 9); },  // 7 sand
        [](const cPen& p) {  // 8 bridge over water
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) p.Dot(x, y, R(Blue, 8));
            for (int x = 0; x < 32; x++)
                for (int y = 6; y < 26; y++) p.Dot(x, y, R(Orange, (x % 6 == 5) ? 6 : (y == 6 || y == 25) ? 7 : 11));
        },
        [](const cPen& p) {  // 9 flowers
            Ground(p, Green, 10, 10);
            for (int k = 0; k < 7; k++) {
                // There are seven flowers, in positions 3 to 28 on each axis, alternating pink and
                // yellow.
                int x = 3 + Noise(k, 1, 11) % 26, y = 3 + Noise(k, 2, 11) % 26;
                Ellipse(p, x, y, 1.6, 1.6, k % 2 ? R(Pink, 12) : R(Yellow, 14));
            }
        },
        [](const cPen& p) { Ground(p, Sky, 14, 12); },   // 10 snow
        [](const cPen& p) {  // 11 swamp
            Ground(p, Teal, 6, 13);
            for (int k = 0; k < 4; k++) Ellipse(p, 4 + Noise(k, 1, 14) % 24, 4 + Noise(k, 2, 14) % 24, 3, 2, R(Lime, 9));
        },
        [](const cPen& p) {  // 12 castle floor
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) p.Dot(x, y, (x % 16 == 0 || y % 16 == 0) ? R(Grey, 6) : R(Grey, 10 + ((x / 16 + y / 16) % 2)));
        },
        [](const cPen& p) {  // 13 stone road
            Ground(p, Green, 10, 15);
            // Six stones are laid out in three columns 11 apart and two rows 14 apart.
            for (int k = 0; k < 6; k++)
                Ellipse(p, 5 + (k % 3) * 11, 8 + (k / 3) * 14, 4.5, 4, [](double nx, double ny) { return Sphere(Grey, nx, ny, 8, 14); });
        },
        [](const cPen& p) {  // 14 shallow water
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) p.Dot(x, y, R(Teal, 10 + ((x + y * 2) % 9 == 0)));
        },
        [](const cPen& p) { Ground(p, Orange, 11, 16, 2); },  // 15 desert
        [](const cPen& p) { Ground(p, Green, 6, 17); },       // 16 dark grass
        [](const cPen& p) {  // 17 ice
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) p.Dot(x, y, R(Sky, 12 + ((x - y + 64) % 11 == 0 ? 2 : 0)));
        },
        [](const cPen& p) { Ground(p, Grey, 5, 18); },  // 18 cave floor
        [](const cPen& p) {  // 19 single tree on grass
            Ground(p, Green, 10, 19);
            Tree(p, 16, 13, 9);
        },
    };
}

using Event = std::function<void(const cPen&, bool cleared)>;
// The list order is the row on the event sheet. Each event draws itself from the cleared flag it
// is given.
std::vector<Event> Events() {
    // The flag has a pole 12 units tall going up from (x, y), with a red pennant on its right
    // side.
    auto flag = [](const cPen& p, double x, double y) {
        Stroke(p, x, y, x, y - 12, 1.4, R(Grey, 12));
        Poly(p, {{x, y - 12}, {x + 8, y - 9}, {x, y - 6}}, R(Red, 10));
    };
    return {
        [flag](const cPen& p, bool c) {  // 0 stage: a round stone, blue once cleared
            // Clearing changes the stone from red to blue and adds a flag beside it.
            Ellipse(p, 16, 20, 10, 7, [c](double nx, double ny) { return Sphere(c ? Blue : Red, nx, ny, 5, 14); });
            Outline(p, Black);
            if (c) flag(p, 22, 18);
        },
        [flag](const cPen& p, bool c) {  // 1 castle
            Rect(p, 5, 12, 27, 30, [](double u, double) { return R(Grey, u < 0.3 ? 13 : 9); });
            // Four battlements are 4 units wide and 6 units apart along the top of the wall.
            for (int k = 0; k < 4; k++) Rect(p, 5 + k * 6, 8, 9 + k * 6, 12, R(Grey, 12));
            Rect(p, 13, 20, 19, 30, Black);
            Outline(p, Black);
            if (c) flag(p, 16, 8);
        },
        [flag](const cPen& p, bool c) {  // 2 house
            Rect(p, 7, 15, 25, 29, R(Yellow, 13));
            Poly(p, {{4, 16}, {16, 5}, {28, 16}}, R(c ? Blue : Red, 9));
            Rect(p, 14, 21, 18, 29, R(Orange, 6));
            Outline(p, Black);
        },
        [flag](const cPen& p, bool c) {  // 3 tower
            Rect(p, 10, 6, 22, 30, [](double u, double) { return R(Purple, u < 0.3 ? 12 : 8); });
            Poly(p, {{8, 8}, {16, 0}, {24, 8}}, R(c ? Blue : Red, 9));
            Rect(p, 14, 13, 18, 18, AnimGold + 1);
            Outline(p, Black);
        },
        [](const cPen& p, bool c) {  // 4 cave
            Ellipse(p, 16, 22, 13, 10, [](double nx, double ny) { return Sphere(Grey, nx, ny, 4, 12); });
            // The cave mouth is black until cleared, then lit yellow.
            Ellipse(p, 16, 26, 6, 6, c ? R(Yellow, 12) : (uint8_t)Black);
            Outline(p, Black);
        },
        [](const cPen& p, bool c) {  // 5 a spot on the road
            Ellipse(p, 16, 16, 4, 4, c ? R(Yellow, 14) : R(Orange, 12));
            Outline(p, Black);
        },
        [](const cPen& p, bool c) {  // 6 a wall of rocks, broken once cleared
            if (!c) {
                // The parity of (int)(u * 4) + (int)(v * 3) lays out a 4 x 3 checker of light and
                // dark stones.
                Rect(p, 3, 8, 29, 28, [](double u, double v) { return R(Grey, ((int)(u * 4) + (int)(v * 3)) % 2 ? 11 : 8); });
                Outline(p, Black);
            } else {
                for (auto q : {Pt{8, 26}, Pt{24, 25}, Pt{16, 28}})
                    Ellipse(p, q.first, q.second, 4, 2.5, [](double nx, double ny) { return Sphere(Grey, nx, ny, 4, 12); });
            }
        },
        [](const cPen& p, bool c) {  // 7 the goal star
            std::vector<Pt> v;
            for (int k = 0; k < 10; k++) {
                // The ten points alternate between radius 13 and radius 5.5, 36 degrees apart,
                // starting straight up. k = 0 gives (16, 4).
                double a = k * kPi / 5 - kPi / 2, r = (k % 2) ? 5.5 : 13;
                v.push_back({16 + r * std::cos(a), 17 + r * std::sin(a)});
            }
            Poly(p, v, c ? (uint8_t)AnimRainbow : R(Yellow, 13));
            Outline(p, Black);
        },
    };
}
}  // namespace

cCanvas WorldMapChipSheet() {
    cCanvas cv(160, 128, 0);
    std::vector<Chip> c = Chips();
    // Twenty chips in five columns fill the 160 x 128 sheet.
    for (size_t g = 0; g < c.size(); g++) c[g](cPen{&cv, (int)(g % 5) * 32, (int)(g / 5) * 32, 32});
    return cv;
}

cCanvas WorldEventSheet() {
    cCanvas cv(64, 256, 0);
    std::vector<Event> e = Events();
    for (size_t g = 0; g < e.size(); g++)
        for (int c = 0; c < 2; c++) e[g](cPen{&cv, 32 * c, 32 * (int)g, 32}, c == 1);
    return cv;
}

cCanvas WorldBackPicture() {
    cCanvas cv(640, 480, 0);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            // Two crossed sine waves bend the bands that follow.
            int w = (int)(3 * std::sin(x * 0.05 + y * 0.11) + 2 * std::sin(x * 0.013 - y * 0.03));
            // Rows where (y + w) % 24 is below 2 become lighter wave lines. Noise per 4 x 4 block
            // below 20 adds one more shade.
            uint8_t c = R(Blue, 7 + ((y + w) % 24 < 2 ? 2 : 0) + (Noise(x / 4, y / 4, 2) < 20 ? 1 : 0));
            cv.Set(x, y, c);
        }
    return cv;
}

// Tool-bar images: 16 x 15 dots each on the face colour of buttons.
cCanvas ToolBarStrip(const std::string& name) {
    // The name selects the icon set. An unknown name leaves the set empty, which gives a canvas of
    // width 0.
    std::vector<std::function<void(const cPen&)>> icons;
    auto brick = [](const cPen& p) {
        for (int y = 4; y < 26; y++)
            for (int x = 3; x < 29; x++) {
                // Bricks are 12 x 6 inside the design box, and each second row is shifted by 6.
                int row = (y - 4) / 6, off = (row % 2) * 6;
                bool m = ((y - 4) % 6 == 5) || ((x + off) % 12 == 11);
                // Dot takes pixel coordinates, so the design point is multiplied by p.scale by
                // hand. At 0.5, two design points land on each pixel.
                p.Dot((int)(x * p.scale), (int)(y * p.scale), m ? R(Grey, 12) : R(Red, 8));
            }
        Outline(p, Black);
    };
    auto head = [](const cPen& p) {
        Ellipse(p, 16, 15, 11, 11, [](double nx, double ny) { return Sphere(Skin, nx, ny, 7, 14); });
        // Hair fills the part of the head disc above ny = -0.3.
        p.Each(4, 3, 28, 14, [&](int x, int y, double u, double v) {
            double nx = (u - 16) / 12, ny = (v - 15) / 12;
            if (nx * nx + ny * ny <= 1 && ny < -0.3) p.Dot(x, y, R(Orange, 5));
        });
        Rect(p, 10, 15, 13, 20, Black);
        Rect(p, 19, 15, 22, 20, Black);
        Outline(p, Black);
    };
    auto coin = [](const cPen& p) {
        Ellipse(p, 16, 15, 11, 12, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 15); });
        Rect(p, 14.5, 9, 17.5, 21, R(Orange, 8));
        Outline(p, LineBrown);
    };
    auto play = [](const cPen& p) { Poly(p, {{8, 4}, {26, 15}, {8, 26}}, R(Green, 11)); Outline(p, Black); };
    auto playAll = [](const cPen& p) {
        Poly(p, {{3, 5}, {16, 15}, {3, 25}}, R(Green, 11));
        Poly(p, {{15, 5}, {28, 15}, {15, 25}}, R(Green, 8));
        Outline(p, Black);
    };
    auto pen = [](const cPen& p) {
        Poly(p, {{20, 3}, {28, 11}, {11, 27}, {3, 29}, {5, 21}}, [](double u, double v) { return u + v < 0.6 ? R(Yellow, 13) : R(Yellow, 10); });
        Poly(p, {{3, 29}, {5, 21}, {11, 27}}, R(Skin, 12));
        Outline(p, Black);
    };
    auto line = [](const cPen& p) { Stroke(p, 4, 26, 27, 4, 3, R(Blue, 7)); };
    auto rect = [](const cPen& p) {
        // The frame is drawn dot by dot at design rows 5 and 25 and columns 4 and 27, scaled by
        // p.scale like the brick icon.
        for (int i = 4; i <= 27; i++) {
            p.Dot((int)(i * p.scale), (int)(5 * p.scale), R(Blue, 7)); p.Dot((int)(i * p.scale), (int)(25 * p.scale), R(Blue, 7));
        }
        for (int i = 5; i <= 25; i++) {
            p.Dot((int)(4 * p.scale), (int)(i * p.scale), R(Blue, 7)); p.Dot((int)(27 * p.scale), (int)(i * p.scale), R(Blue, 7));
        }
    };
    auto fill = [](const cPen& p) {
        Poly(p, {{4, 12}, {15, 3}, {26, 14}, {15, 25}}, R(Grey, 14));
        Poly(p, {{4, 12}, {26, 14}, {15, 25}}, R(Blue, 9));
        Ellipse(p, 26, 23, 3, 4, R(Blue, 9));
        Outline(p, Black);
    };
    auto param = [](const cPen& p) {
        Rect(p, 4, 3, 28, 28, White);
        for (int k = 0; k < 4; k++) Rect(p, 8, 7 + k * 5, 24, 9 + k * 5, R(Grey, 6));
        Outline(p, Black);
    };
    auto mouse = [](const cPen& p, bool menu) {
        Ellipse(p, 11, 16, 8, 12, R(Grey, 14));
        Rect(p, 11, 4, 19, 15, R(Red, 10));
        Outline(p, Black);
        // With menu set, three bars appear to the right of the mouse. Without it, a yellow slanted
        // shape appears there instead.
        if (menu)
            for (int k = 0; k < 3; k++) Rect(p, 22, 8 + 7 * k, 31, 11 + 7 * k, R(Blue, 7));
        else {
            Poly(p, {{24, 4}, {30, 10}, {21, 27}, {18, 28}, {18, 23}}, R(Yellow, 12));
        }
    };
    auto chips = [](const cPen& p) {
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) Rect(p, 3 + 13 * i, 3 + 13 * j, 15 + 13 * i, 15 + 13 * j, (i + j) % 2 ? R(Blue, 9) : R(Green, 10));
        Outline(p, Black);
    };
    auto event = [](const cPen& p) {
        Stroke(p, 9, 28, 9, 4, 2.5, R(Grey, 6));
        Poly(p, {{10, 4}, {27, 9}, {10, 15}}, R(Red, 10));
        Outline(p, Black);
    };
    // The icons are laid out left to right in list order, 16 pixels each.
    if (name == "Palette") icons = {brick, head, coin};
    else if (name == "TestPlay") icons = {play, playAll};
    else if (name == "Pen") icons = {pen, line, rect, fill, param};
    else if (name == "PltEdit") icons = {[=](const cPen& p) { mouse(p, false); }, [=](const cPen& p) { mouse(p, true); }};
    else if (name == "WorldPalette") icons = {chips, event};
    // The strip is 16 pixels per icon and 15 rows high, on the button face colour.
    cCanvas cv(16 * (int)icons.size(), 15, ButtonFace);
    // draw on a keyed scratch first, so outlines see the icon and not the face colour
    for (size_t k = 0; k < icons.size(); k++) {
        // Each icon gets a fresh 16 x 16 cell keyed on 0, drawn at half scale. Only its top 15
        // rows are copied into the strip.
        cCanvas cell(16, 16, 0);
        icons[k](cPen{&cell, 0, 0, 16, 0.5});
        cv.Blit(16 * (int)k, 0, cell, 0, 0, 16, 15, true);
    }
    return cv;
}
}  // namespace art
