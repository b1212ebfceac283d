// The eight character sheets: 15 characters per sheet (one per 32-dot row, row 0 of the first
// sheet unused), 20 frames per row, every frame facing left; the programs mirror them.
// Frames: 0-1 stand, 2-5 walk, 6 jump, 7 fall, 8-9 attack, 10 damage, 11 defeated,
// 12-13 fly, 14 crouch, 15 look up, 16-17 climb, 18 victory, 19 blink.
#include "art.h"

#include <functional>

namespace art {
namespace {
using namespace pal;

// The posture of one frame, shared by humans and creatures. The arm angles feed the limb lambda in
// DrawHuman, where the hand lands at (x0 - sin*len, y0 + cos*len), so 90 degrees points toward
// negative x, the facing side.
struct Pose {
    double bob = 0;               // body shift down
    double footF = 0, footB = 0;  // foot x offsets (negative = forward)
    double liftF = 0, liftB = 0;  // foot lift
    double armF = 10, armB = -10; // arm angles in degrees: 0 down, 90 forward, 180 up
    int eyes = 0;                 // 0 open, 1 closed, 2 hurt
    bool crouch = false, lookUp = false, shoot = false, back = false;
};

// Frame 0, frame 11 and unlisted indices keep the defaults: arms at +10 and -10 degrees with
// nothing shifted. Put maps 11 to 10, but DrawCharacterFrame passes 11 through, so there it gets
// this neutral pose.
Pose PoseOf(int f) {
    Pose p;
    switch (f) {
    case 1: p.bob = 1; p.armF = 6; p.armB = -6; break;
    case 2: p.footF = -4; p.footB = 3; p.liftB = 1; p.armF = -25; p.armB = 25; break;
    case 3: p.bob = -1; p.footF = -1; p.footB = 0; p.liftF = 2; p.armF = 0; p.armB = 0; break;
    case 4: p.footF = 3; p.footB = -4; p.liftF = 1; p.armF = 25; p.armB = -25; break;
    case 5: p.bob = -1; p.footF = 0; p.footB = -1; p.liftB = 2; p.armF = 0; p.armB = 0; break;
    case 6: p.bob = -2; p.footF = -3; p.liftF = 4; p.footB = 3; p.liftB = 1; p.armF = 150; p.armB = 120; break;
    case 7: p.bob = -1; p.footF = -2; p.liftF = 2; p.footB = 2; p.liftB = 3; p.armF = 60; p.armB = 100; break;
    case 8: p.armF = 40; p.armB = -20; p.footF = -1; p.footB = 2; break;
    case 9: p.armF = 90; p.armB = -30; p.footF = -3; p.footB = 3; p.shoot = true; break;
    case 10: p.bob = 0; p.armF = 130; p.armB = 140; p.footF = 2; p.footB = 4; p.eyes = 2; break;
    case 12: p.bob = -2; p.liftF = 3; p.liftB = 3; p.armF = 100; p.armB = 80; break;
    case 13: p.bob = -3; p.liftF = 4; p.liftB = 2; p.armF = 120; p.armB = 60; break;
    case 14: p.crouch = true; p.armF = 30; p.armB = -10; break;
    case 15: p.lookUp = true; p.armF = 20; p.armB = -20; break;
    case 16: p.back = true; p.armF = 170; p.armB = 20; p.liftF = 3; break;
    case 17: p.back = true; p.armF = 20; p.armB = 170; p.liftB = 3; break;
    case 18: p.armF = 165; p.armB = 160; p.bob = -1; break;
    case 19: p.eyes = 1; break;
    default: break;
    }
    return p;
}

// Draws a frame into a fresh cell, then copies it into the sheet; defeated frames lie down.
void Put(cCanvas& sheet, int col, int row, int frame, const std::function<void(const cPen&, int)>& draw) {
    // The cell is 32 dots square and lands at (col*32, row*32) on the sheet; for example, col 5
    // and row 3 go to (160, 96).
    cCanvas cell(32, 32, Key);
    cPen p{&cell, 0, 0, 32};
    draw(p, frame == 11 ? 10 : frame);
    if (frame == 11) LieDown(cell);
    sheet.Blit(col * 32, row * 32, cell, 0, 0, 32, 32, true);
}

// Each colour field is a ramp index handed to R or Sphere. hairLo and hairHi are the shade bounds
// of the hair's Sphere shading, and line is the outline colour.
struct Human {
    int skin = Skin, hair = Orange, hairLo = 3, hairHi = 8;
    int tunic = Blue, pants = Blue, boots = Orange;
    int style = 0;   // 0 short hair, 1 long hair, 2 helmet, 3 pointed hat, 4 cap, 5 hood
    int weapon = 0;  // 0 none, 1 sword, 2 staff, 3 blaster
    int scarf = -1;  // ramp of a scarf, -1 none
    uint8_t line = LineBrown;
};

// Paints in layers: back arm, back leg and boot, body and belt, front leg, head, headgear by
// style, face, scarf, then the front arm with its weapon. The outline comes last, so every earlier
// layer gets one.
void DrawHuman(const cPen& p, int frame, const Human& h) {
    Pose s = PoseOf(frame);
    // Crouching lowers the hip, shoulder and head by 4 dots while the feet stay at y 30, which
    // shortens the legs; kneeB and kneeF then spread the feet apart.
    double crouch = s.crouch ? 4 : 0;
    double hipY = 23 + s.bob + crouch, shY = 16.5 + s.bob + crouch;
    double headY = 9.5 + s.bob + crouch;
    // Converts degrees to radians and returns the hand point. For example, ang 90 and len 5.5 from
    // (14.5, y) end at (9, y), and ang 0 ends 5.5 dots straight below.
    auto limb = [&](double x0, double y0, double ang, double len, double w, uint8_t c, int handRamp) {
        double a = ang * kPi / 180;
        double x1 = x0 - std::sin(a) * len, y1 = y0 + std::cos(a) * len;
        Stroke(p, x0, y0, x1, y1, w, c);
        if (handRamp >= 0) Ellipse(p, x1, y1, 1.7, 1.7, [&](double nx, double ny) { return Sphere(handRamp, nx, ny, 7, 14); });
        return Pt{x1, y1};
    };
    // back arm and leg
    limb(17.5, shY + 0.5, s.armB, 5.5, 2.8, R(h.tunic, 5), h.skin);
    double kneeB = s.crouch ? 2.5 : 0;
    Stroke(p, 17.5, hipY, 18 + s.footB + kneeB, 30 - s.liftB, 3.2, R(h.pants, 4));
    Ellipse(p, 17 + s.footB + kneeB, 30 - s.liftB, 2.8, 1.6, [&](double nx, double ny) { return Sphere(h.boots, nx, ny, 2, 8); });
    // body
    Ellipse(p, 16, (shY + hipY) / 2 + 0.5, 4.8, (hipY - shY) / 2 + 1.8, [&](double nx, double ny) { return Sphere(h.tunic, nx, ny, 5, 13); });
    Rect(p, 11.5, hipY - 1.2, 20.5, hipY + 0.3, R(Orange, 4));
    // front leg
    double kneeF = s.crouch ? -2.5 : 0;
    Stroke(p, 14, hipY, 13.5 + s.footF + kneeF, 30 - s.liftF, 3.2, R(h.pants, 7));
    Ellipse(p, 12.5 + s.footF + kneeF, 30 - s.liftF, 2.8, 1.6, [&](double nx, double ny) { return Sphere(h.boots, nx, ny, 3, 10); });
    // head
    double hx = 15.5;
    Ellipse(p, hx, headY, 6.2, 6.0, [&](double nx, double ny) { return Sphere(h.skin, nx, ny, 7, 14); });
    auto hairCol = [&](double nx, double ny) { return Sphere(h.hair, nx, ny, h.hairLo, h.hairHi); };
    // Styles 0 and 1 share the same hair cap; style 1 then adds a long tail behind the head at hx
    // + 4.5.
    switch (h.style) {
    case 0:  // short hair: crown and the back of the head
    case 1:
        p.Each(hx - 7, headY - 7, hx + 7, headY + 7, [&](int x, int y, double u, double v) {
            double nx = (u - hx) / 6.6, ny = (v - headY) / 6.4;
            // The hair ellipse (6.6 by 6.4) is slightly larger than the head (6.2 by 6.0). It
            // covers the crown, where ny < -0.25 + 0.25*nx, and the back, where nx > 0.35, leaving
            // the lower front of the face bare.
            if (nx * nx + ny * ny > 1) return;
            if (ny < -0.25 + 0.25 * nx || nx > 0.35) p.Dot(x, y, hairCol(nx, ny));
        });
        if (h.style == 1) Ellipse(p, hx + 4.5, headY + 6, 3, 6, hairCol);
        break;
    case 2:  // helmet with a visor
        p.Each(hx - 7, headY - 7, hx + 7, headY + 7, [&](int x, int y, double u, double v) {
            double nx = (u - hx) / 6.8, ny = (v - headY) / 6.6;
            if (nx * nx + ny * ny > 1) return;
            // The helmet covers the upper half and the back of the head. A dark visor band crosses
            // at eye level, and a red plume sits on top.
            if (ny < 0.1 || nx > 0.3) p.Dot(x, y, Sphere(Grey, nx, ny, 6, 15));
        });
        Rect(p, hx - 7, headY - 0.5, hx + 1, headY + 1, R(Grey, 4));
        Poly(p, {{hx + 2, headY - 6}, {hx + 5, headY - 11}, {hx + 6, headY - 5}}, R(Red, 9));
        break;
    case 3:  // pointed hat
        Poly(p, {{hx - 8, headY - 2}, {hx + 8, headY - 2}, {hx + 5, headY - 6}, {hx + 9, headY - 13}, {hx - 1, headY - 8}},
             [&](double u, double) { return R(h.hair, u < 0.4 ? 11 : 7); });
        Rect(p, hx - 8, headY - 3, hx + 8, headY - 1, R(Yellow, 11));
        break;
    case 4:  // cap with a peak toward the front
        p.Each(hx - 7, headY - 7, hx + 7, headY, [&](int x, int y, double u, double v) {
            double nx = (u - hx) / 6.5, ny = (v - headY) / 6.5;
            // Only the part above ny = -0.2 is painted, and the loop's bottom bound is headY. The
            // peak rectangle reaches forward to hx - 9.5.
            if (nx * nx + ny * ny <= 1 && ny < -0.2) p.Dot(x, y, Sphere(h.hair, nx, ny, 5, 13));
        });
        Rect(p, hx - 9.5, headY - 2.5, hx - 2, headY - 1, R(h.hair, 6));
        break;
    case 5:  // hood over the head and shoulders
        p.Each(hx - 8, headY - 8, hx + 8, headY + 8, [&](int x, int y, double u, double v) {
            double nx = (u - hx) / 7.2, ny = (v - headY) / 7.0;
            if (nx * nx + ny * ny > 1) return;
            // The hood ellipse (7.2 by 7.0) skips a face opening centred 1.5 dots forward and 1
            // dot down, so the skin drawn earlier shows through.
            double fx = (u - (hx - 1.5)) / 4.6, fy = (v - (headY + 1)) / 4.8;
            if (fx * fx + fy * fy > 1) p.Dot(x, y, Sphere(h.hair, nx, ny, 3, 11));
        });
        break;
    }
    // face: eyes look forward (left); up when looking up
    double ey = headY + (s.lookUp ? -1.5 : 0.3);
    // The climb frames 16 and 17 face away, so no eyes or mouth are drawn.
    if (!s.back) {
        for (double ex : {11.6, 15.0}) {
            if (s.eyes == 0) Rect(p, ex - 0.6, ey - 1.2, ex + 0.9, ey + 1.3, Black);
            else if (s.eyes == 1) Rect(p, ex - 0.8, ey + 0.3, ex + 1.2, ey + 1.2, Black);
            else { Stroke(p, ex - 0.8, ey - 1, ex + 0.8, ey, 0.9, Black); Stroke(p, ex + 0.8, ey, ex - 0.8, ey + 1, 0.9, Black); }
        }
        // The mouth is left out when the eyes are closed (blink) and under the helmet style 2.
        if (s.eyes != 1 && h.style != 2) Rect(p, 12.3, headY + 3.2, 14.2, headY + 3.9, R(Red, 8));
    }
    if (h.scarf >= 0) {
        Rect(p, 12, shY - 1, 20, shY + 1.2, R(h.scarf, 9));
        // The scarf tail trails toward the back, and its tip x of 24 + bob moves with the body
        // shift.
        Poly(p, {{19, shY - 0.5}, {24 + s.bob, shY + 1}, {23, shY + 3}, {19, shY + 1.5}}, R(h.scarf, 7));
    }
    // front arm and weapon
    Pt hand = limb(14.5, shY + 0.5, s.armF, 5.5, 2.8, R(h.tunic, 8), h.skin);
    // (dx, dy) is the unit direction of the front arm. The sword runs 9 dots past the hand along
    // it, and the crossguard runs ±2 dots across it.
    double a = s.armF * kPi / 180;
    double dx = -std::sin(a), dy = std::cos(a);
    if (h.weapon == 1) {  // sword held out along the arm
        Stroke(p, hand.first, hand.second, hand.first + dx * 9, hand.second + dy * 9, 1.8, R(Grey, 14));
        Stroke(p, hand.first - dy * 2, hand.second + dx * 2, hand.first + dy * 2, hand.second - dx * 2, 1.4, R(Yellow, 10));
    } else if (h.weapon == 2) {  // staff with an orb
        // The staff passes through the hand, from 4 dots back along the arm and 6 down to 2 dots
        // forward and 8 up, with the orb at its upper end.
        Stroke(p, hand.first - dx * 4, hand.second - dy * 4 + 6, hand.first + dx * 2, hand.second + dy * 2 - 8, 1.4, R(Orange, 8));
        Ellipse(p, hand.first + dx * 2, hand.second + dy * 2 - 9, 2.2, 2.2, AnimRainbow);
    } else if (h.weapon == 3) {  // blaster
        Rect(p, hand.first - 4, hand.second - 1.5, hand.first + 1, hand.second + 0.8, R(Grey, 7));
        // The muzzle flash appears only in the shoot frame 9.
        if (s.shoot) Ellipse(p, hand.first - 5.5, hand.second - 0.4, 1.8, 1.8, AnimFlash);
    }
    Outline(p, h.line);
}

// Creatures -----------------------------------------------------------------------------

void Eye(const cPen& p, double x, double y, double r, bool angry, int mood) {
    // Mood 2 draws a cross and mood 1 a closed bar. Any other value draws an open eye whose pupil
    // sits 0.35*r toward the facing side, and angry adds a slanted brow.
    if (mood == 2) {  // hurt
        Stroke(p, x - r, y - r, x + r, y + r, 0.9, Black);
        Stroke(p, x + r, y - r, x - r, y + r, 0.9, Black);
        return;
    }
    if (mood == 1) { Rect(p, x - r, y, x + r, y + 0.9, Black); return; }
    Ellipse(p, x, y, r, r * 1.2, White);
    Ellipse(p, x - r * 0.35, y + 0.2, r * 0.55, r * 0.75, Black);
    if (angry) Stroke(p, x - r - 0.5, y - r * 1.5, x + r + 0.3, y - r * 0.7, 1, Black);
}

void DrawSlime(const cPen& p, int f, int ramp) {
    Pose s = PoseOf(f);
    // squash widens rx and narrows ry by the same factor; for example, 1.15 gives rx = 12.65 and
    // ry ≈ 8.7. The jump and fall frames then override it with lift.
    double squash = (f == 2 || f == 4) ? 1.15 : (f == 3 || f == 5) ? 0.9 : (f == 1 ? 1.05 : 1.0);
    double lift = 0;
    if (f == 6 || f == 12) { squash = 0.8; lift = 6; }
    if (f == 7 || f == 13) { squash = 0.95; lift = 3; }
    if (f == 14) squash = 1.3;
    double rx = 11 * squash, ry = 10 / squash;
    // The centre is placed so the bottom of the body rests at y 31 minus lift, however much it is
    // squashed.
    double cy = 31 - ry - lift;
    Ellipse(p, 16, cy, rx, ry, [&](double nx, double ny) { return ny > 0.75 ? R(ramp, 4) : Sphere(ramp, nx, ny, 5, 15); });
    Ellipse(p, 12, cy - ry * 0.45, 2.5, 1.5, R(ramp, 15));
    Eye(p, 10, cy - 1, 1.8, false, s.eyes);
    Eye(p, 16, cy - 1, 1.8, false, s.eyes);
    // Frame 9 opens a mouth under the eyes.
    if (f == 9) Ellipse(p, 12, cy + 4, 2.5, 2, R(Red, 4));
    Outline(p, R(ramp, 2));
}

// Draws, from the back: the rear foot, the body, the snout, the nose, the eyes, a small dark
// rectangle on the body, and the front foot. The walk offsets come from PoseOf.
void DrawWalker(const cPen& p, int f, int ramp) {  // a round mole-like walker with feet
    Pose s = PoseOf(f);
    double bob = s.bob;
    Ellipse(p, 19 + s.footB, 29 - s.liftB, 4, 2.5, R(Orange, 4));
    Ellipse(p, 16, 18 + bob, 11, 10, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 4, 13); });
    Ellipse(p, 10.5, 21 + bob, 5.5, 4.5, [&](double nx, double ny) { return Sphere(Skin, nx, ny, 6, 14); });
    Ellipse(p, 6.5, 20 + bob, 1.8, 1.5, R(Pink, 7));
    Eye(p, 10, 14 + bob, 1.6, true, s.eyes);
    Eye(p, 15, 14 + bob, 1.6, true, s.eyes);
    Rect(p, 21, 7 + bob, 24, 9 + bob, R(ramp, 3));
    Ellipse(p, 12 + s.footF, 29 - s.liftF, 4.5, 2.5, [&](double nx, double ny) { return Sphere(Orange, nx, ny, 4, 10); });
    Outline(p, Black);
}

