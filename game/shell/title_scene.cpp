// The title scene: its menu, the save-slot list of a continued story, and the start of each
// kind of play.
#include "game/shell/title_scene.h"

#include "common/edit_text.h"
#include "data/system_tables.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/ds_sound.h"
#include "game/shell/free_play.h"
#include "game/objects/game_flags.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_scene.h"
#include "game/objects/play_data.h"
#include "game/shell/replay.h"

// Static, so the position survives from one title scene object to the next; Init moves x when the
// title picture is on.
int cScTitle::s_nMenuX = 192;
int cScTitle::s_nMenuY = 240;

namespace {
// The same four surfaces Init loads are released by the destructor.
const int kTitleRows[] = {SF_TITLE, SF_GAME_MODE, SF_ACCESSORY, SF_WINDOW};

CURSOR& Cursor() {
    // With no current cursor, g_Cursor is reset first, so the reference is never taken from a null
    // pointer.
    if (!g_Cursor.m_pCur) g_Cursor.Reset();
    return *g_Cursor.m_pCur;
}

int RankingOn(int category) { return g_System.m_vRankItem.CheckedAt(category).m_bRanking ? 1 : 0; }

const cString& ItemText(int item) { return g_System.m_vTitleMenu.CheckedAt(item).m_strText; }
}  // namespace

cScene* MakeTitleScene() { return new cScTitle; }

// With the fade-in added by the base class this gives phase 0 fade-in, 1 Menu, 2 SlotList and 3
// fade-out, the numbers the phases set.
cScTitle::cScTitle() {
    AddPhase(&cScTitle::Menu);
    AddPhase(&cScTitle::SlotList);
    EndPhases();
}

cScTitle::~cScTitle() {
    ReleaseMenuSurfaces(kTitleRows, 4);
    ReleaseMenuSurface();
}

void cScTitle::Run() {
    MenuInput(kMenuDecide | kMenuCancel);
    RunPhases();
}

void cScTitle::Init() {
    RequestPlayBgm(kBgmTitle);
    // When the surfaces cannot be loaded no menu surface is made; the drawing checks MenuSurface
    // for null.
    if (!LoadMenuSurfaces(kTitleRows, 4)) return;
    g_Cursor.Reset();

    m_nItemCount = 0;
    // m_nItem holds the item numbers of the enabled entries in order; when none is enabled, a new
    // story is offered alone.
    for (int i = 0; i < kTitleItemCount && i < (int)g_System.m_vTitleMenu.size(); i++)
        if (g_System.m_vTitleMenu[(size_t)i].m_bEnabled) m_nItem[m_nItemCount++] = i;
    if (m_nItemCount == 0) {
        m_nItem[0] = kTitleNewStory;
        m_nItemCount = 1;
    }

    // The item chosen last; an item no longer shown leaves its index as the row.
    CURSOR& c = Cursor();
    // With play mode 4 and shown items 0, 1, 4 and 6 the row becomes 2.
    c.nY = g_SceneMgr.m_nPlayMode;
    for (int i = 0; i < m_nItemCount; i++)
        if (m_nItem[i] == g_SceneMgr.m_nPlayMode) c.nY = i;

    const int picture = g_System.m_bTitleImage != 0;
    // Centres the picture column on x 288.
    if (picture) s_nMenuX = 288 - g_Surface[SF_GAME_MODE].nWidth / 2;

    // 32 dots a row plus 2 for the frame; for text, 32 dots a character plus 34 for the pointer
    // column and frame, so six characters give 226.
    int w, h = m_nItemCount * 32 + 2;
    if (picture) {
        w = g_Surface[SF_GAME_MODE].nWidth + 32;
    } else {
        int chars = 0;
        for (int i = 0; i < m_nItemCount; i++) {
            int n = CountChars(ItemText(m_nItem[i]).Str());
            if (n > chars) chars = n;
        }
        w = chars * 32 + 34;
    }
    // Without the menu surface the game is closed.
    if (!CreateMenuSurface(w, h, 1)) {
        PostCloseGame();
        return;
    }
    DrawMenuWindow();
    m_nStep = 0;
}

