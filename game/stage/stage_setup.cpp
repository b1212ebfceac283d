// Setting a stage up for an attempt: its settings restored, the random numbers seeded, music,
// speed, scroll axes, block map, objects, counters and timers, then the flows that run first.
#include "game/stage/stage_scene.h"

#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/dd_state.h"
#include "game/objects/chara.h"
#include "game/objects/game_rand.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/menu_cursor.h"
#include "game/objects/play_data.h"
#include "game/objects/block_map.h"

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
    m_nFrameCount = 0;
    ClearObjects();

    const bool playback = g_SceneMgr.m_nPlayMode == 4;
    if (first) {
        // A replay that cannot be read again leaves a half-read stage without its hero: the
        // game closes without setting it up.
        if (playback && !ReloadReplay()) {
            Platform().PostCloseMainWindow();
            return;
        }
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
    g_BlockCondLatch.assign(g_BlockMap.size(), 0);
    m_vSummonCells.clear();

    m_nPlayers = 1;
    SpawnHero();
    m_vStageVars.assign(kStageVarCount, 0);
    SpawnPlacements();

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
}

void cScStage::ClearObjects() {
    m_vFactionShots.assign(8, cList<cShotObj*>());
    m_lShots.clear();
    m_vFactionCharas.assign(8, cList<cCharaBase*>());
    g_CharaList.clear();
    g_ItemList.clear();
}

// The hero at its placement's cell, shifted like a first clone, with the view centred on it.
void cScStage::SpawnHero() {
    // A newly made hero: nothing of the last attempt's may stay.
    Player.clear();
    Player.resize(1);
    cHero& hero = Player.CheckedAt(0);
    const cEdChara& place = g_StageData.m_vChara.CheckedAt(g_StageData.FindHeroIndex());
    const int id = m_nCharaCount++;
    hero.Setup(id, &place, (double)((place.m_nX + 10) * 32 + 16), (double)((place.m_nY + 10) * 32 + 16));
    hero.SetCell(place.m_nX, place.m_nY);
    const double dx = place.OffsetX(0, place.m_bFaceRight), dy = place.OffsetY(0, place.m_bFaceRight);
    hero.m_dX += dx, hero.m_dRight += dx;
    hero.m_dY += dy, hero.m_dBottom += dy;
    if (g_StageData.m_bStockLoad) g_Play.GetHeroStatus(0, hero.m_nHp, hero.m_nSp);
    hero.m_Anime.SetSeq(hero.m_bFly ? 2 : 0, TRUE);

    m_ScrollX.m_dPos = hero.m_dX - 320 + hero.m_nWidth / 2;
    m_ScrollX.Clamp();
    m_ScrollY.m_dPos = hero.m_dY - 240 + hero.m_nHeight / 2;
    m_ScrollY.Clamp();
    hero.UpdateScreenPos();
    MakeSightMask(&g_Surface[SF_SIGHT_MASK], &g_Surface[SF_SIGHT_DISC]);
}

// The computer characters in list order (with the items they carry), then the items nobody
// carries, then the faction lists.
void cScStage::SpawnPlacements() {
    std::vector<uint8_t> carried(g_StageData.m_vItem.size(), 0);
    for (const cEdChara& place : g_StageData.m_vChara) {
        if (place.m_nControl != 1) continue;
        if (place.m_nHeldItem == -1) {
            SpawnCharas(g_CharaList, place.m_nX, place.m_nY, m_nCharaCount, place, nullptr);
            continue;
        }
        cEdItem def = g_StageData.m_vItem.CheckedAt(place.m_nHeldItem);
        cItemObj item;
        item.Setup(m_nItemCount++, def, 1);
        SpawnCharas(g_CharaList, place.m_nX, place.m_nY, m_nCharaCount, place, &item);
        CheckedAt(carried, place.m_nHeldItem) = 1;
    }
    for (size_t i = 0; i < g_StageData.m_vItem.size(); i++) {
        if (carried[i]) continue;
        const cEdItem& place = g_StageData.m_vItem[i];
        SpawnItems(g_ItemList, place.m_nX, place.m_nY, m_nItemCount, place);
    }

    cHero& hero = Player.CheckedAt(0);
    m_vFactionCharas.CheckedAt(hero.m_nFaction).push_back(&hero);
    for (cChara& c : g_CharaList) m_vFactionCharas.CheckedAt(c.m_nFaction).push_back(&c);
}

namespace {
// A character erased from the stage leaves its faction list too (no pointer may outlive it).
void RemoveFromFactions(cScStage& stage, cCharaBase* lpChara) {
    for (auto& l : stage.m_vFactionCharas) l.remove(lpChara);
}
}  // namespace

// ステージ開始前 on the hero and then every character; those that vanished or lost their HP in
// these flows are gone before the first frame.
void cScStage::FireStageStartFlows() {
    Player.CheckedAt(0).FireTrigger(TRIG_STAGE_START);
    for (cChara& c : g_CharaList) c.FireTrigger(TRIG_STAGE_START);
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
        if (it->m_bVanished) {
            RemoveFromFactions(*this, &*it);
            it = g_CharaList.erase(it);
        } else if (it->m_nHp <= 0) {
            KillChara(&*it);
            RemoveFromFactions(*this, &*it);
            it = g_CharaList.erase(it);
        } else {
            ++it;
        }
    }
}

void cScStage::GetCharaStates(std::vector<STAGEOBJSTATE>& out) const {
    out.clear();
    for (const cChara& c : g_CharaList) {
        STAGEOBJSTATE st;
        st.nId = c.m_nInstance;
        st.dX = c.m_dX, st.dY = c.m_dY;
        st.dVx = c.m_dVx, st.dVy = c.m_dVy;
        st.nHP = c.m_nHp;
        st.bDead = c.m_bDead;
        out.push_back(st);
    }
}