void DrawRobot(const cPen& p, int f, int ramp) {  // a turret on wheels with a cannon toward the front
    Pose s = PoseOf(f);
    double bob = s.bob * 0.5;
    Rect(p, 8, 12 + bob, 25, 26 + bob, [&](double u, double v) { return R(ramp, (u < 0.15 || v < 0.12) ? 13 : v > 0.85 ? 5 : 9); });
    Rect(p, 10, 6 + bob, 22, 13 + bob, [&](double u, double) { return R(Grey, u < 0.2 ? 13 : 9); });
    // The visor shows the animated colour while the eyes are open and a dark red when they are
    // closed or hurt.
    Rect(p, 11, 8 + bob, 17, 11 + bob, s.eyes == 0 ? (uint8_t)AnimFire : (uint8_t)R(Red, 4));
    Stroke(p, 18, 4 + bob, 18, 6 + bob, 1, R(Grey, 10));
    Ellipse(p, 18, 3.5 + bob, 1.3, 1.3, AnimFlash);
    // In frame 9 the cannon's front end pulls back 2 dots and a flash sits at the muzzle.
    double recoil = (f == 9) ? 2 : 0;
    Rect(p, 1 + recoil, 16 + bob, 9, 21 + bob, [&](double, double v) { return R(Grey, v < 0.4 ? 12 : 6); });
    if (f == 9) Ellipse(p, 1.8, 18.5 + bob, 2.2, 2.6, AnimFlash);
    // The spoke turns 45 degrees per walk frame (2 to 5), so frame 2 gives 90 degrees, a vertical
    // spoke. All other frames keep angle 0, which is horizontal.
    int wheel = (f >= 2 && f <= 5) ? f : 0;
    for (double wx : {11.0, 22.0}) {
        Ellipse(p, wx, 28, 3.4, 3.4, [](double nx, double ny) { return Sphere(Grey, nx, ny, 2, 9); });
        double a = wheel * kPi / 4;
        Stroke(p, wx - std::cos(a) * 2.5, 28 - std::sin(a) * 2.5, wx + std::cos(a) * 2.5, 28 + std::sin(a) * 2.5, 0.9, R(Grey, 12));
    }
    Outline(p, Black);
}

