// Where a cleared stage leads: the next part of a series, the world map, the challenge list or the
// title; and the registration of its results in the rankings.
#include "game/stage/stage_scene.h"

#include "common/log.h"
#include "common/paths.h"
#include "data/file_name.h"
#include "data/system.h"
#include "data/world_map.h"
#include "game/objects/hero.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/option.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/ranking_draw.h"
#include "game/graphics/dd_state.h"
#include "game/shell/replay.h"
#include "game/stage/stage_load.h"

#include <cstdio>

int cScStage::MakeNextStagePath(std::string& out, int n) {
    out.clear();
    if (!g_Play.m_bSeries || !m_nNextStage) return 0;
    std::string base = g_Play.m_szStageFile.c_str();
    if (!base.empty()) base.pop_back();  // the trailing dot
    char name[kMaxPath + 32];
    snprintf(name, sizeof name, "%s-%d.%s", base.c_str(), n, g_FileExt[1].c_str());
    std::string found;
    if (!FindLatestNumbered(found, name, g_FileExt[1].c_str())) return 0;
    out = found;
    return 1;
}

int cScStage::IsLastStage(int n) {
    std::string path;
    return MakeNextStagePath(path, n) ? 0 : 1;
}

// The next part of the series the clear asked for, loaded to be played next; 0 when there is
// none (no series, no request, no such file, or it failed to load).
int cScStage::LoadNextPart() {
    if (!g_Play.m_bSeries || !m_nNextStage) return 0;
    g_Play.m_nPart = m_nNextStage;
    std::string path;
    if (!MakeNextStagePath(path, m_nNextStage)) return 0;
    if (!LoadStageFile(path.c_str(), 1, &g_PlayStage)) return 0;
    g_Replay.Clear();
    g_Replay2.Clear();
    return 1;
}

int cScStage::NextSceneAfterClear() {
    if (g_StageData.m_bStockSave) {
        for (int i = 0; i < (int)Player.size(); i++) {
            cHero& hero = Player.CheckedAt(i);
            g_Play.StoreClearStatus(i, hero.m_Def, hero.m_nHp, hero.m_nSp, hero.m_nCharaEffect,
                                    hero.m_CharaEffect.m_nMode, (uint8_t)hero.m_CharaEffect.m_bRepeat, m_nTimeLeft,
                                    g_Play.m_nLives, g_Play.m_nBgm);
        }
    }
    const int part = g_Play.m_nPart;
    const int mode = g_SceneMgr.m_nPlayMode;
    if (mode > 4) return SCENE_CHALLENGE;
    switch (mode) {
    case 0:
    case 1: {
        if (LoadNextPart()) return SCENE_STAGE;
        g_Play.m_vEntryClear.CheckedAt(g_Play.m_nStage) = 1;
        g_Play.SetStageScore(g_Play.m_szStageFile.c_str(), g_Play.m_nTotalScore);
        const cEdWorldEventPage* page = g_Play.MapEventPage();
        const int gameClear = page ? page->m_nGameClear : 0;
        if (gameClear == 1) {
            g_Play.NextRound();
            g_Play.m_nPart = part;
            return SCENE_WORLDMAP;
        }
        if (gameClear == 2) {
            // The title opens on the entry that started the play.
            if (!g_Cursor.m_vStack.empty()) g_Cursor.m_vStack[0].nY = mode;
            return SCENE_TITLE;
        }
        g_Play.m_nPart = part;
        return SCENE_WORLDMAP;
    }
    case 2: {
        if (LoadNextPart()) return SCENE_STAGE;
        cChallengeRecord& r = g_Play.m_vChallenge.CheckedAt(g_Play.m_nStage - 1);
        r.m_bClear = 1;
        if (g_Play.m_nTotalScore > r.m_nScore) {
            g_Play.m_nBestTotal += g_Play.m_nTotalScore - r.m_nScore;
            r.m_nScore = g_Play.m_nTotalScore;
        }
        if (g_Play.m_nStage >= g_Play.m_nChallengeOpen) {
            g_Play.m_nChallengeOpen = g_Play.m_nStage + 1;
            if (g_Play.m_nChallengeOpen > g_System.m_nWorldCount) g_Play.m_nChallengeOpen = g_System.m_nWorldCount;
        }
        g_Play.SaveChallenge();
        g_Play.m_nPart = part;
        return SCENE_CHALLENGE;
    }
    case 3:
        // Outside a series, or a start file: the fade-out loads the same stage again.
        if (!g_Play.m_bSeries || g_bStartFile) return SCENE_STAGE;
        if (LoadNextPart()) return SCENE_STAGE;
        g_Play.m_nPart = part;
        return SCENE_TITLE;
    default:  // 4, replay playback
        g_Play.ResetForRetry(1, g_SceneMgr.m_nPlayKind);
        return SCENE_STAGE;
    }
}

void cScStage::RegisterRanking() {
    if (!g_SceneMgr.m_bRanking || !m_bRankPlaced || m_bRankDone) return;
    const int rankMode = g_Option.m_nRankingMode;
    if (rankMode == 1 || rankMode == 3) {
        m_strRankName = g_Option.m_strName;
    } else {
        m_strRankName = g_Play.m_szName.c_str();
        RequestNameDialog();
        g_Play.m_szName = m_strRankName.c_str();
    }
    PlaySe(kSeRanking);
    for (int g = 0; g < (int)g_RankFile.m_vTable.size() && g < (int)m_vRankPlace.size(); g++) {
        if (m_vRankPlace[(size_t)g] == -1) continue;
        g_RankFile.Table(g).Insert(m_strRankName.c_str(), CheckedAt(m_vRankValue, g));
    }
    SaveRanking(g_RankFile, g_SceneMgr.m_nPlayKind, g_Play.m_szStageFile.c_str());
    m_bRankDone = 1;
    ShowRankings();
}

// The rankings of this play's category and stage, read when the scene is entered.
void cScStage::LoadRanking() { ::LoadRanking(g_RankFile, g_SceneMgr.m_nPlayKind, g_Play.m_szStageFile.c_str()); }

void cScStage::DrawResult() {
    cIntVector places;
    places.assign(m_vRankPlace.begin(), m_vRankPlace.end());
    ::DrawResult(&g_BackBuffer, 336, 224, places);
}
