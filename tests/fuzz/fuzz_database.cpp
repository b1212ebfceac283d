// Reads each of the ten database lists from arbitrary bytes and writes it again.
#include "data/database.h"
#include "data/database_list.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
template <class T>
void ReadWrite(cFileStream& in) {
    cVector<T> list(2);
    ReadRecordList(&in, list);
    for (auto& r : list) r.RemoveCR();
    cFileStream out("unused");
    WriteRecordList(&out, list);
}
}  // namespace

// Byte 0 chooses the list, bytes 1-4 are the file's version, the rest its records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    int32_t version;
    memcpy(&version, data + 1, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    g_bRemoveCR = data[0] >> 7;
    cFileStream in(data + 5, size - 5, "fuzz");
    switch (data[0] % kDatabaseLists) {
    case 0: ReadWrite<cEdAnimeSet>(in); break;
    case 1: ReadWrite<cEdAnime>(in); break;
    case 2: ReadWrite<cEdBmpCharaExc>(in); break;
    case 3: ReadWrite<cEdSwordType>(in); break;
    case 4: ReadWrite<cEdEffect>(in); break;
    case 5: ReadWrite<cEdCharaEffect>(in); break;
    case 6: ReadWrite<cEdScrEffect>(in); break;
    case 7: ReadWrite<cEdPicture>(in); break;
    case 8: ReadWrite<cEdSound>(in); break;
    default: ReadWrite<cEdBgm>(in); break;
    }
    return 0;
}
