// Byte and int32 vectors on file, and slot opening.
#include "data/record_lists.h"

// A count that ReadCount refuses leaves v as it was; otherwise v gets n zeroed entries, which the
// file's bytes then fill.
void ReadByteVector(cByteVector& v, cFileStream* fp) {
    int32_t n = 0;
    if (!fp->ReadCount(n, 1, "バイト列")) return;
    v.assign((size_t)n, 0);
    if (n) fp->ReadBytes(v.data(), (size_t)n);
}

void WriteByteVector(const cByteVector& v, cFileStream* fp) {
    fp->WriteInt((int32_t)v.size());
    if (!v.empty()) fp->WriteBytes(v.data(), v.size());
}

// Works as for bytes, but ReadCount allows 4 bytes per entry and n * 4 bytes are read.
void ReadIntVector(cIntVector& v, cFileStream* fp) {
    int32_t n = 0;
    if (!fp->ReadCount(n, 4, "パラメータ")) return;
    v.assign((size_t)n, 0);
    if (n) fp->ReadBytes(v.data(), (size_t)n * 4);
}

void WriteIntVector(const cIntVector& v, cFileStream* fp) {
    fp->WriteInt((int32_t)v.size());
    if (!v.empty()) fp->WriteBytes(v.data(), v.size() * 4);
}

template <class V>
static void OpenSlotIn(V& v, int pos) {
    // Copies from the top down, so no value is read after it has been overwritten: {1,2,3,4} with
    // pos 1 becomes {1,2,2,3}.
    for (int i = (int)v.size() - 1; i > pos && i > 0; i--) v.CheckedAt(i) = v.CheckedAt(i - 1);
}

void OpenSlot(cByteVector& v, int pos) { OpenSlotIn(v, pos); }
void OpenSlot(cIntVector& v, int pos) { OpenSlotIn(v, pos); }
