// Reads a replay file (stage, recording, play state) from arbitrary bytes, plays the recording
// back and writes the whole file again.
#include "game/shell/replay.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The play state's place in the file: a record of its own after the recording.
class cFuzzPlay : public cDataRecord {
public:
    int32_t m_nScore = 0;
    std::string m_strName;
    cFuzzPlay() { cFuzzPlay::DeclareFields(kDataVersion); }
    void DeclareFields(int) override {
        ClearFields();
        AddInt(&m_nScore);
        AddString(&m_strName);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    WriteDefaultSeed<cReplay>(*argc, *argv, "seed_recording.bin");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_bRemoveCR = size & 1;
    return FuzzVersioned(data, size, [&](cFileStream& in, cFileStream& out) {
        cEdStage stage(kStageFlat), play(kStageFlat);
        cReplay r;
        cFuzzPlay state;
        bool hasState = false;
        if (!r.ReadParts(&in, stage, play, &state, &hasState)) {
            // Not a replay file: the recording alone, as the fuzzer may reach it more easily.
            cFileStream again(data + 4, size - 4, "fuzz");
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
    });
}
