// Screens and system pictures: window texture, status bar, title, title menu strip,
// accessories, symbols, word banners and digits, stage backgrounds, debug sheet.
#include "art.h"
#include "text.h"

#include <functional>

namespace art {
namespace {
using namespace pal;

// Ordered dither between two neighbouring shades, so gradients have no bands.
uint8_t Dither(int ramp, double shade, int x, int y) {
    // A 4 x 4 Bayer matrix holds the thresholds 0 to 15, and x & 3 and y & 3 repeat it every four
    // pixels in both directions.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The integer part picks the lower of the two shades, and the fraction sets how many of the 16
    // cells step up to the next one.
    int base = (int)std::floor(shade);
    double frac = shade - base;
    // For example, shade 7.25 gives frac * 16 = 4, which beats threshold + 0.5 only for thresholds
    // 0 to 3. So 4 of every 16 pixels take shade 8 and the rest take shade 7.
    return R(ramp, base + (frac * 16 > bayer[y & 3][x & 3] + 0.5 ? 1 : 0));
}

cTextStyle Gradient(int ramp, int top, int bottom, uint8_t outline, int width) {
    cTextStyle st;
    // The fill is captured by value, so the style stays usable after this returns. It runs from
    // top at row 0 to bottom at row h - 1 using integer division. With top 15, bottom 8 and h 30,
    // row 14 gives 15 + (-98 / 29) = 12. The std::max keeps a one-row mask from dividing by zero.
    st.fill = [=](int, int y, int, int h) { return R(ramp, top + (bottom - top) * y / std::max(1, h - 1)); };
    st.outline = outline;
    st.outlineWidth = width;
    return st;
}

void Cloud(cCanvas& cv, int x, int y, int w) {
    cPen p{&cv, x, y, w * 2};
    // The shapes are laid out for a width of 32 and multiplied by s, so w = 24 shrinks every
    // coordinate by 0.75.
    double s = w / 32.0;
    auto c = [](double nx, double ny) { return Sphere(Grey, nx, ny, 12, 15); };
    Ellipse(p, 8 * s, 16 * s, 8 * s, 6 * s, c);
    Ellipse(p, 17 * s, 11 * s, 9 * s, 8 * s, c);
    Ellipse(p, 26 * s, 16 * s, 8 * s, 6 * s, c);
    // The rectangle fills the gaps between the three lumps, giving the cloud a flat underside.
    Rect(p, 6 * s, 16 * s, 28 * s, 22 * s, R(Grey, 13));
}

// The sky runs from shade 7 at the top to just under 13.5 at row h, dithered per pixel. The clouds
// are drawn afterwards so they sit on top.
void SkyGradient(cCanvas& cv, int h, int seed) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < cv.W(); x++) cv.Set(x, y, Dither(Sky, 7.0 + 6.5 * y / h, x, y));
    // Each of the six clouds gets its position and size from Noise with this seed, so equal seeds
    // give equal skies. For non-negative noise, x lands in -20..579, y in 20..169 and w in 24..47.
    for (int k = 0; k < 6; k++) Cloud(cv, (Noise(k, 1, seed) * 640 / 256 + k * 97) % 600 - 20, 20 + Noise(k, 2, seed) % 150, 24 + Noise(k, 3, seed) % 24);
}

void Hills(cCanvas& cv, int baseY, int amp, double freq, int ramp, int lo, int hi, int seed) {
    for (int x = 0; x < cv.W(); x++) {
        // The top edge is the sum of two sines, one at a frequency 2.3 times the other. The seed
        // shifts their phase, and amp scales how far the edge swings around baseY.
        double top = baseY - amp * (0.6 * std::sin(x * freq + seed) + 0.4 * std::sin(x * freq * 2.3 + seed * 1.7));
        for (int y = (int)top; y < cv.H(); y++) {
            // t grows from 0 at the ridge towards 1 at the bottom row of the canvas.
            double t = (y - top) / (double)(cv.H() - top + 1);
            // Because of the 1.5 factor, the shade falls from hi to lo two thirds of the way down
            // and keeps falling below lo after that.
            cv.Set(x, y, Dither(ramp, hi - (hi - lo) * t * 1.5, x, y));
        }
        // This is drawn after the column fill, so the one-pixel rim one shade above hi replaces
        // the dithered pixel on the ridge.
        cv.Set(x, (int)top, R(ramp, hi + 1));
    }
}

