// The giant character of bmp\chara_sp\: a dragon, drawn in 32 art units at 64 dots, with
// the frames of the character sheets, facing left.
#include "art.h"

namespace art {
namespace {
using namespace pal;

// Per-frame offsets from the neutral pose. All fields start at zero, so a frame that sets nothing
// is drawn standing still with open eyes.
struct DragonPose {
    double bob = 0;               // body shift down
    double legF = 0, legB = 0;    // foot x offsets (negative = forward)
    double liftF = 0, liftB = 0;  // foot lift
    double wing = 0;              // wing tips: 0 folded, 1 raised, -1 lowered
    double headX = 0, headY = 0;  // head shift
    int eyes = 0;                 // 0 open, 1 closed, 2 hurt
    bool mouth = false, fire = false;
};

// Maps a frame index to its pose. Frame 0, frame 11 and any index not listed fall to the neutral
// pose; DragonSheet draws frame 11 as frame 10.
DragonPose PoseOf(int f) {
    DragonPose p;
    switch (f) {
    case 1: p.bob = 0.6; p.headY = 0.6; break;
    case 2: p.legF = -3; p.legB = 2; p.liftB = 1.5; break;
    case 3: p.bob = -0.6; p.liftF = 1.5; break;
    case 4: p.legF = 2; p.legB = -3; p.liftF = 1.5; break;
    case 5: p.bob = -0.6; p.liftB = 1.5; break;
    case 6: p.bob = -2; p.liftF = 3; p.liftB = 3; p.legF = 2; p.legB = -2; p.wing = 1; break;
    case 7: p.bob = -1; p.liftF = 1; p.liftB = 2; p.legF = -2; p.legB = 2; p.wing = -1; break;
    case 8: p.headX = 3; p.headY = -2; p.mouth = true; p.wing = 0.5; break;
    case 9: p.headX = -1; p.headY = 1; p.mouth = true; p.fire = true; p.wing = 0.5; break;
    case 10: p.headX = 3; p.headY = -1; p.eyes = 2; p.mouth = true; p.wing = -0.5; break;
    case 12: p.bob = -2; p.liftF = 3; p.liftB = 3; p.wing = 1; break;
    case 13: p.bob = -1; p.liftF = 3; p.liftB = 3; p.wing = -1; break;
    case 14: p.bob = 3; p.headY = 3; p.headX = -1; break;
    case 15: p.headX = 2; p.headY = -4; break;
    case 16: p.liftF = 3; p.wing = 1; break;
    case 17: p.liftB = 3; p.wing = -1; break;
    case 18: p.headX = 2; p.headY = -3; p.mouth = true; p.wing = 1; break;
    case 19: p.eyes = 1; break;
    default: break;
    }
    return p;
}

// Builds a five-point wing anchored at (rx, ry). lift moves the tip by 5 dots per unit; for
// example, with ry = 16 the tip y is 16-12-5 = -1 for lift 1 and 16-12+5 = 9 for lift -1. The fill
// uses shade+2 where v < 0.3, and the ribs use shade-2.
void Wing(const cPen& p, double rx, double ry, double lift, int shade) {
    double tip = ry - 12 - 5 * lift;
    std::vector<Pt> m = {{rx, ry}, {rx + 5, tip}, {rx + 10, tip + 4 + 2 * lift}, {rx + 9, ry - 2}, {rx + 5, ry + 1}};
    Poly(p, m, [&](double, double v) { return R(Orange, shade + (v < 0.3 ? 2 : 0)); });
    Stroke(p, rx, ry, rx + 5, tip, 1.2, R(Red, shade - 2));
    Stroke(p, rx + 5, tip, rx + 10, tip + 4 + 2 * lift, 1.0, R(Red, shade - 2));
    Stroke(p, rx + 5, tip, rx + 6, ry - 1, 0.8, R(Red, shade - 2));
}

// Paints the dragon back to front: far wing, tail, far leg, body and belly, back spikes, near leg,
// neck and head, eye, then the near wing. Outline runs before the fire, so the breath gets no
// outline of its own.
void DrawDragon(const cPen& p, int f) {
    DragonPose s = PoseOf(f);
    // by is the body centre y, 19 at rest. bob shifts the body, spikes, wings and, through hy, the
    // head together.
    double by = 19 + s.bob;
    auto body = [](double nx, double ny) { return Sphere(Red, nx, ny, 4, 13); };
    // far wing, tail and far leg behind the body
    Wing(p, 19, by - 5, s.wing, 5);
    Stroke(p, 24, by + 2, 28, by - 2, 3.4, R(Red, 6));
    Stroke(p, 28, by - 2, 29.5, by - 8, 2.4, R(Red, 7));
    Poly(p, {{27.5, by - 8}, {30, by - 13}, {31, by - 7}}, R(Yellow, 11));
    // The foot ends at y 29 minus the lift. A negative legB moves it forward, to the left.
    Stroke(p, 22, by + 3, 22 + s.legB, 29 - s.liftB, 3.6, R(Red, 5));
    Ellipse(p, 21 + s.legB, 29.6 - s.liftB, 3, 1.6, R(Red, 4));
    // body with its belly and the spikes of the back
    Ellipse(p, 18, by, 8.5, 6.5, body);
    Ellipse(p, 15.5, by + 2.5, 5.5, 3.6, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 7, 14); });
    for (double sx : {16.0, 20.0, 24.0})
        Poly(p, {{sx - 1.6, by - 5.6 + (sx - 20) * 0.1}, {sx + 0.5, by - 9}, {sx + 1.6, by - 5.2}}, R(Yellow, 11));
    // near leg
    Stroke(p, 14, by + 3, 13 + s.legF, 29 - s.liftF, 4, R(Red, 8));
    Ellipse(p, 12 + s.legF, 29.6 - s.liftF, 3.3, 1.7, R(Red, 7));
    // Three white claws under the near foot, 2.2 dots apart, follow the same leg and lift offsets.
    for (double c : {-2.2, 0.0, 2.2}) Rect(p, 11.5 + s.legF + c - 2, 30.6 - s.liftF, 12.5 + s.legF + c - 2, 31.5 - s.liftF, White);
    // neck and head
    double hx = 7 + s.headX, hy = 9 + s.bob + s.headY;
    Stroke(p, 12, by - 2, hx + 2, hy + 2, 4.6, R(Red, 9));
    Ellipse(p, hx + 0.5, hy, 4.8, 3.8, body);
    Poly(p, {{hx - 2, hy - 2.2}, {hx - 6, hy - 0.6}, {hx - 6, hy + 1.4}, {hx - 1, hy + 1.6}},
         [](double, double v) { return R(Red, v < 0.4 ? 11 : 9); });
    // An open mouth draws a lower jaw, a dark inside and one white fang. A closed mouth is only a
    // thin line.
    if (s.mouth) {
        Poly(p, {{hx - 1, hy + 1.6}, {hx - 5.5, hy + 3.8}, {hx - 4.5, hy + 5}, {hx + 1.5, hy + 3.2}}, R(Red, 7));
        Poly(p, {{hx - 1, hy + 1.8}, {hx - 5.2, hy + 1.8}, {hx - 4.8, hy + 3.6}}, R(Red, 2));
        Poly(p, {{hx - 4.6, hy + 1.4}, {hx - 4, hy + 2.6}, {hx - 3.4, hy + 1.4}}, White);
    } else {
        Stroke(p, hx - 5.5, hy + 1.5, hx - 1, hy + 1.8, 0.7, R(Red, 3));
    }
    Ellipse(p, hx - 5, hy - 0.4, 0.7, 0.6, R(Red, 2));  // nostril
    Poly(p, {{hx + 1.5, hy - 3}, {hx + 6, hy - 7.5}, {hx + 3.8, hy - 2}}, [](double u, double) { return R(Grey, u < 0.5 ? 15 : 11); });
    Poly(p, {{hx + 3, hy - 1.8}, {hx + 7.5, hy - 4.5}, {hx + 4.8, hy - 0.6}}, R(Grey, 10));
    // eye: the dragon glares forward
    double ex = hx - 1, ey = hy - 1.2;
    // A value of 0 draws an open eye with a pupil and brow, 1 a closed slit, and any other value
    // (2 in frame 10) a cross.
    if (s.eyes == 0) {
        Ellipse(p, ex, ey, 1.5, 1.2, R(Yellow, 14));
        Rect(p, ex - 0.9, ey - 0.9, ex - 0.1, ey + 1.0, Black);
        Stroke(p, ex - 2, ey - 2, ex + 1.8, ey - 1.4, 0.8, Black);
    } else if (s.eyes == 1) {
        Stroke(p, ex - 1.4, ey + 0.3, ex + 1.4, ey + 0.3, 0.8, Black);
    } else {
        Stroke(p, ex - 1.2, ey - 1.2, ex + 1.2, ey + 1.2, 0.8, Black);
        Stroke(p, ex + 1.2, ey - 1.2, ex - 1.2, ey + 1.2, 0.8, Black);
    }
    // near wing over the body
    Wing(p, 16, by - 3, s.wing, 8);
    Outline(p, Black);
    if (s.fire) {
        // the breath leaves the mouth and fans out forward
        double mx = hx - 5.5, my = hy + 3;
        p.Each(0, my - 6, mx, my + 6, [&](int x, int y, double u, double v) {
            double t = (mx - u) / (mx - 0.5);
            if (t < 0 || t > 1) return;
            // The breath is a band whose half-width grows as 1 + 4.5*t and whose centre line drops
            // 1.5*t. Pixels are coloured by k = off/half: the brightest yellow below 0.35, then a
            // darker yellow, then orange at the rim.
            double half = 1 + 4.5 * t;
            double off = std::fabs(v - my - 1.5 * t);
            if (off > half) return;
            double k = off / half;
            p.Dot(x, y, k < 0.35 ? R(Yellow, 15) : k < 0.7 ? R(Yellow, 11) : R(Orange, 10));
        });
    }
}
}  // namespace

// The 512x192 sheet holds 8 columns and 3 rows of 64-dot cells. The 20 frames fill rows 0 and 1
// and the first four cells of row 2; for example, f = 13 lands at (5*64, 1*64) = (320, 64).
cCanvas DragonSheet() {
    cCanvas cv(512, 192, Key);
    for (int f = 0; f < 20; f++) {
        // Each frame gets a fresh cell, so Outline and LieDown see only that frame's pixels.
        cCanvas cell(64, 64, Key);
        cPen p{&cell, 0, 0, 64, 2};
        // Frame 11 is drawn as the damage frame 10 and is then turned on its side by LieDown.
        DrawDragon(p, f == 11 ? 10 : f);
        if (f == 11) LieDown(cell);  // defeated: on its back on the ground line
        cv.Blit((f % 8) * 64, (f / 8) * 64, cell, 0, 0, 64, 64, true);
    }
    return cv;
}
}  // namespace art
