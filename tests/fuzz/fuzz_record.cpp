// Reads a record with plain runs, arrays and strings from arbitrary bytes.
#include "tests/fuzz/fuzz_records.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>

// Byte 0 bit 0: reading removes CR; then the version header and the record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzModeVersioned(data, size, [](uint8_t mode, cFileStream& in, cFileStream& out) {
        g_bRemoveCR = mode & 1;
        cFuzzRecord r;
        r.Read(&in);
        r.Write(&out);
        g_bRemoveCR = 0;
    });
}
