// The project's 256-colour table: what each index is for, the colour-option variants and the
// blend tables of 8-bit screens.
#pragma once
#include "canvas.h"

#include <cstdint>
#include <vector>

namespace pal {
// 0 is the transparent colour; the game takes it from the top-left dot of the palette bitmap.
constexpr uint8_t Key = 0;
// 10-15 keep their colour when the player changes the colour option; outlines use them.
constexpr uint8_t LineGrey = 10, LineBrown = 11, LineBlue = 12, LineRed = 13, LineGreen = 14;
constexpr uint8_t Black = 15;
// 16-207: twelve ramps of sixteen shades, darkest first. The colour option rotates them.
enum eRamp { Grey, Red, Orange, Yellow, Lime, Green, Teal, Sky, Blue, Purple, Pink, Skin };
constexpr int kRamps = 12;
inline uint8_t R(int ramp, int shade) {
    if (shade < 0) shade = 0;
    if (shade > 15) shade = 15;
    return (uint8_t)(16 + ramp * 16 + shade);
}
// 208-239: eight groups of four that the game cycles on 8-bit screens.
constexpr uint8_t AnimFlash = 208, AnimRainbow = 212, AnimWater = 216, AnimFire = 220;
constexpr uint8_t AnimGold = 224, AnimGreen = 228, AnimPurple = 232, AnimBlink = 236;
// The game's fonts draw in 241 and frame their boxes in 240.
constexpr uint8_t Border = 240, Text = 241;
constexpr uint8_t Highlight = 242;
// The last entry is white; the editor forces it so anyway.
constexpr uint8_t White = 255;
// A light grey that the tool bars of the system treat as transparent.
constexpr uint8_t ButtonFace = 7, ButtonShadow = 248, ButtonDark = 247;
}  // namespace pal

void BuildPalette(cRgb out[256]);
// The second palette of the bitmap conversion tool: the ordinary colours of the first, and in
// every other entry the colour that the tool turns a match of that entry into.
void BuildPalette2(cRgb out[256]);
// The palette of colour option p (0-23), as the game arranges entries 16-207 for it.
void PaletteForOption(const cRgb base[256], int p, cRgb out[256]);
// 65536 bytes: entry a * 256 + b is the index nearest to the half-and-half mix of a and b.
std::vector<uint8_t> BlendTable(const cRgb pal[256]);
// The palette bitmap: 16 x 24, index 0 at the top left, the 16 x 16 index block at rows 8-23.
cCanvas PalettePicture();
