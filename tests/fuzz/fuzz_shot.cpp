// Reads a shot record of any version from arbitrary bytes and writes it again.
#include "data/database.h"
#include "data/database_refs.h"
#include "data/shot.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    static cEdDatabase* db = [] {
        auto* d = new cEdDatabase;
        d->m_vSwordType.resize(3);
        d->m_vSwordType[1].m_vPos.resize(4);
        return d;
    }();
    SetReferenceDatabase(db);
    cFileStream fs(data + 4, size - 4, "fuzz");
    cEdShot r;
    r.Read(&fs);
    cFileStream out("unused");
    r.Write(&out);
    return 0;
}