// A character frame drawn large (nearest neighbour) from a sheet.
void BlitScaled(cCanvas& dst, int dx, int dy, const cCanvas& src, int sx, int sy, int w, int h, int k) {
    // Each destination pixel maps back to source pixel (x / k, y / k). With k = 3, destination
    // columns 0 to 2 all read source column 0.
    for (int y = 0; y < h * k; y++)
        for (int x = 0; x < w * k; x++) {
            uint8_t c = src.Get(sx + x / k, sy + y / k);
            // Colour 0 is skipped, so the sheet's empty pixels leave the destination untouched.
            if (c) dst.Set(dx + x, dy + y, c);
        }
}
}  // namespace

cCanvas WindowPicture() {
    // The starting colour is overwritten everywhere by the loop below.
    cCanvas cv(640, 480, R(Blue, 3));
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            // The base shade falls from 3.6 at the top to 2.0 at the bottom. Wherever (x + y) / 4
            // is a multiple of 8, it gains 0.5, which draws diagonal stripes 4 pixels wide
            // repeating every 32.
            double s = 3.6 - 1.6 * y / 480.0 + (((x + y) / 4) % 8 == 0 ? 0.5 : 0);
            cv.Set(x, y, Dither(Blue, s, x, y));
        }
    return cv;
}

cCanvas StatusWindowPicture() {
    cCanvas cv(640, 20, 0);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 640; x++) cv.Set(x, y, Dither(Blue, y < 1 ? 9 : 5.5 - y * 0.18, x, y));
    // These two fills come after the dithered rows, so the bottom border and the top highlight
    // replace them.
    cv.FillRect(0, 19, 640, 1, Border);
    cv.FillRect(0, 0, 640, 1, R(Blue, 10));
    return cv;
}

cCanvas TitlePicture(const std::string& title) {
    cCanvas cv(640, 480, 0);
    // Order matters: sky first, then the sun and the hills over it, then the ground rows, figures
    // and text on top.
    SkyGradient(cv, 480, 5);
    cPen sun{&cv, 500, 40, 100};
    Ellipse(sun, 50, 50, 40, 40, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 12, 15); });
    Hills(cv, 330, 40, 0.012, Green, 3, 8, 1);
    Hills(cv, 380, 25, 0.02, Green, 5, 11, 4);
    // the ground: a row of grass chips and a row of dirt
    cCanvas blocks = BlockSheet();
    // Twenty 32-pixel steps cover the 640-pixel width exactly. Grass fills rows 416 to 447 and
    // dirt fills rows 448 to 479.
    for (int x = 0; x < 640; x += 32) {
        cv.Blit(x, 416, blocks, 0, 32, 32, 32, true);
        cv.Blit(x, 448, blocks, 0, 64, 32, 32, true);
    }
    // the hero and two foes on the ground, three times their size
    cCanvas chars = CharacterSheet(0);
    // The frame is scaled to 96 pixels, so it starts at 416 - 96 and its bottom touches the top of
    // the grass row. The 2x foes use 416 - 64 the same way.
    BlitScaled(cv, 56, 416 - 96, chars, 32 * 0, 32 * 1, 32, 32, 3);
    BlitScaled(cv, 470, 416 - 64, chars, 32 * 2, 32 * 2, 32, 32, 2);
    BlitScaled(cv, 540, 416 - 64, chars, 32 * 3, 32 * 3, 32, 32, 2);
    // This figure is placed at y 250, well above the ground.
    BlitScaled(cv, 520, 250, chars, 32 * 12, 32 * 5, 32, 32, 2);
    cCanvas items = ItemSheet();
    // Four copies of the same item are spaced 60 pixels apart at their own size, alternating
    // between y 200 and y 188.
    for (int k = 0; k < 4; k++) BlitScaled(cv, 200 + 60 * k, 200 - (k % 2) * 12, items, 0, 32, 32, 32, 1);
    // the title
    cTextMask m = RenderText(title, 64, 2, 2);
    // The title is centred by its measured width. A mask wider than 640 would give a negative x.
    int tx = (640 - m.w) / 2, ty = 64;
    cTextStyle st = Gradient(Yellow, 15, 8, Black, 3);
    st.shadow = R(Blue, 3);
    st.shadowDx = 4;
    st.shadowDy = 5;
    StampText(cv, m, tx, ty, st);
    cTextMask sub = RenderText("Brenvale4", 22, 1, 2);
    // The subtitle is also centred, and placed 22 pixels below the bottom of the title mask.
    StampText(cv, sub, (640 - sub.w) / 2, ty + m.h + 22, Solid(White, R(Blue, 4), 2));
    return cv;
}

