// Reads a movement record of any version from arbitrary bytes and writes it again.
#include "data/move.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    cFileStream fs(data + 4, size - 4, "fuzz");
    cEdMove r;
    r.Read(&fs);
    cFileStream out("unused");
    r.Write(&out);
    return 0;
}
