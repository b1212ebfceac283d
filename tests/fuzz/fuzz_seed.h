// Puts the file that a default record writes into the fuzz corpus folder, so that the fuzzer
// starts from a valid file instead of from nothing.
#pragma once
#include "common/record.h"

#include <cstdio>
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
