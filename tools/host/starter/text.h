// Text of the starter pictures, rendered from the IPA Gothic font with FreeType.
#pragma once
#include "canvas.h"

#include <functional>
#include <string>
#include <vector>

// Coverage of a rendered text: 1 where the text is, 0 elsewhere.
struct cTextMask {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[(size_t)y * w + x]; }
};

// Opens the font once; the tool stops with a message when it cannot.
void OpenFont(const std::string& path);
void CloseFont();

// Renders UTF-8 text with the font at a pixel height; bold widens every stroke by that many
// dots; spacing adds dots between characters. The mask is trimmed to the ink.
cTextMask RenderText(const std::string& utf8, int pixelHeight, int bold = 0, int spacing = 0);
// Grows a mask by r dots in every direction (for outlines), keeping its size plus 2r.
cTextMask Grow(const cTextMask& m, int r);

struct cTextStyle {
    std::function<uint8_t(int x, int y, int w, int h)> fill;  // colour of the text at (x, y)
    uint8_t outline = 0;   // 0 = none
    int outlineWidth = 1;
    uint8_t shadow = 0;    // 0 = none
    int shadowDx = 1, shadowDy = 1;
};

// Draws the mask with its top-left at (x, y), the outline and shadow around it.
void StampText(cCanvas& cv, const cTextMask& m, int x, int y, const cTextStyle& st);
// One colour, optional outline: the common case.
cTextStyle Solid(uint8_t c, uint8_t outline = 0, int outlineWidth = 1);
// Draws text centred in the box (x, y, w, h).
void DrawTextCentred(cCanvas& cv, int x, int y, int w, int h, const std::string& utf8, int px,
                     const cTextStyle& st, int bold = 0);
