// Numbered lists of record names with which combo boxes offer a choice of database records,
// palette entries or variable names; the line at index k stands for record first + k.
#pragma once
#include "common/checked.h"
#include "data/cstring.h"
#include "common/text_helpers.h"

// The name of a record, whichever of the two names its type carries.
template <class R>
const cString& RecordName(const R& r) {
    if constexpr (requires { r.m_strName; }) return r.m_strName;
    else return r.m_szName;
}

// "%s %s" of the number and the name of every record from first on; with a first text, the
// line of record first is that text alone. Numbers are base + index, zero-padded to digits.
// A vector of no more than first records gives an empty list.
template <class R>
void MakeRecordNameListEx(cVector<cString>& out, const cVector<R>& records, const char* firstText, int first,
                          int digits, int base) {
    const int n = (int)records.size();
    out.clear();
    if (first < 0 || n <= first) return;
    out.resize((size_t)(n - first));
    cString num;
    for (int i = first; i < n; i++) {
        cString& line = out.CheckedAt(i - first);
        if (i == first && firstText) {
            line.Format("%s", firstText);
            continue;
        }
        IntToStrZero(num, base + i, digits);
        line.Format("%s %s", num.c_str(), RecordName(records.CheckedAt(i)).c_str());
    }
}

// Every record but record 0, numbered with three digits from 001.
template <class R>
void MakeRecordNameList(cVector<cString>& out, const cVector<R>& records) {
    MakeRecordNameListEx(out, records, nullptr, 1, 3, 0);
}
