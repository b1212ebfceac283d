// Items (two 32-dot frames side by side, item n at ((n / 15) * 64, (n % 15) * 32)), their
// 16-dot minis, the shots (two 16-dot frames, shot 30c + b at (32c, 16b)) and the marks.
#include "art.h"
#include "text.h"

#include <functional>

namespace art {
namespace {
using namespace pal;
using Item = std::function<void(const cPen&, int frame)>;

// Returns the ten corners of a five-pointed star, alternating outer radius r1 and inner radius r2
// every 36 degrees. The -pi/2 start puts the first outer point at (cx, cy - r1) when rot is 0, so
// Star(16, 17, 13, 5.5, 0) begins at (16, 4); rot turns the whole star about its centre.
std::vector<Pt> Star(double cx, double cy, double r1, double r2, double rot) {
    std::vector<Pt> v;
    for (int k = 0; k < 10; k++) {
        double a = rot + k * kPi / 5 - kPi / 2, r = (k % 2) ? r2 : r1;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

// Frame 0 is the full face, half-width 10, with an inner disc, a bar and a highlight. Frame 1
// squeezes it to 4.5 with only a thin bar, so alternating the frames reads as the coin turning.
// The ramp picks the metal: items 1 and 16 pass Yellow and Grey.
void Coin(const cPen& p, int f, int ramp) {
    double rx = f ? 4.5 : 10;
    Ellipse(p, 16, 16, rx, 11, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 6, 15); });
    if (!f) {
        Ellipse(p, 16, 16, 6.5, 7.5, R(ramp, 8));
        Rect(p, 14.8, 11, 17.2, 21, R(ramp, 13));
        Ellipse(p, 12, 10, 2, 2.5, AnimGold + 2);
    } else {
        Rect(p, 15.2, 7, 16.8, 25, R(ramp, 12));
    }
    Outline(p, LineBrown);
}

void Gem(const cPen& p, int f, int ramp) {
    // Frame 1 narrows the stone from half-width 11 to 9 and drops the white sparkle. The fill
    // gives lighter shades near the top and left of the shape, darker towards the right.
    double w = f ? 9 : 11;
    Poly(p, {{16 - w, 12}, {16 - w * 0.55, 6}, {16 + w * 0.55, 6}, {16 + w, 12}, {16, 27}},
         [&](double u, double v) { return R(ramp, v < 0.3 ? (u < 0.5 ? 15 : 12) : (u < 0.45 ? 11 : u < 0.6 ? 8 : 5)); });
    Stroke(p, 16 - w, 12, 16 + w, 12, 0.8, R(ramp, 14));
    if (!f) Poly(p, Star(11, 9, 2.5, 0.8, 0), White);
    Outline(p, LineBlue);
}

void Heart(const cPen& p, int f) {
    // Frame 1 scales lobes and point by s = 0.88 about x = 16, so the heart beats. The lobe
    // centres move from 11 and 21 to 11.6 and 20.4. The tip rises from 27 to 27 * 0.88 + 16 * 0.12
    // * 0.9, about 25.5. The highlight stays fixed.
    double s = f ? 0.88 : 1.0;
    auto col = [](double nx, double ny) { return Sphere(Red, nx, ny, 6, 15); };
    Ellipse(p, 16 - 5 * s, 13, 6 * s, 6 * s, col);
    Ellipse(p, 16 + 5 * s, 13, 6 * s, 6 * s, col);
    Poly(p, {{16 - 10.5 * s, 15}, {16 + 10.5 * s, 15}, {16, 27 * s + 16 * (1 - s) * 0.9}}, [](double u, double v) { return R(Red, u < 0.4 && v < 0.3 ? 11 : 8); });
    Ellipse(p, 10.5, 11, 1.8, 1.4, White);
    Outline(p, LineRed);
}

void OneUp(const cPen& p, int f) {
    Ellipse(p, 16, 15, 12, 11, [](double nx, double ny) { return Sphere(Green, nx, ny, 5, 14); });
    // The label size follows the pen. A scale below 1, as on the mini sheet's 0.5 pen, gives 8-dot
    // text with no outline. Otherwise it gets 12-dot text with a 1-dot black outline. Frame 1
    // swaps White for Highlight.
    bool small = p.scale < 1;
    cTextMask m = RenderText("1UP", small ? 8 : 12, small ? 0 : 1);
    cCanvas t(m.w + 4, m.h + 4, 0);
    StampText(t, m, 2, 2, small ? Solid(f ? Highlight : White) : Solid(f ? Highlight : White, Black, 1));
    // Only the scratch canvas's nonzero dots are copied, centred on art point (16, 15). Dot takes
    // dot coordinates, so the centre is multiplied by p.scale here by hand.
    for (int y = 0; y < t.H(); y++)
        for (int x = 0; x < t.W(); x++)
            if (t.Get(x, y)) p.Dot((int)(16 * p.scale) - t.W() / 2 + x, (int)(15 * p.scale) - t.H() / 2 + y, t.Get(x, y));
    Outline(p, LineGreen);
}

void StarItem(const cPen& p, int f) {
    // The outer star's colour steps through four consecutive entries from AnimRainbow by (int)(2u
    // + 2v) mod 4, giving diagonal bands. Frame 1 turns both stars 0.12 radians.
    Poly(p, Star(16, 17, 13, 5.5, f ? 0.12 : 0), [](double u, double v) { return (uint8_t)(AnimRainbow + ((int)(u * 2 + v * 2) % 4)); });
    Poly(p, Star(16, 17, 7, 3, f ? 0.12 : 0), R(Yellow, 14));
    Rect(p, 13, 14, 14.5, 18, Black);
    Rect(p, 17.5, 14, 19, 18, Black);
    Outline(p, LineBrown);
}

void KeyItem(const cPen& p, int f) {
    // Frame 1 lifts every part by one art unit (dy = -1), so the key bobs.
    double dy = f ? -1 : 0;
    Ellipse(p, 10, 12 + dy, 6, 6, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 15); });
    Ellipse(p, 10, 12 + dy, 2.5, 2.5, 0);
    Rect(p, 14, 10.5 + dy, 27, 14 + dy, [](double, double v) { return R(Yellow, v < 0.4 ? 13 : 8); });
    Rect(p, 22, 14 + dy, 24.5, 19 + dy, R(Yellow, 9));
    Rect(p, 26, 14 + dy, 28, 17 + dy, R(Yellow, 9));
    Outline(p, LineBrown);
}

