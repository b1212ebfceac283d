// The scenes of the game and the frame step of the game thread: one scene object at a time,
// switched when a scene's fade-out names the next one; each frame waits for its time,
// restores lost surfaces, reads the input, runs the scene, shows the frame rate and presents.
#pragma once
#include "common/types.h"

#include <cstdint>
#include <vector>

class cInput;
struct DDSURFACEDATA;

enum eScene {
    SCENE_TITLE = 0,
    SCENE_WORLDMAP = 1,
    SCENE_MAPMENU = 2,
    SCENE_CHALLENGE = 3,
    SCENE_STAGE = 4,
    SCENE_OPTION = 5,
    SCENE_COUNT = 6,
};

// Base of every scene. A scene runs its phases one per frame: phase 0 fades in, the last one
// fades out, and the ones between are the scene's own.
class cScene {
public:
    using PHASE = void (cScene::*)();

    cScene() { m_vPhase.push_back(&cScene::CallFadeIn); }
    virtual ~cScene() {}
    virtual void Run() {}
    virtual void Init() {}
    virtual void FadeIn() {}
    virtual void FadeOut() {}

    void CallFadeIn() { FadeIn(); }
    void CallFadeOut() { FadeOut(); }

    // What every scene's Run does after its own input filters: Init on the first frame (a text
    // it throws is logged and closes the game), then the current phase.
    void RunPhases();

    int m_nPhase = -1;  // -1: not initialised yet
    int m_nStep = 0;    // free for the phase's own use
    std::vector<PHASE> m_vPhase;

protected:
    // Scene constructors add their own phases, then close the table with the fade-out.
    template <class T>
    void AddPhase(void (T::*f)()) {
        m_vPhase.push_back(static_cast<PHASE>(f));
    }
    void EndPhases() { m_vPhase.push_back(&cScene::CallFadeOut); }
};

// Makes scene n; filled in by the scenes' own files. Null where a scene is not built in.
using SCENEFACTORY = cScene* (*)();
extern SCENEFACTORY g_SceneFactory[SCENE_COUNT];

// The frame-rate display: the work times of the last 16 frames and their average.
class cFpsRing {
public:
    // Puts one frame's work time in; returns the average, renewed every 16 frames.
    uint32_t Put(uint32_t dwWork);
    uint32_t m_dwRing[16] = {};
    int m_nIndex = 0;
    uint32_t m_dwAverage = 0;
};

class cSceneMgr {
public:
    // Scene objects, one at most at a time.
    cScene* m_lpTitle;
    cScene* m_lpWorldMap;
    cScene* m_lpMapMenu;
    cScene* m_lpChallenge;
    cScene* m_lpOption;
    cScene* m_lpStage;
    int m_nScene;         // scene run by the frame step
    int m_nNextScene;     // scene to go to when the current one's fade-out ends
    int m_nPrevScene;     // scene that ran before
    int m_nPlayMode;      // title choice that started the play (0-6)
    int m_nPlayKind;      // 0 story, 1 challenge, 2 free, 3 replay
    int m_nChallengeRow;  // challenge list cursor kept between visits
    int m_nChallengeTop;
    int m_bRanking;       // rankings are kept for this play
    int m_nFps;           // frames per second aimed at
    int m_nFadeSpeed;     // fade step of every scene
    // Frames counted in the last second, for the stage's display.
    int m_nMeasuredFps;

    // One frame; 0 when the game must end (lost surfaces that cannot be restored).
    int Frame();
    // Makes scene n the only existing scene (n above 5: none).
    void SetScene(int n);
    void DeleteScenes();
    void Present();
    int RestoreLostSurfaces();
    void ReadInput(std::vector<cInput>& inputs);
    // The frame-rate display of one frame (nothing while ShowFps is 0).
    void ShowFrameRate(int nShowFps, int nFps, uint32_t dwWork);

    // The pointer of scene n (null for other numbers).
    cScene** Slot(int n);
    cScene* Scene(int n) {
        cScene** p = Slot(n);
        return p ? *p : nullptr;
    }
};
extern cSceneMgr g_SceneMgr;
extern cFpsRing g_FpsRing;

// "FPS%2d(%2d)" of the frame-rate display.
void FpsText(char* szOut, int nSize, int nFps, uint32_t dwAverage);

// The frame's back-end steps (win32/scene_frame_win32.cpp; natively there is no screen).
// DirectDraw: waits until the frame's time has come.
void WaitFrame();
// DirectDraw: restores a lost surface (its bitmap reloaded, bLost set for its owner to redraw
// what it drew); false when the reload failed. The digit sheets are drawn again.
bool RestoreSurface(DDSURFACEDATA* lpSD);
bool RestoreFontSurfaces(DDSURFACEDATA* lpDigits, int nCount);
// Draws the frame-rate text: ShowFps 2 small at the bottom right, other values in a box.
void DrawFpsText(int nShowFps, const char* szText);

// One step of a value sweeping between low and high: 1 when a falling sweep has ended.
int PingPong(int* pValue, int* pDirection, int nStep, int nLow, int nHigh);

// Blink colours 1-9 of characters: ARGB colour and Direct3D colour operation (7 add, 10 subtract).
struct BLINKCOLOR {
    uint32_t dwColor;
    uint32_t dwColorOp;
};
extern BLINKCOLOR g_BlinkColor[10];

// The sweeps behind the blink colours.
struct BLINKSTATE {
    int nValue[9] = {};
    int nDir[9] = {};
    int nCycle = 0;  // colour of entry 9: red, green, blue, yellow
};
// One Direct3D step of the blink colours at the given effect speed.
void StepBlinkColors(BLINKSTATE& st, BLINKCOLOR* lpColors, int nSpeed);
// Once per frame from every scene's drawing.
void AnimateColors();
// Palette p (0-23) and its blend table, DirectDraw on an 8-bit screen; 1 otherwise.
int LoadHbtPalette(int nPalette);
