// Reads System.ini from arbitrary bytes against key lists of 0 to 11 records.
#include "common/platform.h"
#include "data/system.h"
#include "game/shell/sys_ini.h"

#include <cstring>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = "/tmp/fuzz_sys_ini_" + std::to_string(getpid());
    static cEdSystem sys;
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) return 0;
    fwrite(data, 1, size, fp);
    fclose(fp);
    cVector<cEdSysIniKey> keys = sys.m_vIniKey;
    if (size > 0) keys.resize(data[0] % 12);
    SYSINIDATA ini;
    memset(&ini, 0, sizeof ini);
    LoadSysIni(path.c_str(), ini, keys);
    if (strnlen(ini.FreeStage, sizeof ini.FreeStage) == sizeof ini.FreeStage) __builtin_trap();
    return 0;
}
