// Reads a record with plain runs, arrays and strings from arbitrary bytes.
#include "common/record.h"

#include <cstddef>
#include <cstdint>

namespace {
class cFuzzRecord : public cDataRecord {
public:
    int a = 0, arr[4] = {};
    short s = 0;
    char c = 0;
    double d = 0;
    std::string t1, t2;
    cFuzzRecord() { DeclareFields(kDataVersion); }
    void DeclareFields(int v) override {
        ClearFields();
        AddInt(&a);
        if (v < 300) AddInt(&g_nDummy);
        AddInt(arr, 4);
        AddShort(&s);
        AddByte(&c);
        AddDouble(&d);
        AddString(&t1);
        if (v >= 500) AddString(&t2);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    g_bRemoveCR = size & 1;
    cFileStream fs(data + 4, size - 4, "fuzz");
    cFuzzRecord r;
    r.Read(&fs);
    cFileStream out("unused");
    r.Write(&out);
    return 0;
}
