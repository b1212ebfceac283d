// Scene switching, the frame step's order, the frame-rate ring and the colour sweeps.
#include "game/shell/scene_mgr.h"
#include "game/shell/input.h"
#include "game/shell/scripted_input.h"
#include "game/graphics/sys_ini.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

std::vector<std::string> g_Log;

// A scene that writes what happens to it and, in its phase 1, moves on to the next scene.
class cTestScene : public cScene {
public:
    explicit cTestScene(int n) : m_nOwn(n) {
        g_Log.push_back("create " + std::to_string(n));
        AddPhase(&cTestScene::Play);
        EndPhases();
    }
    ~cTestScene() override { g_Log.push_back("delete " + std::to_string(m_nOwn)); }
    void Run() override {
        g_Log.push_back("run " + std::to_string(m_nOwn) + " phase " + std::to_string(m_nPhase));
        RunPhases();
    }
    void Init() override {
        g_Log.push_back("init " + std::to_string(m_nOwn));
        if (m_nOwn == SCENE_OPTION) throw "set-up failed";
    }
    void FadeIn() override { m_nPhase = 1; }
    void Play() {
        if (g_SceneMgr.m_nNextScene != m_nOwn) m_nPhase = 2;
    }
    void FadeOut() override {
        g_SceneMgr.m_nPrevScene = m_nOwn;
        g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene;
    }
    int m_nOwn;
};

template <int N>
cScene* Make() {
    return new cTestScene(N);
}

class SceneMgrTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        m_pOldSrc = SetInputSource(&m_Src);
        SCENEFACTORY f[SCENE_COUNT] = {Make<0>, Make<1>, Make<2>, Make<3>, Make<4>, Make<5>};
        for (int i = 0; i < SCENE_COUNT; i++) m_OldFactory[i] = g_SceneFactory[i], g_SceneFactory[i] = f[i];
        g_SceneMgr = cSceneMgr{};
        g_SceneMgr.m_nFps = 60;
        g_Log.clear();
    }
    void TearDown() override {
        g_SceneMgr.DeleteScenes();
        // The program's own scenes come back for the tests that run after.
        for (int i = 0; i < SCENE_COUNT; i++) g_SceneFactory[i] = m_OldFactory[i];
        SetInputSource(m_pOldSrc);
        ScratchTest::TearDown();
    }
    void MakeAll() {
        for (int i = 0; i < SCENE_COUNT; i++) *g_SceneMgr.Slot(i) = new cTestScene(i);
        g_Log.clear();
    }
    cRecordingPlatform m_Plat;
    cScriptedInput m_Src;
    cInputSource* m_pOldSrc = nullptr;
    SCENEFACTORY m_OldFactory[SCENE_COUNT] = {};
};

TEST_F(SceneMgrTest, SetSceneDeletesTheOthersInOrderThenCreates) {
    struct Case {
        int n;
        std::vector<std::string> want;
    };
    Case cases[] = {
        {2, {"delete 0", "delete 1", "delete 3", "delete 4", "delete 5"}},
        {1, {"delete 0", "delete 2", "delete 3", "delete 4", "delete 5"}},
        {0, {"delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}},
        {6, {"delete 0", "delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}},
        {-1, {"delete 0", "delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.n);
        MakeAll();
        g_SceneMgr.SetScene(c.n);
        EXPECT_EQ(g_Log, c.want);
        for (int i = 0; i < SCENE_COUNT; i++) EXPECT_EQ(g_SceneMgr.Scene(i) != nullptr, i == c.n) << i;
        g_SceneMgr.DeleteScenes();
    }
    // From nothing: only the creation; the same scene again: nothing at all.
    g_Log.clear();
    g_SceneMgr.SetScene(4);
    g_SceneMgr.SetScene(4);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"create 4"}));
}

TEST_F(SceneMgrTest, DeleteScenesOrder) {
    MakeAll();
    g_SceneMgr.DeleteScenes();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"delete 0", "delete 1", "delete 2", "delete 3", "delete 5", "delete 4"}));
    for (int i = 0; i < SCENE_COUNT; i++) EXPECT_EQ(g_SceneMgr.Scene(i), nullptr);
}

