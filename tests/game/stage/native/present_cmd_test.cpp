// The message, game-wait, effect and picture commands on a bare stage, holding the game natively
// with scripted input: the windows, effects and pictures they leave and the sounds they play.
#include "game/objects/cmd_exec.h"
#include "tests/game/objects/chara_fixture.h"

#include "data/command.h"
#include "data/database.h"
#include "game/objects/hero.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/objects/run_tables.h"
#include "game/shell/scripted_input.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <vector>

namespace {

// Records the number of each sound-effect request (WM_GAME_PLAYSE) and answers every request with
// 0, so the tests can count how often the notice sound 11 was asked for.
class cSoundHost : public cGameHost {
public:
    int Request(unsigned msg, uintptr_t w, intptr_t) override {
        if (msg == WM_GAME_PLAYSE) sounds.push_back((int)w);
        return 0;
    }
    std::vector<int> sounds;
};

class PresentCmdTest : public ::testing::Test {
protected:
    // Each global the commands read (stage, input, active flag, input source, host, player list)
    // is set here, and TearDown undoes it, so no state leaks into the next test.
    void SetUp() override {
        g_lpStage = &m_Stage;
        g_Input.assign(1, cInput());
        g_bActive = 1;
        m_pOldSrc = SetInputSource(&m_Input);
        m_pOldHost = SetGameHost(&m_Host);
        Player.assign(1, cHero());
        Player[0].m_nInstance = 1;
        // The view origin 400, 320: the effect positions expected below add the screen centre 320,
        // 240 to it, e.g. 400 + 320 = 720 before the effect's own half size.
        m_Stage.m_ScrollX.m_dPos = 400, m_Stage.m_ScrollY.m_dPos = 320;
    }
    void TearDown() override {
        SetInputSource(m_pOldSrc);
        SetGameHost(m_pOldHost);
        g_bActive = 0;
        Player.clear();
        g_Database.m_vEffect.clear();
        g_EffectRun.clear();
        m_Stage.m_PictureList.clear();
        // The surfaces are released while the list still holds them; clearing the list afterwards
        // leaves the picture records and surface records empty and in step.
        DDReleaseSurfaceList(g_PictureSurface);
        g_PictureSurface.clear();
        g_PictureSurfaceDef.clear();
        g_lpStage = nullptr;
    }
    // Parameters beyond those given stay 0, so a short list such as {0} makes a command whose
    // other fields are all zero.
    static cEdCommand Make(int kind, std::vector<int> params, const char* text = "") {
        cEdCommand c;
        c.m_nKind = (int8_t)kind;
        c.m_Params.assign(17, 0);
        for (size_t i = 0; i < params.size(); i++) c.m_Params[i] = params[i];
        c.m_strText = text;
        return c;
    }
    // A message shown until the stage ends, with an ID (0: none).
    static cEdCommand Message(const char* text, int id, int erase = 0) {
        // The ID flag is derived from the ID, so Message(text, 0) makes a window with no ID; the
        // erase flag goes into the parameter after it.
        return Make(19, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, id != 0, id, 1, erase, 1}, text);
    }
    // Addresses of the list's elements: comparing them across calls tells whether the same window
    // object was kept or a new one put in its place.
    std::vector<const cMessageWindow*> Windows() const {
        std::vector<const cMessageWindow*> v;
        for (const auto& w : m_Stage.m_MessageList) v.push_back(&w);
        return v;
    }

    cSoundHost m_Host;
    cScriptedInput m_Input;
    cScStage m_Stage;
    cInputSource* m_pOldSrc = nullptr;
    cGameHost* m_pOldHost = nullptr;
};

}  // namespace

TEST_F(PresentCmdTest, MessageIdReplacesTheTextInPlaceOrTheWindowAtItsPlace) {
    ExecMessage(nullptr, Message("123", 1), 0);
    ExecMessage(nullptr, Message("999", 2), 0);
    const auto before = Windows();
    ASSERT_EQ(2u, before.size());
    // The same size: the same window shows the new text.
    ExecMessage(nullptr, Message("456", 1), 0);
    auto now = Windows();
    ASSERT_EQ(2u, now.size());
    EXPECT_EQ(before[0], now[0]);
    EXPECT_EQ("456", now[0]->m_strText);
    // Another size: a new window at the same place of the list.
    ExecMessage(nullptr, Message("4567\n89", 1), 0);
    now = Windows();
    ASSERT_EQ(2u, now.size());
    EXPECT_EQ("4567\n89", now[0]->m_strText);
    EXPECT_EQ(1, now[0]->m_nId);
    // The window with ID 2 keeps its address, so replacing window 1 by a new one did not disturb
    // its neighbour.
    EXPECT_EQ(before[1], now[1]);
}

TEST_F(PresentCmdTest, MessageEraseNeedsAnIdThatIsShown) {
    ExecMessage(nullptr, Message("a", 1), 0);
    ExecMessage(nullptr, Message("b", 2), 0);
    struct Case { int id; size_t left; };
    // Worked rows, in order: ID 0 and the unshown ID 3 erase nothing (2 left), ID 1 erases one (1
    // left), ID 1 again finds nothing (still 1), ID 2 erases the last (0).
    const Case cases[] = {{0, 2}, {3, 2}, {1, 1}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.id);
        ExecMessage(nullptr, Message("", c.id, 1), 0);
        EXPECT_EQ(c.left, m_Stage.m_MessageList.size());
    }
}

