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

// Texts of strings written: longer texts are cut here (the write buffer holds 5120 bytes).
static constexpr size_t kStringBuffer = 5120;

namespace {

// Layouts declared for one use borrow a registry and a layout from a per-thread pool instead
// of the record's own registry, which they leave as they found it. A record that was only
// copied, read and written so never holds a registry: a stage keeps hundreds of thousands of
// records, whose registries would outweigh them.
struct sRegistryPool {
    std::vector<std::vector<FIELDDATA>> fields;
    std::vector<std::vector<STRINGDATA>> strings;
    std::vector<cFieldLayout*> layouts;
    ~sRegistryPool() {
        for (cFieldLayout* l : layouts) delete l;
    }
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

bool IsScratchGlobal(const void* p) { return p == &g_nDummy || p == &g_sDummy || p == &g_strDummy; }

// The places of a declared registry: members of [lo, hi) by offset from the record when
// byOffset, everything else by address. False when byOffset and a place is neither a member
// nor a scratch global.
bool FillLayout(cFieldLayout& l, const cDataRecord& r, bool byOffset, const char* lo, const char* hi) {
    const intptr_t base = (intptr_t)&r;
    auto place = [&](const void* p, intptr_t& at, bool& member) {
        member = byOffset && (const char*)p >= lo && (const char*)p < hi;
        at = member ? (intptr_t)p - base : (intptr_t)p;
        return member || !byOffset || IsScratchGlobal(p);
    };
    l.fields.clear();
    l.strings.clear();
    l.before.clear();
    l.blocks.clear();
    size_t total = 0;
    for (const FIELDDATA& f : r.m_Field) {
        FIELDPLACE e{0, f.count, f.size, false};
        if (!place(f.data, e.at, e.member)) return false;
        l.fields.push_back(e);
        l.before.push_back(total);
        const size_t bytes = (size_t)f.count * f.size;
        total += bytes;
        if (bytes == 0) continue;
        cFieldLayout::sBlock* last = l.blocks.empty() ? nullptr : &l.blocks.back();
        if (last && last->member == e.member && last->at + (intptr_t)last->bytes == e.at) last->bytes += (uint32_t)bytes;
        else l.blocks.push_back({e.at, (uint32_t)bytes, e.member});
    }
    l.before.push_back(total);
    for (const STRINGDATA& s : r.m_String) {
        STRINGPLACE e{0, false};
        if (!place(s.str, e.at, e.member)) return false;
        l.strings.push_back(e);
    }
    return true;
}

// The layout of a record for one version: its class's shared one, or one declared for the
// time of this object.
class cLayoutUse {
public:
    cLayoutUse(cDataRecord& r, int nVersion) : m_pLayout(r.SharedLayout(nVersion)) {
        if (m_pLayout) return;
        sRegistryPool& pool = RegistryPool();
        if (pool.layouts.empty()) {
            m_pScratch = new cFieldLayout;
        } else {
            m_pScratch = pool.layouts.back();
            pool.layouts.pop_back();
        }
        {
            cBorrowedRegistry reg(r);
            r.DeclareFields(nVersion);
            FillLayout(*m_pScratch, r, false, nullptr, nullptr);
        }
        m_pLayout = m_pScratch;
    }
    ~cLayoutUse() {
        if (m_pScratch) RegistryPool().layouts.push_back(m_pScratch);
    }
    cLayoutUse(const cLayoutUse&) = delete;
    cLayoutUse& operator=(const cLayoutUse&) = delete;

