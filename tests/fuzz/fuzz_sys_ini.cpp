// Reads System.ini from arbitrary bytes against key lists of 0 to 11 records.
#include "common/platform.h"
#include "data/system.h"
#include "game/graphics/sys_ini.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstring>

// Byte 0 modulo 12 is the number of key records; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static cEdSystem sys;
    const char* path = FuzzScratchFile("fuzz_sys_ini", data + 1, size - 1);
    if (!path) return 0;
    cVector<cEdSysIniKey> keys = sys.m_vIniKey;
    keys.resize(data[0] % 12);
    SYSINIDATA ini;
    memset(&ini, 0, sizeof ini);
    LoadSysIni(path, ini, keys);
    if (strnlen(ini.FreeStage, sizeof ini.FreeStage) == sizeof ini.FreeStage) __builtin_trap();
    return 0;
}