void GoalFlag(const cPen& p, int f) {
    Rect(p, 21, 3, 23.5, 31, [](double u, double) { return R(Grey, u < 0.4 ? 15 : 9); });
    Ellipse(p, 22.2, 3, 2.4, 2.4, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 15); });
    // The cloth is drawn dot by dot. A sine wave along u, shifted by pi in frame 1 so the frames
    // ripple opposite ways, moves both edges. The cloth also narrows towards its free end: with no
    // wave it spans 5.85 to 15.96 at u = 4 and 5 to 18 at the pole (u = 21).
    p.Each(4, 4, 22, 20, [&](int x, int y, double u, double v) {
        double wave = 1.6 * std::sin(u * 0.45 + f * kPi);
        double top = 5 + wave * 0.5 + (21 - u) * 0.05, bottom = 18 + wave * 0.5 - (21 - u) * 0.12;
        if (u >= 4 && u < 21 && v >= top && v < bottom) {
            // Checks are 4 art units square, counted from the cloth's left edge and its waving
            // top, so the pattern follows the wave. Red squares take shade 10 where the wave is
            // positive and 9 elsewhere.
            bool check = (((int)((u - 4) / 4) + (int)((v - top) / 4)) % 2) == 0;
            p.Dot(x, y, check ? R(Red, 9 + (wave > 0)) : White);
        }
    });
    Rect(p, 16, 29, 28, 32, R(Grey, 7));
    Outline(p, Black);
}

void Potion(const cPen& p, int f, int ramp) {
    // The bottle's top part (ny below -0.3) stays Sky, and only the rest takes the liquid's ramp.
    // Frame 1 adds a bright bubble.
    Ellipse(p, 16, 21, 9, 8.5, [&](double nx, double ny) { return ny < -0.3 ? R(Sky, 14) : Sphere(ramp, nx, ny, 6, 15); });
    Rect(p, 13, 5, 19, 14, R(Sky, 13));
    Rect(p, 12, 3, 20, 7, R(Orange, 8));
    Ellipse(p, 12, 19, 1.6, 3, White);
    if (f) Ellipse(p, 18, 23, 1.5, 1.5, R(ramp, 15));
    Outline(p, LineBlue);
}

void Apple(const cPen& p, int f) {
    Ellipse(p, 12.5, 18, 8, 9, [](double nx, double ny) { return Sphere(Red, nx, ny, 5, 15); });
    // The right half uses a darker range (4..13 against 5..15). It is drawn second, so it covers
    // the overlap. Frame 1 only brightens the leaf.
    Ellipse(p, 19.5, 18, 8, 9, [](double nx, double ny) { return Sphere(Red, nx, ny, 4, 13); });
    Stroke(p, 16, 10, 17, 4, 1.4, R(Orange, 5));
    Ellipse(p, 20.5, 6, 3.5, 1.8, R(Green, f ? 11 : 9));
    Outline(p, LineRed);
}