cCanvas GameModeStrip() {
    // The canvas holds seven entries in rows of 32 pixels, so the height is 7 * 32 = 224.
    cCanvas cv(224, 224, 0);
    const char* items[7] = {"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"};
    for (int i = 0; i < 7; i++) {
        cTextMask m = RenderText(items[i], 26, 2);
        // Each entry sits 4 pixels from the left edge and is centred vertically in its 32-pixel
        // row by its own mask height.
        StampText(cv, m, 4, 32 * i + (32 - m.h) / 2, Gradient(Yellow, 15, 11, Black, 1));
    }
    return cv;
}

namespace {
// The hero seen from the front (down) or the back (up), for the world map.
void MapWalker(const cPen& p, int dir, int f) {  // dir 0 down, 1 up
    const int tunic = Blue;
    // The frame f flips the sign of step. One leg and one arm reach forward while the other pair
    // reaches back, and the next frame swaps them.
    double step = f ? 1.5 : -1.5;
    Stroke(p, 13, 23, 13 + (dir == 0 ? 0 : 0), 29 + step * 0.6, 3.2, R(Blue, 4));
    Stroke(p, 19, 23, 19, 29 - step * 0.6, 3.2, R(Blue, 4));
    Ellipse(p, 13, 30 + step * 0.6 - 0.5, 2.6, 1.6, R(Orange, 5));
    Ellipse(p, 19, 30 - step * 0.6 - 0.5, 2.6, 1.6, R(Orange, 5));
    // The tunic is drawn after the legs and feet, so it covers their tops.
    Ellipse(p, 16, 20, 6, 5.5, [&](double nx, double ny) { return Sphere(tunic, nx, ny, 5, 13); });
    Stroke(p, 10, 17, 9, 23 + step, 2.6, R(tunic, 7));
    Stroke(p, 22, 17, 23, 23 - step, 2.6, R(tunic, 7));
    Ellipse(p, 16, 10, 7, 6.5, [](double nx, double ny) { return Sphere(Skin, nx, ny, 7, 14); });
    // Each visits the pixels of a design-space box and passes both pixel coordinates (x, y) and
    // design coordinates (u, v). The hair is kept inside the head's ellipse.
    p.Each(8, 2, 24, 17, [&](int x, int y, double u, double v) {
        double nx = (u - 16) / 7.4, ny = (v - 10) / 7;
        if (nx * nx + ny * ny > 1) return;
        // From the back (dir 1) hair covers the whole head. From the front it only fills the top
        // part, above ny = -0.2, leaving the face showing.
        if (dir == 1 || ny < -0.2) p.Dot(x, y, Sphere(Orange, nx, ny, 3, 8));
    });
    // Only the front view gets eyes, a mouth and a collar. The back view gets the collar and a
    // cape tail that swings with step.
    if (dir == 0) {
        Rect(p, 12.5, 10, 14, 12.5, Black);
        Rect(p, 18, 10, 19.5, 12.5, Black);
        Rect(p, 15, 14, 17, 14.7, R(Red, 8));
        Rect(p, 10, 16, 22, 17.5, R(Red, 9));
    } else {
        Rect(p, 10, 16, 22, 17.5, R(Red, 9));
        Poly(p, {{17, 17}, {21, 24 + step}, {18, 24}}, R(Red, 7));
    }
    // Outline is called last so it traces everything drawn before it.
    Outline(p, LineBrown);
}

void Arrow(const cPen& p, uint8_t fill) {
    // The shape is an arrow with a notched tail. The corner where u + v is below 0.9 gets a fixed
    // highlight, and the rest takes the caller's fill shade.
    Poly(p, {{4, 6}, {26, 16}, {4, 26}, {9, 16}}, [&](double u, double v) { return u + v < 0.9 ? R(Yellow, 14) : fill; });
    Outline(p, Black);
}

void FaceIcon(const cPen& p) {
    Ellipse(p, 16, 17, 12, 12, [](double nx, double ny) { return Sphere(Skin, nx, ny, 7, 14); });
    // A hair cap covers the part of the head disc above ny = -0.25.
    p.Each(2, 2, 30, 20, [&](int x, int y, double u, double v) {
        double nx = (u - 16) / 13, ny = (v - 16) / 13;
        if (nx * nx + ny * ny <= 1 && ny < -0.25) p.Dot(x, y, Sphere(Orange, nx, ny, 3, 8));
    });
    Rect(p, 10, 16, 13, 21, Black);
    Rect(p, 19, 16, 22, 21, Black);
    Rect(p, 13, 24, 19, 25.5, R(Red, 7));
    Outline(p, LineBrown);
}
}  // namespace

