// Record base and data files.
#include "common/record.h"
#include "common/checked.h"
#include "common/log.h"
#include "common/paths.h"

#include <algorithm>
#include <cstring>

int g_nFileVersion = 0;
int g_nDataVersion = kDataVersion;
int g_bRemoveCR = 0;
std::string g_strDummy;
int g_nDummy = 0;
short g_sDummy = 0;

static bool s_bLastReadComplete = true;

namespace {

// Read and Write declare into registries borrowed from a per-thread pool instead of the
// record's own, which they leave as they found it. A record that was only copied, read and
// written so never holds a registry: a stage keeps hundreds of thousands of records, whose
// registries would outweigh them, and growing one for every record read dominated a load.
struct sRegistryPool {
    std::vector<std::vector<FIELDDATA>> fields;
    std::vector<std::vector<STRINGDATA>> strings;
};
// A plain pointer: with MinGW's emulated TLS a thread_local that has a destructor may be
// destroyed after the thread's TLS block was freed, which corrupts the heap. A worker releases
// its pool when its routine returns (ReleaseRecordPool); the first thread's lives to the end.
thread_local sRegistryPool* t_pRegistryPool = nullptr;

sRegistryPool& RegistryPool() {
    if (!t_pRegistryPool) t_pRegistryPool = new sRegistryPool;
    return *t_pRegistryPool;
}

class cBorrowedRegistry {
public:
    explicit cBorrowedRegistry(cDataRecord& r) : m_Record(r) {
        sRegistryPool& pool = RegistryPool();
        if (!pool.fields.empty()) {
            m_Field.swap(pool.fields.back());
            pool.fields.pop_back();
        }
        if (!pool.strings.empty()) {
            m_String.swap(pool.strings.back());
            pool.strings.pop_back();
        }
        m_Record.m_Field.swap(m_Field);
        m_Record.m_String.swap(m_String);
    }
    ~cBorrowedRegistry() {
        m_Record.m_Field.swap(m_Field);
        m_Record.m_String.swap(m_String);
        m_Field.clear();
        m_String.clear();
        sRegistryPool& pool = RegistryPool();
        pool.fields.push_back(std::move(m_Field));
        pool.strings.push_back(std::move(m_String));
    }
    cBorrowedRegistry(const cBorrowedRegistry&) = delete;
    cBorrowedRegistry& operator=(const cBorrowedRegistry&) = delete;

private:
    cDataRecord& m_Record;
    std::vector<FIELDDATA> m_Field;  // the record's own while borrowed
    std::vector<STRINGDATA> m_String;
};

void StripCR(std::vector<STRINGDATA>& strings) {
    for (auto& s : strings) s.str->erase(std::remove(s.str->begin(), s.str->end(), '\r'), s.str->end());
}

}  // namespace

void ReleaseRecordPool() {
    delete t_pRegistryPool;
    t_pRegistryPool = nullptr;
}

// Texts of strings written: longer texts are cut here (the write buffer holds 5120 bytes).
static constexpr size_t kStringBuffer = 5120;

cDataRecord& cDataRecord::operator=(const cDataRecord& src) {
    if (this == &src) return *this;
    DeclareFields(g_nDataVersion);
    const_cast<cDataRecord&>(src).PreCompare(g_nDataVersion);
    // Carry src's registry over by offsets, so that it describes this record's members.
    const char* srcBase = (const char*)&src;
    char* base = (char*)this;
    m_Field.resize(src.m_Field.size());
    for (size_t i = 0; i < src.m_Field.size(); i++) {
        const FIELDDATA& s = src.m_Field[i];
        m_Field[i] = {this, base + ((const char*)s.data - srcBase), s.count, s.size};
    }
    m_String.resize(src.m_String.size());
    for (size_t i = 0; i < src.m_String.size(); i++) {
        const STRINGDATA& s = src.m_String[i];
        m_String[i] = {this, (std::string*)(base + ((const char*)s.str - srcBase))};
    }
    return *this;
}

void cDataRecord::GrowFields() { m_Field.reserve(m_Field.empty() ? 32 : m_Field.size() * 2); }
void cDataRecord::GrowStrings() { m_String.reserve(m_String.empty() ? 4 : m_String.size() * 2); }

void cDataRecord::ClearFields() {
    m_Field.clear();
    m_String.clear();
}

