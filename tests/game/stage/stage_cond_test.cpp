// The condition lists of stage content: the variable conditions, the judge types, the
// once-only latch of blocks, characters, items and flows, and whose variables a list reads.
#include "game/objects/chara.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/objects/run_flow.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/objects/block_map.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

namespace {

class StageCondTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Stage.m_vStageVars.assign(kStageVarCount, 0);
        g_Play.m_vCommonVars.assign(10, 0);
        Player.assign(1, cHero());
        Player[0].m_vCharaVar.assign(9, 0);
        m_Chara.m_vCharaVar.assign(9, 0);
    }
    void TearDown() override {
        Player.clear();
        g_CharaList.clear();
        g_ItemList.clear();
        g_BlockMap.clear();
        g_BlockCondLatch.clear();
    }
    // A variable condition: kind 1 common, 2 stage, 3 character variable n compared with v.
    static cEdCondition Var(int kind, int n, int op, int v) {
        cEdCondition c;
        c.m_nKind = (int8_t)kind;
        c.m_nVarIndex = (int16_t)n;
        c.m_nCompare = (int8_t)op;
        c.m_nValue = v;
        return c;
    }
    cRecordingPlatform m_Plat;
    cScStage m_Stage;
    cChara m_Chara;
};

// Each variable kind reads its own vector; the six operators compare variable with constant;
// an operator or kind outside the table never holds.
TEST_F(StageCondTest, VariableConditions) {
    g_Play.m_vCommonVars[2] = 5;
    m_Stage.m_vStageVars[7] = -3;
    m_Chara.m_vCharaVar[4] = 100;
    struct Case {
        int kind, n, op, v;
        int expect;
    };
    const Case cases[] = {
        {1, 2, 0, 5, 1},    {1, 2, 1, 5, 0},    {1, 2, 2, 5, 1},  {1, 2, 3, 4, 0},  {1, 2, 4, 4, 1},
        {1, 2, 5, 5, 0},    {2, 7, 0, -3, 1},   {2, 7, 5, 0, 1},  {2, 7, 4, -3, 0}, {3, 4, 2, 100, 1},
        {3, 4, 4, 100, 0},  {1, 2, 6, 5, 0},    {1, 2, -1, 5, 0}, {0, 2, 0, 5, 0},  {8, 2, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(std::to_string(c.kind) + " op " + std::to_string(c.op) + " " + std::to_string(c.v));
        EXPECT_EQ(m_Stage.CheckCondition(Var(c.kind, c.n, c.op, c.v), &m_Chara), c.expect);
    }
    EXPECT_EQ(m_Plat.posts, 0);
    // A variable number outside its vector is a data error that closes the game.
    EXPECT_EQ(m_Stage.CheckCondition(Var(2, 300, 0, 0), &m_Chara), 1);  // element 0 stands in
    EXPECT_EQ(m_Plat.posts, 1);
}

// All must hold (0) or one must hold (1); any other judge never holds; an empty list holds under
// every judge. A kind-0 condition fails judge 0 and is skipped over under judge 1.
TEST_F(StageCondTest, JudgeTypes) {
    const cEdCondition yes = Var(2, 1, 0, 0), no = Var(2, 1, 1, 0), none = Var(0, 0, 0, 0);
    struct Case {
        std::vector<cEdCondition> list;
        int judge, expect;
    };
    const Case cases[] = {
        {{yes, yes}, 0, 1}, {{yes, no}, 0, 0}, {{no, yes}, 1, 1}, {{no, no}, 1, 0},
        {{yes}, 2, 0},      {{none, yes}, 0, 0}, {{none, yes}, 1, 1}, {{yes}, -1, 0},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_ROW(row++);
        cConditionList list;
        for (const cEdCondition& e : c.list) list.push_back(e);
        EXPECT_EQ(m_Stage.CheckConditions(list, c.judge, &m_Chara), c.expect);
    }
    // The owner checks: an empty list holds whatever the judge and leaves the latch unset.
    m_Chara.m_Def.m_nJudgeType = 2;
    EXPECT_EQ(m_Stage.CheckCharaConditions(m_Chara), 1);
    EXPECT_EQ(m_Chara.m_bAppearDone, 0);
}

// A once-only list that held stays true when its variables change back; without the switch it
// follows them. Blocks keep their latch per map cell, characters and items in the object, flows
// in the run-time flow; every success sets it.
TEST_F(StageCondTest, OnceOnlyLatches) {
    const cEdCondition gate = Var(2, 4, 0, 1);
    g_BlockMap.assign(4, cEdBlock());
    for (int once = 0; once < 2; once++) {
        SCOPED_ROW(once);
        g_BlockCondLatch.assign(4, 0);
        cEdBlock& block = g_BlockMap[2];
        block.m_vCondition.assign(1, gate);
        block.m_bJudgeOnce = (int8_t)once;
        cChara& chara = m_Chara;
        chara.m_Def.m_vCondition.assign(1, gate);
        chara.m_Def.m_bJudgeOnce = (int8_t)once;
        chara.m_bAppearDone = 0;
        cItemObj item;
        item.m_ItemDef.m_vCondition.assign(1, gate);
        item.m_ItemDef.m_bJudgeOnce = (int8_t)once;
        cEdFlow flow;
        flow.m_Conditions.assign(1, gate);
        flow.m_bLatch = (int8_t)once;
        cRunFlow rf;
        rf.m_lpFlow = &flow;

        auto all = [&] {
            return std::vector<int>{m_Stage.CheckBlockConditions(block), m_Stage.CheckCharaConditions(chara),
                                    m_Stage.CheckItemConditions(item), CheckFlowConditions(&rf, &chara)};
        };
        m_Stage.m_vStageVars[4] = 0;
        EXPECT_EQ(all(), (std::vector<int>{0, 0, 0, 0}));
        m_Stage.m_vStageVars[4] = 1;
        EXPECT_EQ(all(), (std::vector<int>{1, 1, 1, 1}));
        EXPECT_EQ(g_BlockCondLatch[2], 1);
        EXPECT_EQ(g_BlockCondLatch[1], 0);
        EXPECT_EQ(chara.m_bAppearDone, 1);
        EXPECT_EQ(item.m_bAppearDone, 1);
        EXPECT_EQ(rf.m_bCondLatch, 1);
        m_Stage.m_vStageVars[4] = 0;
        EXPECT_EQ(all(), std::vector<int>(4, once));
        // Another cell with the same block record has a latch of its own.
        g_BlockMap[1] = block;
        EXPECT_EQ(m_Stage.CheckBlockConditions(g_BlockMap[1]), 0);
    }
}

// A キャラ変数条件 reads the hero's variables in a block's or an item's list and the character's
// own in its appearance list.
TEST_F(StageCondTest, CharaVariableOfWhom) {
    const cEdCondition mine = Var(3, 2, 0, 9);
    Player[0].m_vCharaVar[2] = 9;
    cEdBlock block;
    block.m_vCondition.assign(1, mine);
    cItemObj item;
    item.m_ItemDef.m_vCondition.assign(1, mine);
    m_Chara.m_Def.m_vCondition.assign(1, mine);
    EXPECT_EQ(m_Stage.CheckBlockConditions(block), 1);
    EXPECT_EQ(m_Stage.CheckItemConditions(item), 1);
    EXPECT_EQ(m_Stage.CheckCharaConditions(m_Chara), 0);
    m_Chara.m_vCharaVar[2] = 9;
    EXPECT_EQ(m_Stage.CheckCharaConditions(m_Chara), 1);
}

// The flow runtime asks the running stage whether a flow may start.
TEST_F(StageCondTest, FlowRuntimeUsesTheStage) {
    ASSERT_NE(g_pfnCheckFlowConditions, nullptr);
    cEdFlow flow;
    flow.m_Conditions.assign(1, Var(1, 3, 0, 2));
    cRunFlow rf;
    rf.m_lpFlow = &flow;
    EXPECT_EQ(CheckFlowConditions(&rf, &m_Chara), 0);
    g_Play.m_vCommonVars[3] = 2;
    EXPECT_EQ(CheckFlowConditions(&rf, &m_Chara), 1);
}

// Each sub-step a character or item whose appearance conditions fail takes no part; the hero
// always does.
TEST_F(StageCondTest, ActivationFollowsAppearance) {
    g_StageData = cEdStage(kStageFlat);
    g_StageData.Reset();
    g_StageData.m_nWidth = 20, g_StageData.m_nHeight = 15;
    g_StageData.m_nPixelWidth = 640, g_StageData.m_nPixelHeight = 480;
    g_StageData.SetHitLevel(1);
    m_Stage.m_ScrollX.Setup(0, g_StageData);
    m_Stage.m_ScrollY.Setup(1, g_StageData);
    m_Stage.m_ScrollX.m_dPos = m_Stage.m_ScrollY.m_dPos = 320;
    const cEdCondition gate = Var(2, 1, 0, 1);
    cEdChara def;
    def.m_nGraphic = 1, def.m_nControl = 1, def.m_nGiant = 1;
    def.m_vCondition.assign(1, gate);
    g_CharaList.emplace_back();
    g_CharaList.back().Setup(1, &def, nullptr, 0, 0, 0);
    g_CharaList.back().SetCellPosition(2, 2);
    cEdItem idef;
    idef.m_nGraphic = 1;
    idef.m_vCondition.assign(1, gate);
    g_ItemList.emplace_back();
    g_ItemList.back().Setup(2, idef, 0);
    g_ItemList.back().SetCellPosition(3, 3);

    m_Stage.UpdateActivation();
    EXPECT_EQ(Player[0].m_bActive, 1);
    EXPECT_EQ(g_CharaList.back().m_bActive, 0);
    EXPECT_EQ(g_CharaList.back().m_bFrameFlag, 0);
    EXPECT_EQ(g_ItemList.back().m_bActive, 0);
    m_Stage.m_vStageVars[1] = 1;
    m_Stage.UpdateActivation();
    EXPECT_EQ(g_CharaList.back().m_bActive, 1);
    EXPECT_EQ(g_CharaList.back().m_bOnScreen, 1);
    EXPECT_EQ(g_CharaList.back().m_bFrameFlag, 1);
    EXPECT_EQ(g_ItemList.back().m_bActive, 1);
    EXPECT_EQ(g_ItemList.back().m_bOnScreen, 1);
    g_StageData = cEdStage(kStageFlat);
}

}  // namespace
