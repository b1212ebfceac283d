// The entries of the starter's common palette, by which the stages place them. Every block,
// character and item of the template lives in the common palette, so that all stages share
// them and the stages' own palettes stay empty.
#pragma once
#include "data/common_palette.h"
#include "tools/host/starter/template/template.h"

namespace starter::tpl {
// Blocks: entry n shows block chip n, so the chip numbers (eBlockChip) are the entry numbers.
constexpr int kCommonBlocks = kChipGreyDirt + 1;

enum eCommonChara { kPalHero = 1, kPalSlime, kPalWalker, kPalRobot, kPalBat, kCommonCharas };

enum eCommonItem {
    kPalCoin = 1, kPalSilverCoin, kPalGemBlue, kPalGemRed, kPalHeart, kPalApple, kPalOneUp, kPalClock,
    kPalChest, kPalGoal, kCommonItems
};

// Fills the three lists of the common palette (entry 0 of each is the empty entry).
void BuildCommonPalette(cEdCommonPalette& pal);

// Whether two record lists hold equal records: the writers check that the data model's own
// checks leave what they built as it was (a reference it resets would be a fault of the tool).
template <class T>
bool SameRecords(const cVector<T>& a, const cVector<T>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) return false;
    return true;
}
}  // namespace starter::tpl
