// The stage scene: entry, the fade-in and fade-out, the start banner, the pause, clear, retry and
// game-over phases, the loss of a life and the reset of the per-stage state.
#include "game/stage/stage_scene.h"

#include "common/edit_text.h"
#include "common/log.h"
#include "common/platform.h"
#include "game/graphics/dd_distort.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_fade.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/ds_sound.h"
#include "game/objects/run_flow.h"
#include "game/shell/free_play.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/input_source.h"
#include "game/shell/menu_cursor.h"
#include "game/objects/play_data.h"
#include "game/shell/text_list.h"
#include "game/stage/pause_loop.h"

// Set by the constructor; the destructor clears it only while it still names that stage.
cStageRef g_lpStage;

// The x of the pause and retry menus is recomputed every frame by CenterListX.
MENUPOS g_PauseMenuPos = {320, 272, 0, 0};
MENUPOS g_RetryMenuPos = {320, 272, 0, 0};
MENUPOS g_RankWindowPos = {184, 64, 0, 0};

// The surface rows loaded on entry from another scene and released by the destructor; the count 65
// is the one passed to DDLoadSurfaces.
const int g_StageSurfaceRows[65] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
    45, 46, 49, 50, 51, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70,
};
// The rows reloaded when the stage scene follows itself; all of them are in g_StageSurfaceRows
// too.
const int g_StageBackRows[8] = {55, 56, 57, 58, 59, 60, 61, 62};

namespace {

// Term numbers of the system data.
constexpr int kTermQuit = 19, kTermRetryFirst = 22, kTermSpaceToTitle = 25, kTermSpaceToEnd = 26,
              kTermF3Ranking = 27;
// Bits tested against cInput::m_nButton.
constexpr int kButtonDecide = 1, kButtonCancel = 2;
// Frames a banner is counted through: it shows while the count is below this.
constexpr int kBannerFrames = 80;

cScene* MakeStageScene() { return new cScStage; }
}  // namespace

// The scene manager refers to it, so that every program making scenes keeps this file.
extern const bool g_bStageSceneRegistered;
// Runs during static initialisation and puts the factory under SCENE_STAGE.
const bool g_bStageSceneRegistered = [] {
    g_SceneFactory[SCENE_STAGE] = MakeStageScene;
    return true;
}();

namespace {

// Source of the start, number, ready, clear and game-over banners at the offsets used below.
DDSURFACEDATA* Word() { return &g_Surface[SF_WORD]; }

void PostClose() { Platform().PostCloseMainWindow(); }

// Resets the shared cursor when it has none, so the result is never a null dereference.
CURSOR& Cursor() {
    if (!g_Cursor.m_pCur) g_Cursor.Reset();
    return *g_Cursor.m_pCur;
}

// A term of the system data drawn in the 16-dot font, centred on the screen at y.
void DrawCentredTerm(int nTerm, int y) {
    const cString& t = g_System.m_vTerm.CheckedAt(nTerm);
    // Each character is taken as 16 dots wide, so 8 per character is half the width: a
    // 10-character term starts at x 240.
    Font16.Draw(&g_BackBuffer, 320 - 8 * CountChars(t.Str()), y, t.Str());
}

}  // namespace

void PlaySe(int nSlot) { RequestPlaySe(nSlot); }

void PlayProjectSe(int n) {
    // 0 means no sound; n 3 plays slot kSeProjectBase + 3.
    if (n != 0) RequestPlaySe(kSeProjectBase + n);
}

void cScStage::PlaySe(int nSlot) { ::PlaySe(nSlot); }
void cScStage::PlayProjectSe(int n) { ::PlayProjectSe(n); }
void cScStage::HoldGame(int bPostApp) { ::HoldGame(bPostApp); }
int cScStage::Fps() const { return g_SceneMgr.m_nFps; }