cCanvas AccessorySheet() {
    // The sheet is 128 x 224. Each block below draws into the cell given by its comment.
    cCanvas cv(128, 224, 0);
    // (0, 0): the title menu's pointer; (32, 0): the same a little further on
    Arrow(cPen{&cv, 0, 0, 32}, R(Orange, 10));
    Arrow(cPen{&cv, 32, 0, 32}, R(Orange, 12));
    // (64, 0): the list pointer; (80, 0): a small down arrow for "more"
    {
        // The fifth value is the pen's scale. At 0.5 it draws the 32-unit design into a 16-pixel
        // cell.
        cPen p{&cv, 64, 0, 16, 0.5};
        Arrow(p, R(Orange, 10));
        cPen q{&cv, 80, 0, 16, 0.5};
        // Slot (80, 0) is a downward triangle, using the same half-size pen layout.
        Poly(q, {{6, 6}, {26, 6}, {16, 24}}, R(Yellow, 13));
        Outline(q, Black);
    }
    // (96, 0): the medal of a cleared challenge
    {
        cPen p{&cv, 96, 0, 32};
        Poly(p, {{9, 2}, {15, 2}, {18, 12}, {12, 12}}, R(Red, 9));
        Poly(p, {{23, 2}, {17, 2}, {14, 12}, {20, 12}}, R(Blue, 9));
        Ellipse(p, 16, 20, 9, 9, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 15); });
        Ellipse(p, 16, 20, 5, 5, R(Yellow, 9));
        Outline(p, LineBrown);
    }
    // (16j, 32): symbols of the status items: world score, score, HP, SP, lives
    {
        cCanvas items = ItemMiniSheet();
        const int src[5] = {20, 1, 3, 5, 0};  // trophy, coin, heart, star
        // An item number maps to mini-sheet column number / 15, 32 pixels apart, and row number %
        // 15, 16 pixels apart. For example, 20 reads from (32, 80). Only four slots are copied
        // this way, and the fifth slot, at (64, 32), gets the face icon.
        for (int j = 0; j < 4; j++) cv.Blit(16 * j, 32, items, (src[j] / 15) * 32, (src[j] % 15) * 16, 16, 16, true);
        FaceIcon(cPen{&cv, 64, 32, 16, 0.5});
    }
    // (0, 48): the hero's face (lives, icon messages); (16, 48): the ranking badge
    FaceIcon(cPen{&cv, 0, 48, 16, 0.5});
    {
        cPen p{&cv, 16, 48, 16, 0.5};
        Poly(p, {{4, 26}, {4, 8}, {10, 16}, {16, 4}, {22, 16}, {28, 8}, {28, 26}}, R(Yellow, 13));
        Ellipse(p, 16, 20, 3, 3, R(Red, 10));
        Outline(p, LineBrown);
    }
    // (0..127, 64..127): the walking hero of the world map: down, up, left, right, two steps each
    {
        // Row 96 reuses frames from row 32 of character sheet 0, at x 64 for f = 0 and x 128 for f
        // = 1.
        cCanvas side = CharacterSheet(0);
        for (int f = 0; f < 2; f++) {
            MapWalker(cPen{&cv, 32 * f, 64, 32}, 0, f);
            MapWalker(cPen{&cv, 64 + 32 * f, 64, 32}, 1, f);
            // left: walk frames of the sheet; right: the same mirrored
            cv.Blit(64 + 32 * f, 96, side, 32 * (2 + 2 * f), 32, 32, 32, true);
            // The mirrored copy writes source column x to cell column 31 - x, skipping empty
            // pixels, into the cells at x 0 and 32.
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) {
                    uint8_t c = side.Get(32 * (2 + 2 * f) + x, 32 + y);
                    if (c) cv.Set(32 * f + 31 - x, 96 + y, c);
                }
        }
    }
    // (0, 128) / (64, 128): HP and SP bar frames; fillings below them
    auto frame = [&](int x, int y) {
        cv.FillRect(x, y + 2, 50, 12, Black);
        cv.FrameRect(x, y + 2, 50, 12, Border);
    };
    // The filling covers columns 1 to 48 and rows 4 to 11, so it fits inside a frame drawn at the
    // same x. Rows 4 to 5 use shade 14, rows 6 to 8 use 11 and rows 9 to 11 use 8, each one lower
    // when hi is false.
    auto fill = [&](int x, int y, int ramp, bool hi) {
        for (int j = 4; j < 12; j++)
            for (int i = 1; i < 49; i++) cv.Set(x + i, y + j, R(ramp, (j < 6 ? 14 : j < 9 ? 11 : 8) - (hi ? 0 : 1)));
    };
    frame(0, 128);
    frame(64, 128);
    fill(0, 144, Green, true);
    fill(64, 144, Sky, true);
    fill(0, 160, Red, true);
    fill(64, 160, Red, true);
    fill(0, 176, Red, false);
    fill(64, 176, Red, false);
    fill(0, 192, Yellow, true);
    fill(64, 192, Yellow, true);
    // (0, 208) / (64, 208): the characters' small gauges, 50 x 2 rows: background, bar,
    // bar in a pinch, loss, gain
    const int rows[5][2] = {{Grey, 3}, {Green, 11}, {Red, 10}, {Red, 6}, {Yellow, 13}};
    const int rowsSp[5][2] = {{Grey, 3}, {Sky, 11}, {Red, 10}, {Red, 6}, {Yellow, 13}};
    for (int k = 0; k < 5; k++) {
        cv.FillRect(0, 208 + 2 * k, 50, 2, R(rows[k][0], rows[k][1]));
        cv.FillRect(64, 208 + 2 * k, 50, 2, R(rowsSp[k][0], rowsSp[k][1]));
    }
    return cv;
}

