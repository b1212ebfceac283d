// The world-map menu scene: its menu, the save-slot list with its confirmation, the auto-save
// switch and the return to the title.
#include "game/shell/map_menu_scene.h"

#include "common/edit_text.h"
#include "data/system_tables.h"
#include "game/graphics/dd_draw.h"
#include "game/graphics/dd_frame.h"
#include "game/graphics/dd_state.h"
#include "game/graphics/ds_sound.h"
#include "game/shell/game_host.h"
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_scene.h"
#include "game/objects/play_data.h"
#include "game/shell/ranking.h"
#include "game/shell/text_list.h"

namespace {
// The g_Surface rows this scene loads in Init and releases in its destructor.
const int kMenuRows[] = {SF_WINDOW, SF_SYMBOL, SF_ACCESSORY};
// The phase numbers follow the AddPhase order, starting at Menu = 1. Menu relies on Save,
// AutoSave, Back and ToTitle standing in the same order as eMapMenuItem.
enum ePhase { kPhMenu = 1, kPhSave, kPhAutoSave, kPhBack, kPhToTitle, kPhFadeOut };

// Gives a zeroed level back when the cursor stack is empty, so a phase never dereferences a null
// level.
CURSOR& Cursor() {
    if (!g_Cursor.m_pCur) g_Cursor.Reset();
    return *g_Cursor.m_pCur;
}

const cString& ItemText(int item) { return g_System.m_vMapMenu.CheckedAt(item).m_strText; }

// Drops the level pushed when a menu item was chosen, so the menu cursor is back on that item.
void BackToMenu(cScene& s) {
    g_Cursor.Pop(1);
    s.m_nStep = 0;
    s.m_nPhase = kPhMenu;
}

// A choice between the two lines of a term list at row y: -1 while it waits (then drawn), the
// row decided (0 or 1), or 2 when cancelled; the decide or cancel sound plays, except for the
// first row when the caller sounds it (its outcome may be an error).
int TwoChoice(cInput& in, int nTerm, int y, bool firstSounds = true) {
    // One column of two rows, 16 pixels apart. Up from row 0 wraps to row 1.
    const int x = CenterListX(320, nTerm, 2, 1);
    g_Cursor.MoveGrid(in, x, y, 0, 16, 1, 2);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);
    CURSOR& c = Cursor();
    if (in.m_nButton & kMenuDecide) {
        if (c.nY != 0 || firstSounds) RequestPlaySe(kSeDecide);
        return c.nY;
    }
    if (in.m_nButton & kMenuCancel) {
        RequestPlaySe(kSeCancel);
        return 2;
    }
    DDFill(&g_BackBuffer, 16);
    DrawStringList(&g_BackBuffer, x, y, nTerm, 2, 1);
    DrawListPointer(c.nDrawX, c.nDrawY);
    return -1;
}
}  // namespace

cScene* MakeMapMenuScene() { return new cScWorldMapMenu; }

// The phases are added in the order of ePhase, starting at 1.
cScWorldMapMenu::cScWorldMapMenu() {
    AddPhase(&cScWorldMapMenu::Menu);
    AddPhase(&cScWorldMapMenu::SaveSlots);
    AddPhase(&cScWorldMapMenu::AutoSave);
    AddPhase(&cScWorldMapMenu::BackToMap);
    AddPhase(&cScWorldMapMenu::ToTitle);
    EndPhases();
}

cScWorldMapMenu::~cScWorldMapMenu() { ReleaseMenuSurfaces(kMenuRows, 3); }

void cScWorldMapMenu::Run() {
    MenuInput(kMenuDecide | kMenuCancel);
    RunPhases();
}

// After a failed surface load, LoadMenuSurfaces has already asked the window to close, so nothing
// else is set up.
void cScWorldMapMenu::Init() {
    RequestPlayBgm(kBgmStory);
    if (!LoadMenuSurfaces(kMenuRows, 3)) return;
    m_nItemCount = 0;
    // Only enabled items are listed, in the System record's order. When none is enabled, Save is
    // the only item, so the menu always has a row.
    for (int i = 0; i < kMapMenuItemCount && i < (int)g_System.m_vMapMenu.size(); i++)
        if (g_System.m_vMapMenu[(size_t)i].m_bEnabled) m_nItem[m_nItemCount++] = i;
    if (m_nItemCount == 0) {
        m_nItem[0] = kMapMenuSave;
        m_nItemCount = 1;
    }
    g_Cursor.Reset();
}

