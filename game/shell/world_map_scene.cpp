// The world map scene: walking, the world under the character, the entry into a world's stage,
// the map and ranking drawing, and the auto-save after a stage.
#include "game/shell/world_map_scene.h"

#include "common/edit_text.h"
#include "data/system_tables.h"
#include "common/message_box.h"
#include "data/world_map.h"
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
#include "game/shell/text_list.h"
#include "game/stage/stage_load.h"

#include <cstdio>
#include <string>

namespace {
// Runs the world map as a scene: Init loads the map surfaces, places the character at the saved
// map position and draws the visible map once into a work surface that later frames copy to the
// screen. The constructor registers Move and Confirm as phases, and the phase methods, FadeIn and
// FadeOut included, pass control on by setting m_nPhase and, when leaving,
// g_SceneMgr.m_nNextScene, which FadeOut makes the current scene. Each map event carries pages,
// and its first page whose conditions hold decides what its cell is: a world entry (type 0), a
// wall (type 2) or neither.
const int kMapRows[] = {SF_WORLD_BACK, SF_WORLD_CHIP, SF_WORLD_EVENT, SF_ACCESSORY, SF_WINDOW, 67};
// Surface 67 holds the map drawn for the current view; as the last entry of kMapRows it is loaded
// and released with the other map surfaces.
constexpr int kWorkSurface = 67;
constexpr int kRankW = 272, kRankH = 352;

CURSOR& Cursor() {
    if (!g_Cursor.m_pCur) g_Cursor.Reset();
    return *g_Cursor.m_pCur;
}

DDSURFACEDATA* Work() { return &g_Surface[kWorkSurface]; }

int StoryRanking() { return g_System.m_vRankItem.CheckedAt(kPlayStory).m_bRanking; }

// A world number or variable outside the play state's lists counts as zero.
int EntryCleared(int n) {
    return n >= 0 && (size_t)n < g_Play.m_vEntryClear.size() ? g_Play.m_vEntryClear[(size_t)n] : 0;
}

// Compares by the page's operator code: 0 equal, 1 not equal, 2 at least, 3 at most, 4 greater, 5
// less; any other code fails the page.
bool Holds(int value, int op, int against) {
    switch (op) {
    case 0: return value == against;
    case 1: return value != against;
    case 2: return value >= against;
    case 3: return value <= against;
    case 4: return value > against;
    case 5: return value < against;
    default: return false;
    }
}

bool PageApplies(const cEdWorldEventPage& p) {
    // A page applies only when its needed world is cleared (0 or less needs none), its named
    // common variable compares true, and the best total reaches its score; e.g. variable 3,
    // compare 2, value 5 needs variable 3 to be at least 5. An index outside the list fails the
    // page.
    if (p.m_nNeedWorld > 0 && !EntryCleared(p.m_nNeedWorld)) return false;
    if (p.m_nNeedVar != 0) {
        const int v = p.m_nNeedVar;
        if (v < 0 || (size_t)v >= g_Play.m_vCommonVars.size()) return false;
        if (!Holds(g_Play.m_vCommonVars[(size_t)v], p.m_nNeedCompare, p.m_nNeedValue)) return false;
    }
    return g_Play.m_nBestTotal >= p.m_nNeedScore;
}

int ChipKind(int col, int row) {
    const int i = MapCellIndex(col, row);
    return i >= 0 && (size_t)i < g_WorldMap.m_vGrid.size() ? g_WorldMap.m_vGrid[(size_t)i] : 0;
}

bool ChipBlocked(int kind) {
    return kind >= 0 && (size_t)kind < g_WorldMap.m_vChip.size() && g_WorldMap.m_vChip[(size_t)kind].m_bBlocked != 0;
}

void StageLoadError(const char* name) { ErrorBoxf("ステージファイル %s が読み込めません！", name); }
}  // namespace

cScene* MakeWorldMapScene() { return new cScWorldMap; }