void cScTitle::DrawMenuWindow() {
    DDSURFACEDATA* lpSD = MenuSurface();
    if (!lpSD) return;
    if (g_System.m_bTitleImage) {
        DDFill(lpSD, 0);
        DDSURFACEDATA* pic = &g_Surface[SF_GAME_MODE];
        // Each row is cut from the picture at 32 times the item number, so the picture keeps one
        // row for each item, shown or not.
        for (int i = 0; i < m_nItemCount; i++) DDBlt(lpSD, 32, 32 * i, pic->nWidth, 32, pic, 0, 32 * m_nItem[i], kBltOpaque);
        return;
    }
    DDBltFramed(lpSD, 1, 1, lpSD->nWidth - 2, lpSD->nHeight - 2, &g_Surface[SF_WINDOW], 1, 240);
    for (int i = 0; i < m_nItemCount; i++) Font32.Draw(lpSD, 32, 32 * i, ItemText(m_nItem[i]).Str());
}

void cScTitle::DrawTitle() {
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, &g_Surface[SF_TITLE], 0, 0, kBltOpaque);
    if (DDSURFACEDATA* lpSD = MenuSurface()) {
        // A surface marked lost is drawn again before it is copied.
        if (lpSD->bLost) {
            DrawMenuWindow();
            lpSD->bLost = 0;
        }
        DDBlt(&g_BackBuffer, s_nMenuX, s_nMenuY, lpSD->nWidth, lpSD->nHeight, lpSD, 0, 0, kBltTransmit);
    }
    AnimateColors();
}

void cScTitle::FadeIn() {
    if (g_nBpp == 8) DrawMenuWindow();
    DrawTitle();
    // Phase 1 begins only once MenuFadeIn reports that the fade is done.
    if (MenuFadeIn()) m_nPhase = 1;
}

void cScTitle::Menu() {
    cInput& in = CheckedAt(g_Input, 0);
    // One column of m_nItemCount rows 32 dots apart.
    g_Cursor.MoveGrid(in, s_nMenuX, s_nMenuY, 0, 32, 1, m_nItemCount);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);
    CURSOR& c = Cursor();
    if (!(in.m_nButton & kMenuDecide)) {
        DrawTitle();
        DrawMenuPointer(c.nDrawX, c.nDrawY);
        return;
    }
    RequestPlaySe(kSeDecide);
    // A row outside the shown items falls back to the first shown item.
    const int item = m_nItem[c.nY >= 0 && c.nY < m_nItemCount ? c.nY : 0];
    // Stored before the switch, so Init puts the cursor back on this item even when a file dialog
    // is declined and the menu stays.
    g_SceneMgr.m_nPlayMode = item;
    switch (item) {
    case kTitleNewStory:
        g_SceneMgr.m_nPlayKind = kPlayStory;
        g_SceneMgr.m_bRanking = RankingOn(kPlayStory);
        ResetPlayData();
        g_SceneMgr.m_nNextScene = SCENE_WORLDMAP;
        m_nPhase = 3;
        break;
    case kTitleContinue:
        g_SceneMgr.m_nPlayKind = kPlayStory;
        g_SceneMgr.m_bRanking = RankingOn(kPlayStory);
        // Push saves the menu cursor for the Pop on cancel; m_nStep 0 makes SlotList set itself up
        // on its first frame.
        g_Cursor.Push(0);
        m_nPhase = 2;
        m_nStep = 0;
        break;
    case kTitleChallenge:
        g_SceneMgr.m_nPlayKind = kPlayChallenge;
        g_SceneMgr.m_bRanking = RankingOn(kPlayChallenge);
        if (!g_Play.LoadChallenge()) {
            // No save yet: every world starts unplayed.
            g_Play.Reset();
            // A negative world count gives an empty list.
            g_Play.m_vChallenge.assign((size_t)(g_System.m_nWorldCount > 0 ? g_System.m_nWorldCount : 0),
                                       cChallengeRecord());
        }
        g_SceneMgr.m_nNextScene = SCENE_CHALLENGE;
        m_nPhase = 3;
        break;
    case kTitleStageFile:
        g_SceneMgr.m_nPlayKind = kPlayFree;
        g_SceneMgr.m_bRanking = RankingOn(kPlayFree);
        // A declined dialog returns here with the play kind and ranking already set; the menu
        // keeps running.
        if (!OpenStageFile()) return;
        g_SceneMgr.m_nNextScene = SCENE_STAGE;
        m_nPhase = 3;
        break;
    case kTitleReplay:
        g_SceneMgr.m_nPlayKind = kPlayFourth;
        g_SceneMgr.m_bRanking = RankingOn(kPlayFourth);
        if (!OpenReplay()) return;
        g_SceneMgr.m_nNextScene = SCENE_STAGE;
        m_nPhase = 3;
        break;
    case kTitleOptions:
        g_SceneMgr.m_nNextScene = SCENE_OPTION;
        m_nPhase = 3;
        break;
    case kTitleQuit:
        // The phase is not changed, so the menu keeps running until the game closes.
        PostCloseGame();
        break;
    }
}