void cScWorldMapMenu::DrawMenuScreen() {
    DDFill(&g_BackBuffer, 16);
    int chars = 0;
    for (int i = 0; i < m_nItemCount; i++) {
        int n = CountChars(ItemText(m_nItem[i]).Str());
        if (n > chars) chars = n;
    }
    // The window fits the longest item plus one cell for the pointer: 4 characters give 16 x 5 =
    // 80 pixels.
    DDBltFramed(&g_BackBuffer, kMenuX, kMenuY, 16 * (chars + 1), 16 * m_nItemCount, &g_Surface[SF_WINDOW], 1, 240);
    for (int i = 0; i < m_nItemCount; i++) Font16.Draw(&g_BackBuffer, kMenuX + 16, kMenuY + 16 * i, ItemText(m_nItem[i]).Str());
    if (g_System.m_bStoryTotalScore && g_Play.m_nBestTotal > 0) {
        const cString& term = g_System.m_vTerm.CheckedAt(kTermTotalScore);
        // The line is centred on x 320: a 5-character term with the score 12345 gives w = 160 and
        // x = 240.
        const int w = 16 * (CountChars(term.Str()) + DigitCount(g_Play.m_nBestTotal));
        const int x = 320 - w / 2;
        Font16.DrawBox(&g_BackBuffer, x, kTotalY, w, 16);
        Font16.Drawf(&g_BackBuffer, x, kTotalY, "%s%d", term.Str(), g_Play.m_nBestTotal);
    }
    AnimateColors();
}

void cScWorldMapMenu::FadeIn() {
    DrawMenuScreen();
    DrawListPointer(kMenuX, kMenuY);
    if (MenuFadeIn()) m_nPhase = kPhMenu;
}

void cScWorldMapMenu::Menu() {
    cInput& in = CheckedAt(g_Input, 0);
    g_Cursor.MoveGrid(in, kMenuX, kMenuY, 0, 16, 1, m_nItemCount);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);
    CURSOR& c = Cursor();
    if (in.m_nButton & kMenuDecide) {
        RequestPlaySe(kSeDecide);
        // An out-of-range row falls back to the first item. The phase is the item plus 2: Save 0
        // gives kPhSave 2, and ToTitle 3 gives kPhToTitle 5.
        m_nPhase = m_nItem[c.nY >= 0 && c.nY < m_nItemCount ? c.nY : 0] + 2;
        g_Cursor.Push(0);
        return;
    }
    if (in.m_nButton & kMenuCancel) {
        RequestPlaySe(kSeCancel);
        m_nPhase = kPhBack;
        return;
    }
    DrawMenuScreen();
    DrawListPointer(c.nDrawX, c.nDrawY);
}

void cScWorldMapMenu::SaveSlots() {
    cInput& in = CheckedAt(g_Input, 0);
    const int count = (int)g_SlotList.size();
    // The list opens on the current slot and rescans the slot headers, so the list shows what is
    // on disk now.
    if (m_nStep == 0) {
        CURSOR& c = Cursor();
        c = CURSOR{};
        c.nY = g_Play.m_nSlot;
        m_nStep = 1;
        ScanSlots(g_SlotList);
        // At most 10 rows are visible. A top past the last full page is clamped by the first
        // MoveList.
        m_nSlotRows = count < 10 ? count : 10;
        m_nSlotTop = c.nY;
    }
    if (m_nStep == 1) {
        g_Cursor.MoveList(in, 1, m_nSlotTop, kSlotY, 16, kSlotX, m_nSlotRows, count, 1);
        DS_PlayCursorSE(&in.m_nDir, 3, kSeCursor);
        CURSOR& c = Cursor();
        // A new cursor level asks the question with row 1 preselected. The list level stays below
        // it as m_pPrev and keeps the chosen slot.
        if (in.m_nButton & kMenuDecide) {
            RequestPlaySe(kSeDecide);
            g_Cursor.Push(0);
            Cursor().nY = 1;
            m_nStep = 2;
            return;
        }
        if (in.m_nButton & kMenuCancel) {
            RequestPlaySe(kSeCancel);
            BackToMenu(*this);
            return;
        }
        DDFill(&g_BackBuffer, 16);
        DrawSlotList(&g_BackBuffer, kSlotX, kSlotY, g_SlotList, m_nSlotTop, m_nSlotRows);
        DrawListPointer(c.nDrawX, c.nDrawY);
        return;
    }
    const int x = CenterListX(320, kTermSave, 2, 1);
    g_Cursor.MoveGrid(in, x, kSaveAskY, 0, 16, 1, 2);
    DS_PlayCursorSE(&in.m_nDir, 2, kSeCursor);
    CURSOR& c = Cursor();
    // Only decide on row 0 saves, and only if the list level is still there. Either way, the
    // question closes and the list comes back.
    if (in.m_nButton & (kMenuDecide | kMenuCancel)) {
        if (!(in.m_nButton & kMenuDecide)) {
            RequestPlaySe(kSeCancel);
        } else if (c.nY == 0 && g_Cursor.m_pPrev) {
            // The chosen slot becomes the current one before saving, so later auto-saves go to it.
            g_Play.m_nSlot = g_Cursor.m_pPrev->nY;
            // A save that did not reach the disk must not sound like one.
            RequestPlaySe(g_Play.SaveSlot(g_Play.m_nSlot) ? kSeSave : kSeError);
        } else {
            RequestPlaySe(kSeDecide);
        }
        g_Cursor.Pop(1);
        m_nStep = 1;
        return;
    }
    DDFill(&g_BackBuffer, 16);
    DrawSlotList(&g_BackBuffer, kSlotX, kSlotY, g_SlotList, m_nSlotTop, m_nSlotRows);
    DrawStringList(&g_BackBuffer, x, kSaveAskY, kTermSave, 2, 1);
    // Marks the chosen slot of the list level under the question.
    if (g_Cursor.m_pPrev) DrawRowMark(g_Cursor.m_pPrev->nDrawX, g_Cursor.m_pPrev->nDrawY);
    DrawListPointer(c.nDrawX, c.nDrawY);
}