void DrawBat(const cPen& p, int f, int ramp) {
    Pose s = PoseOf(f);
    // Odd frames put the wing tips at cy - 8 and even frames at cy + 4, so consecutive frames
    // flap.
    double flap = (f % 2) ? 1 : -1;
    double cy = 15 + s.bob;
    // side = -1 and 1 mirror the same wing shape around x 16.
    for (int side : {-1, 1}) {
        double wx = 16 + side * 3;
        std::vector<Pt> wing = {{wx, cy - 1}, {wx + side * 12, cy - 6 * flap - 2}, {wx + side * 9, cy + 2},
                                {wx + side * 6, cy}, {wx + side * 4, cy + 3}};
        Poly(p, wing, [&](double, double v) { return R(ramp, v < 0.4 ? 8 : 5); });
    }
    Ellipse(p, 16, cy, 5.5, 6, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 4, 12); });
    Poly(p, {{12, cy - 4}, {13, cy - 9}, {15, cy - 5}}, R(ramp, 6));
    Poly(p, {{17, cy - 5}, {19, cy - 9}, {20, cy - 4}}, R(ramp, 6));
    Eye(p, 13.5, cy - 1, 1.3, true, s.eyes);
    Eye(p, 17.5, cy - 1, 1.3, true, s.eyes);
    Poly(p, {{13, cy + 3}, {14, cy + 5}, {15, cy + 3}}, White);
    Outline(p, Black);
}