void Shield(const cPen& p, int f) {
    Poly(p, {{6, 5}, {26, 5}, {26, 15}, {16, 28}, {6, 15}}, [](double u, double v) { return R(Blue, u < 0.5 ? (v < 0.3 ? 12 : 9) : 6); });
    Poly(p, {{9, 8}, {23, 8}, {23, 14.5}, {16, 24}, {9, 14.5}}, [](double u, double) { return R(Sky, u < 0.5 ? 12 : 9); });
    Poly(p, Star(16, 14, 4.5, 2, 0), f ? (uint8_t)AnimGold : R(Yellow, 13));
    Outline(p, LineBlue);
}

void Sword(const cPen& p, int f) {
    Poly(p, {{24, 4}, {27, 6}, {12, 21}, {10, 19}}, [](double u, double) { return R(Grey, u < 0.5 ? 15 : 10); });
    Stroke(p, 7, 16, 15, 24, 2.4, R(Yellow, 10));
    Stroke(p, 10, 22, 5, 27, 2.6, R(Orange, 6));
    Ellipse(p, 4.5, 27.5, 2, 2, R(Red, 9));
    // Frame 1 adds a white glint at the blade's tip.
    if (f) Poly(p, Star(23, 7, 3.5, 1, 0), White);
    Outline(p, LineGrey);
}

void Clock(const cPen& p, int f) {
    Ellipse(p, 16, 17, 12, 12, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 14); });
    Ellipse(p, 16, 17, 9, 9, White);
    // Twelve ticks at 30-degree steps on radius 7.5. Dot works in dots, so each position is scaled
    // by p.scale by hand, which keeps the ticks in place on the half-scale mini sheet.
    for (int k = 0; k < 12; k++) {
        double a = k * kPi / 6;
        p.Dot((int)((16 + 7.5 * std::cos(a)) * p.scale), (int)((17 + 7.5 * std::sin(a)) * p.scale), Black);
    }
    // The short hand always points up. Only the red hand moves, from 0.6 pi to 0.25 pi between
    // frames.
    Stroke(p, 16, 17, 16, 10, 1.3, Black);
    double a = f ? kPi * 0.25 : kPi * 0.6;
    Stroke(p, 16, 17, 16 + 6 * std::cos(a), 17 + 6 * std::sin(a), 1.1, R(Red, 7));
    Rect(p, 14, 2, 18, 5, R(Yellow, 9));
    Outline(p, LineBrown);
}

void Bomb(const cPen& p, int f) {
    Ellipse(p, 15, 19, 10, 10, [](double nx, double ny) { return Sphere(Grey, nx, ny, 1, 9); });
    Rect(p, 17, 7, 22, 11, R(Grey, 6));
    Stroke(p, 20, 7, 24, 3, 1.2, R(Orange, 9));
    // In frame 1 the fuse spark grows from radius 3 to 4, turns 0.3 radians and switches from the
    // AnimFlash entry to AnimFire.
    Poly(p, Star(25, 3, f ? 4 : 3, 1.2, f * 0.3), f ? (uint8_t)AnimFire : (uint8_t)AnimFlash);
    Ellipse(p, 11, 15, 2.5, 2, R(Grey, 12));
    Outline(p, Black);
}

void Chest(const cPen& p, int f) {
    Rect(p, 4, 15, 28, 29, [](double u, double v) { return R(Orange, v < 0.2 ? 11 : (u < 0.1 ? 10 : 7)); });
    // Frame 0 draws a closed lid. Frame 1 raises the lid's top from 7 to 3 and shows an AnimGold
    // glow inside. The band and lock come after either lid, so they cover its lower edge.
    if (!f) Poly(p, {{4, 15}, {6, 7}, {26, 7}, {28, 15}}, [](double, double v) { return R(Orange, v < 0.4 ? 12 : 9); });
    else {
        Poly(p, {{4, 14}, {8, 3}, {26, 3}, {28, 14}}, [](double, double v) { return R(Orange, v < 0.4 ? 9 : 6); });
        Ellipse(p, 16, 14, 9, 3, AnimGold + 1);
    }
    Rect(p, 4, 14, 28, 16.5, R(Yellow, 10));
    Rect(p, 14.5, 13, 17.5, 20, R(Yellow, 12));
    Outline(p, LineBrown);
}

