// The challenge select scene: the list surface, the choice of a world and the start of its
// stage.
#include "game/shell/challenge_scene.h"

#include "common/edit_text.h"
#include "data/system_tables.h"
#include "common/message_box.h"
#include "data/file_name.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/ds_sound.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_scene.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/ranking_draw.h"
#include "game/stage/stage_load.h"

#include <cstdio>

namespace {
// The two sheet rows the list draws from (the clear mark and the window); the count 2 passed with
// them to load and release must match.
const int kChallengeRows[] = {SF_ACCESSORY, SF_WINDOW};

// An empty cursor stack is reset before use, so the returned reference never comes from a null
// current cursor.
CURSOR& Cursor() {
    if (!g_Cursor.m_pCur) g_Cursor.Reset();
    return *g_Cursor.m_pCur;
}

int ChallengeRanking() { return g_System.m_vRankItem.CheckedAt(kPlayChallenge).m_bRanking; }

// A world the challenge save has no record of shows as unplayed.
cChallengeRecord Record(int n) {
    // A negative index or one past the save's challenge list gives a default record, not a
    // checked-access fault.
    return n >= 0 && (size_t)n < g_Play.m_vChallenge.size() ? g_Play.m_vChallenge[(size_t)n] : cChallengeRecord();
}
}  // namespace

cScene* MakeChallengeScene() { return new cScChallenge; }

// The number takes at least two digits: 3 gives "03-1", 123 gives "123-1".
std::string ChallengeStagePath(int n) {
    char path[300];
    snprintf(path, sizeof path, "%s%02d-1.%s", g_FileName[FN_CHALLENGE_STAGE].Str(), n, g_FileExt[1].Str());
    return path;
}

cScChallenge::cScChallenge() {
    AddPhase(&cScChallenge::Select);
    EndPhases();
}

cScChallenge::~cScChallenge() {
    ReleaseMenuSurfaces(kChallengeRows, 2);
    ReleaseMenuSurface();
}

void cScChallenge::Run() {
    MenuInput(kMenuDecide | kMenuCancel | kMenuC | kMenuV);
    RunPhases();
}

void cScChallenge::UpdateCounts() {
    // When all worlds are open, the system's world count is used, else the count opened in the
    // save; a negative count becomes 0. Rows are capped at 10 from the scroll top: 13 worlds
    // scrolled to 5 show 8 rows.
    m_nWorldCount = g_System.m_bAllWorldsOpen ? g_System.m_nWorldCount : g_Play.m_nChallengeOpen;
    if (m_nWorldCount < 0) m_nWorldCount = 0;
    m_nVisibleRows = m_nWorldCount - m_nScrollTop < 10 ? m_nWorldCount - m_nScrollTop : 10;
}

// n is 1-based (cursor row + 1); the ranking is loaded for the stage file just set, so it follows
// the selection.
void cScChallenge::SelectWorld(int n) {
    g_Play.SetStageFile(ChallengeStagePath(n).c_str());
    if (g_SceneMgr.m_bRanking) LoadRanking(g_RankFile, g_SceneMgr.m_nPlayKind, g_Play.m_szStageFile.Str());
}

void cScChallenge::Init() {
    RequestPlayBgm(kBgmChallenge);
    // When the sheets cannot be loaded, Init stops before the cursor, the surface and the step are
    // set up.
    if (!LoadMenuSurfaces(kChallengeRows, 2)) return;
    g_Cursor.Reset();
    // The row and scroll top saved when a world was started are restored, so returning from the
    // stage keeps the selection.
    Cursor().nY = g_SceneMgr.m_nChallengeRow;
    m_nScrollTop = g_SceneMgr.m_nChallengeTop;
    SelectWorld(Cursor().nY + 1);
    if (!CreateMenuSurface(640, 480, 0)) {
        PostCloseGame();
        return;
    }
    DrawList();
    m_nStep = 0;
}

void cScChallenge::DrawList() {
    DDSURFACEDATA* lpSD = MenuSurface();
    if (!lpSD) return;
    Font32.DrawBox(lpSD, 1, 1, 638, 478);
    const cString& heading = g_System.m_vTitleMenu.CheckedAt(2).m_strText;
    // 32-dot glyphs centre at 16 dots per character: a 5-character heading starts at 320 − 80 =
    // 240.
    Font32.Draw(lpSD, 320 - 16 * CountChars(heading.Str()), 32, heading.Str());
    if (g_System.m_bChallengeTotalScore && g_Play.m_nBestTotal > 0) {
        const cString& term = g_System.m_vTerm.CheckedAt(kTermTotalScore);
        // The line is centred in 16-dot glyphs, 8 dots per character: a 4-character term with
        // 12345 (5 digits) starts at 320 − 72 = 248.
        const int x = 320 - 16 * (CountChars(term.Str()) + DigitCount(g_Play.m_nBestTotal)) / 2;
        Font16.Drawf(lpSD, x, 88, "%s%d", term.Str(), g_Play.m_nBestTotal);
    }
    if (!g_Play.m_bShowRanking && g_System.m_bChallengeHighScore)
        Font32.Drawf(lpSD, 32, 128, "         %s", g_System.m_vTerm.CheckedAt(kTermHighScore).Str());
    UpdateCounts();
    const cString& world = g_System.m_vTerm.CheckedAt(kTermWorld);
    const int worldLen = CountChars(world.Str());
    for (int i = 0; i < m_nVisibleRows; i++) {
        const int n = m_nScrollTop + i, y = 160 + 32 * i;
        const cChallengeRecord r = Record(n);
        Font32.Drawf(lpSD, 64, y, "%s%d", world.Str(), n + 1);
        // The clear mark sits four cells past the world term, taken from the 32×32 cell at x 96 of
        // the accessory sheet.
        if (r.m_bClear)
            DDBlt(lpSD, 32 * (worldLen + 4), y, 32, 32, &g_Surface[SF_ACCESSORY], 96, 0, kBltTransmit);
        if (g_System.m_bChallengeHighScore) Font32.Drawf(lpSD, 32 * worldLen + 192, y, "%d", r.m_nScore);
    }
    if (ChallengeRanking() && g_Play.m_bShowRanking) DrawRanking(g_RankFile, lpSD, 292, 108, g_Play.m_nRankGenre, -1);
}

