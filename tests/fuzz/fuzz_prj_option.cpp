// Reads project options and a common palette from arbitrary bytes.
#include "data/common_palette.h"
#include "data/prj_option.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Byte 0 chooses the record and bytes 1-4 hold the file's version, so inputs under five bytes
    // are skipped, as are versions newer than kDataVersion.
    if (size < 5) return 0;
    int32_t version;
    memcpy(&version, data + 1, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    cFileStream fs(data + 5, size - 5, "fuzz");
    cFileStream out("unused");
    // Odd byte 0 reads project options; even reads a common palette. Each record is then written
    // back from whatever its reader left.
    if (data[0] & 1) {
        cEdPrjOption o;
        o.Read(&fs);
        o.Write(&out);
    } else {
        cEdCommonPalette p;
        p.Read(&fs);
        p.Write(&out);
    }
    return 0;
}
