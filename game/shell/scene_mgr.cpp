// Scene switching and the frame step.
#include "game/shell/scene_mgr.h"

#include "common/checked.h"
#include "common/frame_timing.h"
#include "common/log.h"
#include "common/message_box.h"
#include "game/graphics/dd_scene.h"
#include "game/shell/input.h"
#include "game/graphics/sys_ini.h"

#include <cstdio>
#include <exception>
#include <new>

SCENEFACTORY g_SceneFactory[SCENE_COUNT];
// The stage scene registers its factory from its own file, which nothing else here refers to.
extern const bool g_bStageSceneRegistered;
// Taking the address of g_bStageSceneRegistered makes the linker keep the stage scene's file and
// with it its factory registration.
extern const bool* const g_lpStageSceneLink;
const bool* const g_lpStageSceneLink = &g_bStageSceneRegistered;
cSceneMgr g_SceneMgr;
cFpsRing g_FpsRing;
BLINKCOLOR g_BlinkColor[10];

// A text thrown by a scene's set-up ends the game after one log line.
template <class F>
static void Guarded(F f) {
    try {
        f();
    } catch (const char* s) {
        ECLogQuit(Platform().MainWindow(), "%s", s ? s : "");
    } catch (const std::exception& e) {
        ECLogQuit(Platform().MainWindow(), "%s", e.what());
    }
}

void cScene::RunPhases() {
    // Init runs only on the first frame; the phase becomes 0 right after it, so the fade-in also
    // runs in that same frame.
    if (m_nPhase == -1) {
        Guarded([this] { Init(); });
        m_nPhase = 0;
    }
    if (m_vPhase.empty()) return;
    // A phase number outside the table goes through the checked access instead of calling a wrong
    // member.
    PHASE f = CheckedAt(m_vPhase, m_nPhase);
    (this->*f)();
}

cScene** cSceneMgr::Slot(int n) {
    switch (n) {
    case SCENE_TITLE: return &m_lpTitle;
    case SCENE_WORLDMAP: return &m_lpWorldMap;
    case SCENE_MAPMENU: return &m_lpMapMenu;
    case SCENE_CHALLENGE: return &m_lpChallenge;
    case SCENE_STAGE: return &m_lpStage;
    case SCENE_OPTION: return &m_lpOption;
    default: return nullptr;
    }
}

void cSceneMgr::SetScene(int n) {
    static const int kDeleteOrder[] = {SCENE_TITLE, SCENE_MAPMENU, SCENE_WORLDMAP, SCENE_CHALLENGE, SCENE_STAGE,
                                       SCENE_OPTION};
    // Every scene other than n is deleted first, so at most scene n is left; for a number with no
    // slot, all are deleted.
    for (int k : kDeleteOrder)
        if (k != n) SafeDelete(*Slot(k));
    cScene** slot = Slot(n);
    // An existing scene n is kept untouched, which is why Frame can call this every frame.
    if (!slot || *slot) return;
    SCENEFACTORY make = g_SceneFactory[n];
    if (!make) {
        // Asked for again every frame: one line per missing scene is enough.
        static int s_nReported = -1;
        // Only the last number is kept, so one missing scene asked for frame after frame logs
        // once.
        if (s_nReported != n) ReportLog("シーン %d はありません", n);
        s_nReported = n;
        return;
    }
    cScene* s = nullptr;
    // An allocation failure and a null result both end in OutOfMemory, and the slot stays null, so
    // the next frame tries again.
    try {
        s = make();
    } catch (const std::bad_alloc&) {
        s = nullptr;
    }
    if (!s) {
        OutOfMemory();
        return;
    }
    *slot = s;
}

void cSceneMgr::DeleteScenes() {
    SafeDelete(m_lpTitle);
    SafeDelete(m_lpWorldMap);
    SafeDelete(m_lpMapMenu);
    SafeDelete(m_lpChallenge);
    SafeDelete(m_lpOption);
    SafeDelete(m_lpStage);
}

void cSceneMgr::ReadInput(std::vector<cInput>& inputs) {
    // Only player 0's input is read: through the key configuration when it is in use, else
    // joystick and keyboard.
    cInput& in = CheckedAt(inputs, 0);
    if (g_KeyConfig.bUse) in.PollConfig(1, 60);
    else in.Poll(0, kPollJoystick | kPollKeyboard, 60);
}