cScStage::cScStage() {
    AddPhase(&cScStage::PhaseStart);
    AddPhase(&cScStage::PhasePlay);
    AddPhase(&cScStage::PhasePause);
    AddPhase(&cScStage::PhaseClear);
    AddPhase(&cScStage::PhaseRetryMenu);
    AddPhase(&cScStage::PhaseGameOver);
    EndPhases();
    m_nPhase = -1;
    // The stage's music starts with its set-up.
    g_Play.m_nBgm = 0;
    g_lpStage = this;
    // Flows start only while their conditions hold, judged by the running stage.
    g_pfnCheckFlowConditions = [](cRunFlow* f, cCharaBase* c) { return g_lpStage->CheckFlowConditions(f, c); };
}

// The hook for flow conditions is cleared only when this is still the running stage, so a stage
// made later keeps its own.
cScStage::~cScStage() {
    ReleaseStageBitmaps();
    for (int r : g_StageSurfaceRows) DDReleaseSurface(&g_Surface[r]);
    if (g_lpStage == this) {
        g_lpStage = nullptr;
        g_pfnCheckFlowConditions = nullptr;
    }
}

void cScStage::Run() { RunPhases(); }

void cScStage::Init() {
    // Five ranking places and values, all 0.
    m_vRankPlace.assign(5, 0);
    m_vRankValue.assign(5, 0);
    SelectCharaSurfaces();

    // The background slots take the stage's picture backgrounds; larger pictures stay in
    // system memory.
    for (int k = 0; k < 8; k++) {
        DDSURFACEDEF& d = g_SurfaceDef[SF_BACK1 + k];
        // Each slot is emptied first, so a slot beyond m_vBack, with a colour or with no image
        // loads nothing.
        d.szFileName[0] = 0;
        if ((size_t)k >= g_StageData.m_vBack.size()) continue;
        const cEdStageBack& b = g_StageData.m_vBack[(size_t)k];
        if (b.m_bUseColour || b.m_strImage.empty()) continue;
        snprintf(d.szFileName, sizeof d.szFileName, "%s", b.m_strImage.Str());
        int tooLarge = 0;
        // bSystemMemory changes only when the size check succeeds; tooLarge marks pictures larger
        // than 640 by 480.
        if (DDCheckBitmapSize(&tooLarge, d.szFileName, 640, 480)) d.bSystemMemory = tooLarge;
    }

    const int fromStage = g_SceneMgr.m_nPrevScene == SCENE_STAGE;
    // Only an entry from another scene loads all 65 rows and the object bitmaps; otherwise the 8
    // background rows are reloaded. A failed load closes the window and returns before SetStage.
    if (!fromStage) {
        if (!DDLoadSurfaces(g_Surface, g_StageSurfaceRows, 65)) {
            PostClose();
            return;
        }
        BuildShotSheet();
        LoadCharaSpBitmaps();
        LoadSwordBitmaps();
        LoadEffectBitmaps();
        ResetPlayStats();
        // Entering from another scene always costs a life when one is left.
        UseLife(g_Play);
    } else if (!DDLoadSurfaces(g_Surface, g_StageBackRows, 8)) {
        PostClose();
        return;
    }
    SetStage(fromStage ? 1 : 0, 1);
    g_Cursor.Reset();
    m_nStep = 0;
}

void cScStage::FadeIn() {
    Draw(0, 1, 0, 1);
    // The scene is drawn every frame; the start phase begins once DDFadeIn reports the fade done.
    if (DDFadeIn(g_PaletteWork, 0, 255, 0, 0, 0, g_SceneMgr.m_nFadeSpeed, g_Palette, false)) m_nPhase = PH_START;
}

void cScStage::FadeOut() {
    Draw(0, 1, 0, 1);
    // Nothing happens until the fade is done; then play mode 3 with no next stage starts free play
    // of a copy of the current path, closing the window if that fails, and the scene switches with
    // fps set back to 60.
    if (!DDFadeOut(g_PaletteWork, 0, 255, 0, 0, 0, g_SceneMgr.m_nFadeSpeed, g_Palette, false)) return;
    DDFill(&g_BackBuffer, 16);
    if (g_SceneMgr.m_nPlayMode == 3 && m_nNextStage == 0) {
        std::string path = g_StageData.m_strPath;
        if (!StartFreePlay(path.c_str(), 0)) PostClose();
    }
    g_SceneMgr.m_nFps = 60;
    g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene;
    g_SceneMgr.m_nPrevScene = SCENE_STAGE;
    m_nPhase = -1;
}