// Clamps the column and row into the map and returns col + (row << m_nPitchShift); e.g. with shift
// 6, column 3 and row 2 give 131. A negative row returns just the column, as for row 0.
int MapCellIndex(int nColumn, int nRow) {
    const int w = g_WorldMap.m_nWidth, h = g_WorldMap.m_nHeight;
    int col = nColumn < 0 ? 0 : nColumn > w - 1 ? w - 1 : nColumn;
    if (col < 0) col = 0;
    if (nRow < 0) return col;
    int row = nRow > h - 1 ? h - 1 : nRow;
    if (row < 0) row = 0;
    return col + (row << g_WorldMap.m_nPitchShift);
}

cScWorldMap::cScWorldMap() {
    AddPhase(&cScWorldMap::Move);
    AddPhase(&cScWorldMap::Confirm);
    EndPhases();
}

cScWorldMap::~cScWorldMap() {
    ReleaseMenuSurfaces(kMapRows, 6);
    ReleaseMenuSurface();
}

void cScWorldMap::Run() {
    MenuInput(kMenuDecide | kMenuCancel | kMenuC | kMenuV);
    RunPhases();
}

// Pages are tried in order, so the first page that applies hides the later ones; null when none
// applies or there is no event.
cEdWorldEventPage* cScWorldMap::ActivePage(cEdWorldEvent* lpEvent) {
    if (!lpEvent) return nullptr;
    for (cEdWorldEventPage& p : lpEvent->m_vPage)
        if (PageApplies(p)) return &p;
    return nullptr;
}

bool cScWorldMap::IsCleared(const cEdWorldEventPage* lpPage) { return lpPage && EntryCleared(lpPage->m_nWorldNo); }

bool cScWorldMap::IsPassable(const cEdWorldEventPage* lpPage) {
    if (!lpPage) return false;
    return lpPage->m_bPassUncleared || IsCleared(lpPage);
}

void cScWorldMap::FindEventAtCursor() {
    CURSOR& c = Cursor();
    m_lpEvent = g_WorldMap.FindEventAt(c.nX, c.nY);
    m_lpPage = ActivePage(m_lpEvent);
}

void cScWorldMap::Init() {
    RequestPlayBgm(kBgmStory);
    DDSURFACEDEF& back = g_SurfaceDef[SF_WORLD_BACK];
    // The back picture's file name is set before the surfaces load so the map's own image is
    // loaded.
    snprintf(back.szFileName, sizeof back.szFileName, "%s", g_WorldMap.m_szBackImage.Str());
    if (!LoadMenuSurfaces(kMapRows, 6)) return;
    g_Cursor.Reset();
    g_Play.RecalcStageTotal();

    CURSOR& c = Cursor();
    c.nX = g_Play.m_nMapX;
    c.nY = g_Play.m_nMapY;
    c.nDrawX = kCharaX;
    c.nDrawY = kCharaY;
    // The view's top-left cell keeps the character 9 columns and 7 rows in; e.g. at (12, 3) the
    // view starts at (3, -4), and DrawMap leaves negative cells as background.
    m_nViewX = c.nX - 9;
    m_nViewY = c.nY - 7;
    m_nFacing = g_Play.m_nMapDir;
    FindEventAtCursor();
    m_SavedPos = c;

    if (!CreateMenuSurface(kRankW, kRankH, 1)) {
        PostCloseGame();
        return;
    }
    DrawRankingSurface();
    // Standing on a world entry: its stage score and ranking are loaded now, and the entry cell is
    // noted so Move reloads only after the cursor reaches another cell.
    if (m_lpPage && m_lpPage->m_nType == 0) {
        LoadEntryInfo();
        m_nEntryX = c.nX;
        m_nEntryY = c.nY;
    }
    // Back from a stage: the chosen slot is written again (a damaged play state may name none);
    // done quietly, but a failed write is heard.
    if (g_Play.m_bAutoSave && g_SceneMgr.m_nPrevScene == SCENE_STAGE && g_Play.m_nSlot >= 0 &&
        (size_t)g_Play.m_nSlot < g_SlotList.size() && !g_Play.SaveSlot(g_Play.m_nSlot))
        RequestPlaySe(kSeError);
    DrawMap();
    m_nStep = 0;
}

