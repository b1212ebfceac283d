// Input forms shared by the fuzz targets and the seed maker (make_fuzz_seeds) that writes
// their starting corpus at build time.
#pragma once
#include "common/record.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

// Takes the version header from the first four bytes of a fuzz input (an input too short, or
// newer than the program, is not a file the readers ever get) and calls f with a stream over the
// rest and a stream to write into.
template <class F>
int FuzzVersioned(const uint8_t* data, size_t size, F f) {
    if (size < 4) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    cFileStream in(data + 4, size - 4, "fuzz");
    cFileStream out("unused");
    f(in, out);
    return 0;
}

// Targets with modes: byte 0 chooses the mode, the rest is the file as its writer saved it
// (version header first). f gets the mode byte as well.
template <class F>
int FuzzModeVersioned(const uint8_t* data, size_t size, F f) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    return FuzzVersioned(data + 1, size - 1, [&](cFileStream& in, cFileStream& out) { f(mode, in, out); });
}

// Reads one record of class T and writes it again.
template <class T>
int FuzzRecord(const uint8_t* data, size_t size) {
    return FuzzVersioned(data, size, [](cFileStream& in, cFileStream& out) {
        T r;
        r.Read(&in);
        r.Write(&out);
    });
}

// Writes the input into a scratch file of the current folder (CTest runs each target in a
// folder of its own) and returns its name; the process id keeps parallel jobs apart, and the
// file goes when the process ends.
inline const char* FuzzScratchFile(const char* target, const uint8_t* data, size_t size) {
    static std::string path;
    if (path.empty()) {
        path = std::string(target) + "_" + std::to_string(getpid()) + ".tmp";
        atexit([] { remove(path.c_str()); });
    }
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) return nullptr;
    fwrite(data, 1, size, fp);
    fclose(fp);
    return path.c_str();
}
