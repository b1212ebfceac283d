// Reads a common-variable name file from arbitrary bytes.
#include "common/platform.h"
#include "data/var_name.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = "/tmp/fuzz_gval_" + std::to_string(getpid());
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) return 0;
    fwrite(data, 1, size, fp);
    fclose(fp);
    cVector<cEdVarName> list;
    LoadGValInfo(list, path.c_str());
    return 0;
}
