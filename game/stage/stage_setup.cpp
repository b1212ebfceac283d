// Setting a stage up for an attempt: its settings restored, the random numbers seeded, music,
// speed, scroll axes, block map, objects, counters and timers, then the flows that run first.
#include "game/stage/stage_scene.h"

#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "game/objects/game_rand.h"
#include "game/shell/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/play_data.h"
#include "game/stage/block_map.h"

std::vector<int> cScStage::CheckShotHitTable(int nFrameFactor, int nPrecision) {
    if (nFrameFactor <= 0) return {};
    if (nPrecision == 0) return std::vector<int>((size_t)nFrameFactor, 1);
    std::vector<int> v((size_t)nFrameFactor, 0);
    const double step = (double)nFrameFactor / nPrecision;
    double p = 0;
    int set = 0;
    // A negative precision steps backwards and would never reach the end: it sets the first only.
    do {
        v[(size_t)(int)p] = 1;
        set++;
        p += step;
    } while (step > 0 && (int)p < nFrameFactor && p >= 0);
    if (set < nPrecision) v[(size_t)nFrameFactor - 1] = 1;
    return v;
}

void cScStage::PlayBgm(int nBgm, int bLoop) {
    g_Play.m_bBgmLoop = bLoop;
    RequestPlayBgm(kBgmStage, nBgm);
}

void cScStage::SetStage(int first, int second) {
    ECLogf("In SetStage");
    m_nFrameCount = 0;
    ClearObjects();

    const bool playback = g_SceneMgr.m_nPlayMode == 4;
    if (first) {
        if (playback && !ReloadReplay()) Platform().PostCloseMainWindow();
        g_StageData.CopySettings(g_PlayStage, false);
    }

    if (playback) {
        m_nSeed = RewindReplay();
    } else if (g_System.m_bReplayKeys) {
        m_nSeed = (int)Platform().Ticks();
        NewReplayAttempt();
    }
    GameSrand((uint32_t)m_nSeed);

    if (g_StageData.m_bStockLoad) {
        const int hero = g_StageData.FindHeroIndex();
        g_Play.ApplyStock(0, g_StageData.m_vChara.CheckedAt(hero), g_StageData);
    }

    // An unchanged music goes on; entering the scene restarts it unless the stage keeps it,
    // and music 0 (silence) is always asked for again.
    const int bgm = g_StageData.m_nBgm;
    if (second) {
        if (!g_StageData.m_bBgmKeep || bgm != g_Play.m_nBgm || bgm == 0) PlayBgm(bgm, g_StageData.m_bBgmLoop);
    } else if (bgm != g_Play.m_nBgm) {
        PlayBgm(bgm, g_StageData.m_bBgmLoop);
    }

    m_nCharaCount = m_nItemCount = m_nShotCount = 0;
    g_StageData.SetHitLevel(g_StageData.m_nHitLevel);
    m_ScrollX.Setup(0, g_StageData);
    m_ScrollY.Setup(1, g_StageData);
    if (!BuildBlockMap(g_StageData, m_ScrollX, m_ScrollY)) {
        ErrorBox("メモリ不足により、ステージの初期設定に失敗しました！");
        Platform().PostCloseMainWindow();
        return;
    }

    m_nPlayers = 1;
    ECLogf("A");
    SpawnHero();
    ECLogf("B");
    m_vStageVars.assign(kStageVarCount, 0);
    ECLogf("10");
    SpawnPlacements();
    ECLogf("11");
    ECLogf("12");
    ECLogf("C");
    ECLogf("D");

    auto anyEdge = [](const cEdVanishArea& a) { return a.m_bLeft || a.m_bRight || a.m_bTop || a.m_bBottom ? 1 : 0; };
    m_bVanishChara = anyEdge(g_StageData.m_VanishArea[0]);
    m_bVanishBlockChara = anyEdge(g_StageData.m_VanishArea[1]);
    m_bVanishItem = anyEdge(g_StageData.m_VanishArea[2]);

    ResetPresentation();
    m_vCheckShotHits = CheckShotHitTable(g_StageData.m_nFrameFactor, g_StageData.m_nShotHitPrecision);
    m_nEndRequest = 0;
    m_nBannerCount = 0;
    m_nReadyCount = 0;

    if (g_StageData.m_bTimeLimit) {
        m_bNoTimeLimit = 0;
        m_nTimeLeft = g_StageData.m_nTimeLimit;
    } else {
        m_nTimeLeft = 999;
        m_bNoTimeLimit = 1;
    }
    m_nPlayFrames = 0;
    m_nPlayTime = 0;
    m_vGroupActive.assign(60, 0);
    m_nNextStage = 0;
    m_nSubStep = 0;
    m_nSubStepTotal = 0;

    g_Play.m_nScore = 0;
    if (playback || (g_bTestPlay && g_bStartFile)) {
        g_Play.m_nTimeLeft = 0;
        g_Play.m_nClearTime = 0;
        g_Play.m_nHpLeft = 0;
        g_Play.m_nSpLeft = 0;
    }
    g_Play.MarkStageStart();

    for (cInput& in : g_Input) {
        in.ClearHistory();
        in.ResetHistory();
    }
    g_Cursor.Reset();
    FrameCounter(0, 0);
    for (cEdStageBack& b : g_StageData.m_vBack) b.m_dAutoPosX = b.m_dAutoPosY = 0;
    RestoreStagePalette();
    g_SceneMgr.m_nFps = g_StageData.m_nFrameRate;

    FireStageStartFlows();
    UpdateActivation();
    DDSetVirBackBuffer(0);
    ECLogf("Out SetStage");
}