void cScStage::PhaseStart() {
    Draw(0, 1, 0, 1);
    // An editor test play started from a file skips every banner.
    const bool editorTest = g_bTestPlay && g_bStartFile;
    if (!editorTest) {
        if (g_SceneMgr.m_nPlayMode == 4) {
            // The count is raised before the test: counts 1 to 79 show the banner, so it stays 79
            // frames. In play mode 4 only this banner is shown.
            if (++m_nBannerCount < kBannerFrames) {
                DDBlt(&g_BackBuffer, 256, 224, 128, 32, Word(), 0, 32, 1);
                return;
            }
        } else {
            if (g_StageData.m_bShowStageX && ++m_nBannerCount < kBannerFrames) {
                DDBlt(&g_BackBuffer, 256, 224, 128, 32, Word(), 0, 0, 1);
                DDDrawNumber(&g_BackBuffer, 384, 224, 32, 32, Word(), 0, 128, 1, g_Play.m_nPart, 1, 0);
                return;
            }
            // m_nReadyCount is not cleared here, only in ResetPlayStats.
            if (g_StageData.m_bShowReady && ++m_nReadyCount < kBannerFrames) {
                DDBlt(&g_BackBuffer, 280, 224, 80, 32, Word(), 160, 0, 1);
                return;
            }
        }
    }
    StartHeroAnime();
    m_nBannerCount = 0;
    m_nPhase = PH_PLAY;
}

// Pause offers retry only when this is nonzero. Story checks the entry-clear flag at m_nStage,
// challenge the record at m_nStage - 1; play mode 4 never allows it.
int cScStage::RetryAllowed() const {
    if (g_SceneMgr.m_nPlayMode == 4) return 0;
    switch (g_SceneMgr.m_nPlayKind) {
    case kPlayFree: return 1;
    case kPlayStory: return g_System.m_bStoryRetry && g_Play.m_vEntryClear.CheckedAt(g_Play.m_nStage) ? 1 : 0;
    case kPlayChallenge:
        return g_System.m_bChallengeRetry && g_Play.m_vChallenge.CheckedAt(g_Play.m_nStage - 1).m_bClear ? 1 : 0;
    default: return 0;
    }
}

void cScStage::DrawMenu(const MENUPOS& pos, int nFirst, int nCount) {
    // The whole scene is redrawn under the list and the cursor sprite.
    Draw(0, 1, 0, 1);
    DrawStringList(&g_BackBuffer, pos.x, pos.y, nFirst, nCount, 1);
    const CURSOR& c = Cursor();
    DDBlt(&g_BackBuffer, c.nDrawX, c.nDrawY, 16, 16, &g_Surface[SF_ACCESSORY], 64, 0, 1);
}

void cScStage::PhasePause() {
    if (CheckReplayKeys()) return;
    // Items are quit, resume and, when allowed, retry.
    const int n = RetryAllowed() ? 3 : 2;
    if (m_nStep == 0) {
        // Entering the pause puts the cursor on resume.
        Cursor().nY = 1;
        m_nStep = 1;
    }
    cInput& in = CheckedAt(g_Input, 0);
    in.PressEdge(0);
    in.AutoRepeat();
    g_PauseMenuPos.x = CenterListX(320, kTermQuit, n, 1);
    g_Cursor.MoveGrid(in, g_PauseMenuPos.x, g_PauseMenuPos.y, 0, 16, 1, n);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);

    if (in.m_nButton & kButtonDecide) {
        PlaySe(kSeDecide);
        switch (Cursor().nY) {
        case 0:
            m_nPhase = PH_FADEOUT;
            // Started from a file, quitting closes the window; otherwise it fades to the title
            // with the cursor row set to the play mode.
            if (g_bStartFile) {
                PostClose();
            } else {
                g_SceneMgr.m_nNextScene = SCENE_TITLE;
                Cursor().nY = g_SceneMgr.m_nPlayMode;
                m_nStep = 0;
            }
            break;
        case 1:
            m_bButtonLatch = 1;
            m_nPhase = m_nSavedPhase;
            m_nStep = m_nSavedStep;
            break;
        default:
            m_bButtonLatch = 1;
            g_Play.ResetForRetry(1, g_SceneMgr.m_nPlayKind);
            SetStage(1, 0);
            m_nStep = 0;
            m_nPhase = PH_START;
            break;
        }
        return;
    }
    if (in.m_nButton & kButtonCancel) {
        PlaySe(kSeCancel);
        m_bButtonLatch = 1;
        m_nPhase = m_nSavedPhase;
        // Cancel restores the saved step only when retry is offered; otherwise the step starts
        // again at 0.
        m_nStep = n == 3 ? m_nSavedStep : 0;
        return;
    }
    DrawMenu(g_PauseMenuPos, kTermQuit, n);
}

