// A fixture for the palette record tests: a common and a stage palette whose lists the records
// inherit from, pointed at for each test and let go after it.
#pragma once
#include "data/inherit.h"
#include "tests/support/test_support.h"

#include <string>

class PaletteTest : public ScratchTest {
protected:
    cVector<cEdBlock> m_CommonBlock, m_StageBlock;
    cVector<cEdChara> m_CommonChara, m_StageChara;
    cVector<cEdItem> m_CommonItem, m_StageItem;

    void SetUp() override {
        ScratchTest::SetUp();
        g_CommonPaletteLists = {&m_CommonBlock, &m_CommonChara, &m_CommonItem};
        g_StagePaletteLists = {&m_StageBlock, &m_StageChara, &m_StageItem};
    }
    void TearDown() override {
        g_CommonPaletteLists = PALETTE_LISTS();
        g_StagePaletteLists = PALETTE_LISTS();
        g_TestPlayFlows = TESTPLAYFLOWS();
        g_pfnPaletteSize = nullptr;
        ScratchTest::TearDown();
    }
};

// Entries of a palette list, each named after its place ("b0", "b1", ...), with graphic 1 so
// that they count as filled.
template <class T>
void FillPalette(cVector<T>& list, int count, const char* prefix) {
    list.assign((size_t)count, T());
    for (int i = 0; i < count; i++) {
        list[(size_t)i].m_szName = prefix + std::to_string(i);
        list[(size_t)i].m_nGraphic = 1;
    }
}