TEST_F(PresentCmdTest, KeyWaitMessagePlaysItsNoticeUnlessItFollowsAnother) {
    for (int consecutive = 0; consecutive < 2; consecutive++) {
        SCOPED_ROW(consecutive);
        m_Host.sounds.clear();
        m_Input.Clear();
        // The decide key held at frame 12 ends the wait, so ExecMessage returns; the third
        // argument tells it whether it follows another message.
        m_Input.AddHold(12, 12, vk::Z);
        // 一時停止, 進行キーが押されるまで表示
        ExecMessage(nullptr, Make(19, {0, 0, 0, 0, 0, 0, 0, 1, 1}, "next"), consecutive);
        const int notices = (int)std::count(m_Host.sounds.begin(), m_Host.sounds.end(), 11);
        EXPECT_EQ(consecutive ? 0 : 1, notices);
        // The window shown while the game was held is gone again.
        EXPECT_TRUE(m_Stage.m_MessageList.empty());
    }
}

TEST_F(PresentCmdTest, NothingIsShownAfterACloseRequest) {
    // With the close request already set, message, effect and picture commands all return without
    // adding anything.
    m_Stage.m_bCloseRequest = 1;
    ExecMessage(nullptr, Message("a", 1), 0);
    ExecPlayEffect(nullptr, Make(28, {1, 0, 0, 0, 0, 0, 100}));
    ExecShowPicture(nullptr, Make(31, {1, 0, 0, 0, 0, 0, 0, 100, 1}));
    EXPECT_TRUE(m_Stage.m_MessageList.empty());
    EXPECT_TRUE(m_Stage.m_EffectList.empty());
    EXPECT_TRUE(m_Stage.m_PictureList.empty());
}

TEST_F(PresentCmdTest, GameWaitLeavesNoWindowBehind) {
    // The game wait returns with the wait mode and key flag back at 0, so a later command does not
    // find a stale wait.
    ExecGameWait(nullptr, Make(18, {2}));
    EXPECT_TRUE(m_Stage.m_MessageList.empty());
    EXPECT_EQ(0, m_Stage.m_Wait.nMode);
    EXPECT_EQ(0, m_Stage.m_Wait.bKey);
}

TEST_F(PresentCmdTest, EffectIsScaledAndPlacedAndEffectZeroClearsThem) {
    g_Database.m_vEffect.resize(3);
    g_EffectRun.assign(3, ANIMESEQ{{0, 6, 0}, {ANIME_HOLD, 0, 0}});
    g_Database.m_vEffect[2].m_nWidth = 30, g_Database.m_vEffect[2].m_nHeight = 21;
    // Scale 150 on 30 x 21 gives 45 x 31.5, rounded to 32; the position is the view plus screen
    // centre less half the size (22, 16) plus the offset (5, -4).
    ExecPlayEffect(nullptr, Make(28, {2, 0, 0, 0, 5, -4, 150}));
    // Placement 4 with cell (3, 2) at scale 100 puts the effect at x = (3 + 10) x 32 = 416, with
    // no centring.
    ExecPlayEffect(nullptr, Make(28, {2, 4, 3, 2, 0, 0, 100}));
    ASSERT_EQ(2u, m_Stage.m_EffectList.size());
    const cEffectObj& e = m_Stage.m_EffectList.front();
    EXPECT_EQ(45, e.m_nWidth);
    EXPECT_EQ(32, e.m_nHeight);  // 31.5 rounds away from zero
    EXPECT_EQ(400 + 320 - 22 + 5, e.m_dX);
    EXPECT_EQ(320 + 240 - 16 - 4, e.m_dY);
    EXPECT_EQ((3 + 10) * 32, m_Stage.m_EffectList.back().m_dX);
    // Effect number 0 removes every running effect rather than playing one.
    ExecPlayEffect(nullptr, Make(28, {0}));
    EXPECT_TRUE(m_Stage.m_EffectList.empty());
}

TEST_F(PresentCmdTest, EffectPositionByPlacement) {
    cHero& hero = Player[0];
    hero.m_nScrLeft = 100, hero.m_nScrTop = 50, hero.m_nGraphW = 32, hero.m_nGraphH = 64;
    cHero other;
    other.m_nScrLeft = 10, other.m_nScrTop = 20, other.m_nGraphW = 32, other.m_nGraphH = 32;
    struct Case { int place, cx, cy; double x, y; };
    const Case cases[] = {
        {0, 0, 0, 400 + 320 - 5 + 1, 320 + 240 - 3 - 1},
        {1, 0, 0, 400 + 26 - 5 + 1, 320 + 36 - 3 - 1},
        {2, 0, 0, 400 + 116 - 5 + 1, 320 + 82 - 3 - 1},
        {3, 2, 3, 400 + 64 + 1, 320 + 96 - 1},
        {4, 2, 3, 12 * 32 + 1, 13 * 32 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.place);
        double x = 0, y = 0;
        // The effect is 11 x 7, so its half size is 5, 3; the last two arguments are the offset
        // (1, -1). Row 1 centres on the other character: 10 + 16 = 26, 20 + 16 = 36. Row 2 centres
        // on the hero: 100 + 16 = 116, 50 + 32 = 82. Row 3 takes cells from the view, 2 x 32 = 64,
        // without centring.
        EffectPosition(&x, &y, 11, 7, &other, c.place, c.cx, c.cy, 1, -1);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }
}

