// The pause loop and the ranking loop, and the first steps of every clear: the results added
// to the play record, the extra lives with their notices, and the ranking places.
#include "game/stage/pause_loop.h"

#include "common/platform.h"
#include "game/graphics/dd_state.h"
#include "game/objects/hero.h"
#include "game/objects/game_flags.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/ranking_draw.h"
#include "game/stage/stage_scene.h"

#include <vector>

namespace {

// Bit masks tested against m_nButton of the pause loop's and the ranking loop's first input
// record.
constexpr int kButtonDecide = 1, kButtonGenre = 8;  // buttons 1 and 4
constexpr uint32_t kQuitDelay = 2000;               // ms before the loop quits by itself

}  // namespace

// Returns 0 on every path; it ends on a quit message, on the decide press of a key wait, or when
// the wait's frame count runs out.
unsigned PauseLoop(void* lpStage) {
    cScStage* st = (cScStage*)lpStage;
    // A command run after a close request does not hold the game.
    if (!st || st->m_bCloseRequest) return 0;
    // A private copy of the input: the game thread's records are left as they are.
    std::vector<cInput> input(g_Input.size());
    for (size_t i = 0; i < input.size(); i++) input[i] = g_Input[i];
    cInput& in = CheckedAt(input, 0);
    in.ClearHistory();
    in.ResetHistory();
    in.ClearDir();
    in.ClearButtons();

    // Once a close request is seen, the loop waits kQuitDelay ms from the first sighting, then
    // posts the quit that the next PauseTakeMessage returns as 1.
    bool closing = false;
    uint32_t closeStart = 0;
    for (;;) {
        const int msg = PauseTakeMessage();
        if (msg == 1) break;
        if (msg == 2) continue;
        // While the game window is inactive, no frame is read or drawn and the wait record does
        // not count down.
        if (!g_bActive) {
            Platform().Sleep(1);
            continue;
        }
        if (st->m_bCloseRequest) {
            if (!closing) closing = true, closeStart = Platform().Ticks();
            if (Platform().Ticks() - closeStart >= kQuitDelay) PausePostQuit();
            else Platform().Sleep(1);
            continue;
        }
        // The order matters: the frame wait, surface recovery, then input, so that the history and
        // press edges below see this frame's buttons.
        WaitFrame();
        if (!g_SceneMgr.RestoreLostSurfaces()) Platform().PostCloseMainWindow();
        g_SceneMgr.ReadInput(input);
        PauseFrameTaken();
        in.UpdateHistory();
        in.PressEdge(0);
        // A replay key taken here skips the wait step and the drawing of this frame.
        if (st->CheckReplayKeys()) continue;

        STAGEWAIT& w = st->m_Wait;
        // The delay is worked off first; only then does the key wait or the frame count apply.
        if (w.nDelay > 0) {
            w.nDelay--;
        } else if (w.bKey) {
            // A fresh press only: decide is down now and was not down in the previous history
            // entry, so a held button does not end the wait.
            if ((in.m_nButton & kButtonDecide) && !(in.HistoryAt(1, 1) & kButtonDecide)) {
                PlaySe(w.nMode == 1 ? kSeMessageNext : kSeDecide);
                // PhasePlay then clears the buttons until all are released, so this press does not
                // act in play.
                st->m_bButtonLatch = 1;
                break;
            }
        } else if (--w.nFrames < 0) {
            break;
        }
        // Draws a part frame with frozen objects; with the phase at PH_PAUSE and
        // m_bHideObjectsOnPause set, Draw stops after the back layers and the colour change.
        st->Draw(0, 1, 0, 1);
        g_SceneMgr.Present();
    }
    return 0;
}

// Unlike PauseLoop it reads g_Input itself, and it returns on decide or on quit.
unsigned RankingLoop(void* lpStage) {
    cScStage* st = (cScStage*)lpStage;
    if (!st) return 0;
    const int kind = g_SceneMgr.m_nPlayKind;
    g_Play.StepRankingGenre(kind, 0);
    for (;;) {
        const int msg = PauseTakeMessage();
        if (msg == 1) return 0;
        if (msg == 2) continue;
        if (!g_bActive) {
            Platform().Sleep(1);
            continue;
        }
        WaitFrame();
        if (!g_SceneMgr.RestoreLostSurfaces()) Platform().PostCloseMainWindow();
        g_SceneMgr.ReadInput(g_Input);
        PauseFrameTaken();
        cInput& in = CheckedAt(g_Input, 0);
        in.PressEdge(0);
        in.AutoRepeat();
        if (in.m_nButton & kButtonDecide) {
            PlaySe(kSeDecide);
            return 0;
        }
        // The genre only turns when this play kind has at least two stock flags.
        if ((in.m_nButton & kButtonGenre) && g_System.CountStockFlags(kind) >= 2) {
            PlaySe(kSePage);
            g_Play.StepRankingGenre(kind, 1);
        }
        st->Draw(0, 1, 0, 1);
        const int genre = g_Play.m_nRankGenre;
        DrawRanking(g_RankFile, &g_BackBuffer, g_RankWindowPos.x, g_RankWindowPos.y, genre,
                    CheckedAt(st->m_vRankPlace, genre));
        g_SceneMgr.Present();
    }
}

