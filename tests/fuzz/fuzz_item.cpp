// Reads item palette records of any version from arbitrary bytes and writes them again.
#include "tests/fuzz/fuzz_palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzPaletteRecords(data, size, &PALETTE_LISTS::pItem);
}
