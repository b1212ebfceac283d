// Shared body of the palette record fuzz targets: byte 0 bit 0 chooses the game's form of the
// flows, then records of one kind of any version are read one after another, inheriting from a small common palette and from the
// records read before them as their stage palette, then checked and written again.
#pragma once
#include "data/database.h"
#include "data/database_refs.h"
#include "data/inherit.h"
#include "tests/fuzz/fuzz_seed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

template <class T>
int FuzzPaletteRecords(const uint8_t* data, size_t size, cVector<T>* PALETTE_LISTS::*list) {
    if (size < 5) return 0;
    int32_t version;
    memcpy(&version, data + 1, 4);
    if (version > kDataVersion) return 0;

    static cVector<cEdBlock> commonBlock(3);
    static cVector<cEdChara> commonChara(3);
    static cVector<cEdItem> commonItem(3);
    static bool filled = false;
    if (!filled) {
        filled = true;
        commonChara[2].m_vFlow.resize(2);
        commonItem[2].m_vCommand.resize(1);
        commonBlock[1].m_vCondition.resize(1);
        commonItem[1].m_vCondition.resize(1);
        commonChara[1].m_vCondition.resize(1);
    }
    static cEdDatabase* db = [] {
        auto* d = new cEdDatabase;
        d->m_vBmpCharaExc.resize(2);
        return d;
    }();
    SetReferenceDatabase(db);
    static cVector<cEdBlock> stageBlock(2);
    static cVector<cEdChara> stageChara(2);
    static cVector<cEdItem> stageItem(2);
    cVector<T> read;
    g_CommonPaletteLists = {&commonBlock, &commonChara, &commonItem};
    g_StagePaletteLists = {&stageBlock, &stageChara, &stageItem};
    g_StagePaletteLists.*list = &read;
    g_pfnPaletteSize = PaletteListSize;
    g_TestPlayFlows.bGame = data[0] & 1;

    g_nFileVersion = version;
    cFileStream fs(data + 5, size - 5, "fuzz");
    while (fs.Left() > 0 && !fs.Bad() && read.size() < 64) {
        T r;
        r.Read(&fs);
        read.push_back(r);
    }
    cFileStream out("unused");
    for (auto& r : read) {
        r.ApplyInherit();
        r.CheckPaletteRefs();
        r.Write(&out);
    }
    g_StagePaletteLists = PALETTE_LISTS();
    g_CommonPaletteLists = PALETTE_LISTS();
    return 0;
}
