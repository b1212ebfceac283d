// A fixture for the stage tests: the editor's stage made live and fresh for each test, without
// project options, database or common palette unless a test sets them.
#pragma once
#include "common/log.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/database_refs.h"
#include "data/palette_lists.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "tests/support/test_support.h"

class StageTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        SetLiveStage(&g_Stage);
        g_Stage.Reset();
        g_Stage.m_nWheelDir = 0;
        g_Stage.m_strPath.clear();
        g_Stage.m_bLatest = g_Stage.m_bLoaded = 0;
    }
    void TearDown() override {
        g_pNormalizeDefaults = nullptr;
        SetReferenceDatabase(nullptr);
        g_CommonPaletteLists = PALETTE_LISTS();
        SetLiveStage(&g_Stage);
        g_Stage.Reset();
        ScratchTest::TearDown();
    }
};

// A filled record with graphic g (so that its cell counts as occupied).
template <class T>
T Placed(int g, const char* name = "") {
    T r;
    r.m_nGraphic = (int16_t)g;
    r.m_szName = name;
    return r;
}

inline cEdChara Hero(int g = 1) {
    cEdChara c = Placed<cEdChara>(g, "hero");
    c.m_nControl = 0;
    return c;
}