void DrawGhost(const cPen& p, int f, int ramp) {
    Pose s = PoseOf(f);
    // The body sits 1 dot lower in frames where f % 4 is 2 or 3.
    double cy = 14 + s.bob + ((f % 4) < 2 ? 0 : 1);
    p.Each(3, cy - 11, 29, 31, [&](int x, int y, double u, double v) {
        double nx = (u - 16) / 10.5, ny = (v - cy) / 10;
        // The upper half is a circle and the lower half is a column whose bottom edge follows a
        // sine of x and the frame, so the hem ripples frame to frame. Clamping keeps the Sphere
        // arguments within ±1 below the circle.
        bool in = (ny < 0 && nx * nx + ny * ny <= 1) || (ny >= 0 && std::fabs(nx) <= 1 && v < cy + 11 + 2 * std::sin(u * 0.9 + f));
        if (in) p.Dot(x, y, Sphere(ramp, std::max(-1.0, std::min(1.0, nx)), std::max(-1.0, std::min(1.0, ny * 0.7)), 8, 15));
    });
    Eye(p, 11, cy, 1.8, false, s.eyes);
    Eye(p, 17, cy, 1.8, false, s.eyes);
    Ellipse(p, 13, cy + 5, 2, f == 9 ? 2.5 : 1.2, R(Grey, 3));
    // The arm points downward normally; in frame 9 its end is raised and pulled 2 dots further
    // forward.
    Stroke(p, 6, cy + 4, 1 + (f == 9 ? -1 : 2), cy + 7 - (f == 9 ? 4 : 0), 2.4, R(ramp, 13));
    Outline(p, R(Blue, 5));
}