void cScStage::PhaseClear() {
    // With no wait, pause, replay keys, F3 ranking and the result are all skipped, and the clear
    // ends as soon as the count reaches 200.
    const int noWait = g_StageData.m_bSkipClearWait;
    const int rankMode = g_Option.m_nRankingMode;
    if (!noWait) {
        if (CheckPause()) {
            m_nStep = 0;
            m_nPhase = PH_PAUSE;
            return;
        }
        CheckReplayKeys();
        if ((rankMode == 0 || rankMode == 1) && KeyHeld(vk::F3)) RegisterRanking();
    }
    if (m_nStep == 0) {
        m_nBannerCount = 0;
        m_nStep = 1;
    }
    cInput& in = CheckedAt(g_Input, 0);
    in.PressEdge(0);
    in.AutoRepeat();

    const int decide = in.m_nButton & kButtonDecide;
    // Leaving needs the count at 200 and either no wait or decide held; in ranking modes 2 and 3 a
    // placed rank registers instead of the decide sound.
    if (m_nBannerCount >= 200 && (noWait || decide)) {
        if (decide) {
            if (m_bRankPlaced && (rankMode == 2 || rankMode == 3)) RegisterRanking();
            else PlaySe(kSeDecide);
        }
        g_SceneMgr.m_nNextScene = NextSceneAfterClear();
        m_nBannerCount = 0;
        m_nStep = 0;
        m_nPhase = PH_FADEOUT;
        return;
    }

    bool placed = false;
    // Placed when any entry differs from -1.
    for (int p : m_vRankPlace) placed = placed || p != -1;
    if (!noWait && !m_bRankDone && placed && (rankMode == 0 || rankMode == 1)) {
        Draw(0, 1, 0, 0);
        DrawCentredTerm(kTermF3Ranking, 456);
    } else {
        Draw(0, 1, 0, 1);
    }

    if (g_StageData.m_bShowClear) {
        // The count rises by 4 a frame: below 100 the banner is drawn in stripes with 100 minus
        // the count left (count 40 leaves 60), and it reaches 200 after 50 frames. Without the
        // banner it jumps to 200 at once.
        m_nBannerCount += 4;
        if (m_nBannerCount < 100) DDStripeBlt(&g_BackBuffer, 256, 192, 128, 32, 4, 100 - m_nBannerCount, Word(), 0, 64, 1, 0);
        else DDBlt(&g_BackBuffer, 256, 192, 128, 32, Word(), 0, 64, 1);
    } else {
        m_nBannerCount = 200;
    }
    if (m_nBannerCount >= 200 && g_SceneMgr.m_bRanking && !noWait) DrawResult();
}

void cScStage::PhaseRetryMenu() {
    if (CheckReplayKeys()) return;
    if (m_nStep == 0) {
        Cursor().nY = 0;
        m_nStep = 1;
    }
    cInput& in = CheckedAt(g_Input, 0);
    in.PressEdge(0);
    in.AutoRepeat();
    g_RetryMenuPos.x = CenterListX(320, kTermRetryFirst, 2, 1);
    g_Cursor.MoveGrid(in, g_RetryMenuPos.x, g_RetryMenuPos.y, 0, 16, 1, 2);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);

    if (in.m_nButton & kButtonDecide) {
        PlaySe(kSeDecide);
        // Row 0 retries the stage at once; row 1 returns to the world map through a fade-out.
        if (Cursor().nY == 0) {
            SetStage(1, 0);
            m_nPhase = PH_START;
        } else {
            g_Play.m_bMapReturn = 1;
            g_SceneMgr.m_nNextScene = SCENE_WORLDMAP;
            Cursor().nY = g_SceneMgr.m_nPlayMode;
            m_nStep = 0;
            m_nPhase = PH_FADEOUT;
        }
        return;
    }
    DrawMenu(g_RetryMenuPos, kTermRetryFirst, 2);
}

