// The database window: the sheet of the ten pages, the apply that writes the ten files, and
// the idle step's sample clock while an animation page shows.
#include "common/message_box.h"
#include "editor/core/globals.h"
#include "editor/core/win32/shell_links.h"
#include "editor/database/app/database_res.h"
#include "editor/database/win32/db_pages.h"
#include "editor/database/editor_frames.h"

#include <new>

namespace {

// The slot of a window opened without a stage window (the window list deletes through it).
cEdDatabaseFrame* s_lpLooseFrame = nullptr;

// What the idle step asks of the database window; the world map's questions go on to the
// links that were installed before.
class cDbShellLinks : public cEdShellLinks {
public:
    // The frame whose pages answer the idle step's animation questions. While it is null, both
    // database calls do nothing.
    cEdDatabaseFrame* m_lpFrame = nullptr;
    // The links that were current when Create installed this object. World map calls are forwarded
    // to them, and the destructor puts them back.
    cEdShellLinks* m_lpPrev = nullptr;
    BOOL DatabaseAnimating() override { return m_lpFrame && m_lpFrame->Animating(); }
    void DatabaseTick() override {
        // Each idle tick advances the current sample by one step.
        if (m_lpFrame) m_lpFrame->Tick(1);
    }
    HWND WorldMapWindow() override { return m_lpPrev ? m_lpPrev->WorldMapWindow() : nullptr; }
    BOOL WorldMapMinimized() override { return m_lpPrev ? m_lpPrev->WorldMapMinimized() : FALSE; }
    void HideWorldMap() override {
        if (m_lpPrev) m_lpPrev->HideWorldMap();
    }
    void ShowWorldMap() override {
        if (m_lpPrev) m_lpPrev->ShowWorldMap();
    }
};
// One shared instance, so only one database frame at a time is linked into the idle step. A later
// frame's Create takes the slot over and keeps the stored previous links.
cDbShellLinks s_Links;

}  // namespace

// The window list gets a slot to delete through. That is the stage window's slot when the owner
// has one; otherwise it is the loose slot, which then points at this frame.
cEdDatabaseFrame::cEdDatabaseFrame(int mode, WND_CLASS* owner, cWndList* list) : cPropSheet(mode, owner, list) {
    m_lpRegistKey = this;
    cEdDatabaseFrame** slot = ProjectEditorLinks().DatabaseFrameSlot(owner);
    if (list) list->Add(this, slot ? slot : &s_lpLooseFrame);
    if (!slot) s_lpLooseFrame = this;
}

cEdDatabaseFrame::~cEdDatabaseFrame() {
    // Only the linked frame unhooks. The previous links are restored only while ours are still
    // current, so links installed on top of ours are not replaced.
    if (s_Links.m_lpFrame == this) {
        if (&EdShellLinks() == &s_Links) SetEdShellLinks(s_Links.m_lpPrev);
        s_Links.m_lpFrame = nullptr;
        s_Links.m_lpPrev = nullptr;
    }
    // The pages are freed after unlinking, so the idle step can no longer reach them through Tick.
    for (cEdDbPageBase*& p : m_lpPage) SafeDelete(p);
}

void cEdDatabaseFrame::Create() {
    cWndList* list = m_lpWndList;
    WND_CLASS* parent = m_lpParent;
    // The ten pages are built in tab order. Each index matches the page number the page itself
    // passes to its list base, for example the character bitmap page at index 2 passes page 2.
    m_lpPage[0] = new (std::nothrow) cEdAnimeSetPage(IDD_DB_ANIMESET, parent, 2, list);
    m_lpPage[1] = new (std::nothrow) cEdAnimePage(IDD_DB_ANIME, parent, 2, list);
    m_lpPage[2] = new (std::nothrow) cEdBmpCharaExcPage(IDD_DB_BMPCHARA, parent, 2, list);
    m_lpPage[3] = new (std::nothrow) cEdSwordTypePage(IDD_DB_SWORDTYPE, parent, 2, list);
    m_lpPage[4] = new (std::nothrow) cEdEffectPage(IDD_DB_EFFECT, parent, 2, list);
    m_lpPage[5] = new (std::nothrow) cEdCharaEffectPage(IDD_DB_CHARAEFFECT, parent, 2, list);
    m_lpPage[6] = new (std::nothrow) cEdScrEffectPage(IDD_DB_SCREFFECT, parent, 2, list);
    m_lpPage[7] = new (std::nothrow) cEdPicturePage(IDD_DB_PICTURE, parent, 2, list);
    m_lpPage[8] = new (std::nothrow) cEdSoundPage(IDD_DB_SOUND, parent, 2, list);
    m_lpPage[9] = new (std::nothrow) cEdBgmPage(IDD_DB_BGM, parent, 2, list);
    // If any allocation failed, every slot is released and the sheet is not created, so the frame
    // never holds only some of its pages.
    for (cEdDbPageBase* p : m_lpPage)
        if (!p) {
            for (cEdDbPageBase*& q : m_lpPage) SafeDelete(q);
            OutOfMemory();
            return;
        }
    // The sheet's page vector is rebuilt from the array, so a repeated Create does not append the
    // pages twice.
    m_vPage.clear();
    for (cEdDbPageBase* p : m_lpPage) m_vPage.push_back(p);
    cPropSheet::Create();
    // When the sheet could not be made, the links are not installed and the idle step never asks
    // this frame.
    if (!m_hSheet) return;
    SetWindowTextA(m_hSheet, "データベース");
    if (s_Links.m_lpFrame != this) {
        // The current links are stored as previous only when they are not already ours, so s_Links
        // never forwards to itself.
        if (&EdShellLinks() != &s_Links) s_Links.m_lpPrev = &EdShellLinks();
        s_Links.m_lpFrame = this;
        SetEdShellLinks(&s_Links);
    }
}

// Every existing page first writes its edits back into g_Database, and then the database writes
// its files. The result reports only whether that final save succeeded.
BOOL cEdDatabaseFrame::SaveAll() {
    for (cEdDbPageBase* p : m_lpPage)
        if (p) p->StoreToDatabase();
    return g_Database.SaveAll() ? TRUE : FALSE;
}

// Only tabs 0 and 1, the animation set and animation pages, animate, and only once the selected
// page's window exists. Tab 1 with a window gives TRUE; tab 3 gives FALSE.
BOOL cEdDatabaseFrame::Animating() {
    if (!m_hSheet) return FALSE;
    const int tab = GetCurSel();
    return (tab == 0 || tab == 1) && m_lpPage[tab] && m_lpPage[tab]->m_hWnd;
}

void cEdDatabaseFrame::Tick(int advance) {
    if (!m_hSheet) return;
    const int tab = GetCurSel();
    // GetCurSel can return a negative value when nothing is selected. The range check keeps the
    // index inside the ten slots.
    if (tab < 0 || tab >= 10 || !m_lpPage[tab] || !m_lpPage[tab]->m_hWnd) return;
    // Animating pages advance their sample by the given amount; every other page is only
    // repainted.
    if (m_lpPage[tab]->Animates()) m_lpPage[tab]->DrawSample(advance);
    else m_lpPage[tab]->OnPaint();
}