void Crown(const cPen& p, int f) {
    Poly(p, {{5, 25}, {5, 10}, {11, 17}, {16, 7}, {21, 17}, {27, 10}, {27, 25}}, [](double u, double v) { return R(Yellow, v < 0.4 ? 14 : u < 0.4 ? 12 : 9); });
    Rect(p, 5, 22, 27, 26, R(Yellow, 8));
    Ellipse(p, 16, 19, 2.2, 2.2, f ? (uint8_t)AnimFlash : R(Red, 10));
    Ellipse(p, 10, 21, 1.6, 1.6, R(Blue, 11));
    Ellipse(p, 22, 21, 1.6, 1.6, R(Green, 11));
    Outline(p, LineBrown);
}

void Mushroom(const cPen& p, int f, int ramp) {
    // Frame 1 lowers the cap and eyes by one unit while the stem's foot stays at 28, so the
    // mushroom squashes.
    double bob = f ? 1 : 0;
    Rect(p, 10, 16 + bob, 22, 28, [](double u, double) { return R(Skin, u < 0.3 ? 14 : 11); });
    Rect(p, 12.5, 19 + bob, 14, 23 + bob, Black);
    Rect(p, 18, 19 + bob, 19.5, 23 + bob, Black);
    // The cap is the part of an ellipse (centre 16, 17 + bob; radii 14 by 13) above v = 18 + bob.
    // It is drawn dot by dot, so a dot inside either spot ellipse turns white instead of shaded.
    p.Each(2, 3 + bob, 30, 18 + bob, [&](int x, int y, double u, double v) {
        double nx = (u - 16) / 14, ny = (v - (17 + bob)) / 13;
        if (nx * nx + ny * ny <= 1 && v < 18 + bob) {
            double sx = (u - 10) / 4, sy = (v - (9 + bob)) / 3.5, tx = (u - 22) / 3, ty = (v - (11 + bob)) / 3;
            bool spot = sx * sx + sy * sy < 1 || tx * tx + ty * ty < 1;
            p.Dot(x, y, spot ? White : Sphere(ramp, nx, ny, 5, 14));
        }
    });
    Outline(p, Black);
}

void Feather(const cPen& p, int f) {
    double t = f ? 1 : 0;
    Poly(p, {{8 - t, 27}, {12, 14}, {22 + t, 4}, {24 + t, 6}, {18, 18}}, [](double u, double) { return R(Sky, u < 0.5 ? 15 : 12); });
    Stroke(p, 6, 29, 22, 6, 1, R(Grey, 8));
    Outline(p, LineBlue);
}

void Boots(const cPen& p, int f) {
    // Frame 1 lifts the wing's outer corners by 1.5 units while (19, 12) stays put, so the wing
    // flaps.
    double d = f ? 1.5 : 0;
    Rect(p, 9, 6, 19, 22, [](double u, double) { return R(Red, u < 0.3 ? 12 : 8); });
    Poly(p, {{4, 22}, {9, 17}, {19, 17}, {24, 24}, {24, 28}, {4, 28}}, [](double, double v) { return R(Red, v < 0.3 ? 11 : 7); });
    Rect(p, 4, 27, 24, 29, R(Grey, 5));
    Poly(p, {{19, 8 - d}, {28, 5 - d}, {26, 10 - d}, {19, 12}}, White);
    Outline(p, LineRed);
}

void Trophy(const cPen& p, int f) {
    Poly(p, {{7, 4}, {25, 4}, {23, 14}, {16, 18}, {9, 14}}, [](double u, double) { return R(Yellow, u < 0.35 ? 14 : u < 0.7 ? 11 : 7); });
    Stroke(p, 7, 6, 3, 9, 1.6, R(Yellow, 10));
    Stroke(p, 25, 6, 29, 9, 1.6, R(Yellow, 10));
    Rect(p, 14.5, 17, 17.5, 24, R(Yellow, 9));
    Rect(p, 10, 24, 22, 29, R(Orange, 6));
    if (f) Poly(p, Star(11, 8, 3, 1, 0), White);
    Outline(p, LineBrown);
}

// Item numbers are indices into this list. Entry 0 is empty, and both sheet loops start at 1. Some
// numbers reuse one drawing with another ramp: 2, 21 and 22 are the gem in Sky, Red and Green.
std::vector<Item> Items() {
    return {
        nullptr,
        [](const cPen& p, int f) { Coin(p, f, Yellow); },
        [](const cPen& p, int f) { Gem(p, f, Sky); },
        Heart,
        OneUp,
        StarItem,
        KeyItem,
        GoalFlag,
        [](const cPen& p, int f) { Potion(p, f, Blue); },
        Apple,
        Shield,
        Sword,
        Clock,
        Bomb,
        Chest,
        Crown,
        [](const cPen& p, int f) { Coin(p, f, Grey); },
        [](const cPen& p, int f) { Mushroom(p, f, Red); },
        Feather,
        Boots,
        Trophy,
        [](const cPen& p, int f) { Gem(p, f, Red); },
        [](const cPen& p, int f) { Gem(p, f, Green); },
        [](const cPen& p, int f) { Potion(p, f, Red); },
        [](const cPen& p, int f) { Mushroom(p, f, Green); },
    };
}

