// The stage-loading tests: the game's stages made fresh and live, a stage folder, and stage
// files written by the data model.
#pragma once
#include "data/stage.h"
#include "game/stage/stage_load.h"
#include "tests/data/record_io.h"
#include "tests/support/test_support.h"

class StageLoadTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        g_StageData.Reset();
        g_StageData.m_strPath.clear();
        g_StageData.m_bLatest = g_StageData.m_bLoaded = 0;
        g_PlayStage.Reset();
        SetLiveStage(&g_StageData);
        PlatCreateDirectory("data");
        PlatCreateDirectory("data\\stg4");
    }
    void TearDown() override {
        SetLiveStage(&g_Stage);
        g_StageData.Reset();
        g_PlayStage.Reset();
        ScratchTest::TearDown();
    }
    cRecordingPlatform m_Plat;
};

// Writes a stage file as the editor saves it: 25 x 15 cells (or size x size), a block (or a
// block in every cell), an item, a computer chara and (when hero) the player in a later cell,
// two backgrounds and a time limit.
inline void WriteStage(const char* path, const char* name, bool hero = true, int size = 25, bool dense = false) {
    cEdStage s;
    cLiveStageScope live(&s);
    s.SetSize(size, size > 15 ? size : 15, 0, 0);
    s.m_strName = name;
    s.m_nTimeLimit = 123;
    s.m_vBack.resize(2);
    s.m_vBlock[(size_t)s.CellIndex(2, 3)].m_nGraphic = 4;
    if (dense) {
        for (auto& b : s.m_vBlock) b.m_nGraphic = 4;
    }
    s.m_vItem[(size_t)s.CellIndex(5, 6)].m_nGraphic = 2;
    s.m_vChara[(size_t)s.CellIndex(5, 6)].m_nGraphic = 3;
    s.m_vChara[(size_t)s.CellIndex(5, 6)].m_nControl = 1;
    if (hero) {
        s.m_vChara[(size_t)s.CellIndex(7, 6)].m_nGraphic = 1;
        s.m_vChara[(size_t)s.CellIndex(7, 6)].m_nControl = 0;
    }
    ASSERT_EQ(s.Save(path), 1);
}

// The stage as the game writes it again, which holds everything it read.
inline std::vector<uint8_t> StageBytes(cEdStage& s) {
    cLiveStageScope live(&s);
    return WrittenBytes(s);
}
