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
