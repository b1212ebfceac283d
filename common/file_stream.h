// Binary data-file streams. A read stream holds the whole file and knows how many bytes are
// left, so no count from a file is used before it is checked. A write stream collects the
// bytes and, on close, writes them to a temporary file in the same folder that replaces the
// target only when complete: a failed save never destroys the previous good file.
#pragma once
#include "common/thread.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class cFileStream {
public:
    // Reading from memory (the fuzz targets and tests use it directly).
    cFileStream(const void* data, size_t size, const char* name = "memory");
    // Writing: collects bytes for path.
    explicit cFileStream(const char* path);

    static cFileStream* OpenRead(const char* path);   // null when the file cannot be read
    static cFileStream* OpenWrite(const char* path);

    bool IsWriter() const { return m_bWriter; }
    const std::string& Name() const { return m_strName; }

    // --- reading: every call fails (returns false, reads nothing) once the stream is bad.
    size_t Left() const { return m_bBad ? 0 : m_Data.size() - m_nPos; }
    size_t Pos() const { return m_nPos; }
    bool Bad() const { return m_bBad; }
    // Marks the stream bad with a report-log line naming the file and position.
    void Fail(const char* why);
    bool ReadBytes(void* dst, size_t n) {
        if (m_bBad || n > m_Data.size() - m_nPos) return ReadFailed();
        if (n) memcpy(dst, m_Data.data() + m_nPos, n);
        m_nPos += n;
        return true;
    }
    // The next n bytes, taken at once; null (nothing taken, the stream not marked) when fewer
    // are left or the stream is bad.
    const uint8_t* Take(size_t n) {
        if (m_bBad || n > m_Data.size() - m_nPos) return nullptr;
        const uint8_t* p = m_Data.data() + m_nPos;
        m_nPos += n;
        return p;
    }
    bool Skip(size_t n);
    bool ReadInt(int32_t& v) { return ReadBytes(&v, 4); }
    // Reads an int32 count of elements of elemSize bytes each, checked against the bytes left.
    bool ReadCount(int32_t& n, size_t elemSize, const char* what) {
        if (!ReadInt(n)) return false;
        if (n < 0 || (elemSize && (uint64_t)n * elemSize > Left())) return CountFailed(n, what);
        return true;
    }

    // --- writing
    void WriteBytes(const void* src, size_t n);
    // Room for n more bytes at the end, to be filled by the caller.
    uint8_t* Extend(size_t n) {
        size_t at = m_Data.size();
        m_Data.resize(at + n);
        return m_Data.data() + at;
    }
    void WriteInt(int32_t v) { WriteBytes(&v, 4); }
    const std::vector<uint8_t>& Bytes() const { return m_Data; }
    // Writes the collected bytes through the temporary file; false on any failure.
    bool Commit();

private:
    // The reports of the two reads above: false, the stream marked bad (n set to 0).
    bool ReadFailed();
    bool CountFailed(int32_t& n, const char* what);

    cThreadFileWork m_Work;  // a worker holding a stream is never ended by force
    std::vector<uint8_t> m_Data;
    size_t m_nPos = 0;
    bool m_bBad = false;
    bool m_bWriter = false;
    std::string m_strName;
};

// Whole-file helpers for tests and tools.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out);
bool WriteWholeFile(const char* path, const void* data, size_t size);