void cScWorldMapMenu::AutoSave() {
    cInput& in = CheckedAt(g_Input, 0);
    if (m_nStep == 0) {
        CURSOR& c = Cursor();
        c = CURSOR{};
        // The question opens on the row that matches the current setting: 0 for on, 1 for off.
        c.nY = g_Play.m_bAutoSave ? 0 : 1;
        // A play state read from a damaged file may name a slot that does not exist: none.
        m_nStep = g_Play.m_nSlot < 0 || (size_t)g_Play.m_nSlot >= g_SlotList.size() ? 2 : 1;
    }
    if (m_nStep == 1) {
        const int choice = TwoChoice(in, kTermAutoSaveOn, kAutoSaveY, false);
        // A cancel (2) leaves the setting as it was.
        if (choice < 0) return;
        if (choice == 0) {
            // The switch is recorded first, so that the file written says it is on.
            g_Play.m_bAutoSave = 1;
            RequestPlaySe(g_Play.SaveSlot(g_Play.m_nSlot) ? kSeDecide : kSeError);
        } else if (choice == 1) {
            g_Play.m_bAutoSave = 0;
        }
        BackToMenu(*this);
        return;
    }
    // No slot chosen yet: a notice until decide or cancel.
    const int x = CenterListX(320, kTermNoSaveSlot, 1, 0);
    if (in.m_nButton & (kMenuDecide | kMenuCancel)) {
        RequestPlaySe(in.m_nButton & kMenuDecide ? kSeDecide : kSeCancel);
        BackToMenu(*this);
        return;
    }
    DDFill(&g_BackBuffer, 16);
    DrawStringList(&g_BackBuffer, x, kNoticeY, kTermNoSaveSlot, 1, 0);
}

// Sets the world map as the next scene and starts the fade-out.
void cScWorldMapMenu::BackToMap() {
    m_nStep = 0;
    m_nPhase = kPhFadeOut;
    g_SceneMgr.m_nNextScene = SCENE_WORLDMAP;
}

void cScWorldMapMenu::ToTitle() {
    cInput& in = CheckedAt(g_Input, 0);
    if (m_nStep == 0) {
        CURSOR& c = Cursor();
        c = CURSOR{};
        c.nY = 1;  // declining is preselected
        m_nStep = 1;
    }
    // Unlike the auto-save question, row 0 sounds in TwoChoice itself, since leaving cannot fail.
    const int choice = TwoChoice(in, kTermToTitle, kTitleAskY);
    if (choice < 0) return;
    if (choice == 0) {
        m_nPhase = kPhFadeOut;
        g_SceneMgr.m_nNextScene = SCENE_TITLE;
    } else {
        BackToMenu(*this);
    }
}

void cScWorldMapMenu::FadeOut() {
    // The scene switch waits until the fade has reached its end.
    if (!MenuFadeOut()) return;
    DDFill(&g_BackBuffer, 16);
    g_SceneMgr.m_nPrevScene = SCENE_MAPMENU;
    g_SceneMgr.m_nScene = g_SceneMgr.m_nNextScene;
    m_nPhase = -1;
}
