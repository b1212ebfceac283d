// Reads a replay file (stage, recording, play state) from arbitrary bytes, plays the recording
// back and writes the whole file again.
#include "game/shell/replay.h"

#include "tests/fuzz/fuzz_records.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Byte 0 bit 0: reading removes CR; then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzModeVersioned(data, size, [&](uint8_t mode, cFileStream& in, cFileStream& out) {
        g_bRemoveCR = mode & 1;
        cEdStage stage(kStageFlat), play(kStageFlat);
        cReplay r;
        cFuzzPlay state;
        bool hasState = false;
        if (!r.ReadParts(&in, stage, play, &state, &hasState)) {
            // Not a replay file: the recording alone, as the fuzzer may reach it more easily.
            cFileStream again(data + 5, size - 5, "fuzz");
            r.Read(&again);
            if (again.Bad()) return;
        }
        if (r.m_vDir.size() != r.m_vDirRun.size() || r.m_vButton.size() != r.m_vButtonRun.size()) __builtin_trap();
        int16_t d = 0, b = 0;
        for (int frame = 0; frame < 100000 && !r.Play(d, b); frame++) {
        }
        // What SaveFile writes, into memory.
        cEdStage::WriteTwoObject(&out, play, stage);
        r.Write(&out);
        state.Write(&out);
        g_bRemoveCR = 0;
    });
}