TEST_F(PresentCmdTest, PictureZeroErasesAllOrOnlyTheOneWithItsId) {
    // Each picture gets a surface and a surface record whose file name starts with its ID digit,
    // so the test can see which records were removed with which picture.
    auto add = [&](int id) {
        m_Stage.m_PictureList.emplace_back(1, 0.0, 0.0, 8, 8, 0, 0, 100, 1, 0, 0, id != 0, id);
        g_PictureSurface.push_back(DDSURFACEDATA{});
        DDSURFACEDEF d{};
        d.szFileName[0] = (char)('0' + id);
        g_PictureSurfaceDef.push_back(d);
    };
    add(1), add(2), add(3);
    // Picture number 0 with the ID flag set and ID 2 erases only picture 2; picture 1 and picture
    // 3 stay in order.
    ExecShowPicture(nullptr, Make(31, {0, 0, 0, 0, 0, 0, 0, 100, 1, 0, 0, 0, 1, 2}));
    ASSERT_EQ(2u, m_Stage.m_PictureList.size());
    EXPECT_EQ(1, m_Stage.m_PictureList.front().m_nPicId);
    EXPECT_EQ(3, m_Stage.m_PictureList.back().m_nPicId);
    // The surface records walk in step with the pictures.
    ASSERT_EQ(2u, g_PictureSurfaceDef.size());
    EXPECT_EQ('3', g_PictureSurfaceDef.back().szFileName[0]);
    ExecShowPicture(nullptr, Make(31, {0, 0, 0, 0, 0, 0, 0, 100, 1, 0, 0, 0, 1, 9}));
    EXPECT_EQ(2u, m_Stage.m_PictureList.size());
    // Picture 0 without an ID erases all pictures and both surface lists.
    ExecShowPicture(nullptr, Make(31, {0}));
    EXPECT_TRUE(m_Stage.m_PictureList.empty());
    EXPECT_TRUE(g_PictureSurface.empty());
    EXPECT_TRUE(g_PictureSurfaceDef.empty());
}

namespace {
// Messages run by a character's flow: the flow tells a message that it follows another.
class FlowMessageTest : public CharaTest {
protected:
    void SetUp() override {
        CharaTest::SetUp();
        // Puts back the real executors for kinds 16 on, so messages run as in the game instead of
        // through the fixture's replacements.
        for (int k = 16; k < kCmdKindCount; k++) g_CmdExecTable[k] = m_SavedExec[k];
        g_bActive = 1;
        m_pOldSrc = SetInputSource(&m_Input);
        m_pOldHost = SetGameHost(&m_Host);
    }
    void TearDown() override {
        SetInputSource(m_pOldSrc);
        SetGameHost(m_pOldHost);
        g_bActive = 0;
        // Messages are cleared before the base fixture tears the stage down.
        m_Stage.m_MessageList.clear();
        CharaTest::TearDown();
    }
    cSoundHost m_Host;
    cScriptedInput m_Input;
    cInputSource* m_pOldSrc = nullptr;
    cGameHost* m_pOldHost = nullptr;
};
}  // namespace

TEST_F(FlowMessageTest, SecondKeyWaitMessageOfAFlowPlaysNoNotice) {
    // Two messages that wait for the decide key, one after the other, then a third after a wait.
    cEdCommand msg = Cmd(19, 0);
    // Parameters 7 and 8 set as in the key-wait test above: the message holds the game until the
    // decide key.
    msg.m_Params[7] = 1, msg.m_Params[8] = 1;
    msg.m_strText = "hello";
    cChara& ch = Place(Def({Flow(TRIG_ALWAYS, {msg, msg, Cmd(1, 0), msg})}));
    ch.m_bActive = 1;
    m_Input.AddHold(12, 12, vk::Z);
    m_Input.AddHold(15, 15, vk::Z);
    // One key press ends each of the three waits: frames 12, 15 and 30.
    m_Input.AddHold(30, 30, vk::Z);
    std::vector<int> notices;
    for (int f = 0; f < 4; f++) {
        m_Host.sounds.clear();
        Frame(ch);
        notices.push_back((int)std::count(m_Host.sounds.begin(), m_Host.sounds.end(), 11));
    }
    // Only the first and last frames play the notice: the second message follows the first
    // directly, while Cmd(1, 0) between them breaks the chain, so the third message plays its
    // notice again.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1}), notices);
    EXPECT_TRUE(m_Stage.m_MessageList.empty());
}