void cDataRecord::Reset() {
    DeclareFields(g_nDataVersion);
    for (auto& f : m_Field) memset(f.data, 0, (size_t)f.count * f.size);
    for (auto& s : m_String) s.str->clear();
}

void cDataRecord::Copy(const cDataRecord& src) {
    DeclareFields(g_nDataVersion);
    cDataRecord& s = const_cast<cDataRecord&>(src);
    s.DeclareFields(g_nDataVersion);
    for (size_t i = 0; i < m_Field.size(); i++) {
        const FIELDDATA& from = CheckedAt(s.m_Field, (int)i);
        memmove(m_Field[i].data, from.data, (size_t)m_Field[i].count * m_Field[i].size);
    }
    for (size_t i = 0; i < m_String.size(); i++) *m_String[i].str = *CheckedAt(s.m_String, (int)i).str;
}

int cDataRecord::Compare(const cDataRecord& ca, const cDataRecord& cb) {
    cDataRecord& a = const_cast<cDataRecord&>(ca);
    cDataRecord& b = const_cast<cDataRecord&>(cb);
    a.PreCompare(g_nDataVersion);
    b.PreCompare(g_nDataVersion);
    a.DeclareFields(g_nDataVersion);
    b.DeclareFields(g_nDataVersion);
    for (size_t i = 0; i < a.m_Field.size(); i++) {
        const FIELDDATA& fa = a.m_Field[i];
        const FIELDDATA& fb = CheckedAt(b.m_Field, (int)i);
        for (int k = 0; k < fa.count; k++) {
            const char* pa = (const char*)fa.data + (size_t)k * fa.size;
            const char* pb = (const char*)fb.data + (size_t)k * fa.size;
            bool equal = true;
            switch (fa.size) {
            case 1: equal = *(const int8_t*)pa == *(const int8_t*)pb; break;
            case 2: { int16_t x, y; memcpy(&x, pa, 2); memcpy(&y, pb, 2); equal = x == y; break; }
            case 4: { int32_t x, y; memcpy(&x, pa, 4); memcpy(&y, pb, 4); equal = x == y; break; }
            case 8: { double x, y; memcpy(&x, pa, 8); memcpy(&y, pb, 8); equal = x == y; break; }
            default: equal = memcmp(pa, pb, (size_t)fa.size) == 0; break;
            }
            if (!equal) return 0;
        }
    }
    for (size_t i = 0; i < a.m_String.size(); i++) {
        if (strcmp(a.m_String[i].str->c_str(), CheckedAt(b.m_String, (int)i).str->c_str()) != 0) return 0;
    }
    return 1;
}

void cDataRecord::RemoveCR() {
    if (!m_String.empty()) {
        StripCR(m_String);
        return;
    }
    // A record without a registry of its own (a copy, or one only read) is declared for this.
    cBorrowedRegistry reg(*this);
    DeclareFields(g_nDataVersion);
    StripCR(m_String);
}

void cDataRecord::Read(cFileStream* fp) {
    cBorrowedRegistry reg(*this);
    DeclareFields(g_nFileVersion);
    int32_t n = 0;
    if (fp->ReadInt(n)) {
        if (n < 0) {
            fp->Fail("フィールド数が不正です");
        }
        // Usually every run the file holds is registered and there: one check for them all.
        if (n > 0 && (size_t)n <= m_Field.size()) {
            size_t total = 0;
            for (int32_t i = 0; i < n; i++) total += (size_t)m_Field[(size_t)i].count * m_Field[(size_t)i].size;
            if (const uint8_t* p = fp->Take(total)) {
                for (int32_t i = 0; i < n; i++) {
                    const FIELDDATA& f = m_Field[(size_t)i];
                    size_t len = (size_t)f.count * f.size;
                    memcpy(f.data, p, len);
                    p += len;
                }
                n = 0;  // all read
            }
        }
        for (int32_t i = 0; i < n && !fp->Bad(); i++) {
            if ((size_t)i < m_Field.size()) {
                FIELDDATA& f = m_Field[(size_t)i];
                fp->ReadBytes(f.data, (size_t)f.count * f.size);
                continue;
            }
            // More runs than this version registers: reported as a bad index, once for the
            // count, the size and the data, and the run's bytes are skipped.
            for (int k = 0; k < 3; k++) CheckedAccessFailed('V', i, (int)m_Field.size(), (int)sizeof(FIELDDATA), eCheckedAction::PostClose);
            if (m_Field.empty()) {
                fp->Fail("登録のないフィールドがあります");
                break;
            }
            fp->Skip((size_t)m_Field[0].count * m_Field[0].size);
        }
        ReadStrings(fp);
    }
    // The record's own registry comes back as it was: declared for the current version, or
    // none, to be declared before its next use.
}