void DrawFrog(const cPen& p, int f, int ramp) {
    Pose s = PoseOf(f);
    // The jump, fall and fly frames lift the body 6 dots and stretch the legs downward instead of
    // drawing them folded.
    bool air = (f == 6 || f == 7 || f == 12 || f == 13);
    double lift = air ? 6 : 0;
    double cy = 21 - lift + s.bob * 0.5;
    if (air) {
        Stroke(p, 20, cy + 3, 27, cy + 10, 3, R(ramp, 6));
        Stroke(p, 12, cy + 4, 8, cy + 10, 2.5, R(ramp, 7));
    } else {
        Ellipse(p, 22, 27, 6, 4, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 4, 10); });
        Ellipse(p, 9, 29, 3, 2, R(ramp, 7));
    }
    // The belly below ny = 0.3 is flat yellow, and the rest is shaded in the ramp.
    Ellipse(p, 16, cy, 10, 7, [&](double nx, double ny) { return ny > 0.3 ? R(Yellow, 12) : Sphere(ramp, nx, ny, 5, 13); });
    for (double ex : {10.0, 16.0}) {
        Ellipse(p, ex, cy - 6, 3, 3, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 6, 14); });
        Eye(p, ex, cy - 6, 1.5, false, s.eyes);
    }
    Stroke(p, 7, cy + 1.5, 14, cy + 2.5, 0.9, Black);
    // In frame 9 the tongue reaches to x = -2, past the cell's left edge.
    if (f == 9) Stroke(p, 7, cy + 2, -2, cy + 1, 1.6, R(Pink, 9));
    Outline(p, Black);
}

