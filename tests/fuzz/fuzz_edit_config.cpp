// Reads an editor configuration from arbitrary bytes.
#include "data/edit_config.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzRecord<cEditConfig>(data, size);
}
