// Reads a shot record of any version from arbitrary bytes and writes it again.
#include "data/database.h"
#include "data/database_refs.h"
#include "data/shot.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cEdDatabase* db = [] {
        auto* d = new cEdDatabase;
        d->m_vSwordType.resize(3);
        d->m_vSwordType[1].m_vPos.resize(4);
        return d;
    }();
    SetReferenceDatabase(db);
    return FuzzRecord<cEdShot>(data, size);
}