void DrawTurtle(const cPen& p, int f, int ramp) {
    Pose s = PoseOf(f);
    double bob = s.bob * 0.5;
    Ellipse(p, 21 + s.footB, 28.5 - s.liftB, 3, 2.5, R(Yellow, 9));
    Ellipse(p, 17, 19 + bob, 10, 8.5, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 4, 13); });
    // Three grey spikes stand on the shell at x 11, 17 and 23.
    for (double sx : {11.0, 17.0, 23.0}) Poly(p, {{sx - 2.5, 13 + bob}, {sx, 6 + bob}, {sx + 2.5, 13 + bob}}, [](double u, double) { return R(Grey, u < 0.5 ? 15 : 10); });
    Rect(p, 8, 24 + bob, 27, 26 + bob, R(Yellow, 12));
    Ellipse(p, 6, 19 + bob, 4.5, 4, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 14); });
    Eye(p, 5, 18 + bob, 1.3, true, s.eyes);
    Ellipse(p, 11 + s.footF, 28.5 - s.liftF, 3, 2.5, R(Yellow, 11));
    Outline(p, Black);
}

void DrawBird(const cPen& p, int f, int ramp) {
    Pose s = PoseOf(f);
    // The wing tip sits 9 dots above cy - 1 on odd frames and 9 below on even ones.
    double flap = (f % 2) ? 1 : -1;
    double cy = 16 + s.bob;
    Poly(p, {{22, cy}, {30, cy - 3}, {29, cy + 3}}, R(ramp, 6));
    Ellipse(p, 16, cy, 8, 6, [&](double nx, double ny) { return ny > 0.4 ? R(Yellow, 13) : Sphere(ramp, nx, ny, 5, 14); });
    Ellipse(p, 9.5, cy - 4, 4.5, 4.5, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 6, 14); });
    Poly(p, {{5.5, cy - 5}, {1, cy - 3}, {5.5, cy - 2}}, R(Yellow, 10));
    Eye(p, 8.5, cy - 5, 1.4, false, s.eyes);
    Poly(p, {{14, cy - 1}, {24, cy - 1 - 9 * flap}, {21, cy + 2}}, R(ramp, flap > 0 ? 9 : 7));
    // Legs are drawn only in the ground frames 0-5, 8, 9 and 14; the other frames show the bird in
    // the air.
    if (f < 6 || f == 8 || f == 9 || f == 14) { Stroke(p, 14, cy + 5, 13, 30, 1, R(Orange, 6)); Stroke(p, 18, cy + 5, 18, 30, 1, R(Orange, 6)); }
    Outline(p, Black);
}

