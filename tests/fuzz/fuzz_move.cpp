// Reads a movement record of any version from arbitrary bytes and writes it again.
#include "data/move.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzRecord<cEdMove>(data, size);
}
