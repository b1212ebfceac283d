// A character runs its flow against a small stand-in for the stage: what its commands ask of
// the stage (sounds, music, the clear, the automatic scroll, the death check) reaches the
// stand-in, and no stage scene is needed.
#include "game/objects/stage_context.h"

#include "data/chara.h"
#include "data/command.h"
#include "game/objects/chara.h"
#include "game/objects/game_data.h"
#include "game/objects/run_flow.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {

// A fake stage context built from plain members. Sound, music, colour and hold requests are
// appended as text to m_vLog, and the summon hooks report success without adding anything. The
// fixed queries report no time limit, 60 fps, frame 0 and no clear phase. The reference accessors
// let the character code write straight into the public fields the test reads back.
class cFakeStage : public cStageContext {
public:
    cScroll& ScrollX() override { return m_ScrollX; }
    cScroll& ScrollY() override { return m_ScrollY; }
    // These return references because the flow code sets and clears the current character, flow
    // and command through them; the test then checks that they were reset.
    cCharaBase*& CurChara() override { return m_lpChara; }
    cRunFlow*& CurFlow() override { return m_lpFlow; }
    cRunCommand*& CurCmd() override { return m_lpCmd; }
    int32_t& ItemMsgShown() override { return m_bItemMsg; }
    std::vector<int>& StageVars() override { return m_vVars; }
    int& TimeLeft() override { return m_nTimeLeft; }
    int NoTimeLimit() const override { return 1; }
    int& EndRequest() override { return m_nEndRequest; }
    int& CheckHp() override { return m_bCheckHp; }
    int& NextStage() override { return m_nNextStage; }
    int& CharaCount() override { return m_nCharas; }
    int& ItemCount() override { return m_nItems; }
    int& ShotCount() override { return m_nShots; }
    int InClearPhase() const override { return 0; }
    int FrameCount() const override { return 0; }
    int SubStep() const override { return 0; }
    int Fps() const override { return 60; }
    int CloseRequested() const override { return 0; }
    cList<cShotObj>& Shots() override { return m_lShots; }
    cVector<cList<cShotObj*>>& FactionShots() override { return m_vFactionShots; }
    cVector<cList<cCharaBase*>>& FactionCharas() override { return m_vFactionCharas; }
    cList<cMessageWindow>& Messages() override { return m_lMessages; }
    cList<cPictureObj>& Pictures() override { return m_lPictures; }
    cList<cEffectObj>& Effects() override { return m_lEffects; }
    EFFECTRUN& ScrEffect() override { return m_ScrEffect; }
    STAGEWAIT& Wait() override { return m_Wait; }
    void HoldGame(int) override { m_vLog.push_back("hold"); }
    void PlaySe(int n) override { m_vLog.push_back("se " + std::to_string(n)); }
    void PlayProjectSe(int n) override { m_vLog.push_back("project se " + std::to_string(n)); }
    void PlayBgm(int n, int bLoop) override {
        m_vLog.push_back("bgm " + std::to_string(n) + " " + std::to_string(bLoop));
    }
    void StartColorChange(const cEdCommand&) override { m_vLog.push_back("colour"); }
    void MakeSightMask(DDSURFACEDATA*, DDSURFACEDATA*) override {}
    // Every block condition holds and nothing is ever blocked, so movement does not depend on any
    // map.
    int CheckBlockConditions(cEdBlock&) override { return 1; }
    int IsBlocked(cCharaBase*) override { return 0; }
    int PickUpItem(cItemObj*, cHero*) override { return 0; }
    int SummonChara(cList<cChara>&, double, double, int, int, const cEdShot&, const cEdChara&, int&) override {
        return 1;
    }
    int SummonItem(cList<cItemObj>&, double, double, const cEdShot&, const cEdItem&, int&) override { return 1; }
    int SummonBlock(double, double, const cEdShot&, const cEdBlock&) override { return 1; }

    cScroll m_ScrollX, m_ScrollY;
    cCharaBase* m_lpChara = nullptr;
    cRunFlow* m_lpFlow = nullptr;
    cRunCommand* m_lpCmd = nullptr;
    int32_t m_bItemMsg = 0;
    // 256 stage variables, all starting at zero.
    std::vector<int> m_vVars = std::vector<int>(256, 0);
    int m_nTimeLeft = 0, m_nEndRequest = 0, m_bCheckHp = 0, m_nNextStage = 0;
    int m_nCharas = 0, m_nItems = 0, m_nShots = 0;
    cList<cShotObj> m_lShots;
    // Eight faction lists each for shots and for characters.
    cVector<cList<cShotObj*>> m_vFactionShots = cVector<cList<cShotObj*>>(8);
    cVector<cList<cCharaBase*>> m_vFactionCharas = cVector<cList<cCharaBase*>>(8);
    cList<cMessageWindow> m_lMessages;
    cList<cPictureObj> m_lPictures;
    cList<cEffectObj> m_lEffects;
    EFFECTRUN m_ScrEffect;
    STAGEWAIT m_Wait;
    // m_vLog lists the requests in the order they arrived.
    std::vector<std::string> m_vLog;
};

class StageContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_StageData.Reset();
        // A stage of 40 x 30 cells at 32 dots per cell, which is 1280 x 960 pixels.
        g_StageData.m_nWidth = 40, g_StageData.m_nHeight = 30;
        g_StageData.m_nPixelWidth = 40 * 32, g_StageData.m_nPixelHeight = 30 * 32;
        // A nonzero automatic scroll speed along x, so that the scroll command has a speed to
        // start with.
        g_StageData.m_nAutoScrollSpeedX = 20;
        g_StageData.SetHitLevel(1);
        m_Stage.m_ScrollX.Setup(0, g_StageData);
        m_Stage.m_ScrollY.Setup(1, g_StageData);
        m_Stage.m_ScrollX.m_dPos = m_Stage.m_ScrollY.m_dPos = 10 * 32;  // the view at the stage's start
        g_System.m_bOldFlowCheck = 0;
        g_Database.m_vAnimeSet.resize(1);
        // Commands reach the fake through this global. TearDown clears it before emptying the
        // character list.
        g_lpStageContext = &m_Stage;
    }
    void TearDown() override {
        g_lpStageContext = nullptr;
        g_CharaList.clear();
        g_Database.m_vAnimeSet.clear();
        g_StageData.Reset();
        // The frame scale and frame factor are zeroed along with the reset stage data.
        g_StageData.m_dFrameScale = 0;
        g_StageData.m_nFrameFactor = 0;
    }
    // Every command gets 17 parameters, all zero, with the given values filling them from index 0.
    static cEdCommand Cmd(int kind, std::vector<int> params) {
        cEdCommand c;
        c.m_nKind = (int8_t)kind;
        c.m_Params.assign(17, 0);
        for (size_t i = 0; i < params.size(); i++) c.m_Params[i] = params[i];
        return c;
    }
    // A character whose always-flow runs the commands, run for as many frames.
    cChara& RunOnce(const std::vector<cEdCommand>& cmds) {
        cEdFlow flow;
        flow.m_nTiming = (int8_t)TRIG_ALWAYS;
        for (const cEdCommand& c : cmds) flow.m_Commands.push_back(c);
        m_Def.m_nGraphic = 1, m_Def.m_nControl = 1, m_Def.m_nFaction = 1, m_Def.m_nHP = 100, m_Def.m_nGiant = 1;
        m_Def.m_nHeldItem = -1;
        m_Def.m_vFlow.push_back(flow);
        g_CharaList.push_back(cChara());
        cChara& c = g_CharaList.back();
        c.Setup(1, &m_Def, &m_Def, 0, 0, 0);
        c.SetCellPosition(5, 5);
        c.m_bActive = 1;
        for (size_t i = 0; i < cmds.size(); i++) {  // a command a frame
            // Each frame clears the trigger latches and fires the always trigger again, so the
            // flow runs once per frame.
            c.ResetTriggerLatches();
            c.FireTrigger(TRIG_ALWAYS);
            c.DoFrame(0);
        }
        return c;
    }

    cFakeStage m_Stage;
    cEdChara m_Def;
};

TEST_F(StageContextTest, CommandsReachTheStandIn) {
    // 効果音 3, BGM 2 looped, auto scroll on along x, then ステージクリア to stage 7.
    RunOnce({Cmd(34, {3}), Cmd(35, {2, 1}), Cmd(23, {2, 0, 1}), Cmd(17, {1, 7})});
    const std::vector<std::string> want = {"project se 3", "bgm 2 1"};
    EXPECT_EQ(want, m_Stage.m_vLog);
    EXPECT_TRUE(m_Stage.m_ScrollX.m_bAuto);
    EXPECT_GT(m_Stage.m_ScrollX.m_dAutoSpeed, 0);
    EXPECT_EQ(7, m_Stage.m_nNextStage);
    EXPECT_EQ(1, m_Stage.m_nEndRequest);
    // The flow context is the stand-in's, and is let go when the frame ends.
    EXPECT_EQ(nullptr, m_Stage.m_lpChara);
    EXPECT_EQ(nullptr, m_Stage.m_lpFlow);
}

}  // namespace