void cScChallenge::DrawScene() {
    if (DDSURFACEDATA* lpSD = MenuSurface()) {
        // A lost surface has lost its contents, so the list is redrawn into it before it is copied
        // to the back buffer.
        if (lpSD->bLost) {
            DrawList();
            lpSD->bLost = 0;
        }
        DDBlt(&g_BackBuffer, 0, 0, 640, 480, lpSD, 0, 0, kBltOpaque);
    }
    AnimateColors();
}

void cScChallenge::FadeIn() {
    if (g_nBpp == 8) DrawList();
    DrawScene();
    // Selection (phase 1) starts only once the fade-in has finished.
    if (MenuFadeIn()) m_nPhase = 1;
}

void cScChallenge::Select() {
    cInput& in = CheckedAt(g_Input, 0);
    // The counts are refreshed first so MoveList bounds the cursor and scroll by the current
    // number of worlds.
    UpdateCounts();
    g_Cursor.MoveList(in, 1, m_nScrollTop, 160, 32, 32, m_nVisibleRows, m_nWorldCount, 1);
    DS_PlayCursorSE(&in.m_nDir, 3, kSeCursor);
    CURSOR& c = Cursor();
    if (in.m_nDir & (kDirLeft | kDirRight | kDirUp | kDirDown)) {
        // Any direction press re-selects the world under the cursor and redraws, keeping the shown
        // ranking in step.
        SelectWorld(c.nY + 1);
        DrawList();
    }
    if (in.m_nButton & kMenuDecide) {
        const std::string path = ChallengeStagePath(c.nY + 1);
        // The stage is loaded before any play state changes, so a failure plays the error sound,
        // shows the box and stays in selection.
        if (!LoadStageFile(path.c_str(), 1, &g_PlayStage)) {
            RequestPlaySe(kSeError);
            ErrorBoxf("ステージファイル %s が読み込めません！", path.c_str());
            return;
        }
        RequestPlaySe(kSeDecide);
        g_Play.SetStageFile(g_StageData.m_strPath.c_str());
        g_Play.m_nPart = 1;
        g_Play.m_nStage = c.nY + 1;
        if (g_System.m_vInfiniteLives.CheckedAt(kPlayChallenge)) {
            g_Play.m_nLivesAtStart = g_Play.m_nLives = kUnlimitedLives;
        } else {
            const int n = g_System.m_vLives.CheckedAt(kPlayChallenge);
            g_Play.m_nLivesAtStart = n;
            // The life in play is not counted as remaining: 3 lives start with 2 left.
            g_Play.m_nLives = n - 1;
        }
        g_Play.m_bSeries = 1;
        // Saved for Init to restore when the scene is entered again.
        g_SceneMgr.m_nChallengeRow = c.nY;
        g_SceneMgr.m_nChallengeTop = m_nScrollTop;
        g_SceneMgr.m_nNextScene = SCENE_STAGE;
        g_SceneMgr.m_nPrevScene = SCENE_CHALLENGE;
        m_nPhase = 2;
        return;
    }
    if (in.m_nButton & kMenuCancel) {
        RequestPlaySe(kSeCancel);
        g_SceneMgr.m_nNextScene = SCENE_TITLE;
        g_SceneMgr.m_nPrevScene = SCENE_CHALLENGE;
        m_nPhase = 2;
        return;
    }
    if (in.m_nButton & kMenuC) {
        if (ChallengeRanking()) {
            RequestPlaySe(kSePage);
            g_Play.m_bShowRanking = !g_Play.m_bShowRanking;
            DrawList();
        } else {
            // With ranking off for challenge play, the ranking view is forced off instead of
            // toggled.
            g_Play.m_bShowRanking = 0;
        }
    }
    if ((in.m_nButton & kMenuV) && ChallengeRanking()) {
        // The genre steps only when at least two genres exist, but the list is redrawn either way.
        if (g_System.CountStockFlags(g_SceneMgr.m_nPlayKind) >= 2) {
            RequestPlaySe(kSePage);
            g_Play.StepRankingGenre(g_SceneMgr.m_nPlayKind, 1);
        }
        DrawList();
    }
    DrawScene();
    DrawMenuPointer(c.nDrawX, c.nDrawY);
}

void cScChallenge::FadeOut() {
    // Nothing changes until the fade-out has finished; then the back buffer is cleared to colour
    // 16 and the chosen next scene takes over.
    if (!MenuFadeOut()) return;
    DDFill(&g_BackBuffer, 16);
    g_Cursor.Reset();
    g_SceneMgr.m_nPrevScene = SCENE_CHALLENGE;
    g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene;
}