TEST_F(SceneMgrTest, FrameSwitchesAfterTheFadeOutAndStartsTheNewSceneFresh) {
    g_SceneMgr.m_nScene = SCENE_WORLDMAP;
    g_SceneMgr.m_nNextScene = SCENE_WORLDMAP;
    for (int f = 0; f < 3; f++) EXPECT_EQ(g_SceneMgr.Frame(), 1);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"create 1", "run 1 phase -1", "init 1", "run 1 phase 1", "run 1 phase 1"}));
    // The map asks for its menu: fade-out on the next frame, the switch on the one after.
    g_Log.clear();
    g_SceneMgr.m_nNextScene = SCENE_MAPMENU;
    g_SceneMgr.Frame();  // phase 1 moves to the fade-out
    g_SceneMgr.Frame();  // the fade-out names the menu
    g_SceneMgr.Frame();  // switch: delete, create, run the new scene from its start
    EXPECT_EQ(g_Log, (std::vector<std::string>{"run 1 phase 1", "run 1 phase 2", "delete 1", "create 2", "run 2 phase -1",
                                               "init 2"}));
    EXPECT_EQ(g_SceneMgr.m_nPrevScene, SCENE_WORLDMAP);
    // And back: a fresh map scene that starts again from its fade-in.
    g_Log.clear();
    g_SceneMgr.m_nNextScene = SCENE_WORLDMAP;
    for (int f = 0; f < 3; f++) g_SceneMgr.Frame();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"run 2 phase 1", "run 2 phase 2", "delete 2", "create 1", "run 1 phase -1",
                                               "init 1"}));
}

TEST_F(SceneMgrTest, FrameReadsTheInputAndSurvivesBadScenes) {
    m_Src.SetKey(vk::Z, true);
    g_SceneMgr.m_nScene = 7;  // no such scene: nothing runs, nothing breaks
    EXPECT_EQ(g_SceneMgr.Frame(), 1);
    EXPECT_EQ(g_Input[0].m_nButton, 1);
    // A scene whose set-up throws closes the game; the frame goes on.
    g_SceneMgr.m_nScene = SCENE_OPTION;
    EXPECT_EQ(g_SceneMgr.Frame(), 1);
    EXPECT_EQ(m_Plat.posts, 1);
    // A scene the build lacks is logged, not made.
    g_SceneFactory[SCENE_TITLE] = nullptr;
    g_SceneMgr.m_nScene = SCENE_TITLE;
    size_t lines = ReportLines().size();
    g_SceneMgr.Frame();
    EXPECT_EQ(g_SceneMgr.m_lpTitle, nullptr);
    EXPECT_GT(ReportLines().size(), lines);
}

TEST(SceneMgr, FpsRingAveragesEvery16Frames) {
    cFpsRing r;
    for (int i = 0; i < 15; i++) EXPECT_EQ(r.Put(10 + i), 0u) << i;  // 0 until 16 frames have passed
    EXPECT_EQ(r.Put(40), (10u + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18 + 19 + 20 + 21 + 22 + 23 + 24 + 40) / 16);
    EXPECT_EQ(r.m_nIndex, 0);
    uint32_t first = r.m_dwAverage;
    for (int i = 0; i < 15; i++) EXPECT_EQ(r.Put(100), first);
    EXPECT_EQ(r.Put(100), 100u);
    char text[32];
    FpsText(text, sizeof text, 60, 5);
    EXPECT_STREQ(text, "FPS60( 5)");
    FpsText(text, sizeof text, 7, 123);
    EXPECT_STREQ(text, "FPS 7(123)");
}

TEST(SceneMgr, PingPongSweepsAndTheBlinkColours) {
    int v = 0, d = 0;
    std::vector<int> seen;
    int ended = 0;
    for (int i = 0; i < 20; i++) {
        seen.push_back(v);
        ended += PingPong(&v, &d, 32, 0, 255);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 32, 64, 96, 128, 160, 192, 224, 224, 192, 160, 128, 96, 64, 32, 32, 64, 96, 128, 160}));
    EXPECT_EQ(ended, 1);
    BLINKSTATE st;
    BLINKCOLOR c[10] = {};
    for (int i = 0; i < 3; i++) StepBlinkColors(st, c, 32);
    // Computed from the values before the third step: 64.
    EXPECT_EQ(c[0].dwColor, 0u);
    EXPECT_EQ(c[1].dwColor, 0xFF404040u);
    EXPECT_EQ(c[2].dwColorOp, 10u);
    EXPECT_EQ(c[7].dwColor, 0xFF400010u);
    EXPECT_EQ(c[8].dwColor, 0xFF100040u);
    EXPECT_EQ(c[9].dwColor, 0xFF400000u);
    // Entry 9 moves to the next colour at the end of each falling sweep.
    for (int i = 0; i < 14; i++) StepBlinkColors(st, c, 32);
    EXPECT_EQ(st.nCycle, 1);
    EXPECT_EQ(c[9].dwColor & 0xFFFF00FFu, 0xFF000000u);  // green
}

}  // namespace