cCanvas SymbolSheet() {
    // 26 icons of 16 x 16 for the letters a to z in texts
    cCanvas cv(416, 16, 0);
    // The symbol slot is 16 * slot index, so 26 slots give the 416-pixel width.
    cCanvas items = ItemMiniSheet();
    const int fromItems[] = {1, 3, 5, 6, 2, 8, 11, 10, 12, 13, 7, 14, 15, 9, 4, 20};  // a-p
    int n = 0;
    // Item numbers use the same column and row mapping as in AccessorySheet. n++ moves to the next
    // slot after each blit.
    for (int it : fromItems) cv.Blit(16 * n++, 0, items, (it / 15) * 32, (it % 15) * 16, 16, 16, true);
    // icon(k) returns a half-scale pen on slot k, so each icon is drawn in 32-unit design space.
    auto icon = [&](int k) { return cPen{&cv, 16 * k, 0, 16, 0.5}; };
    // q-t: arrows right, left, up, down
    const std::vector<Pt> right = {{4, 10}, {18, 10}, {18, 4}, {29, 16}, {18, 28}, {18, 22}, {4, 22}};
    // Each arrow is the right-pointing shape, moved so its centre is the origin, then mirrored or
    // turned, then moved back.
    for (int d = 0; d < 4; d++) {
        std::vector<Pt> v = right;
        for (auto& q : v) {
            double x = q.first - 16, y = q.second - 16;
            if (d == 1) x = -x;
            // (x, y) becomes (y, -x). The tip at design (29, 16), which is (13, 0) from the
            // centre, goes to (0, -13), that is (16, 3): the arrow points up.
            if (d == 2) { double t = x; x = y; y = -t; }
            // (x, y) becomes (-y, x). The same tip goes to (16, 29), so the arrow points down.
            if (d == 3) { double t = x; x = -y; y = t; }
            q = {x + 16, y + 16};
        }
        cPen p = icon(16 + d);
        Poly(p, v, R(Yellow, 13));
        Outline(p, Black);
    }
    // u-z: buttons and shapes: circle, cross, triangle, square, note, exclamation
    { cPen p = icon(20); Ellipse(p, 16, 16, 11, 11, R(Red, 11)); Ellipse(p, 16, 16, 6, 6, 0); Outline(p, Black); }
    { cPen p = icon(21); Stroke(p, 6, 6, 26, 26, 6, R(Blue, 11)); Stroke(p, 26, 6, 6, 26, 6, R(Blue, 11)); Outline(p, Black); }
    { cPen p = icon(22); Poly(p, {{16, 3}, {29, 27}, {3, 27}}, R(Green, 11)); Outline(p, Black); }
    { cPen p = icon(23); Rect(p, 5, 5, 27, 27, R(Pink, 11)); Outline(p, Black); }
    { cPen p = icon(24); Ellipse(p, 11, 24, 6, 5, R(Purple, 11)); Stroke(p, 16, 24, 16, 4, 3, R(Purple, 11)); Poly(p, {{16, 4}, {27, 9}, {27, 14}, {16, 9}}, R(Purple, 12)); Outline(p, Black); }
    { cPen p = icon(25); Rect(p, 12, 3, 20, 20, R(Red, 10)); Rect(p, 12, 23, 20, 30, R(Red, 10)); Outline(p, Black); }
    return cv;
}

