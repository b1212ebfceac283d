// Effect strips (one row of frames, frame k at x = k * width), the sword sheets and the
// pictures of the picture command.
#include "art.h"
#include "text.h"

#include <functional>

namespace art {
namespace {
using namespace pal;

// A strip of frames of size w x h, each drawn by draw(pen, frame) into a keyed cell. The pen
// covers the cell with art units of w / 32 dots.
cCanvas Strip(int w, int h, int frames, const std::function<void(const cPen&, int)>& draw) {
    cCanvas cv(w * frames, h, Key);
    for (int f = 0; f < frames; f++) {
        cCanvas cell(w, h, Key);
        cPen p{&cell, 0, 0, std::max(w, h), w / 32.0};
        draw(p, f);
        // a frame never reaches its cell's edge, so neighbours never touch
        for (int x = 0; x < w; x++) cell.Set(x, 0, Key), cell.Set(x, h - 1, Key);
        for (int y = 0; y < h; y++) cell.Set(0, y, Key), cell.Set(w - 1, y, Key);
        cv.Blit(f * w, 0, cell, 0, 0, w, h, true);
    }
    return cv;
}

// A ball of fire that cools from the outside in: t 0 white-hot .. 1 smoke; holes eat it as
// it fades (fade 0..1).
void FireBall(const cPen& p, double cx, double cy, double r, double heat, double fade, int seed) {
    p.Each(cx - r, cy - r, cx + r, cy + r, [&](int x, int y, double u, double v) {
        double nx = (u - cx) / r, ny = (v - cy) / r;
        double d = std::sqrt(nx * nx + ny * ny);
        double rough = 0.85 + 0.15 * Noise(x / 2, y / 2, seed) / 255.0;
        if (d > rough) return;
        if (fade > 0 && Noise(x / 2, y / 2, seed + 7) < 255 * fade * (0.4 + 0.6 * d)) return;
        double t = d / rough + (1 - heat);  // 0 centre of a hot ball, beyond 1 cooled
        uint8_t c;
        if (t < 0.35) c = R(Yellow, 15);
        else if (t < 0.6) c = R(Yellow, 12);
        else if (t < 0.85) c = R(Orange, 11);
        else if (t < 1.2) c = R(Red, 8);
        else c = Sphere(Grey, nx, ny, 4, 10);
        p.Dot(x, y, c);
    });
}

void ExplosionFrame(const cPen& p, int f) {  // 8 frames
    const double radius[8] = {5, 9, 12, 14, 15, 15.5, 15.5, 15};
    const double heat[8] = {1.0, 1.0, 0.9, 0.75, 0.55, 0.35, 0.15, 0.0};
    const double fade[8] = {0, 0, 0, 0.05, 0.15, 0.3, 0.5, 0.72};
    // the blast's puffs drift outwards as it grows
    const double puffs[5][2] = {{-0.6, -0.4}, {0.55, -0.5}, {0.6, 0.45}, {-0.5, 0.55}, {0.0, -0.75}};
    double r = radius[f];
    if (f >= 2)
        for (int k = 0; k < 5; k++) {
            double spread = r * (0.45 + 0.04 * f);
            FireBall(p, 16 + puffs[k][0] * spread, 16 + puffs[k][1] * spread, r * 0.45, heat[f], fade[f], 11 + k);
        }
    FireBall(p, 16, 16, r * (f >= 2 ? 0.75 : 1.0), heat[f], fade[f], 3);
    if (f <= 1) {  // the first flash throws sparks
        for (int k = 0; k < 8; k++) {
            double a = k * kPi / 4 + 0.3;
            double r0 = r + 1, r1 = r + 3 + 3 * f;
            Stroke(p, 16 + std::cos(a) * r0, 16 + std::sin(a) * r0, 16 + std::cos(a) * r1, 16 + std::sin(a) * r1, 1.0,
                   R(Yellow, 15));
        }
    }
}

void SmokeFrame(const cPen& p, int f) {  // 6 frames: a flash, then puffs that drift apart
    if (f == 0) {
        Ellipse(p, 16, 16, 7, 7, [](double nx, double ny) { return Sphere(Grey, nx, ny, 13, 15); });
        for (int k = 0; k < 4; k++) {
            double a = k * kPi / 2 + kPi / 4;
            Stroke(p, 16 + std::cos(a) * 8, 16 + std::sin(a) * 8, 16 + std::cos(a) * 12, 16 + std::sin(a) * 12, 1.5,
                   R(Yellow, 14));
        }
        Outline(p, R(Grey, 6));
        return;
    }
    double t = f / 5.0;
    double spread = 4 + 8 * t, r = 6.5 - 3.8 * t;
    const double dir[5][2] = {{-1, -0.2}, {0.9, -0.5}, {0.2, 1}, {-0.7, 0.8}, {0.3, -1}};
    for (auto& d : dir)
        Ellipse(p, 16 + d[0] * spread, 16 + d[1] * spread - 2 * t, r, r,
                [&](double nx, double ny) { return Sphere(Grey, nx, ny, (int)(9 - 3 * t), 15); });
    Outline(p, R(Grey, 5));
}

// A four-pointed star: long rays along the axes, short ones between.
void Star4(const cPen& p, double cx, double cy, double r, int ramp) {
    if (r <= 0.5) return;
    double w = r * 0.28;
    Poly(p, {{cx - r, cy}, {cx - w, cy - w}, {cx, cy - r}, {cx + w, cy - w}, {cx + r, cy}, {cx + w, cy + w}, {cx, cy + r},
             {cx - w, cy + w}},
         [&](double u, double v) {
             double d = std::fabs(u - 0.5) + std::fabs(v - 0.5);
             return R(ramp, d < 0.15 ? 15 : d < 0.3 ? 14 : 12);
         });
}

void SparkleFrame(const cPen& p, int f) {  // 6 frames: a star flares while small ones circle out
    const double big[6] = {4, 9, 12, 9, 5, 2};
    Star4(p, 16, 16, big[f], Yellow);
    for (int k = 0; k < 4; k++) {
        double a = k * kPi / 2 + f * 0.45 + kPi / 4;
        double d = 6 + 1.5 * f;
        double r = f < 5 ? 3.5 - 0.3 * f : 1.5;
        Star4(p, 16 + std::cos(a) * d, 16 + std::sin(a) * d, r, k % 2 ? Sky : Yellow);
    }
    if (f >= 1 && f <= 3) Ellipse(p, 16, 16, 2, 2, White);
    OutlineDiag(p, R(Orange, 5));
}

void HitFrame(const cPen& p, int f) {  // 4 frames: a spiked flash that bursts into a ring of rays
    const double outer[4] = {11, 14, 14.5, 14.5}, inner[4] = {4, 6, 9, 12};
    int n = 8;
    std::vector<Pt> star;
    for (int k = 0; k < 2 * n; k++) {
        double a = k * kPi / n + 0.2;
        double r = (k % 2) ? inner[f] * 0.6 + 1 : outer[f];
        star.push_back({16 + std::cos(a) * r, 16 + std::sin(a) * r});
    }
    if (f < 2) {
        Poly(p, star, [&](double u, double v) {
            double d = std::hypot(u - 0.5, v - 0.5);
            return R(f == 0 ? Yellow : Orange, d < 0.12 ? 15 : d < 0.25 ? 13 : 11);
        });
        Ellipse(p, 16, 16, inner[f] * 0.7, inner[f] * 0.7, White);
    } else {
        for (int k = 0; k < n; k++) {
            double a = k * kPi * 2 / n + 0.2;
            double r0 = inner[f], r1 = outer[f];
            Stroke(p, 16 + std::cos(a) * r0, 16 + std::sin(a) * r0, 16 + std::cos(a) * r1, 16 + std::sin(a) * r1,
                   f == 2 ? 2.2 : 1.2, R(Yellow, f == 2 ? 14 : 11));
        }
    }
    OutlineDiag(p, R(Red, 5));
}

// One sword picture in a 32-dot cell, facing left: the blade from the hilt (hx, hy) to the
// tip (tx, ty), with a trail of the swing behind it when sweep is not 0.
void SwordCell(const cPen& p, double hx, double hy, double tx, double ty, double sweep) {
    double dx = tx - hx, dy = ty - hy, len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len;  // along the blade
    double vx = -uy, vy = ux;             // across it
    if (sweep != 0) {
        // a pale crescent where the blade has just been
        double a0 = std::atan2(dy, dx), a1 = a0 + sweep;
        for (int k = 0; k <= 24; k++) {
            double a = a1 + (a0 - a1) * k / 24.0;
            double r0 = len * (0.9 - 0.3 * k / 24.0), r1 = len * 0.97;
            Stroke(p, hx + std::cos(a) * r0, hy + std::sin(a) * r0, hx + std::cos(a) * r1, hy + std::sin(a) * r1,
                   1.0, R(Sky, k < 12 ? 13 : 15));
        }
    }
    double bx = hx + ux * 4, by = hy + uy * 4;  // the blade starts above the guard
    Poly(p, {{bx + vx * 1.6, by + vy * 1.6}, {tx - ux * 3 + vx * 1.4, ty - uy * 3 + vy * 1.4}, {tx, ty},
             {tx - ux * 3 - vx * 1.4, ty - uy * 3 - vy * 1.4}, {bx - vx * 1.6, by - vy * 1.6}},
         R(Grey, 12));
    Stroke(p, bx + vx * 0.6, by + vy * 0.6, tx - ux * 3 + vx * 0.5, ty - uy * 3 + vy * 0.5, 0.9, R(Grey, 15));
    Stroke(p, hx + ux * 3.3 + vx * 4, hy + uy * 3.3 + vy * 4, hx + ux * 3.3 - vx * 4, hy + uy * 3.3 - vy * 4, 1.8,
           R(Yellow, 11));
    Stroke(p, hx - ux * 0.5, hy - uy * 0.5, hx + ux * 2.6, hy + uy * 2.6, 1.8, R(Orange, 6));
    Ellipse(p, hx - ux * 1.2, hy - uy * 1.2, 1.3, 1.3, R(Yellow, 12));
    OutlineDiag(p, Black);
}
}  // namespace

cCanvas EffectStrip(int kind) {
    switch (kind) {
    case 0: return Strip(64, 64, 8, ExplosionFrame);
    case 1: return Strip(32, 32, 6, SmokeFrame);
    case 2: return Strip(32, 32, 6, SparkleFrame);
    default: return Strip(32, 32, 4, HitFrame);
    }
}

cCanvas SwordSheet(bool right) {
    // hilt and tip of the four cells: raised, swung forward and up, straight forward, down
    struct Cell {
        double hx, hy, tx, ty, sweep;
    };
    const Cell cells[4] = {{16, 29, 16, 2, 0}, {27, 27, 6, 6, 0.8}, {29, 16, 2, 16, 0.8}, {27, 5, 6, 26, 0.8}};
    cCanvas cv(128, 32, Key);
    for (int k = 0; k < 4; k++) {
        // the right-facing sheet mirrors each cell in place, so both sheets share the positions
        cPen p{&cv, 32 * k, 0, 32, 1, right};
        SwordCell(p, cells[k].hx, cells[k].hy, cells[k].tx, cells[k].ty, cells[k].sweep);
    }
    return cv;
}

cCanvas ClearPicture() {
    cCanvas cv(384, 96, Key);
    // a ribbon with folded ends behind the words
    cPen p{&cv, 0, 0, 384, 1};
    auto band = [](double, double v) { return R(Red, v < 0.15 ? 12 : v > 0.85 ? 5 : 9); };
    Poly(p, {{4, 36}, {40, 36}, {40, 80}, {4, 80}, {18, 58}}, R(Red, 6));
    Poly(p, {{380, 36}, {344, 36}, {344, 80}, {380, 80}, {366, 58}}, R(Red, 6));
    Poly(p, {{30, 30}, {48, 22}, {48, 66}, {30, 74}}, R(Red, 3));
    Poly(p, {{354, 30}, {336, 22}, {336, 66}, {354, 74}}, R(Red, 3));
    Rect(p, 40, 22, 344, 66, band);
    Outline(p, Black);
    cTextMask m = RenderText("STAGE CLEAR!", 34, 2, 2);
    cTextStyle st;
    st.fill = [](int, int y, int, int h) { return R(Yellow, 15 - 6 * y / std::max(1, h - 1)); };
    st.outline = Black;
    st.outlineWidth = 2;
    StampText(cv, m, (384 - m.w) / 2, 44 - m.h / 2, st);
    // sparkles over the ribbon's corners
    for (auto& s : {std::pair<int, int>{60, 12}, {326, 14}, {190, 86}}) {
        cPen q{&cv, s.first - 8, s.second - 8, 16, 0.5};
        Star4(q, 16, 16, 14, Yellow);
    }
    return cv;
}

cCanvas PortraitPicture() {
    // the hero against the sky in a gold frame with cut corners
    cCanvas cv(96, 96, Key);
    for (int y = 0; y < 96; y++)
        for (int x = 0; x < 96; x++) {
            int e = std::min(std::min(x, y), std::min(95 - x, 95 - y));  // distance from the edge
            int corner = std::min(x, 95 - x) + std::min(y, 95 - y);
            if (corner < 3) continue;
            uint8_t c = e == 0 || corner == 3 ? Black : e < 4 ? R(Yellow, e == 1 ? 13 : 10) : e == 4 ? R(Orange, 5)
                                                                                  : R(Sky, 13 - y / 16);
            cv.Set(x, y, c);
        }
    cCanvas hero(96, 96, Key);
    cPen p{&hero, 0, 0, 96, 2.6};
    DrawCharacterFrame(p, 1, 0, 0);  // the hero of the first sheet, standing
    cv.Blit(6, 10, hero, 0, 0, 84, 80, true);
    return cv;
}
}  // namespace art
