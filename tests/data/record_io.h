// Reading and writing single records in memory for the data tests.
#pragma once
#include "common/file_stream.h"
#include "common/record.h"

#include <cstdint>
#include <vector>

// The bytes a record (or any writer) produces.
template <class T>
std::vector<uint8_t> WrittenBytes(T& r) {
    cFileStream out("memory");
    r.Write(&out);
    return out.Bytes();
}

// Reads r from bytes as a file of the given version would hold them; true when the bytes were
// read whole with nothing left over.
template <class T>
bool ReadFrom(T& r, int version, const std::vector<uint8_t>& bytes) {
    g_nFileVersion = version;
    cFileStream in(bytes.data(), bytes.size());
    r.Read(&in);
    g_nFileVersion = kDataVersion;
    return !in.Bad() && in.Left() == 0;
}

// Little-endian field runs of a test-side layout: each field is a value and a width.
struct FieldBytes {
    std::vector<uint8_t> v;
    int count = 0;
    FieldBytes& put(int64_t x, int width) {
        for (int i = 0; i < width; i++) v.push_back((uint8_t)((uint64_t)x >> (8 * i)));
        count++;
        return *this;
    }
};

// The base part of a record as a file of an older version stores it (its registry for that
// version); lists that follow are the caller's.
inline std::vector<uint8_t> BasePartAt(cDataRecord& r, int version) {
    r.DeclareFields(version);
    FieldBytes f;
    for (auto& e : r.m_Field) {
        const uint8_t* p = (const uint8_t*)e.data;
        f.v.insert(f.v.end(), p, p + (size_t)e.count * e.size);
    }
    std::vector<uint8_t> out;
    int32_t n = (int32_t)r.m_Field.size(), m = (int32_t)r.m_String.size();
    out.insert(out.end(), (uint8_t*)&n, (uint8_t*)&n + 4);
    out.insert(out.end(), f.v.begin(), f.v.end());
    out.insert(out.end(), (uint8_t*)&m, (uint8_t*)&m + 4);
    for (auto& s : r.m_String) {
        int32_t l = (int32_t)s.str->size() + 1;
        out.insert(out.end(), (uint8_t*)&l, (uint8_t*)&l + 4);
        if (l > 1) out.insert(out.end(), s.str->c_str(), s.str->c_str() + l);
    }
    r.DeclareFields(kDataVersion);
    return out;
}