int cScTitle::OpenStageFile() {
    g_bDlgDone = 0;
    return RequestOpenStage() ? 1 : 0;
}

void cScTitle::SlotList() {
    cInput& in = CheckedAt(g_Input, 0);
    CURSOR& c = Cursor();
    // The slot list is scanned and the cursor cleared on the first frame of each visit only.
    if (m_nStep == 0) {
        c = CURSOR{};
        m_nSlotTop = 0;
        m_nStep = 1;
        ScanSlots(g_SlotList);
    }
    const int count = (int)g_SlotList.size();
    // At most ten rows are shown: 14 slots give 10 rows scrolled through m_nSlotTop.
    m_nSlotRows = count < 10 ? count : 10;
    g_Cursor.MoveList(in, 1, m_nSlotTop, kSlotY, 16, kSlotX, m_nSlotRows, count, 1);
    DS_PlayCursorSE(&in.m_nDir, 3, kSeCursor);
    if (in.m_nButton & kMenuDecide) {
        const int row = c.nY;
        // A row outside the list or an unused slot only gives the error sound and stays on the
        // list.
        if (row < 0 || row >= count || !g_SlotList[(size_t)row].m_bUsed) {
            RequestPlaySe(kSeError);
            return;
        }
        // A slot damaged since the list was read stays in the list, unplayable.
        if (!g_Play.LoadSlot(row)) {
            // Marked unused, so the next decide on that row gives the error sound without loading
            // again.
            g_SlotList[(size_t)row].m_bUsed = 0;
            RequestPlaySe(kSeError);
            return;
        }
        RequestPlaySe(kSeDecide);
        g_SceneMgr.m_nNextScene = SCENE_WORLDMAP;
        m_nPhase = 3;
        return;
    }
    if (in.m_nButton & kMenuCancel) {
        RequestPlaySe(kSeCancel);
        // Pop gives the menu its cursor back, and m_nStep 0 rescans the slots on the next visit.
        g_Cursor.Pop(1);
        m_nPhase = 1;
        m_nStep = 0;
        return;
    }
    // No menu window here: the title picture, the list and its pointer are drawn each frame.
    DDBlt(&g_BackBuffer, 0, 0, 640, 480, &g_Surface[SF_TITLE], 0, 0, kBltOpaque);
    AnimateColors();
    DrawSlotList(&g_BackBuffer, kSlotX, kSlotY, g_SlotList, m_nSlotTop, m_nSlotRows);
    DrawListPointer(c.nDrawX, c.nDrawY);
}

void cScTitle::FadeOut() {
    // Until the fade-out ends the scene stays; then m_nScene names the next scene and the next
    // frame's SetScene deletes this one.
    if (!MenuFadeOut()) return;
    DDFill(&g_BackBuffer, 16);
    g_Cursor.Reset();
    g_SceneMgr.m_nPrevScene = SCENE_TITLE;
    g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene;
}