uint32_t cFpsRing::Put(uint32_t dwWork) {
    // The index wraps at 16 and renews the average only then: work times 10 to 25 sum to 280,
    // giving 17 after integer division. Until the first 16 frames the average stays 0.
    m_dwRing[m_nIndex & 15] = dwWork;
    if (++m_nIndex >= 16) {
        m_nIndex = 0;
        uint32_t sum = 0;
        for (uint32_t v : m_dwRing) sum += v;
        m_dwAverage = sum / 16;
    }
    return m_dwAverage;
}

void FpsText(char* szOut, int nSize, int nFps, uint32_t dwAverage) {
    snprintf(szOut, (size_t)nSize, "FPS%2d(%2d)", nFps, (int)dwAverage);
}

void cSceneMgr::ShowFrameRate(int nShowFps, int nFps, uint32_t dwWork) {
    if (!nShowFps) return;
    char text[64];
    // The work time enters the ring only while the display is on, because the early return comes
    // first.
    FpsText(text, sizeof text, nFps, g_FpsRing.Put(dwWork));
    DrawFpsText(nShowFps, text);
}

int cSceneMgr::Frame() {
    WaitFrame();
    TimeStamp();
    if (!RestoreLostSurfaces()) return 0;
    ReadInput(g_Input);
    // A scene change made by a fade-out setting m_nScene takes effect here on the next frame, when
    // SetScene deletes the old scene and makes the new one.
    Guarded([this] { SetScene(m_nScene); });
    if (cScene* s = Scene(m_nScene)) s->Run();
    int fps = FpsCount(TRUE);
    uint32_t work = TimeElapsed(TRUE);
    // Updated only while a stage scene exists, so other scenes leave the last stage value.
    if (m_lpStage) m_nMeasuredFps = fps;
    ShowFrameRate(g_SysIni.ShowFps, fps, work);
    Present();
    return 1;
}

int PingPong(int* pValue, int* pDirection, int nStep, int nLow, int nHigh) {
    int old = *pValue;
    if (*pDirection == 0) {
        *pValue += nStep;
        // Reaching or passing high puts the value back and turns the sweep: value 250, step 8,
        // high 255 gives 258, so it stays 250 and the direction becomes 1.
        if (*pValue >= nHigh) {
            *pValue = old;
            *pDirection = 1;
        }
        return 0;
    }
    *pValue -= nStep;
    // Reaching low exactly also ends the fall: value 6, step 8, low 0 gives -2, so it goes back to
    // 6, rises next and 1 is returned.
    if (*pValue > nLow) return 0;
    *pValue = old;
    *pDirection = 0;
    return 1;
}

static uint32_t Argb(int r, int g, int b) {
    // Each channel is cut to 8 bits and alpha is always full.
    return 0xFF000000u | (uint32_t)(r & 255) << 16 | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255);
}

void StepBlinkColors(BLINKSTATE& st, BLINKCOLOR* c, int nSpeed) {
    const int* s = st.nValue;
    int s9 = s[8];
    // The colours are built from the values before this call's sweeps step, so they show the state
    // left by the previous call.
    uint32_t cycle[4] = {Argb(s9, 0, 0), Argb(0, s9, 0), Argb(0, 0, s9), Argb(s9, s9, 0)};
    c[1] = {Argb(s[0], s[0], s[0]), 7};
    c[2] = {Argb(s[1], s[1], s[1]), 10};
    c[3] = {Argb(s[2], 0, 0), 7};
    c[4] = {Argb(0, s[3], 0), 7};
    c[5] = {Argb(0, 0, s[4]), 7};
    c[6] = {Argb(s[5], s[5], 0), 7};
    c[7] = {Argb(s[6], 0, s[6] / 4), 7};
    c[8] = {Argb(s[7] / 4, 0, s[7]), 7};
    c[9] = {cycle[st.nCycle & 3], 7};
    // All nine sweeps step every call; the colour of entry 9 moves on only when sweep 8 ends a
    // fall, once per full rise and fall.
    for (int i = 0; i < 9; i++) {
        int ended = PingPong(&st.nValue[i], &st.nDir[i], nSpeed, 0, 255);
        if (i == 8 && ended) st.nCycle = (st.nCycle + 1) & 3;
    }
}
