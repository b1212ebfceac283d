// Records that only the fuzz targets and their seed maker know.
#pragma once
#include "common/record.h"

#include <cstdint>
#include <string>

// A record with plain runs, arrays and strings whose layout changes with the version.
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

// The play state's place in a replay file: a record of its own after the recording.
class cFuzzPlay : public cDataRecord {
public:
    int32_t m_nScore = 0;
    std::string m_strName;
    cFuzzPlay() { cFuzzPlay::DeclareFields(kDataVersion); }
    void DeclareFields(int) override {
        ClearFields();
        AddInt(&m_nScore);
        AddString(&m_strName);
    }
};