void DrawPlant(const cPen& p, int f, int ramp) {  // a potted flower that spits shots forward
    Pose s = PoseOf(f);
    // The mouth is 3*open dots tall: fully open in the attack frames 8 and 9, and 1.2 dots
    // otherwise.
    double open = (f == 8 || f == 9) ? 1 : 0.4;
    double cy = 12 + s.bob * 0.5;
    Stroke(p, 16, 28, 16, cy + 4, 2.4, R(Green, 7));
    Ellipse(p, 21, 22, 5, 2.2, R(Green, 9));
    Ellipse(p, 11, 20, 5, 2.2, R(Green, 9));
    Rect(p, 10, 26, 22, 32, [](double u, double) { return R(Orange, u < 0.3 ? 11 : 7); });
    Ellipse(p, 16, cy, 8, 7.5, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 6, 14); });
    // Eight petals sit 45 degrees apart on a ring 8.5 dots wide and 8 tall around the head.
    for (int k = 0; k < 8; k++) {
        double a = k * kPi / 4;
        Ellipse(p, 16 + 8.5 * std::cos(a), cy + 8 * std::sin(a), 2.2, 2.2, R(Yellow, 12));
    }
    Ellipse(p, 11, cy + 1, 3, 3 * open, Black);
    Eye(p, 15, cy - 3, 1.3, true, s.eyes);
    Eye(p, 19, cy - 3, 1.3, true, s.eyes);
    Outline(p, Black);
}

void DrawImp(const cPen& p, int f, int ramp) {  // a horned imp with a trident, the tough one
    Pose s = PoseOf(f);
    double bob = s.bob;
    Poly(p, {{24, 20 + bob}, {31, 14 + bob}, {29, 22 + bob}}, R(ramp, 5));
    Ellipse(p, 18 + s.footB, 29 - s.liftB, 3, 2, R(ramp, 4));
    Ellipse(p, 16, 17 + bob, 9, 10, [&](double nx, double ny) { return Sphere(ramp, nx, ny, 4, 13); });
    Poly(p, {{9, 10 + bob}, {7, 2 + bob}, {12, 8 + bob}}, R(Yellow, 13));
    Poly(p, {{20, 8 + bob}, {24, 1 + bob}, {23, 10 + bob}}, R(Yellow, 11));
    Eye(p, 11, 14 + bob, 1.8, true, s.eyes);
    Eye(p, 16, 14 + bob, 1.8, true, s.eyes);
    Rect(p, 9, 20 + bob, 15, 21 + bob, Black);
    Poly(p, {{10, 21 + bob}, {11, 22.5 + bob}, {12, 21 + bob}}, White);
    Ellipse(p, 13 + s.footF, 29 - s.liftF, 3, 2, R(ramp, 6));
    // The trident hand follows the pose's front arm; for example, frame 9 (armF 90) gives hx = 10
    // - 4 = 6 and hy = 20 + bob. The shaft runs from 6 below and right of the hand to 8 above and
    // left, with the prongs on top.
    double a = PoseOf(f).armF * kPi / 180;
    double hx = 10 - std::sin(a) * 4, hy = 20 + bob + std::cos(a) * 4;
    Stroke(p, hx + 2, hy + 6, hx - 3, hy - 8, 1.3, R(Grey, 12));
    Poly(p, {{hx - 6, hy - 8}, {hx - 3, hy - 14}, {hx, hy - 8}}, R(Grey, 14));
    Outline(p, Black);
}

// One character design of a sheet: its drawing with the colours of that sheet.
using Design = std::function<void(const cPen&, int frame, int variant)>;

// v indexes 8-entry tables, so it must be 0..7. Sheet 1, whose tunic is Red, gets a Yellow scarf,
// and every other sheet gets a Red one.
Human Hero(int v) {
    Human h;
    const int tunic[8] = {Blue, Red, Green, Purple, Teal, Orange, Grey, Pink};
    h.tunic = tunic[v];
    h.pants = Blue;
    h.scarf = v == 1 ? Yellow : Red;
    h.weapon = 3;
    return h;
}