void cDataRecord::ReadStrings(cFileStream* fp) {
    int32_t m = 0;
    if (!fp->ReadCount(m, 4, "文字列")) m = 0;
    std::string text;
    for (int32_t i = 0; i < m; i++) {
        int32_t len = 0;
        if (!fp->ReadInt(len)) break;
        if (len < 1 || (len > 1 && (size_t)len > fp->Left())) {
            if (len < 1) fp->Fail("文字列の長さが不正です");
            else fp->Fail("ファイルが途中で終わっています");
            break;
        }
        text.clear();
        if (len > 1) {
            text.resize((size_t)len);
            fp->ReadBytes(&text[0], (size_t)len);
            text.resize(strnlen(text.data(), (size_t)len));
        }
        if ((size_t)i < m_String.size()) {
            m_String[(size_t)i].str->swap(text);
        } else {
            CheckedAccessFailed('V', i, (int)m_String.size(), (int)sizeof(STRINGDATA), eCheckedAction::PostClose);
        }
    }
    if (g_bRemoveCR) RemoveCR();
}

void cDataRecord::Write(cFileStream* fp) {
    cBorrowedRegistry reg(*this);
    DeclareFields(g_nDataVersion);
    size_t total = 4;
    for (auto& f : m_Field) total += (size_t)f.count * f.size;
    uint8_t* p = fp->Extend(total);
    int32_t n = (int32_t)m_Field.size();
    memcpy(p, &n, 4);
    p += 4;
    for (auto& f : m_Field) {
        size_t len = (size_t)f.count * f.size;
        memcpy(p, f.data, len);
        p += len;
    }
    WriteStrings(fp);
}

void cDataRecord::WriteStrings(cFileStream* fp) {
    fp->WriteInt((int32_t)m_String.size());
    for (auto& s : m_String) {
        // Cut at the first NUL and to what the write buffer holds.
        size_t len = strnlen(s.str->c_str(), kStringBuffer - 1);
        if (len != s.str->size()) s.str->resize(len);
        int32_t l = (int32_t)len + 1;
        fp->WriteInt(l);
        if (l != 1) fp->WriteBytes(s.str->c_str(), (size_t)l);
    }
}

cFileStream* cDataRecord::FileOpenRead(const char* path) {
    char buf[260];
    snprintf(buf, sizeof buf, "%s", (path && *path) ? path : "err");
    cFileStream* fp = cFileStream::OpenRead(buf);
    if (!fp) return nullptr;
    int32_t version = 0;
    if (!fp->ReadInt(version)) {  // logged by the stream: too short for a header
        delete fp;
        return nullptr;
    }
    if (version > g_nDataVersion) {
        ReportLog("%s のデータバージョン %d はこのプログラム (%d) より新しいので読み込みません", buf, (int)version, g_nDataVersion);
        delete fp;
        return nullptr;
    }
    g_nFileVersion = version;
    return fp;
}

cFileStream* cDataRecord::FileOpenWrite(const char* path) {
    cFileStream* fp = cFileStream::OpenWrite(path);
    if (fp) fp->WriteInt(g_nDataVersion);
    return fp;
}

BOOL cDataRecord::FileClose(cFileStream* fp) {
    if (!fp) return FALSE;
    BOOL ok = TRUE;
    if (fp->IsWriter()) ok = fp->Commit();
    else s_bLastReadComplete = !fp->Bad();
    delete fp;
    return ok;
}

bool cDataRecord::LastReadComplete() { return s_bLastReadComplete; }

int cDataRecord::Load(const char* path) {
    cFileStream* fp = FileOpenRead(path);
    if (!fp) return 0;
    Read(fp);
    FileClose(fp);
    return 1;
}

int cDataRecord::Save(const char* path) {
    cFileStream* fp = FileOpenWrite(path);
    if (!fp) return 0;
    Write(fp);
    return FileClose(fp) ? 1 : 0;
}

int cDataRecord::LoadLatest(const char* path, const char* ext) {
    char found[260];
    if (!FindLatestNumbered(found, path, ext)) return 0;
    return Load(found);
}
