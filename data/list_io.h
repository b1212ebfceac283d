// String lists on file (an int32 count, then each string as records store theirs), and slot
// opening for lists of any element type (strings, records).
#pragma once
#include "common/checked.h"
#include "common/file_stream.h"
#include "data/cstring.h"

#include <cstdint>
#include <cstring>

namespace listio {

// Strings as records store them: int32 length with the NUL, then the bytes (1: empty, no bytes).
// The list is emptied and refilled; a string the file cannot hold ends the reading.
inline void ReadTexts(cFileStream* fp, cVector<cString>& v, const char* what) {
    int32_t n = 0;
    if (!fp->ReadCount(n, 4, what)) return;
    v.clear();
    for (int32_t i = 0; i < n; i++) {
        int32_t len = 0;
        if (!fp->ReadInt(len)) return;
        if (len < 1 || (len > 1 && (size_t)len > fp->Left())) {
            fp->Fail(len < 1 ? "文字列の長さが不正です" : "ファイルが途中で終わっています");
            return;
        }
        cString s;
        if (len > 1) {
            s.resize((size_t)len);
            fp->ReadBytes(&s[0], (size_t)len);
            s.resize(strnlen(s.data(), (size_t)len));
        }
        v.push_back(std::move(s));
    }
}

inline void WriteTexts(cFileStream* fp, const cVector<cString>& v) {
    fp->WriteInt((int32_t)v.size());
    for (auto& s : v) {
        int32_t l = (int32_t)strlen(s.c_str()) + 1;
        fp->WriteInt(l);
        if (l != 1) fp->WriteBytes(s.c_str(), (size_t)l);
    }
}

// Makes room at pos by moving the elements from pos on one place up; the last one drops out
// and the size stays.
template <class V>
void OpenSlotAt(V& v, size_t pos) {
    if (pos >= v.size()) return;
    for (size_t i = v.size() - 1; i > pos; i--) v[i] = v[i - 1];
}

}  // namespace listio
