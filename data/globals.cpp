// The program's global data objects that the data model refers to, defined in one place.
#include "data/palette_lists.h"

// Not yet pointed at palettes: until then palette records inherit nothing and keep their
// references.
PALETTE_LISTS g_CommonPaletteLists;
PALETTE_LISTS g_StagePaletteLists;
