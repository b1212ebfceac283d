// Reads an editor configuration from arbitrary bytes.
#include "data/edit_config.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    cFileStream fs(data + 4, size - 4, "fuzz");
    cEditConfig c;
    c.Read(&fs);
    cFileStream out("unused");
    c.Write(&out);
    return 0;
}
