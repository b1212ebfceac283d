// The block chips: 15 per column of 32-dot cells, chip n at ((n / 15) * 32, (n % 15) * 32).
#include "art.h"

#include <functional>

namespace art {
namespace {
using namespace pal;

// Fills all 1024 dots of the cell. Two-dot bands on the left and top take the light shade, and
// two-dot bands on the right and bottom take the dark one. The dark test runs second, so the
// crossing corners, such as (0,31) and (31,0), end up dark.
void Bevel(const cPen& p, int ramp, int mid, int light, int dark) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            int s = mid;
            if (x < 2 || y < 2) s = light;
            if (x > 29 || y > 29) s = dark;
            p.Dot(x, y, R(ramp, s));
        }
}

void Dirt(const cPen& p, int ramp, int base, int seed) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Noise is read at half resolution, so each value covers a 2x2 block and the texture
            // looks coarser than single dots.
            int n = Noise(x / 2, y / 2, seed);
            // Only the extremes change the shade: n below 40 lowers the index passed to R by 2, n
            // above 220 raises it by 2, and everything in between keeps base.
            int s = base + (n < 40 ? -2 : n > 220 ? 2 : 0);
            p.Dot(x, y, R(ramp, s));
        }
    // pebbles
    for (int i = 0; i < 5; i++) {
        // Taking the noise modulo 26 and adding 3 keeps each pebble centre between 3 and 28, so
        // the 2.2-unit pebble stays inside the cell.
        int px = 3 + Noise(i, seed, 7) % 26, py = 3 + Noise(seed, i, 9) % 26;
        Ellipse(p, px, py, 2.2, 1.6, [&](double nx, double ny) { return Sphere(ramp, nx, ny, base - 3, base + 4); });
    }
}

void GrassTop(const cPen& p, int edge) {  // edge: 0 none, 1 left, 2 right
    // Uses the same arguments as chip 2, so the soil under the grass matches the plain dirt chip
    // beside it.
    Dirt(p, Orange, 6, 1);
    for (int x = 0; x < 32; x++) {
        // Depth ranges from 7 to 10. Columns where x % 6 is 0 or 1 get one extra row, for example
        // x = 6 gives 8 plus the noise term, which makes regular tufts.
        int depth = 7 + (Noise(x, 0, 3) % 3) + ((x % 6) < 2 ? 1 : 0);
        for (int y = 0; y < depth; y++) p.Dot(x, y, R(Green, y < 2 ? 12 : y < 4 ? 10 : 8));
        p.Dot(x, depth, R(Green, 5));
    }
    for (int x = 1; x < 32; x += 4) p.Dot(x, 0, R(Lime, 13));
    // The edge columns are drawn after the grass so they run the full height, over the grass as
    // well.
    if (edge == 1)
        for (int y = 0; y < 32; y++) { p.Dot(0, y, LineBrown); p.Dot(1, y, R(Orange, 4)); }
    if (edge == 2)
        for (int y = 0; y < 32; y++) { p.Dot(31, y, LineBrown); p.Dot(30, y, R(Orange, 4)); }
}

void Brick(const cPen& p, int ramp, int seed) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Courses are 8 rows high, and every odd course is shifted 8 dots so the joints
            // stagger. At x = 7, y = 9 the row is 1, the offset is 8 and x + off is 15, so that
            // dot is mortar.
            int row = y / 8, off = (row % 2) * 8;
            bool mortar = (y % 8 == 7) || ((x + off) % 16 == 15);
            // The noise is keyed by brick (column (x + off) / 16 and course), so every dot of one
            // brick shares the same base index of 7, 8 or 9.
            int s = mortar ? 3 : 8 + (Noise((x + off) / 16, row, seed) % 3) - 1;
            if (!mortar && (y % 8 == 0)) s += 3;
            if (!mortar && ((x + off) % 16 == 0)) s += 2;
            p.Dot(x, y, R(ramp, s));
        }
}