void cScStage::PhaseGameOver() {
    // Pause is checked before replay keys and the decide button.
    if (CheckPause()) {
        m_nStep = 0;
        m_nPhase = PH_PAUSE;
        return;
    }
    if (CheckReplayKeys()) return;
    // The held button, not its press: a decide held from before ends the game over at once.
    if (CheckedAt(g_Input, 0).m_nButton & kButtonDecide) {
        PlaySe(kSeDecide);
        m_nPhase = PH_FADEOUT;
        g_SceneMgr.m_nNextScene = SCENE_TITLE;
        return;
    }
    Draw(0, 1, 0, 0);
    if (g_StageData.m_bShowGameOver) DDBlt(&g_BackBuffer, 248, 224, 144, 32, Word(), 0, 96, 1);
}

void cScStage::DrawHero(int freeze) {
    // While DrawHeroDeath returns nonzero the death is still shown; the frame it returns 0,
    // HeroDeathEnded picks the next phase.
    if (!HeroDead()) {
        DrawHeroAlive(freeze);
        return;
    }
    if (DrawHeroDeath(freeze)) return;
    HeroDeathEnded();
}

void cScStage::HeroDeathEnded() {
    // Play mode 4 restarts the stage without spending a life.
    if (g_SceneMgr.m_nPlayMode == 4) {
        g_Play.ResetForRetry(1, g_SceneMgr.m_nPlayKind);
        SetStage(1, 1);
        m_nPhase = PH_START;
        return;
    }
    // With no life left the game is over; otherwise stock is dropped when m_bStockLoad is set, and
    // story play with death-to-map goes to the retry menu instead of restarting.
    if (!UseLife(g_Play)) {
        m_nPhase = PH_GAMEOVER;
        return;
    }
    if (g_StageData.m_bStockLoad) g_Play.DropStockAfterDeath();
    g_Play.ResetForRetry(0, g_SceneMgr.m_nPlayKind);
    if (g_SceneMgr.m_nPlayKind == kPlayStory && g_System.m_bDeathToMap) {
        m_nStep = 0;
        m_nPhase = PH_RETRY;
        return;
    }
    SetStage(1, 0);
    m_nPhase = PH_START;
}

// A start file or unlimited lives succeed without spending: lives 2 become 1 and return 1, lives 0
// return 0.
int cScStage::UseLife(cPlayData& play) {
    if (g_bStartFile) return 1;
    if (play.m_nLives == kUnlimitedLives) return 1;
    if (play.m_nLives >= 1) {
        play.m_nLives -= 1;
        return 1;
    }
    return 0;
}

void cScStage::ResetPlayStats() {
    g_Play.m_nLives = g_Play.m_nLivesAtStart;
    g_Play.m_nScore = 0;
    g_Play.m_nTimeLeft = 0;
    g_Play.m_nClearTime = 0;
    g_Play.m_nHpLeft = 0;
    g_Play.m_nSpLeft = 0;
    m_ScrollX.m_dPos = 0;
    m_ScrollY.m_dPos = 0;
    m_nStep = 0;
    m_nBannerCount = 0;
    m_nReadyCount = 0;
    m_bButtonLatch = 0;
    m_nTimeLeft = 0;
    m_bRankDone = 0;
    EraseMessages();
    // Replays are kept in play mode 4; a start file always plays stage 1.
    if (g_SceneMgr.m_nPlayMode != 4) ClearReplays();
    if (g_bStartFile) g_Play.m_nStage = 1;
    if (g_SceneMgr.m_bRanking) LoadRanking();
}

void cScStage::DrawNotice() {
    // The start-file notice wins over the test-play one.
    if (g_bStartFile) DrawCentredTerm(kTermSpaceToEnd, 456);
    else if (g_bTestPlay) DrawCentredTerm(kTermSpaceToTitle, 456);
}
