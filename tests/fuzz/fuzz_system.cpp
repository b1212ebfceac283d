// Reads the system data from arbitrary bytes and writes it again.
#include "data/system.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte 0 bit 0: reading removes CR; then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzModeVersioned(data, size, [](uint8_t mode, cFileStream& in, cFileStream& out) {
        g_bRemoveCR = mode & 1;
        cEdSystem r;
        r.Read(&in);
        r.Write(&out);
        g_bRemoveCR = 0;
    });
}
