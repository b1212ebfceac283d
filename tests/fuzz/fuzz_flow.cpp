// Reads a flow list and a command list of any version from arbitrary bytes, in the editor's
// and the game's form, and writes them again.
#include "data/database.h"
#include "data/database_refs.h"
#include "data/flow.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    int32_t version;
    memcpy(&version, data, 4);
    if (version > kDataVersion) return 0;
    g_nFileVersion = version;
    g_TestPlayFlows.bGame = data[4] & 1;
    static cEdDatabase* db = [] {
        auto* d = new cEdDatabase;
        d->m_vSwordType.resize(3);
        d->m_vSwordType[1].m_vPos.resize(4);
        return d;
    }();
    SetReferenceDatabase(db);
    g_pfnPaletteSize = [](int nPalette, int nType) { return 2 + nPalette + nType; };
    cFileStream fs(data + 5, size - 5, "fuzz");
    cFlowList flows;
    ReadFlowList(flows, &fs);
    cCommandList commands;
    ReadCommandList(commands, &fs);
    for (auto& f : flows) f.CheckPaletteRefs();
    for (auto& c : commands) c.CheckPaletteRefs();
    cFileStream out("unused");
    WriteFlowList(flows, &out);
    WriteCommandList(commands, &out);
    return 0;
}
