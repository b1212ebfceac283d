// Data-file streams.
#include "common/file_stream.h"
#include "common/log.h"
#include "common/platform.h"

#include <cstdio>

// The range constructor copies the bytes into m_Data, so the caller's buffer need not outlive the
// stream. A null data with size 0 gives an empty stream.
cFileStream::cFileStream(const void* data, size_t size, const char* name)
    : m_Data((const uint8_t*)data, (const uint8_t*)data + size), m_strName(name ? name : "") {}

cFileStream::cFileStream(const char* path) : m_bWriter(true), m_strName(path ? path : "") {}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
    out.clear();
    cThreadFileWork work;
    FILE* fp = PlatFileOpen(path, "rb");
    if (!fp) return false;
    setvbuf(fp, nullptr, _IONBF, 0);  // read straight into the buffers below
    // One read when the size is known; a file that grows meanwhile is read on in pieces.
    long size = -1;
    if (fseek(fp, 0, SEEK_END) == 0) size = ftell(fp);
    // A failed rewind sets size to -1, which skips the one-shot read below; only the piece loop
    // then reads.
    if (fseek(fp, 0, SEEK_SET) != 0) size = -1;
    if (size > 0) {
        out.resize((size_t)size);
        // Shrinking out to the count fread returned keeps only bytes actually read when the file
        // shrank or a read failed. The loop after it takes anything past the measured size.
        out.resize(fread(out.data(), 1, (size_t)size, fp));
    }
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) out.insert(out.end(), buf, buf + n);
    // Only ferror decides the result, so an empty file returns true with out empty.
    bool ok = !ferror(fp);
    fclose(fp);
    return ok;
}

bool WriteWholeFile(const char* path, const void* data, size_t size) {
    cFileStream fs(path);
    fs.WriteBytes(data, size);
    return fs.Commit();
}

cFileStream* cFileStream::OpenRead(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    // The stream is built empty and then swapped with bytes, so the file's contents are moved in
    // rather than copied a second time.
    cFileStream* fs = new cFileStream(nullptr, 0, path);
    fs->m_Data.swap(bytes);
    return fs;
}

cFileStream* cFileStream::OpenWrite(const char* path) {
    // Fail at once when the folder cannot take the temporary file.
    cThreadFileWork work;
    // The probe uses the same ".tmp~" name that Commit writes later, and deletes it again at once.
    std::string tmp = std::string(path) + ".tmp~";
    FILE* fp = PlatFileOpen(tmp.c_str(), "wb");
    if (!fp) return nullptr;
    fclose(fp);
    PlatDeleteFile(tmp.c_str());
    return new cFileStream(path);
}

void cFileStream::Fail(const char* why) {
    // Only the first failure is logged. Later calls just keep m_bBad set, so the log names the
    // position where reading first went wrong.
    if (!m_bBad) ReportLog("データファイルの読み込みを中止しました : %s (%s, %u バイト目)", m_strName.c_str(), why, (unsigned)m_nPos);
    m_bBad = true;
}

bool cFileStream::ReadFailed() {
    if (!m_bBad) Fail("ファイルが途中で終わっています");
    return false;
}

bool cFileStream::Skip(size_t n) {
    if (m_bBad) return false;
    // n is compared with the bytes left rather than adding it to m_nPos, so a huge n cannot wrap
    // past the end.
    if (n > m_Data.size() - m_nPos) {
        Fail("ファイルが途中で終わっています");
        return false;
    }
    m_nPos += n;
    return true;
}

bool cFileStream::CountFailed(int32_t& n, const char* what) {
    char why[128];
    snprintf(why, sizeof why, "%s の数 %d が不正です", what ? what : "要素", (int)n);
    Fail(why);
    // n is zeroed so that a caller ignoring the false result loops over no elements.
    n = 0;
    return false;
}

void cFileStream::WriteBytes(const void* src, size_t n) {
    if (n) m_Data.insert(m_Data.end(), (const uint8_t*)src, (const uint8_t*)src + n);
}

bool cFileStream::Commit() {
    std::string tmp = m_strName + ".tmp~";
    FILE* fp = PlatFileOpen(tmp.c_str(), "wb");
    if (!fp) {
        ReportLog("書き込みに失敗しました : %s", m_strName.c_str());
        return false;
    }
    // An empty stream skips fwrite and still produces an empty target.
    bool ok = m_Data.empty() || fwrite(m_Data.data(), 1, m_Data.size(), fp) == m_Data.size();
    // Flush and close are both checked, so data lost in the final write-out counts as failure. The
    // temporary replaces the target only when all steps succeeded; otherwise it is deleted and the
    // old file stays as it was.
    ok = (fflush(fp) == 0) && ok;
    ok = (fclose(fp) == 0) && ok;
    if (ok) ok = PlatReplaceFile(tmp.c_str(), m_strName.c_str());
    if (!ok) {
        PlatDeleteFile(tmp.c_str());
        ReportLog("書き込みに失敗しました : %s", m_strName.c_str());
    }
    return ok;
}
