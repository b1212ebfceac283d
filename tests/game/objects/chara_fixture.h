// Characters of a running test stage: a 40 x 30 stage scene, the stage's speed and hit-box
// settings, one animation set, a fresh input record, and executors that record each command
// run (in place of the executors of the command kinds).
#pragma once
#include "data/chara.h"
#include "data/database.h"
#include "data/stage.h"
#include "data/system.h"
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/objects/run_tables.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

// The sides a character touches after its moves, as letters (L, R, U, D).
inline std::string ContactSides(const cCharaBase& c) {
    std::string s;
    if (c.m_bContactL) s += 'L';
    if (c.m_bContactR) s += 'R';
    if (c.m_bContactU) s += 'U';
    if (c.m_bContactD) s += 'D';
    return s;
}

struct RUNLOG {
    cCharaBase* lpChara;
    int nKind;
    int nTime;
};

inline std::vector<RUNLOG>& RunLog() {
    static std::vector<RUNLOG> log;
    return log;
}

inline int RecordRun(cCharaBase* lpChara, cRunCommand* rc) {
    RunLog().push_back({lpChara, rc->m_lpCmd->m_nKind, rc->m_lpCmd->m_nTime});
    return 0;
}

class CharaTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_StageData.Reset();
        g_StageData.m_nWidth = 40, g_StageData.m_nHeight = 30;
        g_StageData.m_nPixelWidth = 40 * 32, g_StageData.m_nPixelHeight = 30 * 32;
        g_StageData.m_dGravitySetting = 0.5;
        SetFrameFactor(1);
        m_Stage.m_ScrollX.Setup(0, g_StageData);
        m_Stage.m_ScrollY.Setup(1, g_StageData);
        m_Stage.m_ScrollX.m_dPos = m_Stage.m_ScrollY.m_dPos = 10 * 32;  // the view at the stage's start
        g_lpStage = &m_Stage;
        g_Database.m_vAnimeSet.resize(1);
        g_Input.assign(1, cInput());
        g_System.m_bOldFlowCheck = 0;
        std::copy(g_CmdExecTable, g_CmdExecTable + kCmdKindCount, m_SavedExec);
        for (int k = 2; k < kCmdKindCount; k++) g_CmdExecTable[k] = RecordRun;
        RunLog().clear();
        Player.clear();
        g_CharaList.clear();
    }
    void TearDown() override {
        std::copy(m_SavedExec, m_SavedExec + kCmdKindCount, g_CmdExecTable);
        g_pfnCheckFlowConditions = nullptr;
        g_CharaList.clear();
        Player.clear();
        g_Database.m_vAnimeSet.clear();
        g_lpStage = nullptr;
        g_StageData.Reset();
        g_StageData.m_dFrameScale = 0;
        g_StageData.m_nFrameFactor = 0;
    }
    static void SetFrameFactor(int n) { g_StageData.SetHitLevel(n); }

    static cEdCommand Cmd(int kind, int tenths, bool parallel = false) {
        cEdCommand c;
        c.m_nKind = (int8_t)kind;
        c.m_nTime = (int16_t)tenths;
        c.m_bParallel = parallel ? 1 : 0;
        c.m_Params.assign(17, 0);
        return c;
    }
    static cEdFlow Flow(int trigger, std::vector<cEdCommand> cmds, int group = 0) {
        cEdFlow f;
        f.m_nTiming = (int8_t)trigger;
        f.m_nGroup = (int8_t)group;
        for (auto& c : cmds) f.m_Commands.push_back(c);
        return f;
    }
    static cEdChara Def(std::vector<cEdFlow> flows = {}) {
        cEdChara d;
        d.m_nGraphic = 1;
        d.m_nControl = 1;
        d.m_nFaction = 1;
        d.m_nHP = 100;
        d.m_nSP = 50;
        d.m_nGiant = 1;
        d.m_nHeldItem = -1;  // as a stage file places it: no item under it
        for (auto& f : flows) d.m_vFlow.push_back(f);
        return d;
    }
    // A character in the stage's list, set up at a cell.
    cChara& Place(const cEdChara& def, int column = 5, int row = 5, int clone = 0) {
        g_CharaList.push_back(cChara());
        cChara& c = g_CharaList.back();
        c.Setup(m_nNextId++, &def, &def, 0, 0, clone);
        c.SetCellPosition(column, row);
        return c;
    }
    // One frame of a character as the stage runs it.
    static int Frame(cCharaBase& c) {
        c.ResetTriggerLatches();
        c.FireTrigger(TRIG_ALWAYS);
        return c.DoFrame(0);
    }

    cScStage m_Stage;
    CMDEXECFUNC m_SavedExec[kCmdKindCount] = {};
    int m_nNextId = 1;
};
