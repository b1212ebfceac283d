// Shared steps of the palette records.
#include "data/palette_entry.h"
#include "data/palette_lists.h"

#include <algorithm>

bool OutsidePalette(int nKind, int nIndex, int nType) {
    if (nKind != kInheritCommon && nKind != kInheritStage) return false;
    return (unsigned)nIndex >= (unsigned)PaletteListSize(nKind - 1, nType);
}

void UpgradeShotGraphic(int8_t nGraphicKind, int16_t& nGraphic) {
    if (nGraphicKind == 3) nGraphic = (int16_t)std::min(nGraphic + 1, 119);
}