    const cFieldLayout& operator*() const { return *m_pLayout; }
    const cFieldLayout* operator->() const { return m_pLayout; }

private:
    const cFieldLayout* m_pLayout;
    cFieldLayout* m_pScratch = nullptr;
};

// The runs of a layout are a few bytes each: moved as one or two fixed-size words (which may
// overlap) instead of through a call.
template <class W>
inline void MovePair(char* dst, const char* src, size_t n) {
    W a, b;
    memcpy(&a, src, sizeof(W));
    memcpy(&b, src + n - sizeof(W), sizeof(W));
    memcpy(dst, &a, sizeof(W));
    memcpy(dst + n - sizeof(W), &b, sizeof(W));
}

inline void MoveBytes(char* dst, const void* from, size_t n) {
    const char* src = (const char*)from;
    if (n >= 16) memmove(dst, src, n);
    else if (n >= 8) MovePair<uint64_t>(dst, src, n);
    else if (n >= 4) MovePair<uint32_t>(dst, src, n);
    else if (n >= 2) MovePair<uint16_t>(dst, src, n);
    else if (n == 1) *dst = *src;
}

template <class W>
inline void ZeroPair(char* dst, size_t n) {
    const W z = 0;
    memcpy(dst, &z, sizeof(W));
    memcpy(dst + n - sizeof(W), &z, sizeof(W));
}

inline void ZeroBytes(char* dst, size_t n) {
    if (n >= 16) memset(dst, 0, n);
    else if (n >= 8) ZeroPair<uint64_t>(dst, n);
    else if (n >= 4) ZeroPair<uint32_t>(dst, n);
    else if (n >= 2) ZeroPair<uint16_t>(dst, n);
    else if (n == 1) *dst = 0;
}

void StripCR(std::string& s) {
    if (!s.empty() && memchr(s.data(), '\r', s.size())) s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
}

void StripCR(cDataRecord& r, const cFieldLayout& l) {
    for (size_t i = 0; i < l.strings.size(); i++) StripCR(*l.String(i, r));
}

// Strings on file: an int32 count, then each one's length with its NUL and its bytes (length
// 1: empty, no bytes). str(i) is the string of entry i.
template <class Str>
void ReadStringsAs(cFileStream* fp, size_t count, Str str) {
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
        if ((size_t)i >= count) {
            fp->Skip((size_t)(len > 1 ? len : 0));
            CheckedAccessFailed('V', i, (int)count, (int)sizeof(STRINGDATA), eCheckedAction::PostClose);
            continue;
        }
        std::string& s = *str((size_t)i);
        if (len > 1) {
            const char* p = (const char*)fp->Take((size_t)len);
            s.assign(p, strnlen(p, (size_t)len));
        } else {
            s.clear();
        }
    }
}

template <class Str>
void WriteStringsAs(cFileStream* fp, size_t count, Str str) {
    fp->WriteInt((int32_t)count);
    for (size_t i = 0; i < count; i++) {
        std::string& s = *str(i);
        // Cut at the first NUL and to what the write buffer holds.
        size_t len = strnlen(s.c_str(), kStringBuffer - 1);
        if (len != s.size()) s.resize(len);
        int32_t l = (int32_t)len + 1;
        fp->WriteInt(l);
        if (l != 1) fp->WriteBytes(s.c_str(), (size_t)l);
    }
}

}  // namespace

void ReleaseRecordPool() {
    delete t_pRegistryPool;
    t_pRegistryPool = nullptr;
}

const cFieldLayout* PublishLayout(std::atomic<const cFieldLayout*>& slot, cDataRecord& rec, int nVersion,
                                  const char* lo, const char* hi) {
    cFieldLayout* l = new cFieldLayout;
    bool shareable;
    {
        cBorrowedRegistry reg(rec);
        rec.DeclareFields(nVersion);
        shareable = FillLayout(*l, rec, true, lo, hi);
    }
    if (!shareable) {
        delete l;
        return nullptr;
    }
    const cFieldLayout* expected = nullptr;
    if (slot.compare_exchange_strong(expected, l, std::memory_order_acq_rel)) return l;
    delete l;  // another thread's came first
    return expected;
}

void cDataRecord::GrowFields() { m_Field.reserve(m_Field.empty() ? 32 : m_Field.size() * 2); }
void cDataRecord::GrowStrings() { m_String.reserve(m_String.empty() ? 4 : m_String.size() * 2); }

void cDataRecord::ClearFields() {
    m_Field.clear();
    m_String.clear();
}

void cDataRecord::Reset() {
    cLayoutUse l(*this, g_nDataVersion);
    for (const auto& b : l->blocks) ZeroBytes(cFieldLayout::Place(b.at, b.member, *this), b.bytes);
    for (size_t i = 0; i < l->strings.size(); i++) l->String(i, *this)->clear();
}

void cDataRecord::Copy(const cDataRecord& src) {
    if (this == &src) return;
    cDataRecord& s = const_cast<cDataRecord&>(src);
    cLayoutUse to(*this, g_nDataVersion);
    cLayoutUse from(s, g_nDataVersion);
    if (&*to == &*from) {  // one class: block by block
        for (const auto& b : to->blocks) {
            MoveBytes(cFieldLayout::Place(b.at, b.member, *this), cFieldLayout::Place(b.at, b.member, s), b.bytes);
        }
        for (size_t i = 0; i < to->strings.size(); i++) *to->String(i, *this) = *to->String(i, s);
        return;
    }
    for (size_t i = 0; i < to->fields.size(); i++) {
        size_t k = i;
        if (k >= from->fields.size()) {
            CheckedAccessFailed('V', (int)i, (int)from->fields.size(), (int)sizeof(FIELDDATA), eCheckedAction::PostClose);
            if (from->fields.empty()) continue;
            k = 0;
        }
        memmove(to->Field(i, *this), from->Field(k, s), std::min(to->Bytes(i), from->Bytes(k)));
    }
    for (size_t i = 0; i < to->strings.size(); i++) {
        size_t k = i;
        if (k >= from->strings.size()) {
            CheckedAccessFailed('V', (int)i, (int)from->strings.size(), (int)sizeof(STRINGDATA), eCheckedAction::PostClose);
            if (from->strings.empty()) continue;
            k = 0;
        }
        *to->String(i, *this) = *from->String(k, s);
    }
}

