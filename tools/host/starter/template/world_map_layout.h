// The starter's world map as a picture: one character per cell, and the cells of its events.
// Shared by the writer and the tests, which walk the same map the game will.
#pragma once

namespace starter::tpl {
constexpr int kWorldWidth = 20, kWorldHeight = 15;

// Map chip kinds; the kind is also the cell of bmp\WorldMapChip.bmp it shows. The first five
// cannot be entered.
enum eWorldChip {
    kWcSea = 0, kWcMountain, kWcRocks, kWcForest, kWcLava,
    kWcGrass, kWcRoad, kWcSand, kWcBridge, kWcFlowers, kWcCount
};
// The character of each kind in kWorldRows.
constexpr char kWorldChipChars[kWcCount + 1] = "~^*TL.=sHf";

// The road runs from the house at the start over the first stage, a road sign, a bridge, the
// second stage and another sign to the castle; forests, rocks and mountains line it, so that
// the way on leads through each stage in turn.
inline const char* const kWorldRows[kWorldHeight] = {
    "~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~^^^^^~~~",
    "~~~~~~~~~~~^^LLL^^~~",
    "~~~~~~~~~~~^^^^^^^^~",
    "~~~~ff~~~~~^T====^^~",
    "~~~.fff.~~~*T=TT^^~~",
    "~~.TTTTT^~~TT=T^^~~~",
    "~~.TTT===HH===*^~~~~",
    "~~..TT=TT~~TT*TT.~~~",
    "~~.ff^=^T~~.TT...~~~",
    "~~ssTT=TT~~...ff.~~~",
    "~ss====TT~~..fff.~~~",
    "~~ssTTTT^~~~.....~~~",
    "~~~ssss~~~~~~..~~~~~",
    "~~~~~~~~~~~~~~~~~~~~",
};

// Where the cursor starts (on the house), and the cells of the story stages' events in play
// order (kStoryStages), the last one the castle.
constexpr int kWorldStartX = 3, kWorldStartY = 11;
struct cWorldCell { int x, y; };
constexpr cWorldCell kStageEventCells[] = {{6, 11}, {13, 7}, {16, 4}};
// Road signs between the stages: events that show a picture and offer nothing.
constexpr cWorldCell kSignCells[] = {{6, 7}, {13, 4}};
}  // namespace starter::tpl