Human Villager(int v) {
    Human h;
    const int tunic[8] = {Green, Orange, Sky, Red, Yellow, Purple, Teal, Grey};
    // The hair colour is read 3 entries further along the same table, so it differs from the
    // tunic; for example, v = 1 gives an Orange tunic and a Yellow cap.
    h.style = 4; h.hair = tunic[(v + 3) % 8]; h.tunic = tunic[v]; h.pants = Orange; h.boots = Orange;
    return h;
}

// The entry index is the sheet row, giving 15 rows in all. Entry 0 is null because row 0 is filled
// separately by CharacterSheet. Each design picks its colour from an 8-entry table by the sheet
// number.
std::vector<Design> Designs() {
    return {
        nullptr,
        [](const cPen& p, int f, int v) { DrawHuman(p, f, Hero(v)); },
        [](const cPen& p, int f, int v) { const int r[8] = {Green, Sky, Red, Purple, Yellow, Teal, Pink, Grey}; DrawSlime(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Orange, Grey, Purple, Red, Green, Blue, Teal, Yellow}; DrawWalker(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Red, Blue, Green, Yellow, Purple, Grey, Orange, Teal}; DrawRobot(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Purple, Grey, Red, Blue, Green, Orange, Teal, Pink}; DrawBat(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Grey, Sky, Pink, Lime, Yellow, Purple, Teal, Red}; DrawGhost(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Green, Red, Blue, Purple, Orange, Teal, Yellow, Grey}; DrawFrog(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Green, Red, Blue, Purple, Grey, Orange, Teal, Yellow}; DrawTurtle(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Sky, Red, Green, Yellow, Purple, Orange, Pink, Grey}; DrawBird(p, f, r[v]); },
        [](const cPen& p, int f, int v) { const int r[8] = {Red, Purple, Blue, Orange, Pink, Yellow, Teal, Green}; DrawPlant(p, f, r[v]); },
        [](const cPen& p, int f, int v) {
            Human h;
            // The tunic alternates between Blue and Grey by sheet parity. The cape table gives -1
            // on sheet 0, which leaves out the scarf.
            h.style = 2; h.tunic = (v % 2) ? Blue : Grey; h.pants = Grey; h.boots = Grey; h.weapon = 1; h.line = LineGrey;
            const int cape[8] = {-1, Red, Blue, Green, Purple, Yellow, Teal, Orange};
            h.scarf = cape[v];
            DrawHuman(p, f, h);
        },
        [](const cPen& p, int f, int v) {
            Human h;
            const int tunic[8] = {Pink, Red, Sky, Lime, Purple, Yellow, Teal, Orange};
            h.style = 1; h.hair = Yellow; h.hairLo = 7; h.hairHi = 13; h.tunic = tunic[v]; h.pants = Pink; h.boots = Red; h.weapon = 2;
            DrawHuman(p, f, h);
        },
        [](const cPen& p, int f, int v) {
            Human h;
            const int robe[8] = {Purple, Blue, Red, Green, Grey, Teal, Pink, Orange};
            h.style = 3; h.hair = robe[v]; h.tunic = robe[v]; h.pants = robe[v]; h.boots = Orange; h.weapon = 2; h.skin = Skin;
            DrawHuman(p, f, h);
        },
        [](const cPen& p, int f, int v) { const int r[8] = {Red, Purple, Blue, Green, Grey, Orange, Teal, Pink}; DrawImp(p, f, r[v]); },
    };
}
}  // namespace

// Rebuilds the design list on every call. Row 0, null rows and rows past the list draw nothing.
// frame is passed through unchanged, so frame 11 is not laid down here.
void DrawCharacterFrame(const cPen& p, int row, int frame, int sheet) {
    std::vector<Design> d = Designs();
    if (row > 0 && row < (int)d.size() && d[(size_t)row]) d[(size_t)row](p, frame, sheet);
}

// The 640x480 sheet is 20 columns by 15 rows of 32-dot cells, with one column per frame. sheet
// picks entries of 8-entry tables, so it must be 0..7.
cCanvas CharacterSheet(int sheet) {
    cCanvas cv(640, 480, Key);
    std::vector<Design> d = Designs();
    for (int row = 0; row < 15; row++) {
        if (!d[row]) continue;
        for (int f = 0; f < 20; f++)
            Put(cv, f, row, f, [&](const cPen& p, int frame) { d[row](p, frame, sheet); });
    }
    // row 0 of the first sheet stands for "no character"; the others have a villager there
    if (sheet > 0)
        for (int f = 0; f < 20; f++)
            Put(cv, f, 0, f, [&](const cPen& p, int frame) { DrawHuman(p, frame, Villager(sheet)); });
    return cv;
}
}  // namespace art