void cScWorldMap::DrawMap() {
    DDSURFACEDATA* w = Work();
    m_nDrawnViewX = m_nViewX;
    m_nDrawnViewY = m_nViewY;
    // The background colour fills cells outside the map; the back image is taken at 32 pixels per
    // cell and shifted when the view starts left of or above the map, e.g. left -3 draws source x
    // 0 at x 96.
    DDFill(w, (uint32_t)g_WorldMap.m_nBackColor);
    const int left = m_nViewX, top = m_nViewY;
    if (g_WorldMap.m_bBackImage) {
        const int dx = left < 0 ? -32 * left : 0, dy = top < 0 ? -32 * top : 0;
        const int sx = left >= 0 ? 32 * left : 0, sy = top >= 0 ? 32 * top : 0;
        DDBlt(w, dx, dy, 640, 480, &g_Surface[SF_WORLD_BACK], sx, sy, kBltOpaque);
    }
    DDBeginSpriteBatch(0);
    // A 20×15 grid of 32-pixel cells covers 640×480; the chip sheet holds 5 chips per row, so kind
    // 7 comes from (64, 32).
    for (int row = 0; row < 15; row++) {
        for (int col = 0; col < 20; col++) {
            const int mx = left + col, my = top + row;
            if (mx < 0 || my < 0 || mx >= g_WorldMap.m_nWidth || my >= g_WorldMap.m_nHeight) continue;
            const int g = ChipKind(mx, my);
            DDBlt(w, 32 * col, 32 * row, 32, 32, &g_Surface[SF_WORLD_CHIP], (g % 5) * 32, (g / 5) * 32, kBltTransmit);
        }
    }
    DDEndSpriteBatch();
    DDBeginSpriteBatch(0);
    for (cEdWorldEvent& ev : g_WorldMap.m_vEvent) {
        const cEdWorldEventPage* p = ActivePage(&ev);
        if (!p) continue;
        // Each event uses its active page's graphic row, column 0 while uncleared and 32 once
        // cleared; events with no applying page are not drawn.
        DDBlt(w, 32 * (ev.m_nX - left), 32 * (ev.m_nY - top), 32, 32, &g_Surface[SF_WORLD_EVENT],
              IsCleared(p) ? 32 : 0, 32 * p->m_nGraphic, kBltTransmit);
    }
    DDEndSpriteBatch();
}

void cScWorldMap::DrawRankingSurface() {
    if (DDSURFACEDATA* lpSD = MenuSurface()) DrawRanking(g_RankFile, lpSD, 0, 0, g_Play.m_nRankGenre, -1);
}

