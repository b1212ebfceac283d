// The serializable record: every persistent class lists its plain members and strings in
// DeclareFields (by data version); reading, writing, clearing, copying and comparing walk that
// list. A data file is an int32 version header followed by records.
#pragma once
#include "common/file_stream.h"
#include "common/types.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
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

// A registry as places instead of addresses: a member by its offset in the record, anything
// else (the scratch globals) by its address. A class whose registry depends on the data
// version alone builds one per version once and shares it between all its records; other
// classes declare one for each use.
struct FIELDPLACE {
    intptr_t at;
    int32_t count;
    int8_t size;
    bool member;
};

struct STRINGPLACE {
    intptr_t at;
    bool member;
};

class cFieldLayout {
public:
    std::vector<FIELDPLACE> fields;
    std::vector<STRINGPLACE> strings;
    std::vector<size_t> before;  // bytes of the runs before run i; the last entry: all of them
    // Neighbouring runs that are neighbours in the record too, merged for moving the whole
    // base part at once.
    struct sBlock {
        intptr_t at;
        uint32_t bytes;
        bool member;
    };
    std::vector<sBlock> blocks;

    static char* Place(intptr_t at, bool member, const cDataRecord& r) {
        return (char*)(member ? (intptr_t)&r + at : at);
    }
    char* Field(size_t i, const cDataRecord& r) const { return Place(fields[i].at, fields[i].member, r); }
    std::string* String(size_t i, const cDataRecord& r) const {
        return (std::string*)Place(strings[i].at, strings[i].member, r);
    }
    size_t Bytes(size_t i) const { return (size_t)fields[i].count * fields[i].size; }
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
    // Registries stay as they are: a record's own registry only ever names its own members.
    cDataRecord& operator=(const cDataRecord&) { return *this; }

    virtual void PreCompare(int nVersion) {}
    virtual void DeclareFields(int nVersion) {}
    // The class's shared layout for a version (SharedLayoutOf), or null: declared on each use.
    virtual const cFieldLayout* SharedLayout(int nVersion) { return nullptr; }
    // Both work on the class's layout (or one declared for the call) and leave the record's
    // registries as they were.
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

    // Reset, Copy, Compare and RemoveCR work on the layout of the current data version; none
    // of them changes a record's own registries.
    void Reset();
    void Copy(const cDataRecord& src);
    static int Compare(const cDataRecord& a, const cDataRecord& b);
    void RemoveCR();
    // The strings of the record's own registry.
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

// Builds the layout of rec's class for nVersion into slot (first caller wins); null when rec
// registers something that is neither inside [lo, hi) nor a scratch global.
const cFieldLayout* PublishLayout(std::atomic<const cFieldLayout*>& slot, cDataRecord& rec, int nVersion,
                                  const char* lo, const char* hi);

// A class's shared layouts, one per data version, built on first use (by any thread). Only for
// a class whose DeclareFields registers the same members for every record of a version; final,
// so that no derived class declares others under its layout.
template <class T>
const cFieldLayout* SharedLayoutOf(T& rec, int nVersion) {
    static_assert(std::is_final_v<T>, "a derived class may declare other fields");
    static std::atomic<const cFieldLayout*> s_Layouts[kDataVersion + 1];
    if (nVersion < 0 || nVersion > kDataVersion) return nullptr;
    const cFieldLayout* p = s_Layouts[nVersion].load(std::memory_order_acquire);
    if (p) return p;
    return PublishLayout(s_Layouts[nVersion], rec, nVersion, (const char*)&rec, (const char*)&rec + sizeof(T));
}