void QuestionBlock(const cPen& p) {
    Bevel(p, Yellow, 9, 13, 5);
    for (int i = 0; i < 32; i++) {
        // Draws a one-dot frame over the outer ring of the bevel.
        p.Dot(i, 0, LineBrown); p.Dot(i, 31, LineBrown); p.Dot(0, i, LineBrown); p.Dot(31, i, LineBrown);
    }
    // rivets shine with the gold colours
    int rv[4][2] = {{4, 4}, {27, 4}, {4, 27}, {27, 27}};
    // The rivet takes the palette value AnimGold + 2 directly, without going through R, and its
    // one-dot shadow sits down and to the right.
    for (auto& r : rv) { p.Dot(r[0], r[1], AnimGold + 2); p.Dot(r[0] + 1, r[1] + 1, R(Orange, 5)); }
    // the question mark, drawn as strokes so it reads at chip size
    uint8_t q = R(Orange, 4), qh = AnimGold;
    Stroke(p, 11, 11, 13, 8, 3.2, q);
    Stroke(p, 13, 8, 19, 8, 3.2, q);
    Stroke(p, 19, 8, 21, 11, 3.2, q);
    Stroke(p, 21, 11, 16, 16, 3.2, q);
    Stroke(p, 16, 16, 16, 19, 3.2, q);
    Rect(p, 14.5, 22, 17.5, 25, q);
    // The 1-wide highlights come after the 3.2-wide strokes, so they stay visible on top of them.
    Stroke(p, 12, 10, 13, 8.5, 1, qh);
    Stroke(p, 14, 7.5, 18, 7.5, 1, qh);
}

void Metal(const cPen& p) {
    Bevel(p, Grey, 9, 13, 5);
    for (int y = 3; y < 29; y++)
        for (int x = 3; x < 29; x++)
            if ((x + y) % 9 == 0) p.Dot(x, y, R(Grey, 11));
    int rv[4][2] = {{5, 5}, {26, 5}, {5, 26}, {26, 26}};
    // The +0.5 centres each 2-unit sphere on the middle of its rivet dot.
    for (auto& r : rv) Ellipse(p, r[0] + 0.5, r[1] + 0.5, 2, 2, [](double nx, double ny) { return Sphere(Grey, nx, ny, 4, 15); });
    for (int i = 0; i < 32; i++) { p.Dot(i, 31, LineGrey); p.Dot(31, i, LineGrey); }
}

void Crate(const cPen& p) {
    Bevel(p, Orange, 9, 12, 5);
    for (int y = 2; y < 30; y++)
        for (int x = 2; x < 30; x++)
            if (y % 7 == 0) p.Dot(x, y, R(Orange, 6));
    // The brace is drawn twice, wide and dark first and then thin and light. Reversing the order
    // would hide the highlight.
    Stroke(p, 4, 4, 27, 27, 3, R(Orange, 6));
    Stroke(p, 4, 4, 27, 27, 1.2, R(Orange, 11));
    for (int i = 0; i < 32; i++) { p.Dot(i, 0, LineBrown); p.Dot(i, 31, LineBrown); p.Dot(0, i, LineBrown); p.Dot(31, i, LineBrown); }
}

void Ice(const cPen& p) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) p.Dot(x, y, R(Sky, 11 + ((x + 2 * y) / 11) % 3));
    Stroke(p, 5, 24, 12, 10, 1.5, R(Sky, 15));
    Stroke(p, 15, 26, 24, 8, 1.2, R(Sky, 15));
    // The light top and left dots are set after the dark ones within the same sweep, so corners
    // (31,0) and (0,31) end up light while (31,31) stays dark.
    for (int i = 0; i < 32; i++) { p.Dot(i, 31, R(Sky, 7)); p.Dot(31, i, R(Sky, 7)); p.Dot(i, 0, R(Sky, 15)); p.Dot(0, i, R(Sky, 15)); }
}

void Cloud(const cPen& p) {
    auto c = [](double nx, double ny) { return Sphere(Grey, nx, ny, 11, 15); };
    Ellipse(p, 8, 18, 8, 8, c);
    Ellipse(p, 17, 13, 9, 9, c);
    Ellipse(p, 25, 18, 7, 7, c);
    // The rectangle fills the gaps between the three puffs and gives the cloud a flat underside.
    Rect(p, 5, 18, 28, 25, R(Grey, 13));
    // Outline runs last because it colours empty dots next to drawn ones, and anything drawn after
    // it would be left unoutlined.
    Outline(p, R(Sky, 6));
}