void cScWorldMap::DrawScene(bool bWindows) {
    DDSURFACEDATA* w = Work();
    if (w->bLost) {
        DrawMap();
        w->bLost = 0;
    }
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, w, 0, 0, kBltOpaque);

    static const int kFaceCell[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
    const int f = m_nFacing >= 0 && m_nFacing < 4 ? m_nFacing : 0;
    // The count runs 1 to 80 over and over; counts above 40 show the second walking cell 32 pixels
    // to the right, so each cell holds for 40 calls.
    if (++m_nWalkCount > 80) m_nWalkCount = 1;
    const int second = m_nWalkCount > 40 ? 32 : 0;
    if (m_nWalkCount >= 80) m_nWalkCount = 0;
    DrawAccessory(kCharaX, kCharaY, kFaceCell[f][0] + second, kFaceCell[f][1], 32);

    if (g_System.m_bLivesOnMap) {
        // Lives are boxed at the top right, the box widening left by 16 pixels per digit, with a
        // single ∞ for unlimited lives; e.g. 12 lives give n 2 and a 48-pixel box from x 573.
        const int unlimited = g_Play.m_nLives == kUnlimitedLives;
        const int n = unlimited ? 1 : DigitCount(g_Play.m_nLives);
        const int x = 605 - 16 * n;
        Font16.DrawBox(&g_BackBuffer, x, 17, 16 * (n + 1), 20);
        DrawAccessory(x, 19, 0, 48, 16);
        if (unlimited) Font16.Draw(&g_BackBuffer, x + 16, 19, "∞");
        else Font16.Drawf(&g_BackBuffer, x + 16, 19, "%d", g_Play.m_nLives);
    }

    // The ranking window, world name and best score show only when windows are asked for and the
    // character stands on a world entry.
    if (!bWindows || !m_lpPage || m_lpPage->m_nType != 0) return;
    if (StoryRanking() && g_Play.m_bShowRanking) {
        if (DDSURFACEDATA* r = MenuSurface()) {
            if (r->bLost) {
                DrawRankingSurface();
                r->bLost = 0;
            }
            DDBlt(&g_BackBuffer, kRankX, kRankY, kRankW, kRankH, r, 0, 0, kBltOpaque);
        }
    }
    const bool best = g_System.m_bStoryHighScore && m_nBestScore > 0;
    // With a best score the name moves up 20 pixels to leave room for the score line; both are
    // centred on x 304 at 16 pixels a character, e.g. a 4-character name starts at x 272.
    const int y = best ? 184 : 204;
    const char* name = m_lpPage->m_szWorldName.Str();
    const int len = CountChars(name);
    if (len >= 1) Font16.DrawTextBoxf(&g_BackBuffer, 304 - 8 * len, y, 16 * len, 16, 0, "%s", name);
    if (best) {
        const cString& term = g_System.m_vTerm.CheckedAt(kTermScore);
        const int wBox = 16 * (CountChars(term.Str()) + DigitCount(m_nBestScore));
        Font16.DrawTextBoxf(&g_BackBuffer, 304 - wBox / 2, y + 20, wBox, 16, 0, "%s%d", term.Str(), m_nBestScore);
    }
}

void cScWorldMap::StepOnMap(CURSOR& cur, int nDir) {
    // Any direction first saves the previous cell and the fallback position; only one direction is
    // taken per call, left before right before up before down.
    if (nDir & (kDirLeft | kDirRight | kDirUp | kDirDown)) {
        g_Play.m_nMapPrevX = cur.nX;
        g_Play.m_nMapPrevY = cur.nY;
        m_SavedPos = cur;
    }
    if (nDir & kDirLeft) {
        m_nFacing = 2;
        if (cur.nX > 0) cur.nX--;
    } else if (nDir & kDirRight) {
        m_nFacing = 3;
        if (cur.nX < g_WorldMap.m_nWidth - 1) cur.nX++;
    } else if (nDir & kDirUp) {
        m_nFacing = 1;
        if (cur.nY > 0) cur.nY--;
    } else if (nDir & kDirDown) {
        m_nFacing = 0;
        if (cur.nY < g_WorldMap.m_nHeight - 1) cur.nY++;
    }
    cEdWorldEvent* ev = g_WorldMap.FindEventAt(cur.nX, cur.nY);
    const cEdWorldEventPage* page = ActivePage(ev);
    // A step onto a blocked chip with no applying event, or onto a wall page (type 2), is undone;
    // an applying page of another type lets the character stand even on a blocked chip.
    if ((!page && ChipBlocked(ChipKind(cur.nX, cur.nY))) || (page && page->m_nType == 2)) {
        cur = m_SavedPos;
    } else {
        m_nViewX = cur.nX - 9;
        m_nViewY = cur.nY - 7;
        g_Play.m_nMapDir = m_nFacing;
        if (m_nViewX != m_nDrawnViewX || m_nViewY != m_nDrawnViewY) DrawMap();
    }
    cur.nDrawX = kCharaX;
    cur.nDrawY = kCharaY;
}

void cScWorldMap::LoadEntryInfo() {
    if (!m_lpPage) return;
    g_Play.SetStageFile(m_lpPage->m_szStageFile.Str());
    m_nBestScore = g_Play.GetStageScore(g_Play.m_szStageFile.Str());
    if (g_SceneMgr.m_bRanking) {
        LoadRanking(g_RankFile, g_SceneMgr.m_nPlayKind, g_Play.m_szStageFile.Str());
        g_Play.StepRankingGenre(g_SceneMgr.m_nPlayKind, 0);
        DrawRankingSurface();
    }
}

