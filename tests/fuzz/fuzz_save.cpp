// Reads a save file (a story slot, Challenge.dat, the play state of a replay) from arbitrary
// bytes, checks that the lists the game indexes keep their sizes, and writes it again.
#include "data/system.h"
#include "data/world_map.h"
#include "game/objects/play_data.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>

// Byte 0 modulo 5 is the number of worlds of the system data; then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzModeVersioned(data, size, [](uint8_t mode, cFileStream& in, cFileStream& out) {
        g_System.m_nWorldCount = mode % 5;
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