void Bridge(const cPen& p) {
    for (int x = 0; x < 32; x++) {
        // Every eighth column (x % 8 == 7) is a dark gap between planks, and row 4 is the
        // highlight. Rows below 12 are never drawn.
        for (int y = 4; y < 12; y++) p.Dot(x, y, R(Orange, (x % 8 == 7) ? 5 : (y == 4 ? 12 : 9)));
        p.Dot(x, 3, LineBrown);
        p.Dot(x, 12, LineBrown);
        p.Dot(x, 0, R(Orange, 7));
    }
    for (int y = 0; y < 4; y++) { p.Dot(3, y, R(Orange, 7)); p.Dot(19, y, R(Orange, 7)); }
}

void Spikes(const cPen& p) {
    for (int i = 0; i < 4; i++) {
        double x0 = i * 8;
        // Poly passes u across the triangle's bounding box, so the left 45% of each spike is light
        // and the rest is shaded.
        Poly(p, {{x0 + 0.5, 31.5}, {x0 + 4, 12}, {x0 + 7.5, 31.5}}, [](double u, double) { return R(Grey, u < 0.45 ? 14 : 8); });
    }
    Rect(p, 0, 28, 32, 32, R(Grey, 5));
    Outline(p, LineGrey);
}

void Liquid(const cPen& p, uint8_t animBase, int ramp) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // The 0.7 factor on y tilts the wave crests. The cast to int truncates toward zero, so
            // the surface line moves by only a dot or two.
            int wave = (int)(2 * std::sin((x + y * 0.7) * 0.4));
            uint8_t c;
            // The surface band takes four consecutive palette values from animBase, one for each
            // 4-dot run of columns. These values are used without R.
            if (y + wave < 4) c = (uint8_t)(animBase + ((x / 4) % 4));
            else c = R(ramp, 10 - (y / 6) + ((Noise(x / 3, y / 3, 11) % 5 == 0) ? 2 : 0));
            p.Dot(x, y, c);
        }
}

void Ladder(const cPen& p) {
    for (int y = 0; y < 32; y++) {
        for (int x = 5; x < 9; x++) p.Dot(x, y, R(Orange, x == 5 ? 12 : 8));
        for (int x = 23; x < 27; x++) p.Dot(x, y, R(Orange, x == 23 ? 12 : 8));
        p.Dot(4, y, LineBrown); p.Dot(9, y, LineBrown); p.Dot(22, y, LineBrown); p.Dot(27, y, LineBrown);
    }
    for (int r = 0; r < 4; r++) {
        // The rungs sit at y = 3, 11, 19 and 27. Each one uses three rows (light, mid, line), so
        // the last rung ends at row 29, inside the cell.
        int y = 3 + r * 8;
        for (int x = 9; x < 23; x++) { p.Dot(x, y, R(Orange, 12)); p.Dot(x, y + 1, R(Orange, 7)); p.Dot(x, y + 2, LineBrown); }
    }
}

void Sand(const cPen& p) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            int n = Noise(x, y, 21);
            p.Dot(x, y, R(Yellow, (y < 3 ? 13 : 10) + (n < 50 ? -2 : n > 230 ? 2 : 0)));
        }
}

void SnowTop(const cPen& p) {
    // The dirt uses base 5 and seed 4, one shade darker than the grass chips and with different
    // pebbles.
    Dirt(p, Orange, 5, 4);
    for (int x = 0; x < 32; x++) {
        // Adding the comparison adds 1 where the noise modulo 4 is 0, which roughens the
        // sine-shaped snow edge.
        int depth = 8 + (int)(2 * std::sin(x * 0.55)) + ((Noise(x, 1, 5) % 4) == 0);
        for (int y = 0; y < depth; y++) p.Dot(x, y, R(Sky, y < 3 ? 15 : 13));
        p.Dot(x, depth, R(Sky, 9));
    }
}

void PipeTop(const cPen& p) {
    // The thresholds on u split each part into four vertical shade bands. The body bands
    // (12/9/6/4) are the same as PipeBody's, so the pieces join when stacked.
    Rect(p, 0, 2, 32, 14, [](double u, double) { return R(Green, u < 0.2 ? 13 : u < 0.5 ? 10 : u < 0.85 ? 7 : 5); });
    Rect(p, 3, 14, 29, 32, [](double u, double) { return R(Green, u < 0.2 ? 12 : u < 0.5 ? 9 : u < 0.85 ? 6 : 4); });
    Outline(p, LineGreen);
}