cCanvas WordSheet() {
    cCanvas cv(320, 192, 0);
    // A banner is centred in a cell w wide and 32 high. Most cells are 128 wide, GAMEOVER gets
    // 144, and READY sits at x 160 with width 80.
    auto banner = [&](int x, int y, int w, const char* text, int ramp) {
        cTextMask m = RenderText(text, 26, 2, 1);
        cTextStyle st = Gradient(ramp, 15, 8, Black, 2);
        StampText(cv, m, x + (w - m.w) / 2, y + (32 - m.h) / 2, st);
    };
    banner(0, 0, 128, "STAGE", Yellow);
    banner(0, 32, 128, "REPLAY", Sky);
    banner(0, 64, 128, "CLEAR！", Yellow);
    banner(0, 96, 144, "GAMEOVER", Red);
    banner(160, 0, 80, "READY", Green);
    // Ten digits of 32 pixels fill the 320-pixel width. Row 128 gets yellow digits and row 160
    // gets the same masks in grey.
    for (int d = 0; d < 10; d++) {
        std::string s(1, (char)('0' + d));
        cTextMask m = RenderText(s, 28, 2);
        StampText(cv, m, 32 * d + (32 - m.w) / 2, 128 + (32 - m.h) / 2, Gradient(Yellow, 15, 8, Black, 2));
        StampText(cv, m, 32 * d + (32 - m.w) / 2, 160 + (32 - m.h) / 2, Gradient(Grey, 15, 10, Black, 2));
    }
    return cv;
}

cCanvas DebugSheet() {
    // hit-box colours and a label, for the game's debug displays
    cCanvas cv(128, 32, 0);
    const int ramps[4] = {Red, Green, Blue, Yellow};
    for (int k = 0; k < 4; k++) {
        // Each of the four colours gets a bright outer frame and a darker frame one pixel inside
        // it, 32 pixels apart.
        cv.FrameRect(32 * k + 2, 2, 28, 14, R(ramps[k], 12));
        cv.FrameRect(32 * k + 3, 3, 26, 12, R(ramps[k], 8));
    }
    cTextMask m = RenderText("DEBUG", 12, 0, 1);
    // The label is centred across the sheet, below the frames.
    StampText(cv, m, (128 - m.w) / 2, 18, Solid(White, Black, 1));
    return cv;
}

