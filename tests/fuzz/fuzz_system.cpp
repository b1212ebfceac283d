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
    if (size < 4) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    g_bRemoveCR = size & 1;
    cFileStream fs(data + 4, size - 4, "fuzz");
    cEdSystem s;
    s.Read(&fs);
    cFileStream out("unused");
    s.Write(&out);
    return 0;
}
