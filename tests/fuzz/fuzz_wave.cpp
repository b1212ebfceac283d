// Reads a sound effect's WAVE file (chunk walk, PCM format, samples) from arbitrary bytes.
#include "game/graphics/ds_wave.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back((uint8_t)(x >> (8 * i)));
}
void PutId(std::vector<uint8_t>& v, const char* id) { v.insert(v.end(), id, id + 4); }

// A small valid file in the corpus folder, so that the fuzzer starts from the chunk layout.
void WriteSeed(int argc, char** argv) {
    for (int i = argc - 1; i > 0; i--) {
        struct stat st;
        if (argv[i][0] == '-' || stat(argv[i], &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        std::vector<uint8_t> body;
        PutId(body, "WAVE");
        PutId(body, "fmt ");
        Put32(body, 16);
        const uint8_t fmt[16] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0, 1, 0, 8, 0};
        body.insert(body.end(), fmt, fmt + 16);
        PutId(body, "data");
        Put32(body, 8);
        for (int k = 0; k < 8; k++) body.push_back((uint8_t)(k * 30));
        std::vector<uint8_t> file;
        PutId(file, "RIFF");
        Put32(file, (uint32_t)body.size());
        file.insert(file.end(), body.begin(), body.end());
        std::string path = std::string(argv[i]) + "/seed.wav";
        if (FILE* fp = fopen(path.c_str(), "wb")) {
            fwrite(file.data(), 1, file.size(), fp);
            fclose(fp);
        }
        return;
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    WriteSeed(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cMemRiffReader r(data, size);
    WAVEDATA w;
    if (DS_ReadWaveFrom(r, &w)) {
        // Touch every sample, so that a size larger than the copy shows.
        volatile uint8_t sum = 0;
        for (uint32_t i = 0; i < w.dwSize; i++) sum = (uint8_t)(sum + w.lpData[i]);
        DS_FreeWave(&w);
    }
    return 0;
}
