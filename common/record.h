// The serializable record: every persistent class lists its plain members and strings in
// DeclareFields (by data version); reading, writing, clearing, copying and comparing walk that
// list. A data file is an int32 version header followed by records.
#pragma once
#include "common/file_stream.h"
#include "common/types.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int kDataVersion = 646;

extern int g_nFileVersion;  // version of the file being read
extern int g_nDataVersion;  // current data version, written into every header
extern int g_bRemoveCR;     // reading deletes CR from strings (the game)
extern std::string g_strDummy;  // scratch members that take values older files stored
extern int g_nDummy;
extern short g_sDummy;

class cDataRecord;

// Frees the calling thread's scratch registries of record reading and writing (a worker calls
// it when its routine has returned).
void ReleaseRecordPool();

struct FIELDDATA {
    cDataRecord* owner;
    void* data;
    int32_t count;
    int8_t size;  // 1, 2, 4 or 8
};

struct STRINGDATA {
    cDataRecord* owner;
    std::string* str;
};

class cDataRecord {
public:
    std::vector<FIELDDATA> m_Field;
    std::vector<STRINGDATA> m_String;

    cDataRecord() {}
    // The registries are declared again before any use; a copy starts without them so that
    // it never points into the record it was copied from.
    cDataRecord(const cDataRecord&) {}
    virtual ~cDataRecord() {}
    cDataRecord& operator=(const cDataRecord& src);

    virtual void PreCompare(int nVersion) {}
    virtual void DeclareFields(int nVersion) {}
    // Both declare into a registry of their own for the time of the call and leave the
    // record's registries as they were.
    virtual void Read(cFileStream* fp);
    virtual void Write(cFileStream* fp);

    void ClearFields();
    void AddByte(char* p, int n = 1) { AddRun(p, n, 1); }
    void AddByte(signed char* p, int n = 1) { AddRun(p, n, 1); }
    void AddByte(unsigned char* p, int n = 1) { AddRun(p, n, 1); }
    void AddShort(short* p, int n = 1) { AddRun(p, n, 2); }
    void AddShort(unsigned short* p, int n = 1) { AddRun(p, n, 2); }
    void AddInt(int* p, int n = 1) { AddRun(p, n, 4); }
    void AddInt(unsigned int* p, int n = 1) { AddRun(p, n, 4); }
    void AddDouble(double* p, int n = 1) { AddRun(p, n, 8); }
    void AddString(std::string* p) {
        if (m_String.size() == m_String.capacity()) GrowStrings();
        const STRINGDATA e{this, p};
        m_String.push_back(e);
    }

    void Reset();
    void Copy(const cDataRecord& src);
    static int Compare(const cDataRecord& a, const cDataRecord& b);
    void RemoveCR();
    void ReadStrings(cFileStream* fp);
    void WriteStrings(cFileStream* fp);

    // Opening reads the whole file and its version header into g_nFileVersion; a file too
    // short for a header, or newer than this program's data version, is refused (null).
    static cFileStream* FileOpenRead(const char* path);
    static cFileStream* FileOpenWrite(const char* path);
    // Closes a stream; a write stream is committed here. Returns FALSE when that failed.
    static BOOL FileClose(cFileStream* fp);
    // Whether the last read stream closed had every count and run it announced.
    static bool LastReadComplete();

    int Load(const char* path);
    int Save(const char* path);
    int LoadLatest(const char* path, const char* ext);

protected:
    // Appends by const reference: that push_back stays inline, and every record's
    // declaration runs through here.
    void AddRun(void* p, int n, int size) {
        if (m_Field.size() == m_Field.capacity()) GrowFields();
        const FIELDDATA e{this, p, n, (int8_t)size};
        m_Field.push_back(e);
    }

private:
    // A registry's first growth takes room for a typical record at once, not one entry after
    // another: every record's construction declares into an empty one.
    void GrowFields();
    void GrowStrings();
};