void cScWorldMap::SetUpEntryPlay() {
    // The stage path, world number and part 1 are recorded for the stage scene; the event and page
    // are stored as indices, left at -1 when the cursor's event is not in the map list.
    g_Play.SetStageFile(g_StageData.m_strPath.c_str());
    g_Play.m_nStage = m_lpPage ? m_lpPage->m_nWorldNo : 0;
    g_Play.m_nPart = 1;
    g_Play.m_nMapEvent = -1;
    g_Play.m_nMapPage = -1;
    for (size_t i = 0; i < g_WorldMap.m_vEvent.size(); i++) {
        if (&g_WorldMap.m_vEvent[i] != m_lpEvent) continue;
        g_Play.m_nMapEvent = (int32_t)i;
        g_Play.m_nMapPage = m_lpPage ? (int32_t)(m_lpPage - m_lpEvent->m_vPage.data()) : -1;
    }
    // With shared lives the stage starts from the current lives plus one, or unlimited; otherwise
    // the story's own starting count is used.
    if (g_System.m_bShareLives) {
        g_Play.m_nLivesAtStart =
            g_System.m_vInfiniteLives.CheckedAt(kPlayStory) ? kUnlimitedLives : g_Play.m_nLives + 1;
    } else {
        g_Play.m_nLivesAtStart = g_System.m_vLives.CheckedAt(kPlayStory);
    }
}

void cScWorldMap::FadeIn() {
    if (g_nBpp == 8) DrawRankingSurface();
    DrawScene(!g_Play.m_bMapReturn);
    if (!MenuFadeIn()) return;
    if (m_lpPage && m_lpPage->m_nType == 0) {
        // When m_bMapReturn is set it is cleared and, if the world is still uncleared, the
        // character goes back to the cell it came from.
        if (g_Play.m_bMapReturn) {
            g_Play.m_bMapReturn = 0;
            if (!IsCleared(m_lpPage)) {
                CURSOR& c = Cursor();
                c.nX = g_Play.m_nMapPrevX;
                c.nY = g_Play.m_nMapPrevY;
                DrawMap();
            }
        } else if (g_SceneMgr.m_nPrevScene != SCENE_MAPMENU && !IsCleared(m_lpPage) && !IsPassable(m_lpPage)) {
            // A world that stops the character is entered as soon as the map shows.
            if (!LoadStageFile(m_lpPage->m_szStageFile.Str(), 1, &g_PlayStage)) {
                StageLoadError(m_lpPage->m_szStageFile.Str());
                PostCloseGame();
                m_nPhase = 1;
                return;
            }
            SetUpEntryPlay();
            CURSOR& c = Cursor();
            g_Play.m_nMapPrevX = c.nX;
            g_Play.m_nMapPrevY = c.nY;
            m_nStep = 0;
            m_nPhase = 3;
            g_SceneMgr.m_nNextScene = SCENE_STAGE;
            return;
        }
    }
    m_nPhase = 1;
}

void cScWorldMap::RankingKeys(int nButtons) {
    // C toggles the ranking window when story rankings exist and otherwise only hides it; V steps
    // the ranking genre when CountStockFlags gives at least 2, and redraws the window either way.
    if (nButtons & kMenuC) {
        if (StoryRanking()) {
            RequestPlaySe(kSePage);
            g_Play.m_bShowRanking = !g_Play.m_bShowRanking;
            DrawRankingSurface();
        } else if (g_Play.m_bShowRanking) {
            g_Play.m_bShowRanking = 0;
            DrawRankingSurface();
        }
    } else if ((nButtons & kMenuV) && StoryRanking()) {
        if (g_System.CountStockFlags(g_SceneMgr.m_nPlayKind) >= 2) {
            RequestPlaySe(kSePage);
            g_Play.StepRankingGenre(g_SceneMgr.m_nPlayKind, 1);
        }
        DrawRankingSurface();
    }
}