// Shots: 16-dot frames drawn in 32 art units at half scale.
using Shot = std::function<void(const cPen&, int frame, int ramp)>;

// Shot numbers are indices here, with entry 0 empty. Each lambda gets the frame and a ramp chosen
// by ShotSheet.
std::vector<Shot> Shots() {
    return {
        nullptr,
        [](const cPen& p, int f, int r) {  // fireball
            // The flame's AnimFire entry moves by one per frame, and its tail narrows from 6..26
            // to 10..22.
            Ellipse(p, 17, 16, 11, 9, (uint8_t)(f ? AnimFire + 1 : AnimFire));
            Ellipse(p, 14, 16, 7, 6, [&](double nx, double ny) { return Sphere(r, nx, ny, 10, 15); });
            Poly(p, {{22, 9}, {31, 6 + f * 4}, {26, 16}, {31, 26 - f * 4}, {22, 23}}, R(r, 8));
            Outline(p, R(r, 3));
        },
        [](const cPen& p, int f, int r) {  // energy ball
            // The radius shrinks from 12 to 11 in frame 1, so the ball pulses.
            Ellipse(p, 16, 16, 12 - f, 12 - f, [&](double nx, double ny) { return Sphere(r, nx, ny, 7, 15); });
            Ellipse(p, 12, 12, 4, 4, White);
            Outline(p, R(r, 3));
        },
        [](const cPen& p, int f, int r) {  // bullet
            Ellipse(p, 12, 16, 7, 6, [&](double nx, double ny) { return Sphere(r, nx, ny, 5, 15); });
            Rect(p, 12, 10, 26, 22, [&](double, double v) { return R(r, v < 0.35 ? 13 : 8); });
            if (f) Poly(p, {{26, 12}, {31, 16}, {26, 20}}, AnimFlash);
            Outline(p, Black);
        },
        [](const cPen& p, int f, int r) {  // arrow
            Stroke(p, 8, 16, 28, 16, 2.5, R(Orange, 9));
            Poly(p, {{1, 16}, {10, 10}, {10, 22}}, R(Grey, 13));
            Poly(p, {{24, 16}, {31, 9 + f * 2}, {29, 16}, {31, 23 - f * 2}}, R(r, 10));
            Outline(p, Black);
        },
        [](const cPen& p, int f, int r) {  // star
            Poly(p, Star(16, 17, 14, 6, f * 0.6), [&](double u, double v) { return R(r, (u + v) < 0.8 ? 15 : 11); });
            Outline(p, R(r, 3));
        },
        [](const cPen& p, int f, int r) {  // ice shard
            Poly(p, {{2, 16}, {14, 8}, {30, 12 + f * 2}, {30, 20 - f * 2}, {14, 24}}, [&](double u, double) { return R(r, u < 0.4 ? 15 : 11); });
            Outline(p, R(r, 4));
        },
        [](const cPen& p, int f, int r) {  // leaf
            Poly(p, {{3, 16 - f * 4}, {16, 6}, {29, 16 + f * 4}, {16, 26}}, [&](double u, double v) { return R(r, u + v < 1 ? 13 : 9); });
            Stroke(p, 5, 16 - f * 3, 27, 16 + f * 3, 1.4, R(r, 5));
            Outline(p, R(r, 3));
        },
        [](const cPen& p, int f, int r) {  // bubble
            Ellipse(p, 16, 16, 12 + f, 12 - f, [&](double nx, double ny) { double d = nx * nx + ny * ny; return d > 0.7 ? R(r, 14) : R(r, 11); });
            Ellipse(p, 11, 11, 3.5, 2.5, White);
            Outline(p, R(r, 6));
        },
        [](const cPen& p, int f, int r) {  // laser bolt
            Rect(p, 1, 12, 31, 20, R(r, f ? 12 : 10));
            Rect(p, 1, 14.5, 31, 17.5, White);
            Outline(p, R(r, 5));
        },
        [](const cPen& p, int f, int r) {  // bone
            double a = f ? 0.5 : 0;
            // Frame 1 tilts the bone 0.5 radians. Each end gets two knobs set 0.35 of the
            // half-length (3.5 units) to either side of the shaft.
            double dx = 10 * std::cos(a), dy = 10 * std::sin(a);
            Stroke(p, 16 - dx, 16 - dy, 16 + dx, 16 + dy, 4, R(Grey, 14));
            for (int s : {-1, 1}) {
                Ellipse(p, 16 + s * dx - dy * 0.35, 16 + s * dy + dx * 0.35, 3.5, 3.5, R(Grey, 15));
                Ellipse(p, 16 + s * dx + dy * 0.35, 16 + s * dy - dx * 0.35, 3.5, 3.5, R(Grey, 13));
            }
            Outline(p, LineGrey);
            (void)r;
        },
        [](const cPen& p, int f, int r) {  // rock
            Poly(p, {{5, 14 + f}, {11, 5}, {23, 6}, {28, 15 - f}, {24, 26}, {10, 27}}, [&](double u, double v) { return R(r, u + v < 0.9 ? 11 : 6); });
            Outline(p, Black);
        },
        [](const cPen& p, int f, int r) {  // thunder
            std::vector<Pt> z = {{18, 1}, {8, 17}, {15, 17}, {11, 31}, {25, 12}, {17, 12}, {23, 1}};
            // Frame 1 mirrors the bolt about x = 16 (x becomes 32 - x), so it flickers side to
            // side.
            if (f) for (auto& q : z) q.first = 32 - q.first;
            Poly(p, z, (uint8_t)(f ? AnimFlash + 1 : R(r, 14)));
            Outline(p, R(r, 4));
        },
        [](const cPen& p, int f, int r) {  // water drop
            Ellipse(p, 16, 19, 9, 9 - f, [&](double nx, double ny) { return Sphere(r, nx, ny, 7, 15); });
            Poly(p, {{9, 15}, {16, 2 + f * 2}, {23, 15}}, R(r, 11));
            Outline(p, R(r, 4));
        },
        [](const cPen& p, int f, int r) {  // throwing star
            Poly(p, Star(16, 16, 14, 4, f ? 0.3 : 0), [&](double u, double v) { return R(r, u + v < 1 ? 14 : 8); });
            Ellipse(p, 16, 16, 2, 2, 0);
            Outline(p, Black);
        },
        [](const cPen& p, int f, int r) {  // small heart
            Ellipse(p, 11, 12, 6, 6, R(r, 11));
            Ellipse(p, 21, 12, 6, 6, R(r, 11));
            Poly(p, {{5, 14}, {27, 14}, {16, 28 - f * 2}}, R(r, 9));
            Outline(p, R(r, 3));
        },
        [](const cPen& p, int f, int r) {  // note
            Ellipse(p, 10, 24, 6, 4.5, R(r, 10));
            Stroke(p, 15, 24, 15 + f, 4, 2.2, R(r, 10));
            Poly(p, {{15, 4}, {26, 9}, {26, 14}, {15, 9}}, R(r, 12));
            Outline(p, Black);
        },
        [](const cPen& p, int f, int r) {  // seed
            Ellipse(p, 16, 16, 9, 6 + f, [&](double nx, double ny) { return Sphere(r, nx, ny, 4, 12); });
            Outline(p, Black);
        },
        [](const cPen& p, int f, int r) {  // spark
            // Four strokes through the centre give eight rays at 45-degree steps. Frame 1 turns
            // them by 22.5 degrees.
            for (int k = 0; k < 4; k++) {
                double a = k * kPi / 4 + f * kPi / 8;
                Stroke(p, 16 - 13 * std::cos(a), 16 - 13 * std::sin(a), 16 + 13 * std::cos(a), 16 + 13 * std::sin(a), 2, R(r, 13));
            }
            Ellipse(p, 16, 16, 4, 4, White);
        },
        [](const cPen& p, int f, int r) {  // boomerang
            std::vector<Pt> b = {{4, 8}, {10, 4}, {28, 20}, {26, 27}, {20, 18}, {12, 16}};
            // Frame 1 maps each corner (x, y) to (32 - y, x), a quarter turn about the cell centre
            // (16, 16), so the two frames show the boomerang spinning.
            if (f) for (auto& q : b) q = {32 - q.second, q.first};
            Poly(p, b, [&](double u, double) { return R(r, u < 0.5 ? 12 : 8); });
            Outline(p, Black);
        },
        [](const cPen& p, int f, int r) {  // ring
            Ellipse(p, 16, 16, 13 - f * 2, 13 - f * 2, R(r, 12));
            Ellipse(p, 16, 16, 8 - f * 2, 8 - f * 2, 0);
            Outline(p, R(r, 4));
        },
    };
}