void PipeBody(const cPen& p) {
    Rect(p, 3, 0, 29, 32, [](double u, double) { return R(Green, u < 0.2 ? 12 : u < 0.5 ? 9 : u < 0.85 ? 6 : 4); });
    // The body covers x from 3 to 28, so these lines sit on the first empty column on each side,
    // where Outline puts them on PipeTop.
    for (int y = 0; y < 32; y++) { p.Dot(2, y, LineGreen); p.Dot(29, y, LineGreen); }
}

void Pole(const cPen& p, bool top) {
    Rect(p, 14, top ? 10 : 0, 18, 32, [](double u, double) { return R(Grey, u < 0.4 ? 14 : 9); });
    // The ball is centred at (16,7) with radius 5 and overlaps the top of the shaft, which starts
    // at row 10.
    if (top) Ellipse(p, 16, 7, 5, 5, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 15); });
    Outline(p, LineGrey);
}

void Bush(const cPen& p) {
    auto c = [](double nx, double ny) { return Sphere(Green, nx, ny, 4, 12); };
    Ellipse(p, 9, 23, 8, 8, c);
    Ellipse(p, 17, 18, 10, 10, c);
    Ellipse(p, 24, 23, 7, 8, c);
    // As in Cloud, the rectangle closes the gaps between puffs, here down to the cell bottom.
    Rect(p, 2, 24, 30, 32, R(Green, 6));
    Outline(p, LineGreen);
}

void Flower(const cPen& p) {
    Stroke(p, 16, 31, 16, 16, 2, R(Green, 7));
    Ellipse(p, 11, 25, 4, 2, R(Green, 9));
    Ellipse(p, 21, 23, 4, 2, R(Green, 9));
    for (int k = 0; k < 5; k++) {
        // The five petals are 72 degrees apart on a radius-5 circle around (16,11). The yellow
        // centre is drawn afterwards, over them.
        double a = k * 2 * 3.14159265 / 5;
        Ellipse(p, 16 + 5 * std::cos(a), 11 + 5 * std::sin(a), 3.5, 3.5, [](double nx, double ny) { return Sphere(Pink, nx, ny, 8, 15); });
    }
    Ellipse(p, 16, 11, 3, 3, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 8, 15); });
    Outline(p, LineRed);
}

void Fence(const cPen& p) {
    for (int k = 0; k < 2; k++) {
        double x = 5 + k * 16;
        Poly(p, {{x, 10}, {x + 3, 6}, {x + 6, 10}, {x + 6, 32}, {x, 32}}, [](double u, double) { return R(Orange, u < 0.4 ? 13 : 10); });
    }
    // The rails span the full width, so neighbouring fence chips join up.
    Rect(p, 0, 14, 32, 18, R(Orange, 11));
    Rect(p, 0, 24, 32, 28, R(Orange, 11));
    Outline(p, LineBrown);
}

void CaveRock(const cPen& p, int base) {
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Seeding with 31 + base makes the base-5 and base-8 rock chips differ. Noise modulo 3
            // minus 1 varies the shade by ±1 on 3x3 blocks.
            int n = Noise(x / 3, y / 3, 31 + base);
            p.Dot(x, y, R(Purple, base + (n % 3) - 1));
        }
    for (int i = 0; i < 4; i++) {
        int cx = 4 + Noise(i, 3, base) % 24, cy = 4 + Noise(3, i, base) % 24;
        Ellipse(p, cx, cy, 4, 3, [&](double nx, double ny) { return Sphere(Purple, nx, ny, base - 2, base + 4); });
    }
}

void SwitchBlock(const cPen& p) {
    Bevel(p, Red, 8, 12, 4);
    for (int i = 0; i < 32; i++) { p.Dot(i, 0, LineRed); p.Dot(i, 31, LineRed); p.Dot(0, i, LineRed); p.Dot(31, i, LineRed); }
    // A white bar over a white square, drawn on top of the framed red bevel.
    Rect(p, 14, 7, 18, 19, White);
    Rect(p, 14, 22, 18, 26, White);
}

