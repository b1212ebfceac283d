// Puts the file that a default record writes into the fuzz corpus folder, so that the fuzzer
// starts from a valid file instead of from nothing.
#pragma once
#include "common/record.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

template <class T>
void WriteDefaultSeed(int argc, char** argv, const char* name) {
    for (int i = argc - 1; i > 0; i--) {
        struct stat st;
        if (argv[i][0] == '-' || stat(argv[i], &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        T record;
        cFileStream out("unused");
        out.WriteInt(g_nDataVersion);
        record.Write(&out);
        std::string path = std::string(argv[i]) + "/" + name;
        if (FILE* fp = fopen(path.c_str(), "wb")) {
            fwrite(out.Bytes().data(), 1, out.Bytes().size(), fp);
            fclose(fp);
        }
        return;
    }
}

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

// Reads one record of class T and writes it again.
template <class T>
int FuzzRecord(const uint8_t* data, size_t size) {
    return FuzzVersioned(data, size, [](cFileStream& in, cFileStream& out) {
        T r;
        r.Read(&in);
        r.Write(&out);
    });
}
