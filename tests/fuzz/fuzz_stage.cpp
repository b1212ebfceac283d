// Reads a stage file (the editor's grid or the game's flat lists) or a stage palette file from
// arbitrary bytes, checks that the layers keep their shape, and writes them again.
#include "data/database.h"
#include "data/database_refs.h"
#include "data/palette_lists.h"
#include "data/stage.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte 0 chooses the reader (modulo 3: the editor's grid, the game's flat lists, a stage palette
// file) and, divided by 3, its flags (bit 0 removes CR, bits 1 and 2 the anchor of the grid's
// resize); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int reader = data[0] % 3, flags = data[0] / 3;
    int32_t version;
    memcpy(&version, data + 1, 4);
    if (version > kDataVersion) return 0;
    // Keep the runs short: the grid of a large stage takes its time however small the file.
    if (size >= 25) {
        int32_t width, height;
        memcpy(&width, data + 9, 4);
        memcpy(&height, data + 21, 4);
        if ((int64_t)width * height > 64 * 64) return 0;
    }

    static cEdDatabase* db = [] {
        auto* d = new cEdDatabase;
        d->m_vBmpCharaExc.resize(2);
        return d;
    }();
    SetReferenceDatabase(db);
    static cVector<cEdBlock> commonBlock(3);
    static cVector<cEdChara> commonChara(3);
    static cVector<cEdItem> commonItem(3);
    g_CommonPaletteLists = {&commonBlock, &commonChara, &commonItem};
    g_bRemoveCR = flags & 1;

    g_nFileVersion = version;
    cFileStream fs(data + 5, size - 5, "fuzz");
    cFileStream out("unused");
    switch (reader) {
    case 0: {
        cEdStage s;
        cLiveStageScope live(&s);
        s.Read(&fs);
        if (s.m_vBlock.size() != (size_t)s.m_nPitch * (size_t)s.m_nHeight || s.m_vChara.size() != s.m_vBlock.size() ||
            s.m_vItem.size() != s.m_vBlock.size() || s.m_nWidth > s.m_nPitch)
            __builtin_trap();
        s.RemoveExtraHeroes();
        s.SetSize(1 + (int)(size % 40), 1 + (int)(size / 7 % 30), flags >> 1 & 1, flags >> 2 & 1);
        s.Write(&out);
        break;
    }
    case 1: {
        cEdStage s(kStageFlat);
        cLiveStageScope live(&s);
        s.Read(&fs);
        s.FindHeroIndex();
        s.Write(&out);
        cEdStage settings(kStageFlat);
        cEdStage::WriteTwoObject(&out, settings, s);
        break;
    }
    default: {
        cEdStage s;
        cLiveStageScope live(&s);
        s.ReadPalette(&fs, flags & 1);
        s.Validate();
        s.Write(&out);
        break;
    }
    }
    g_CommonPaletteLists = PALETTE_LISTS();
    g_bRemoveCR = 0;
    return 0;
}
