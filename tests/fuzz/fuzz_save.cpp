// Reads a save file (a story slot, Challenge.dat, the play state of a replay) from arbitrary
// bytes, checks that the lists the game indexes keep their sizes, and writes it again.
#include "data/system.h"
#include "data/world_map.h"
#include "game/shell/play_data.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>

namespace {

// A play state with one entry in every list, as the seed.
struct cSeedPlay : cPlayData {
    cSeedPlay() {
        SetStageScore("data\\stg4\\cave.", 100);
        m_vChallenge.resize(2);
        m_vStock[0].m_Chara.m_vFlow.resize(1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    g_System.m_nWorldCount = 2;
    WriteDefaultSeed<cSeedPlay>(*argc, *argv, "seed_Story01.dat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_System.m_nWorldCount = (int)(size % 5);
    return FuzzVersioned(data, size, [](cFileStream& in, cFileStream& out) {
        cPlayData p;
        p.Read(&in);
        if (p.m_vStockValid.size() < (size_t)kStockCount || p.m_vStock.empty() ||
            p.m_vEntryClear.size() < (size_t)kEntryCount || p.m_vCommonVars.size() < (size_t)kCommonVars ||
            p.m_vChallenge.size() != (size_t)g_System.m_nWorldCount)
            __builtin_trap();
        p.StepRankingGenre(0, 1);
        p.Write(&out);
    });
}
