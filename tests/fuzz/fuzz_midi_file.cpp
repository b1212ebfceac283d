// Reads a MIDI file from arbitrary bytes and converts the merged track into stream buffers.
#include "common/midi_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cMidiFile f;
    f.LoadBytes("fuzz", data, size);
    if (!f.Image()) return 0;
    // Small buffers too, so that many events fall on a buffer's edge.
    for (int bufSize : {kMidiBufSize, 40}) {
        std::vector<uint8_t> buf((size_t)bufSize);
        int pos = kMidiHeadSize;
        for (int i = 0; pos < f.ImageEnd(); i++) {
            int before = pos;
            FillStreamBuffer(f.Image(), f.ImageEnd(), &pos, buf.data(), bufSize);
            if (pos <= before) __builtin_trap();  // a buffer that takes nothing would stall the stream
        }
    }
    return 0;
}