void cScStage::ShowRankings() { HoldRanking(); }

void cScStage::CheckRanking() {
    PlaySe(kSeStageClear);
    ShowClearMessages();
    m_bRankDone = 0;
    m_bRankPlaced = 0;
    m_vRankPlace.assign(5, -1);
    // Places stay -1 unless this is a start file, or rankings are on and no next part file exists.
    if (!g_bStartFile && (!g_SceneMgr.m_bRanking || !IsLastStage(m_nNextStage))) return;
    // Read after ShowClearMessages, so the values include this stage's results.
    m_vRankValue = {g_Play.m_nTotalScore, g_Play.m_nTimeLeft, g_Play.m_nClearTime, g_Play.m_nHpLeft, g_Play.m_nSpLeft};
    if (g_bTestPlay) return;
    const int kind = g_SceneMgr.m_nPlayKind;
    for (int g = 0; g < 5; g++) {
        bool sys = false;
        if (kind >= 0 && (size_t)kind < g_System.m_vRankItem.size()) {
            const auto& genres = g_System.m_vRankItem[(size_t)kind].m_vGenre;
            sys = (size_t)g < genres.size() && genres[(size_t)g];
        }
        const bool stage = (size_t)g < g_StageData.m_vRanking.size() && g_StageData.m_vRanking[(size_t)g];
        // A genre is ranked only when both the system's entry for this play kind and the stage
        // turn it on; one place found sets m_bRankPlaced, which RegisterRanking needs.
        if (!sys || !stage) continue;
        const int place = g_RankFile.Table(g).FindPlace(CheckedAt(m_vRankValue, g));
        CheckedAt(m_vRankPlace, g) = place;
        if (place != -1) m_bRankPlaced = 1;
    }
}

void cScStage::ShowClearMessages() {
    // Adds with saturation at the int32 limits instead of wrapping.
    auto add = [](int32_t& field, int64_t v) {
        const int64_t s = (int64_t)field + v;
        field = (int32_t)(s > INT32_MAX ? INT32_MAX : s < INT32_MIN ? INT32_MIN : s);
    };
    const int64_t oldTotal = g_Play.m_nTotalScore;
    add(g_Play.m_nTotalScore, g_Play.m_nScore);
    if (!m_bNoTimeLimit) add(g_Play.m_nTimeLeft, m_nTimeLeft);
    add(g_Play.m_nClearTime, m_nPlayTime);
    // A stage played without a hero has no HP or SP left to add.
    const int heroId = Player.empty() ? -1 : Player[0].m_nInstance;
    if (!Player.empty()) {
        add(g_Play.m_nHpLeft, Player[0].m_nHp);
        add(g_Play.m_nSpLeft, Player[0].m_nSp);
    }

    const int64_t step = g_System.m_n1UpScore;
    if (g_Play.m_nLives == kUnlimitedLives || !g_System.m_b1UpOnClear || step == 0) return;
    // One life per multiple of step crossed: step 10000, old total 9500, new 21000 gives 2 - 0 =
    // 2.
    const int64_t k = g_Play.m_nTotalScore / step - oldTotal / step;
    for (int64_t i = 0; i < k; i++) {
        // At 99 lives no life is added, but the sound and notice still play.
        if (g_Play.m_nLives < 99) g_Play.m_nLives++;
        PlaySe(kSeClear1Up);
        m_MessageList.emplace_back(MW_ICON, "", 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, MW_TIMED, 30, 0, heroId, 0, 0,
                                   0, 1, 0, 0, 0);
        const cMessageWindow* notice = &m_MessageList.back();
        // The notice stays up through HoldGame's pause loop for 30 frames, then is found by its
        // address and erased.
        m_Wait.SetWaitMode(4, 0, 30, 0);
        HoldGame(1);
        for (auto it = m_MessageList.begin(); it != m_MessageList.end(); ++it) {
            if (&*it == notice) {
                m_MessageList.erase(it);
                break;
            }
        }
        // A close during the notice stops the remaining notices at once.
        if (m_bCloseRequest) {
            Platform().PostCloseMainWindow();
            return;
        }
        while (!g_bActive) Platform().Sleep(1);
    }
}
