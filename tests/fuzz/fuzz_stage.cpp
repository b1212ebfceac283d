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

namespace {

// A small stage with one record of each kind placed, as the seed.
struct cSeedStage : cEdStage {
    cSeedStage() {
        m_vBlock[33].m_nGraphic = 1;
        m_vChara[34].m_nGraphic = 2;
        m_vItem[34].m_nGraphic = 3;
        m_vChara[40].m_nGraphic = 4;
        m_vChara[40].m_nControl = 0;
        m_vPltChara.resize(3);
        m_vPltChara[2].m_vFlow.resize(1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    WriteDefaultSeed<cSeedStage>(*argc, *argv, "seed_Stage.stg4_646");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    // Keep the runs short: the grid of a large stage takes its time however small the file.
    if (size >= 24) {
        int32_t width, height;
        memcpy(&width, data + 8, 4);
        memcpy(&height, data + 20, 4);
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
    g_bRemoveCR = size & 2 ? 1 : 0;

    g_nFileVersion = version;
    cFileStream fs(data + 4, size - 4, "fuzz");
    cFileStream out("unused");
    switch (size % 3) {
    case 0: {
        cEdStage s;
        cLiveStageScope live(&s);
        s.Read(&fs);
        if (s.m_vBlock.size() != (size_t)s.m_nPitch * (size_t)s.m_nHeight || s.m_vChara.size() != s.m_vBlock.size() ||
            s.m_vItem.size() != s.m_vBlock.size() || s.m_nWidth > s.m_nPitch)
            __builtin_trap();
        s.RemoveExtraHeroes();
        s.SetSize(1 + (int)(size % 40), 1 + (int)(size / 7 % 30), (int)(size & 1), (int)(size >> 1 & 1));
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
        s.ReadPalette(&fs, size & 4);
        s.Validate();
        s.Write(&out);
        break;
    }
    }
    g_CommonPaletteLists = PALETTE_LISTS();
    g_bRemoveCR = 0;
    return 0;
}