// Marks shown over a block or a character: balloons and small signs.
void Balloon(const cPen& p, uint8_t fill) {
    // A round body with a small tail below it, ending at (14, 23).
    Ellipse(p, 16, 10, 11, 9, fill);
    Poly(p, {{12, 16}, {18, 16}, {14, 23}}, fill);
    Outline(p, Black);
}

// Text is stamped into a scratch canvas with background 0 and a 2-dot margin. Only its nonzero
// dots are copied, centred on art point (cx, cy). The centre is scaled by p.scale because Dot
// works in dots.
void Glyph(const cPen& p, const std::string& s, int px, double cx, double cy, uint8_t col, uint8_t outline) {
    cTextMask m = RenderText(s, px, px >= 14 ? 1 : 0);
    cCanvas t(m.w + 4, m.h + 4, 0);
    StampText(t, m, 2, 2, Solid(col, outline, 1));
    for (int y = 0; y < t.H(); y++)
        for (int x = 0; x < t.W(); x++)
            if (t.Get(x, y)) p.Dot((int)(cx * p.scale) - t.W() / 2 + x, (int)(cy * p.scale) - t.H() / 2 + y, t.Get(x, y));
}

using Mark = std::function<void(const cPen&)>;
// Entry 0 is empty. Entries 1-14 are the marks below, 15-23 the digit markers 1-9, 24-26 the BOSS,
// GOAL and START labels, and 27-29 arrows pointing left, right and up.
std::vector<Mark> Marks() {
    std::vector<Mark> m = {
        nullptr,
        [](const cPen& p) { Balloon(p, White); Glyph(p, "!", 14, 16, 10, R(Red, 8), 0); },
        [](const cPen& p) { Balloon(p, White); Glyph(p, "?", 14, 16, 10, R(Blue, 8), 0); },
        [](const cPen& p) { Ellipse(p, 11, 8, 5, 5, R(Red, 10)); Ellipse(p, 21, 8, 5, 5, R(Red, 10)); Poly(p, {{6, 9}, {26, 9}, {16, 20}}, R(Red, 9)); Outline(p, LineRed); },
        [](const cPen& p) { Poly(p, {{10, 2}, {22, 2}, {22, 9}, {27, 9}, {16, 20}, {5, 9}, {10, 9}}, AnimFlash); Outline(p, Black); },
        [](const cPen& p) { Poly(p, Star(16, 10, 9, 4, 0), R(Yellow, 13)); Outline(p, LineBrown); },
        [](const cPen& p) { Balloon(p, White); for (int k = 0; k < 3; k++) Ellipse(p, 10 + 6 * k, 10, 1.6, 1.6, Black); },
        [](const cPen& p) {
            // Four short red strokes on the diagonals around (22, 8), each running from radius 2
            // to 7.
            for (int k = 0; k < 4; k++) {
                double a = k * kPi / 2 + kPi / 4;
                Stroke(p, 22 + 2 * std::cos(a), 8 + 2 * std::sin(a), 22 + 7 * std::cos(a), 8 + 7 * std::sin(a), 2.4, R(Red, 9));
            }
            Outline(p, LineRed);
        },
        [](const cPen& p) { Glyph(p, "♪", 20, 20, 10, R(Blue, 9), White); },
        [](const cPen& p) { Ellipse(p, 24, 11, 4, 5, R(Sky, 12)); Poly(p, {{20, 10}, {24, 2}, {28, 10}}, R(Sky, 12)); Outline(p, LineBlue); },
        [](const cPen& p) { Glyph(p, "Z", 10, 14, 13, R(Blue, 10), White); Glyph(p, "Z", 14, 22, 7, R(Blue, 10), White); },
        [](const cPen& p) {
            Ellipse(p, 16, 10, 8, 7.5, R(Grey, 15));
            Rect(p, 12, 15, 20, 20, R(Grey, 14));
            Ellipse(p, 13, 10, 2, 2, Black); Ellipse(p, 19, 10, 2, 2, Black);
            Outline(p, Black);
        },
        [](const cPen& p) {
            Rect(p, 9, 10, 23, 21, [](double u, double) { return R(Yellow, u < 0.4 ? 13 : 9); });
            Stroke(p, 12, 10, 12, 5, 2, R(Grey, 10)); Stroke(p, 20, 10, 20, 5, 2, R(Grey, 10)); Stroke(p, 12, 5, 20, 5, 2, R(Grey, 10));
            Rect(p, 15, 13, 17, 18, Black);
            Outline(p, LineBrown);
        },
        [](const cPen& p) { Glyph(p, "✓", 20, 16, 10, R(Green, 10), White); },
        [](const cPen& p) { Glyph(p, "×", 20, 16, 10, R(Red, 9), White); },
    };
    for (int d = 1; d <= 9; d++)  // numbered markers 1-9
        m.push_back([d](const cPen& p) {
            Ellipse(p, 16, 10, 8, 8, [](double nx, double ny) { return Sphere(Orange, nx, ny, 7, 14); });
            Outline(p, Black);
            Glyph(p, std::to_string(d), 12, 16, 10, White, 0);
        });
    for (const char* w : {"BOSS", "GOAL", "START"})
        m.push_back([w](const cPen& p) { Glyph(p, w, 10, 16, 8, Highlight, Black); });
    m.push_back([](const cPen& p) { Poly(p, {{4, 9}, {13, 2}, {13, 6}, {28, 6}, {28, 12}, {13, 12}, {13, 16}}, R(Yellow, 13)); Outline(p, Black); });
    m.push_back([](const cPen& p) { Poly(p, {{28, 9}, {19, 2}, {19, 6}, {4, 6}, {4, 12}, {19, 12}, {19, 16}}, R(Yellow, 13)); Outline(p, Black); });
    m.push_back([](const cPen& p) { Poly(p, {{16, 1}, {25, 10}, {20, 10}, {20, 20}, {12, 20}, {12, 10}, {7, 10}}, R(Yellow, 13)); Outline(p, Black); });
    return m;
}
}  // namespace

