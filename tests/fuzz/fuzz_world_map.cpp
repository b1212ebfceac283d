// Reads the world map from arbitrary bytes, resizes and clamps it, and writes it again.
#include "data/world_map.h"

#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte 0 bit 0: reading removes CR; then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    int32_t version;
    memcpy(&version, data + 1, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    g_bRemoveCR = data[0] & 1;
    cFileStream fs(data + 5, size - 5, "fuzz");
    cEdWorldMap m;
    m.Read(&fs);
    // Every cell the size allows must lie in the grid.
    for (int y = 0; y < m.m_nHeight; y++) {
        for (int x = 0; x < m.m_nWidth; x++) {
            if (((size_t)y << m.m_nPitchShift) + (size_t)x >= m.m_vGrid.size()) __builtin_trap();
        }
    }
    m.SetSize(1 + size % 200, 1 + (size / 7) % 150);
    m.Clamp();
    cFileStream out("unused");
    m.Write(&out);
    g_bRemoveCR = 0;
    return 0;
}