void Spring(const cPen& p) {
    Rect(p, 3, 4, 29, 9, [](double, double v) { return R(Red, v < 0.4 ? 13 : 8); });
    // The four coil strokes each drop 2 units from left to right and darken one step per coil,
    // from index 12 down to 9.
    for (int k = 0; k < 4; k++) Stroke(p, 8, 11 + k * 5, 24, 13 + k * 5, 2.2, R(Grey, 12 - k));
    Rect(p, 3, 28, 29, 32, R(Grey, 7));
    Outline(p, LineGrey);
}

void CastleBrick(const cPen& p) { Brick(p, Grey, 41); }

void Stone(const cPen& p) {
    Bevel(p, Grey, 8, 12, 4);
    for (int y = 2; y < 30; y++)
        for (int x = 2; x < 30; x++)
            if (Noise(x, y, 51) < 25) p.Dot(x, y, R(Grey, 6));
    for (int i = 0; i < 32; i++) { p.Dot(i, 31, LineGrey); p.Dot(31, i, LineGrey); }
}

void UsedBlock(const cPen& p) {
    // Uses the same frame and rivet positions as QuestionBlock, but with a darker bevel and no
    // mark. Its rivets go through R.
    Bevel(p, Orange, 7, 10, 4);
    for (int i = 0; i < 32; i++) { p.Dot(i, 0, LineBrown); p.Dot(i, 31, LineBrown); p.Dot(0, i, LineBrown); p.Dot(31, i, LineBrown); }
    int rv[4][2] = {{4, 4}, {27, 4}, {4, 27}, {27, 27}};
    for (auto& r : rv) { p.Dot(r[0], r[1], R(Orange, 11)); p.Dot(r[0] + 1, r[1] + 1, R(Orange, 3)); }
}

void CoinBlock(const cPen& p) {
    Brick(p, Orange, 61);
    Ellipse(p, 16, 16, 6, 8, [](double nx, double ny) { return Sphere(Yellow, nx, ny, 6, 15); });
    // The narrow rectangle is drawn over the coin ellipse.
    Rect(p, 15, 11, 17, 21, R(Orange, 7));
}
}  // namespace

cCanvas BlockSheet() {
    // A 256x480 canvas holds 8 columns of 15 cells of 32 dots, which is 120 slots. The list fills
    // chips 1 to 34, so columns 0 to 2 are used.
    cCanvas cv(256, 480, Key);
    std::vector<std::function<void(const cPen&)>> chips = {
        nullptr,  // chip 0 is "no graphic"
        [](const cPen& p) { GrassTop(p, 0); },
        [](const cPen& p) { Dirt(p, Orange, 6, 1); },
        [](const cPen& p) { Brick(p, Red, 2); },
        QuestionBlock,
        UsedBlock,
        Stone,
        Metal,
        Crate,
        Ice,
        Cloud,
        Bridge,
        Spikes,
        [](const cPen& p) { Liquid(p, AnimFire, Red); },
        [](const cPen& p) { Liquid(p, AnimWater, Blue); },
        Ladder,
        [](const cPen& p) { GrassTop(p, 1); },
        [](const cPen& p) { GrassTop(p, 2); },
        CastleBrick,
        Sand,
        SnowTop,
        PipeTop,
        PipeBody,
        [](const cPen& p) { Pole(p, false); },
        [](const cPen& p) { Pole(p, true); },
        Bush,
        Flower,
        Fence,
        [](const cPen& p) { CaveRock(p, 5); },
        [](const cPen& p) { CaveRock(p, 8); },
        SwitchBlock,
        Spring,
        CoinBlock,
        [](const cPen& p) { Brick(p, Blue, 3); },
        [](const cPen& p) { Dirt(p, Grey, 7, 8); },
    };
    // Starting at 1 skips the null entry 0. Calling it would throw std::bad_function_call.
    for (size_t n = 1; n < chips.size(); n++) {
        // Chip n goes to column n / 15 and row n % 15. For example, chip 17 lands at (32, 64) and
        // chip 30 starts column 2 at (64, 0).
        cPen p{&cv, (int)(n / 15) * 32, (int)(n % 15) * 32, 32};
        chips[n](p);
    }
    return cv;
}
}  // namespace art