int cDataRecord::Compare(const cDataRecord& ca, const cDataRecord& cb) {
    cDataRecord& a = const_cast<cDataRecord&>(ca);
    cDataRecord& b = const_cast<cDataRecord&>(cb);
    a.PreCompare(g_nDataVersion);
    b.PreCompare(g_nDataVersion);
    cLayoutUse la(a, g_nDataVersion);
    cLayoutUse lb(b, g_nDataVersion);
    for (size_t i = 0; i < la->fields.size(); i++) {
        const FIELDPLACE& fa = la->fields[i];
        size_t j = i;
        if (j >= lb->fields.size()) {
            CheckedAccessFailed('V', (int)i, (int)lb->fields.size(), (int)sizeof(FIELDDATA), eCheckedAction::PostClose);
            if (lb->fields.empty()) return 0;
            j = 0;
        }
        if (lb->Bytes(j) < la->Bytes(i)) return 0;
        const char* da = la->Field(i, a);
        const char* db = lb->Field(j, b);
        for (int k = 0; k < fa.count; k++) {
            const char* pa = da + (size_t)k * fa.size;
            const char* pb = db + (size_t)k * fa.size;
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
    for (size_t i = 0; i < la->strings.size(); i++) {
        size_t j = i;
        if (j >= lb->strings.size()) {
            CheckedAccessFailed('V', (int)i, (int)lb->strings.size(), (int)sizeof(STRINGDATA), eCheckedAction::PostClose);
            if (lb->strings.empty()) return 0;
            j = 0;
        }
        if (strcmp(la->String(i, a)->c_str(), lb->String(j, b)->c_str()) != 0) return 0;
    }
    return 1;
}

void cDataRecord::RemoveCR() {
    if (!m_String.empty()) {
        for (auto& s : m_String) StripCR(*s.str);
        return;
    }
    // A record without a registry of its own (a copy, or one only read) works on its layout.
    cLayoutUse l(*this, g_nDataVersion);
    StripCR(*this, *l);
}

void cDataRecord::Read(cFileStream* fp) {
    cLayoutUse l(*this, g_nFileVersion);
    int32_t n = 0;
    if (!fp->ReadInt(n)) return;
    if (n < 0) fp->Fail("フィールド数が不正です");
    const size_t declared = l->fields.size();
    // Usually every run the file holds is registered and there: one check for them all.
    if (n > 0 && (size_t)n <= declared) {
        if (const uint8_t* p = fp->Take(l->before[(size_t)n])) {
            if ((size_t)n == declared) {
                for (const auto& b : l->blocks) {
                    MoveBytes(cFieldLayout::Place(b.at, b.member, *this), p, b.bytes);
                    p += b.bytes;
                }
            } else {
                for (int32_t i = 0; i < n; i++) {
                    size_t len = l->Bytes((size_t)i);
                    MoveBytes(l->Field((size_t)i, *this), p, len);
                    p += len;
                }
            }
            n = 0;  // all read
        }
    }
    for (int32_t i = 0; i < n && !fp->Bad(); i++) {
        if ((size_t)i < declared) {
            fp->ReadBytes(l->Field((size_t)i, *this), l->Bytes((size_t)i));
            continue;
        }
        // More runs than this version registers: reported as a bad index, once for the
        // count, the size and the data, and the run's bytes are skipped.
        for (int k = 0; k < 3; k++) CheckedAccessFailed('V', i, (int)declared, (int)sizeof(FIELDDATA), eCheckedAction::PostClose);
        if (declared == 0) {
            fp->Fail("登録のないフィールドがあります");
            break;
        }
        fp->Skip(l->Bytes(0));
    }
    ReadStringsAs(fp, l->strings.size(), [&](size_t i) { return l->String(i, *this); });
    if (g_bRemoveCR) {
        // The strings of the file's version; a version without strings strips the current ones.
        if (!l->strings.empty()) {
            StripCR(*this, *l);
        } else {
            cLayoutUse now(*this, g_nDataVersion);
            StripCR(*this, *now);
        }
    }
}

void cDataRecord::ReadStrings(cFileStream* fp) {
    ReadStringsAs(fp, m_String.size(), [&](size_t i) { return m_String[i].str; });
    if (g_bRemoveCR) RemoveCR();
}

void cDataRecord::Write(cFileStream* fp) {
    cLayoutUse l(*this, g_nDataVersion);
    uint8_t* p = fp->Extend(4 + l->before.back());
    const int32_t n = (int32_t)l->fields.size();
    memcpy(p, &n, 4);
    p += 4;
    for (const auto& b : l->blocks) {
        MoveBytes((char*)p, cFieldLayout::Place(b.at, b.member, *this), b.bytes);
        p += b.bytes;
    }
    WriteStringsAs(fp, l->strings.size(), [&](size_t i) { return l->String(i, *this); });
}

void cDataRecord::WriteStrings(cFileStream* fp) {
    WriteStringsAs(fp, m_String.size(), [&](size_t i) { return m_String[i].str; });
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
