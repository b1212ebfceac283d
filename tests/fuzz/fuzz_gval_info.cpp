// Reads a common-variable name file from arbitrary bytes.
#include "common/platform.h"
#include "data/var_name.h"
#include "tests/fuzz/fuzz_seed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = FuzzScratchFile("fuzz_gval_info", data, size);
    if (!path) return 0;
    cVector<cEdVarName> list;
    LoadGValInfo(list, path);
    return 0;
}
