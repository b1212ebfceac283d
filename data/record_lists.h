// Trailing data of records: byte vectors, int32 vectors and record vectors on file, and the
// slot opening that upgrades use to make room for an inserted entry.
#pragma once
#include "common/checked.h"
#include "common/file_stream.h"

#include <cstdint>

using cByteVector = cVector<int8_t>;
using cIntVector = cVector<int32_t>;

// A record's base part is at least its two counts; no list element is smaller on file.
constexpr size_t kMinRecordBytes = 8;

// int32 count, then count bytes. Reading takes the count of the file (new bytes 0).
void ReadByteVector(cByteVector& v, cFileStream* fp);
void WriteByteVector(const cByteVector& v, cFileStream* fp);
// int32 count, then count int32 values.
void ReadIntVector(cIntVector& v, cFileStream* fp);
void WriteIntVector(const cIntVector& v, cFileStream* fp);

// Moves every element from pos on one place up, the last one dropping out; the size stays and
// the element at pos keeps its value.
void OpenSlot(cByteVector& v, int pos);
void OpenSlot(cIntVector& v, int pos);

// Moves an index read from an older file up by `by` when its table (count entries now) gained
// entries at pos. An index outside the table names nothing before and after, so it stays as it
// is for the checks, and a damaged value at the limit of its type cannot wrap.
template <class T>
void ShiftIndex(T& index, int pos, int count, int by = 1) {
    if (index >= pos && index < count) index = (T)(index + by);
}

// Record lists: int32 count, then each record's own encoding. Reading empties the list first,
// so every element starts from its defaults before it reads itself.
template <class T>
void ReadRecordVector(cVector<T>& v, cFileStream* fp, const char* what) {
    v.clear();
    int32_t n = 0;
    if (!fp->ReadCount(n, kMinRecordBytes, what)) return;
    v.resize((size_t)n);
    for (auto& r : v) {
        if (fp->Bad()) break;
        r.Read(fp);
    }
}

template <class T>
void WriteRecordVector(cVector<T>& v, cFileStream* fp) {
    fp->WriteInt((int32_t)v.size());
    for (auto& r : v) r.Write(fp);
}