// Item n takes two 32-dot cells side by side, at column pair n / 15 and row n % 15. Item 16 lands
// at x = 64 and 96, y = 32. The 512 by 480 sheet holds 8 column pairs of 15 rows.
cCanvas ItemSheet() {
    cCanvas cv(512, 480, Key);
    std::vector<Item> it = Items();
    for (size_t n = 1; n < it.size(); n++)
        for (int f = 0; f < 2; f++) {
            cPen p{&cv, (int)(n / 15) * 64 + 32 * f, (int)(n % 15) * 32, 32};
            it[n](p, f);
        }
    return cv;
}

// Same layout at half size, with 16-dot cells and a 0.5-scale pen, so the same art-unit drawings
// shrink. Item 16 lands at (32, 16) and (48, 16).
cCanvas ItemMiniSheet() {
    cCanvas cv(256, 240, Key);
    std::vector<Item> it = Items();
    for (size_t n = 1; n < it.size(); n++)
        for (int f = 0; f < 2; f++) {
            cPen p{&cv, (int)(n / 15) * 32 + 16 * f, (int)(n % 15) * 16, 16, 0.5};
            it[n](p, f);
        }
    return cv;
}

cCanvas ShotSheet() {
    cCanvas cv(128, 480, Key);
    std::vector<Shot> s = Shots();
    // four columns: the shot's own colour, then three other colourings
    const int ramps[4][2] = {{Orange, Sky}, {Blue, Red}, {Green, Purple}, {Purple, Yellow}};
    // Row b at y = 16b holds shot b. The 480-dot sheet fits rows below 30, and row 0 stays empty.
    // Each 32-dot column holds both frames.
    for (int c = 0; c < 4; c++)
        for (size_t b = 1; b < s.size() && b < 30; b++)
            for (int f = 0; f < 2; f++) {
                cPen p{&cv, 32 * c + 16 * f, 16 * (int)b, 16, 0.5};
                // Columns 1-3 colour even and odd shots from the two ramps of their pair. For
                // example, shot 3 in column 1 gets ramps[1][1] = Red.
                int r = ramps[c][b % 2];
                if (c == 0) {
                    // Column 0 uses each shot's own colour: shot 3 (bullet) gets Yellow. b indexes
                    // own directly, so each shot in Shots needs an entry here.
                    const int own[] = {0, Orange, Sky, Yellow, Red, Yellow, Sky, Green, Sky, Red, Grey, Orange, Yellow, Blue, Grey, Pink, Purple, Orange, Yellow, Orange, Yellow};
                    r = own[b];
                }
                s[b](p, f, r);
            }
    return cv;
}

cCanvas MarkSheet() {
    cCanvas cv(256, 480, Key);
    std::vector<Mark> m = Marks();
    // One 32-dot cell per mark, at column n / 15 and row n % 15, so mark 15 (digit 1) starts the
    // second column at (32, 0).
    for (size_t n = 1; n < m.size(); n++) {
        cPen p{&cv, (int)(n / 15) * 32, (int)(n % 15) * 32, 32};
        m[n](p);
    }
    return cv;
}
}  // namespace art
