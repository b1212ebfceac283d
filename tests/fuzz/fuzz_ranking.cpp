// Reads a ranking file from arbitrary bytes, registers a result in every table and writes it.
#include "game/shell/ranking.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzVersioned(data, size, [&](cFileStream& in, cFileStream& out) {
        cRankFile f;
        f.Read(&in);
        // Whatever the file held, the rankings have five tables of twenty entries.
        if (f.m_vTable.size() != (size_t)kRankGenres) __builtin_trap();
        for (int g = 0; g < kRankGenres; g++) {
            cRankTable& t = f.Table(g);
            if (t.m_vEntry.size() != (size_t)kRankEntries) __builtin_trap();
            t.Insert("fuzz", (int)size - 500);
            if (t.m_vEntry.size() != (size_t)kRankEntries) __builtin_trap();
        }
        f.Write(&out);
    });
}
