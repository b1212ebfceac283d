// Writes a short Ogg Vorbis tone for the music tests, encoded with libvorbis.
// Usage: make_ogg <out.ogg> <channels 1|2> <sample rate> <milliseconds>
#include "vorbis_encode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: make_ogg <out.ogg> <channels> <rate> <ms>\n");
        return 2;
    }
    int channels = atoi(argv[2]);
    long rate = atol(argv[3]);
    long frames = rate * atol(argv[4]) / 1000;
    if (channels < 1 || channels > 2 || rate < 8000 || frames <= 0) {
        fprintf(stderr, "make_ogg: bad arguments\n");
        return 2;
    }
    // A tone per channel (440 Hz, 660 Hz) with 10 ms ramps at both ends.
    const double freq[2] = {440.0, 660.0};
    const long ramp = rate / 100;
    std::vector<float> pcm((size_t)(frames * channels));
    for (long t = 0; t < frames; t++) {
        double gain = 0.3;
        if (t < ramp) gain *= (double)t / ramp;
        if (frames - t < ramp) gain *= (double)(frames - t) / ramp;
        for (int c = 0; c < channels; c++)
            pcm[(size_t)(t * channels + c)] = (float)(gain * std::sin(2.0 * M_PI * freq[c] * (double)t / (double)rate));
    }
    std::vector<uint8_t> ogg = EncodeVorbis(pcm, channels, rate, 4242);
    if (ogg.empty()) {
        fprintf(stderr, "make_ogg: encoder set-up failed\n");
        return 1;
    }
    FILE* fp = fopen(argv[1], "wb");
    if (!fp) {
        perror(argv[1]);
        return 1;
    }
    bool ok = fwrite(ogg.data(), 1, ogg.size(), fp) == ogg.size();
    if (fclose(fp) != 0) ok = false;
    if (!ok) {
        fprintf(stderr, "make_ogg: writing %s failed\n", argv[1]);
        remove(argv[1]);
        return 1;
    }
    return 0;
}
