// Colour table of the starter project.
#include "palette.h"

#include <cmath>

namespace {
struct Ramp3 {
    cRgb dark, mid, light;
};
// Dark, middle and light of each ramp, in the order of pal::eRamp.
const Ramp3 kRampKeys[pal::kRamps] = {
    {{14, 14, 18}, {124, 124, 134}, {250, 250, 252}},  // grey
    {{30, 6, 8}, {206, 36, 36}, {255, 214, 204}},      // red
    {{30, 14, 6}, {176, 96, 34}, {255, 226, 170}},     // orange brown
    {{36, 28, 4}, {236, 196, 26}, {255, 252, 206}},    // yellow
    {{14, 28, 4}, {140, 200, 32}, {238, 255, 196}},    // lime
    {{4, 26, 10}, {40, 150, 62}, {204, 255, 204}},     // green
    {{4, 26, 28}, {30, 150, 150}, {204, 255, 250}},    // teal
    {{6, 18, 38}, {70, 150, 230}, {222, 242, 255}},    // sky
    {{6, 8, 38}, {52, 72, 212}, {204, 212, 255}},      // blue
    {{18, 6, 34}, {132, 62, 192}, {236, 212, 255}},    // purple
    {{36, 6, 26}, {222, 72, 152}, {255, 218, 236}},    // pink
    {{42, 22, 12}, {222, 162, 122}, {255, 240, 222}},  // skin
};

// Eight groups of four colours, copied to entries 208 to 239.
const cRgb kAnim[32] = {
    {255, 255, 255}, {255, 255, 128}, {255, 160, 64}, {255, 255, 128},  // flash
    {255, 64, 64}, {255, 224, 64}, {64, 224, 96}, {80, 128, 255},       // rainbow
    {40, 100, 220}, {60, 132, 236}, {92, 164, 246}, {60, 132, 236},     // water
    {255, 80, 16}, {255, 140, 32}, {255, 212, 64}, {255, 140, 32},      // fire
    {200, 150, 20}, {240, 200, 40}, {255, 250, 180}, {240, 200, 40},    // gold
    {40, 160, 60}, {80, 210, 90}, {170, 255, 170}, {80, 210, 90},       // green
    {120, 40, 180}, {170, 90, 230}, {230, 180, 255}, {170, 90, 230},    // purple
    {255, 255, 255}, {200, 200, 210}, {140, 140, 150}, {200, 200, 210}, // blink
};

// Linear blend, rounded. The arithmetic is done in int, so b below a works.
uint8_t Mix(uint8_t a, uint8_t b, double t) { return (uint8_t)std::lround(a + (b - a) * t); }
cRgb Mix(cRgb a, cRgb b, double t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }
}  // namespace

void BuildPalette(cRgb p[256]) {
    p[0] = {255, 0, 255};  // no other entry has this colour, so keying by colour is exact too
    // 1-9 and 246-255: the colours the system keeps for itself on 8-bit screens.
    const cRgb sys1[9] = {{128, 0, 0}, {0, 128, 0},     {128, 128, 0},   {0, 0, 128},  {128, 0, 128},
                          {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
    // Entries 1 to 9 hold the first nine of the system colours.
    for (int i = 0; i < 9; i++) p[1 + i] = sys1[i];
    p[10] = {72, 72, 80};
    p[11] = {70, 38, 16};
    p[12] = {18, 28, 84};
    p[13] = {100, 16, 20};
    p[14] = {16, 66, 28};
    p[15] = {0, 0, 0};
    // Twelve ramps of 16 fill entries 16 to 207. Steps 0 to 8 blend from dark towards mid (t below
    // 0.55) and steps 9 to 15 from mid to light, ending exactly on light.
    for (int r = 0; r < pal::kRamps; r++)
        for (int s = 0; s < 16; s++) {
            double t = s / 15.0;
            const Ramp3& k = kRampKeys[r];
            p[16 + r * 16 + s] = t < 0.55 ? Mix(k.dark, k.mid, t / 0.55) : Mix(k.mid, k.light, (t - 0.55) / 0.45);
        }
    for (int i = 0; i < 32; i++) p[208 + i] = kAnim[i];
    p[240] = {208, 216, 255};
    p[241] = {255, 255, 255};
    p[242] = {255, 236, 64};
    p[243] = {255, 128, 0};
    p[244] = {96, 224, 255};
    p[245] = {160, 160, 255};
    const cRgb sys2[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                           {255, 255, 0},   {0, 0, 255},     {255, 128, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 10; i++) p[246 + i] = sys2[i];
}

void BuildPalette2(cRgb p[256]) {
    cRgb base[256];
    BuildPalette(base);
    for (int i = 0; i < 256; i++) p[i] = base[16];  // 1-15 and 208-254 become 16
    for (int i = 16; i < 208; i++) p[i] = base[i];
    p[0] = base[52];  // a match of 0 becomes 52
    p[255] = base[31];  // and of 255, 31
}

// Options 0 to 11 rotate the ramps by whole ramps, so with p = 2 entry 16 takes base[48]. Options
// 12 to 23 fill all twelve ramp slots with copies of ramp p - 12.
void PaletteForOption(const cRgb base[256], int p, cRgb out[256]) {
    for (int i = 0; i < 256; i++) out[i] = base[i];
    if (p < 12) {
        int k = 16 * p;
        for (int i = 0; i < 192; i++) out[16 + i] = base[16 + (i + k) % 192];
    } else {
        int from = 16 * (p - 11);
        for (int b = 0; b < 12; b++)
            for (int i = 0; i < 16; i++) out[16 + b * 16 + i] = base[from + i];
    }
}

std::vector<uint8_t> BlendTable(const cRgb pal[256]) {
    // Index 0 would turn a mix transparent and 208-239 change colour while the game runs;
    // neither is a result.
    std::vector<int> cand;
    // The candidates are entries 1 to 207 and 240 to 255, 223 in all.
    for (int i = 1; i < 256; i++)
        if (i < 208 || i > 239) cand.push_back(i);
    // The result is indexed a × 256 + b.
    std::vector<uint8_t> t(65536);
    for (int a = 0; a < 256; a++)
        for (int b = a; b < 256; b++) {
            // The target is the per-channel average of the two colours, truncated.
            int r = (pal[a].r + pal[b].r) / 2, g = (pal[a].g + pal[b].g) / 2, bl = (pal[a].b + pal[b].b) / 2;
            int best = cand[0];
            long bestD = -1;
            for (int c : cand) {
                long dr = pal[c].r - r, dg = pal[c].g - g, db = pal[c].b - bl;
                long d = dr * dr + dg * dg + db * db;
                // bestD < 0 takes the first candidate. The strict < gives ties to the lowest
                // index.
                if (bestD < 0 || d < bestD) {
                    bestD = d;
                    best = c;
                }
            }
            t[(size_t)a * 256 + b] = t[(size_t)b * 256 + a] = (uint8_t)best;
        }
    return t;
}

cCanvas PalettePicture() {
    // 8 rows of pal::Key, then 16 rows of 16 entries, with entry i at (i % 16, 8 + i / 16).
    cCanvas cv(16, 24, pal::Key);
    for (int i = 0; i < 256; i++) cv.Set(i % 16, 8 + i / 16, (uint8_t)i);
    return cv;
}