void cScWorldMap::Move() {
    cInput& in = CheckedAt(g_Input, 0);
    CURSOR& c = Cursor();
    StepOnMap(c, in.m_nDir);
    DS_PlayCursorSE(&in.m_nDir, 3, kSeCursor);
    FindEventAtCursor();
    // On a world entry a new cell loads its info; an impassable world goes straight to the
    // confirmation, and decide does so unless the world is cleared and not replayable.
    if (m_lpPage && m_lpPage->m_nType == 0) {
        if (c.nX != m_nEntryX || c.nY != m_nEntryY) {
            LoadEntryInfo();
            m_nEntryX = c.nX;
            m_nEntryY = c.nY;
        }
        if (!IsPassable(m_lpPage)) {
            g_Play.m_nMapX = c.nX;
            g_Play.m_nMapY = c.nY;
            g_Cursor.Push(0);
            m_nStep = 0;
            m_nPhase = 2;
            return;
        }
        if (in.m_nButton & kMenuDecide) {
            if (IsCleared(m_lpPage) && !m_lpPage->m_bReplayable) return;
            g_Play.m_nMapX = c.nX;
            g_Play.m_nMapY = c.nY;
            g_Cursor.Push(0);
            m_nStep = 0;
            m_nPhase = 2;
            return;
        }
        RankingKeys(in.m_nButton);
    }
    if (in.m_nButton & kMenuCancel) {
        RequestPlaySe(kSeMenu);
        g_Play.m_nMapX = c.nX;
        g_Play.m_nMapY = c.nY;
        m_nStep = 0;
        m_nPhase = 3;
        g_SceneMgr.m_nNextScene = SCENE_MAPMENU;
        return;
    }
    DrawScene(true);
}

void cScWorldMap::Confirm() {
    cInput& in = CheckedAt(g_Input, 0);
    if (m_nStep == 0) {
        RequestPlaySe(kSeDecide);
        const char* stage = m_lpPage ? m_lpPage->m_szStageFile.Str() : "";
        // The stage loads once, on the first call; after a failed load the question still shows,
        // but choosing to play only leaves.
        m_bStageLoaded = LoadStageFile(stage, 1, &g_PlayStage);
        if (!m_bStageLoaded) StageLoadError(stage);
        Cursor().nY = 1;  // declining is preselected
        m_nStep = 1;
    }
    const int x = CenterListX(304, kTermPlay, 2, 1);
    g_Cursor.MoveGrid(in, x, kConfirmY, 0, 16, 1, 2);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);
    CURSOR& c = Cursor();
    if (in.m_nButton & kMenuDecide) {
        RequestPlaySe(kSeDecide);
        // Row 0 means play; decide on row 1, decide with no stage loaded, and cancel all fall
        // through to leaving.
        if (c.nY == 0 && m_bStageLoaded) {
            g_Play.m_nMapDir = m_nFacing;
            SetUpEntryPlay();
            m_nStep = 0;
            m_nPhase = 3;
            g_SceneMgr.m_nNextScene = SCENE_STAGE;
            return;
        }
    } else if (in.m_nButton & kMenuCancel) {
        RequestPlaySe(kSeCancel);
    } else {
        RankingKeys(in.m_nButton);
        DrawScene(true);
        DrawStringList(&g_BackBuffer, x, kConfirmY, kTermPlay, 2, 1);
        DrawListPointer(c.nDrawX, c.nDrawY);
        return;
    }
    // Leaving: a world that stops the character sends it back to the cell it came from.
    if (IsPassable(m_lpPage)) g_Cursor.Pop(1);
    else Cursor() = m_SavedPos;
    m_nStep = 0;
    m_nPhase = 1;
}

void cScWorldMap::FadeOut() {
    DrawScene(true);
    if (!MenuFadeOut()) return;
    DDFill(&g_BackBuffer, 16);
    g_Cursor.Reset();
    g_SceneMgr.m_nPrevScene = SCENE_WORLDMAP;
    g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene;
}