cCanvas BackPicture(int kind) {
    cCanvas cv(640, 480, 0);
    // Kinds 0 to 6 have their own scenes. Any other value, including a negative one, falls to the
    // underwater scene.
    switch (kind) {
    case 0:  // sky with hills
        SkyGradient(cv, 480, 9);
        Hills(cv, 360, 50, 0.01, Teal, 4, 9, 2);
        Hills(cv, 410, 30, 0.017, Green, 5, 10, 6);
        break;
    case 1: {  // far mountains over a transparent sky, for a second background layer
        const double peaks[7][3] = {{40, 200, 1.1}, {150, 150, 0.9}, {260, 230, 1.2}, {360, 170, 0.8},
                                    {470, 120, 1.0}, {560, 210, 1.3}, {660, 160, 0.9}};
        // For each column, the smallest top over all seven peaks wins. That peak sets both the
        // edge and the peakTop used for the snow test. Rows above the edge are left at 0.
        for (int x = 0; x < 640; x++) {
            double top = 480, peakTop = 480;
            for (auto& k : peaks) {
                // The edge rises from the peak's y by slope times the distance from the peak's x,
                // plus a small sine wobble. The peak at x 660 lies off-canvas, but its slope still
                // reaches in.
                double t = k[1] + std::fabs(x - k[0]) * k[2] + 6 * std::sin(x * 0.09 + k[0]);
                if (t < top) { top = t; peakTop = k[1]; }
            }
            for (int y = (int)top; y < 480; y++) {
                double t = (y - top) / (480 - top);
                uint8_t c = Dither(Purple, 9.5 - 5 * t, x, y);
                // Only peaks higher than y 215 get snow, so the peak at y 230 has none. The snow
                // runs about 40 ± 8 rows down, and its first two rows are brighter.
                if (peakTop < 215 && y < peakTop + 40 + 8 * std::sin(x * 0.3)) c = R(Grey, y - top < 2 ? 15 : 14);
                cv.Set(x, y, c);
            }
        }
        break;
    }
    case 2:  // cave
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                // Noise is taken per 8 x 8 block. Blocks below 40 are lit by 0.8, which makes
                // rough patches.
                int n = Noise(x / 8, y / 8, 77);
                cv.Set(x, y, Dither(Purple, 2.2 + 1.5 * y / 480.0 + (n < 40 ? 0.8 : 0), x, y));
            }
        for (int k = 0; k < 14; k++) {
            // There are fourteen spikes 45 pixels apart with up to 19 pixels of jitter. Each hangs
            // 30 to 89 units from the top.
            int x = 20 + k * 45 + Noise(k, 0, 3) % 20, len = 30 + Noise(k, 1, 3) % 60;
            cPen p{&cv, x - 16, 0, 128};
            // The left part of each spike, where u is below 0.4, is drawn one step lighter.
            Poly(p, {{0, 0}, {32, 0}, {16, (double)len}}, [](double u, double) { return R(Purple, u < 0.4 ? 6 : 4); });
        }
        break;
    case 3:  // sunset
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) cv.Set(x, y, Dither(Orange, 14.2 - 5.5 * y / 480, x, y));
        {
            cPen sun{&cv, 260, 200, 120};
            Ellipse(sun, 60, 60, 50, 50, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 12, 15); });
        }
        // The hills come after the sun, so they cover the lower part of the disc.
        Hills(cv, 330, 35, 0.013, Purple, 2, 5, 3);
        Hills(cv, 390, 25, 0.021, Purple, 1, 3, 8);
        break;
    case 4:  // night sky with stars that twinkle on 8-bit screens
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) cv.Set(x, y, Dither(Blue, 1.0 + 3.0 * y / 480, x, y));
        // Every fifth star (24 of the 120) takes one of four colours counted up from AnimBlink.
        // The rest take grey shades 12 to 15.
        for (int k = 0; k < 120; k++) {
            int x = Noise(k, 5, 41) * 640 / 256 + (k % 3), y = Noise(k, 6, 41) * 360 / 256;
            cv.Set(x, y, k % 5 == 0 ? (uint8_t)(AnimBlink + k % 4) : R(Grey, 12 + k % 4));
        }
        {
            cPen moon{&cv, 480, 50, 100};
            Ellipse(moon, 40, 40, 30, 30, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 11, 15); });
            // A disc of colour 0, moved up and to the right, cuts the yellow disc into a crescent.
            Ellipse(moon, 52, 32, 26, 26, 0);
            // Every pixel the cut left at 0 in the moon's 100 x 100 box is repainted with the same
            // sky formula as above. The cut-out therefore turns back into sky, and any stars
            // inside it are erased.
            for (int y = 50; y < 150; y++)
                for (int x = 480; x < 580; x++)
                    if (cv.Get(x, y) == 0) cv.Set(x, y, Dither(Blue, 1.0 + 3.0 * y / 480, x, y));
        }
        Hills(cv, 400, 30, 0.015, Blue, 1, 3, 5);
        break;
    case 5:  // a row of trees over a transparent sky, for a second layer
        for (int k = 0; k < 14; k++) {
            // Trees are about 48 pixels apart with noise jitter. Each crown radius is 34 to 55,
            // and the crown centre is raised by 0.6 r above y 330.
            double cx = k * 48 + Noise(k, 7, 9) % 20, r = 34 + Noise(k, 8, 9) % 22, cy = 330 - r * 0.6;
            cPen p{&cv, 0, 0, 640};
            // The trunk runs to the bottom edge. The ground band painted after the trees covers
            // its lower part.
            Rect(p, cx - 6, cy, cx + 6, 480, [](double u, double) { return R(Orange, u < 0.4 ? 6 : 4); });
            Ellipse(p, cx, cy, r, r * 1.1, [](double nx, double ny) { return Sphere(Green, nx, ny, 2, 9); });
        }
        // The ground band in rows 400 to 479 goes from shade 4 at the top down to about 2 at the
        // bottom. The sky above it stays at 0.
        for (int y = 400; y < 480; y++)
            for (int x = 0; x < 640; x++) cv.Set(x, y, Dither(Green, 4.0 - (y - 400) / 40.0, x, y));
        break;
    case 6:  // castle wall with windows
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                // Bricks are 48 x 24, and odd rows shift 24 pixels. The last row and the last
                // column of each brick are mortar.
                int row = y / 24, off = (row % 2) * 24;
                bool mortar = (y % 24 == 23) || ((x + off) % 48 == 47);
                // One noise value per brick picks shade 4.5, 4.9 or 5.3, so each brick is an even
                // colour.
                cv.Set(x, y, mortar ? R(Grey, 2) : Dither(Grey, 4.5 + (Noise((x + off) / 48, row, 5) % 3) * 0.4, x, y));
            }
        for (int k = 0; k < 4; k++) {
            // Four arched windows sit 150 pixels apart, each split by a vertical bar and a
            // horizontal bar.
            cPen p{&cv, 60 + k * 150, 120, 80};
            Rect(p, 20, 20, 60, 90, R(Blue, 2));
            Ellipse(p, 40, 22, 20, 20, R(Blue, 2));
            Rect(p, 38, 2, 42, 90, R(Grey, 3));
            Rect(p, 20, 50, 60, 54, R(Grey, 3));
        }
        break;
    default:  // under water
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                // Diagonal rays are 20 pixels wide out of every 160. Their extra 0.8 fades out
                // towards the bottom through the 1 - y / 480 factor.
                double ray = ((x + y / 2) % 160 < 20) ? 0.8 : 0;
                cv.Set(x, y, Dither(Teal, 9.0 - 6.0 * y / 480 + ray * (1 - y / 480.0), x, y));
            }
        for (int k = 0; k < 30; k++) {
            // Each of the thirty bubbles has a radius of 2 to 5, plus a small highlight shifted up
            // and to the left.
            cPen p{&cv, Noise(k, 1, 61) * 620 / 256, Noise(k, 2, 61) * 460 / 256, 20};
            double r = 2 + k % 4;
            Ellipse(p, 8, 8, r, r, R(Teal, 13));
            Ellipse(p, 8 - r / 3, 8 - r / 3, r / 3, r / 3, R(Teal, 15));
        }
        break;
    }
    return cv;
}
}  // namespace art
