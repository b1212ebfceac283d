// Reads the system data from arbitrary bytes and writes it again.
#include "data/system.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    WriteDefaultSeed<cEdSystem>(*argc, *argv, "seed_System.dat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_bRemoveCR = size & 1;
    return FuzzRecord<cEdSystem>(data, size);
}
