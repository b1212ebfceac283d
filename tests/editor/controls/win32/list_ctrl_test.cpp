// The record list box in real dialogs: keys through the accelerator tables of a modeless page
// and through WM_KEYDOWN of a modal one, insertion through an edit dialog, the resources, and
// the subclassed list box.
#include "data/database_records.h"
#include "editor/controls/app/list_cmd.h"
#include "editor/controls/win32/list_ctrl.h"
#include "tests/editor/controls/win32/ctrl_fixture.h"
#include "tests/editor/controls/win32/list_test_ids.h"

#include <string>
#include <vector>

namespace {

// Each record's line is its name; the index argument is not used.
void SoundName(cString* text, int, const cEdSound* r) { *text = r->m_strName; }

// Builds n records named stem plus index; for example, Sounds(3, "c") gives c0, c1 and c2.
cVector<cEdSound> Sounds(int n, const char* stem) {
    cVector<cEdSound> v((size_t)n);
    for (int i = 0; i < n; i++) v[(size_t)i].m_strName = stem + std::to_string(i);
    return v;
}

std::vector<std::string> Names(const cVector<cEdSound>& v) {
    std::vector<std::string> out;
    for (auto& r : v) out.push_back(r.m_strName);
    return out;
}

using cSoundList = CTRL_LIST_CLASS<cEdSound>;

// Reads every line of the box into a 256-byte buffer, enough for the record names and the 64-dash
// end line.
std::vector<std::string> BoxLines(HWND box) {
    std::vector<std::string> out;
    int n = (int)SendMessageA(box, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
        char buf[256] = "";
        SendMessageA(box, LB_GETTEXT, i, (LPARAM)buf);
        out.push_back(buf);
    }
    return out;
}

// Only a positive LB_GETSEL counts as selected, so both 0 and LB_ERR count as unselected.
std::vector<int> BoxSelection(HWND box) {
    std::vector<int> out;
    int n = (int)SendMessageA(box, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++)
        if (SendMessageA(box, LB_GETSEL, i, 0) > 0) out.push_back(i);
    return out;
}

// A page with two multiple-selection lists (type 1, insert/delete) and a single-selection one,
// handing every command to its lists as the editor's pages do.
class cListPage : public DLG_CLASS {
public:
    CTRL_GROUP<cSoundList> m_cgList1, m_cgList2, m_cgSingle;
    cVector<cEdSound> m_vWork1, m_vWork2, m_vWork3;
    std::vector<WORD> m_vCommands;
    // Counts commands that some list accepted through its accelerator or popup map; the tests read
    // it to tell how many lists acted.
    int m_nHandled = 0;
    // Runs from the WM_APP that OnInit posts when m_nMode is 0. This lets a test act from inside
    // DoModal once the page is up.
    std::function<void(cListPage*)> onApp;

    explicit cListPage(WND_CLASS* parent) : DLG_CLASS(IDD_LISTTEST, parent, 1, &g_WndList) {
        m_vWork1 = Sounds(4, "a");
        m_vWork2 = Sounds(4, "b");
        m_vWork3 = Sounds(3, "c");
        // The fifth argument is TRUE for the two lists and FALSE for m_cgSingle, matching the
        // multiple- and single-selection split described above.
        m_cgList1.m_Data.Set(IDC_L_LIST1, nullptr, &m_vWork1, nullptr, TRUE, SoundName, FALSE, 0, 99, 0, TRUE, FALSE);
        m_cgList2.m_Data.Set(IDC_L_LIST2, nullptr, &m_vWork2, nullptr, TRUE, SoundName, FALSE, 0, 99, 0, TRUE, FALSE);
        m_cgSingle.m_Data.Set(IDC_L_SINGLE, nullptr, &m_vWork3, nullptr, FALSE, SoundName, FALSE, 0, 99, 0, TRUE,
                              FALSE);
    }
    ~cListPage() override { Destroy(); }
    cSoundList& L1() { return m_cgList1.m_Ctrl; }
    cSoundList& L2() { return m_cgList2.m_Ctrl; }

    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_APP && onApp) onApp(this);
        return DefMsgProc(hwnd, msg, wParam, lParam);
    }
    void OnInit(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnInit(wParam, lParam);
        AddCtrl(m_cgList1);
        AddCtrl(m_cgList2);
        AddCtrl(m_cgSingle);
        // Only the two multiple-selection lists get tables. m_cgSingle keeps the maps from its
        // constructor, so it hears no accelerator in the modeless test but still reports the
        // type-1 copy identifier in the modal one.
        L1().SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
        L2().SetCommands(IDR_LIST_ACCEL_1_INS, IDR_LIST_POPUP_1_INS, 1, 1);
        m_bInit = 1;
        if (m_nMode == 0) PostMessageA(m_hWnd, WM_APP, 0, 0);
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnCommand(wParam, lParam);
        // Every command is recorded, then offered to each of the three lists. A selection-change
        // notification updates only the list it names. A list that accepts the identifier counts
        // as handled and has the other controls refreshed. IDOK ends a modal page with 1.
        m_vCommands.push_back(LOWORD(wParam));
        cSoundList* lists[] = {&L1(), &L2(), &m_cgSingle.m_Ctrl};
        for (cSoundList* l : lists) {
            if (LOWORD(wParam) == l->m_wID && HIWORD(wParam) == LBN_SELCHANGE) l->OnSelChange();
            if (l->OnAccelCommand(wParam) || l->OnPopupCommand(wParam)) {
                m_nHandled++;
                RefreshOthers(0, l);
            }
        }
        if (LOWORD(wParam) == IDOK) End(1);
        RedrawList();
    }
};

// Edits the current record of the list it is given, then answers OK or Cancel by itself.
class cListEditDlg : public DLG_CLASS {
public:
    // InsertByDialog builds this dialog, so the test reaches it through statics. They hold the
    // list to edit, the answer to give, how many times it opened, and whether its owner was
    // enabled at that moment.
    static cSoundList* s_pList;
    static int s_nAnswer, s_nOpened, s_bOwnerEnabled;
    static HWND s_hOwner;

    cListEditDlg(WORD id, WND_CLASS* parent, int kind, cWndList* list, CTRL_CLASS* place, BOOL center)
        : DLG_CLASS(id, parent, kind, list, place, center) {}
    ~cListEditDlg() override { Destroy(); }
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        return DefMsgProc(hwnd, msg, wParam, lParam);
    }
    void OnInit(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnInit(wParam, lParam);
        s_nOpened++;
        s_bOwnerEnabled = IsWindowEnabled(s_hOwner);
        // Renames the current record to "typed". When there is no current record (-1), nothing is
        // renamed.
        int i = s_pList->GetCurIndex();
        if (i >= 0) s_pList->m_lpWorkVector->CheckedAt(i).m_strName = "typed";
        // The answer is posted, not handled here, so that it arrives through the modal loop after
        // initialisation returns.
        PostMessageA(m_hWnd, WM_COMMAND, s_nAnswer ? IDOK : IDCANCEL, 0);
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnCommand(wParam, lParam);
        if (LOWORD(wParam) == IDOK) End(1);
        else if (LOWORD(wParam) == IDCANCEL) End(0);
    }
};
cSoundList* cListEditDlg::s_pList = nullptr;
int cListEditDlg::s_nAnswer = 0, cListEditDlg::s_nOpened = 0, cListEditDlg::s_bOwnerEnabled = 0;
HWND cListEditDlg::s_hOwner = nullptr;

// Ctrl+key as the keyboard gives it to the focused window, through the program's loop.
void CtrlKey(WORD vk) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // Marks Ctrl as down in the thread's key state, so accelerator translation reads the key as
    // Ctrl+key. It is cleared again at the end.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // lParam holds a repeat count of 1 and the scan code in bits 16 to 23. The key-up adds bits 30
    // and 31, meaning the key was down and is now released.
    LPARAM data = 1 | ((LPARAM)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) << 16);
    PostMessageA(GetFocus(), WM_KEYDOWN, vk, data);
    // Pumping after each post lets the program's loop translate and dispatch the key before the
    // next step.
    Pump();
    PostMessageA(GetFocus(), WM_KEYUP, vk, data | 0xC0000000);
    Pump();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

class ListTest : public ScratchTest {
protected:
    // The page is constructed before m_Main has a window, so its resource and parent are given
    // here. g_hwnd points at the new root window.
    void SetUp() override {
        ScratchTest::SetUp();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "B4ListTestWnd";
        RegisterClassA(&wc);
        m_Main.m_hWnd = CreateWindowExA(0, wc.lpszClassName, "root", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                                        nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_Main.m_hWnd, nullptr);
        g_hwnd = m_Main.m_hWnd;
        m_Page.SetResource(IDD_LISTTEST, m_Main.m_hWnd, &g_WndList);
    }
    void TearDown() override {
        // The page is destroyed and its messages pumped before the check, so every window a test
        // opened must have left g_WndList. The list is cleared anyway so that a failure does not
        // carry into the next test.
        m_Page.Destroy();
        Pump();
        EXPECT_TRUE(g_WndList.m_lWnd.empty());
        g_WndList.m_lWnd.clear();
        DestroyWindow(m_Main.m_hWnd);
        g_hwnd = nullptr;
        Pump();
        ScratchTest::TearDown();
    }
    void OpenModeless() {
        m_Page.DoModeless(0, TRUE);
        ASSERT_NE(m_Page.m_hWnd, nullptr);
        // The page must become the active window through TakeFocus for the modeless accelerator
        // path; the first test asserts this.
        EXPECT_TRUE(TakeFocus(m_Page.m_hWnd, nullptr, WndListMsg));
    }
    WND_CLASS m_Main;
    cListPage m_Page{&m_Main};
};

}  // namespace

TEST_F(ListTest, InAModelessPageCtrlCCopiesInTheFocusedListOnly) {
    OpenModeless();
    ASSERT_EQ(GetActiveWindow(), m_Page.m_hWnd);
    m_Page.L1().ClearSel(1, FALSE);
    m_Page.L2().ClearSel(2, FALSE);
    SetFocus(m_Page.L1().m_hWnd);
    CtrlKey('C');
    EXPECT_EQ(m_Page.m_nHandled, 1);
    EXPECT_EQ(Names(m_Page.L1().m_vClip), std::vector<std::string>{"a1"});
    EXPECT_TRUE(m_Page.L2().m_vClip.empty());

    SetFocus(m_Page.L2().m_hWnd);
    CtrlKey('C');
    EXPECT_EQ(m_Page.m_nHandled, 2);
    EXPECT_EQ(Names(m_Page.L2().m_vClip), std::vector<std::string>{"b2"});
    EXPECT_EQ(Names(m_Page.L1().m_vClip), std::vector<std::string>{"a1"});

    // Each list pastes its own records.
    CtrlKey('V');
    // The paste adds a second "b2" to list 2, while list 1's records stay as they were: each list
    // keeps its own m_vClip.
    EXPECT_EQ(Names(m_Page.m_vWork2), (std::vector<std::string>{"b0", "b1", "b2", "b2", "b3"}));
    EXPECT_EQ(Names(m_Page.m_vWork1), (std::vector<std::string>{"a0", "a1", "a2", "a3"}));
    EXPECT_EQ(BoxLines(m_Page.L2().m_hWnd)[3], "b2");
    EXPECT_EQ(m_Page.m_nHandled, 3);
    // A list that registered no table hears no accelerator.
    SetFocus(m_Page.m_cgSingle.m_Ctrl.m_hWnd);
    CtrlKey('C');
    EXPECT_EQ(m_Page.m_nHandled, 3);
    EXPECT_TRUE(m_Page.m_cgSingle.m_Ctrl.m_vClip.empty());
}

TEST_F(ListTest, InAModalDialogEveryListSendsTheKeyAndTheFocusedOneCopies) {
    m_Page.onApp = [](cListPage* p) {
        p->L1().ClearSel(1, FALSE);
        p->L2().ClearSel(2, FALSE);
        SetFocus(p->L2().m_hWnd);
        p->m_vCommands.clear();
        // Forces cHook::s_bCtrl to 1 so the modal page reads the plain WM_KEYDOWN as Ctrl+C, then
        // restores it before ending the page with 1.
        int ctrl = cHook::s_bCtrl;
        cHook::s_bCtrl = 1;
        SendMessageA(p->m_hWnd, WM_KEYDOWN, 'C', 0);
        cHook::s_bCtrl = ctrl;
        p->End(1);
    };
    EXPECT_EQ(m_Page.DoModal(0), 1);
    int copies = 0;
    for (WORD id : m_Page.m_vCommands) copies += id == ID_LIST1_COPY;
    // Once from each list: the single list keeps the constructor's maps, whose copy
    // identifier is the type-1 one. Only the focused list copies, once per command.
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(m_Page.m_nHandled, 3);
    EXPECT_TRUE(m_Page.L1().m_vClip.empty());
    EXPECT_EQ(Names(m_Page.L2().m_vClip), std::vector<std::string>{"b2"});
}

TEST_F(ListTest, InsertThroughItsDialogThenCancelRestoresTheList) {
    OpenModeless();
    cSoundList& l = m_Page.L1();
    l.ClearSel(2, FALSE);  // the current line and the line below it selected
    l.SetCurSel(1, FALSE);
    l.Redraw();
    auto records = Names(m_Page.m_vWork1);
    auto lines = BoxLines(l.m_hWnd);
    auto selection = BoxSelection(l.m_hWnd);
    ASSERT_EQ(selection, (std::vector<int>{1, 2}));

    cDlgPtr<cListEditDlg> holder;
    cListEditDlg::s_pList = &l;
    cListEditDlg::s_hOwner = m_Page.m_hWnd;
    cListEditDlg::s_nAnswer = 0;
    cListEditDlg::s_nOpened = 0;
    // Owner mode 2. Cancel returns FALSE and must leave the records, lines, selection and current
    // line exactly as they were, even though the dialog renamed the inserted record before
    // cancelling.
    EXPECT_FALSE(l.InsertByDialog(holder, IDD_LISTEDIT, &g_WndList, 2, TRUE));
    EXPECT_EQ(cListEditDlg::s_nOpened, 1);
    EXPECT_FALSE(cListEditDlg::s_bOwnerEnabled);  // owner mode 2 disables the registered windows
    EXPECT_TRUE(IsWindowEnabled(m_Page.m_hWnd));
    EXPECT_EQ(holder.m_pDlg, nullptr);
    EXPECT_EQ(Names(m_Page.m_vWork1), records);
    EXPECT_EQ(BoxLines(l.m_hWnd), lines);
    EXPECT_EQ(BoxSelection(l.m_hWnd), selection);
    EXPECT_EQ(l.m_nCurSel, 1);

    cListEditDlg::s_nAnswer = 1;
    EXPECT_TRUE(l.InsertByDialog(holder, IDD_LISTEDIT, &g_WndList, 2, TRUE));
    EXPECT_EQ(Names(m_Page.m_vWork1), (std::vector<std::string>{"a0", "typed", "a1", "a2", "a3"}));
    EXPECT_EQ(l.m_nCurSel, 2);  // the former line, one lower
    EXPECT_EQ(BoxLines(l.m_hWnd)[1], "typed");

    // The end line has no record to edit: no dialog.
    l.ClearSel(5, FALSE);
    EXPECT_EQ(l.EditByDialog(holder, IDD_LISTEDIT, &g_WndList, 0, TRUE), 0);
    EXPECT_EQ(cListEditDlg::s_nOpened, 2);
}

TEST_F(ListTest, SelectionInTheRealListBox) {
    OpenModeless();
    cSoundList& l = m_Page.L1();
    HWND box = l.m_hWnd;
    // The user selects lines 0 and 2 with the caret on unselected line 3; deleting keeps the
    // caret's record current.
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, 0);
    SendMessageA(box, LB_SETSEL, TRUE, 2);
    SendMessageA(box, LB_SETCARETINDEX, 3, FALSE);
    l.OnSelChange();
    EXPECT_EQ(l.m_nCurSel, 3);
    EXPECT_TRUE(l.Delete(-1, FALSE));
    EXPECT_EQ(Names(m_Page.m_vWork1), (std::vector<std::string>{"a1", "a3"}));
    EXPECT_EQ(l.m_nCurSel, 1);
    EXPECT_EQ(BoxSelection(box), std::vector<int>{1});
    EXPECT_EQ((int)SendMessageA(box, LB_GETCARETINDEX, 0, 0), 1);
    EXPECT_EQ(BoxLines(box), (std::vector<std::string>{"a1", "a3", std::string(64, '-')}));

    // A right click 14 pixels below the top of the box selects line 1 and focuses the list.
    SetFocus(m_Page.m_cgSingle.m_Ctrl.m_hWnd);
    RECT r;
    GetWindowRect(box, &r);
    POINT pt = {r.left + 5, r.top + 14};
    EXPECT_TRUE(l.SelectAtPoint(&pt));
    EXPECT_EQ(l.m_nCurSel, 1);
    EXPECT_EQ(GetFocus(), box);
}

TEST_F(ListTest, ScrollPositionSurvivesAnAdd) {
    m_Page.m_vWork1 = Sounds(40, "a");
    OpenModeless();
    cSoundList& l = m_Page.L1();
    // Scrolls three lines down. m_nTopIndex must match the box's top index after SB_ENDSCROLL, and
    // Add must keep that top index.
    for (int i = 0; i < 3; i++) SendMessageA(l.m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(l.m_hWnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    int top = (int)SendMessageA(l.m_hWnd, LB_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0);
    EXPECT_EQ(l.m_nTopIndex, top);
    EXPECT_TRUE(l.Add());
    EXPECT_EQ((int)SendMessageA(l.m_hWnd, LB_GETTOPINDEX, 0, 0), top);
    // Closing the page gives the list box its own procedure back.
    HWND box = l.m_hWnd;
    // The property named after the class marks the box as subclassed. Destroying the page restores
    // the old procedure and clears m_lpOldProc.
    EXPECT_NE(GetPropA(box, "CTRL_LIST_CLASS"), nullptr);
    m_Page.Destroy();
    EXPECT_EQ(l.m_lpOldProc, nullptr);
}

TEST_F(ListTest, CommandSetsComeWithTheirMenusAndTables) {
    OpenModeless();
    cSoundList& l = m_Page.L1();
    HMENU m = l.m_hMenu;
    ASSERT_NE(m, nullptr);
    std::vector<UINT> items;
    for (int i = 0; i < GetMenuItemCount(m); i++) items.push_back(GetMenuItemID(m, i));
    EXPECT_EQ(items, (std::vector<UINT>{40038, 40039, 40040, 0, 40042, 0, 40043}));  // separators are 0

    size_t tables = m_Page.m_vAccel.size();
    // Type 5 fails, yet its table is still registered and the copy identifier stays the type-1
    // one. Type 2 then succeeds, and its menu has 5 items.
    EXPECT_FALSE(l.SetCommands(IDR_LIST_ACCEL_2_ADD, IDR_LIST_POPUP_2_ADD, 0, 5));
    EXPECT_EQ(m_Page.m_vAccel.size(), tables + 1);  // registered all the same
    EXPECT_EQ(l.m_wAccelId[LIST_COPY], ID_LIST1_COPY);
    EXPECT_TRUE(l.SetCommands(IDR_LIST_ACCEL_2_ADD, IDR_LIST_POPUP_2_ADD, 0, 2));
    EXPECT_EQ(l.m_wPopupId[LIST_CLEAR], ID_LIST2_POP_CLEAR);
    EXPECT_EQ(GetMenuItemCount(l.m_hMenu), 5);

    // Every table: Ctrl+C, Ctrl+X and Delete give the set's identifiers.
    struct Case { WORD table; int type, flag; int entries; } cases[] = {
        {106, 2, 0, 12}, {107, 3, 0, 12}, {108, 1, 1, 12}, {109, 3, 1, 10},
        {110, 2, 1, 10}, {111, 4, 0, 12}, {112, 4, 1, 10}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.table);
        HACCEL h = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.table));
        ASSERT_NE(h, nullptr);
        ACCEL acc[32];
        int n = CopyAcceleratorTableA(h, acc, 32);
        EXPECT_EQ(n, c.entries);
        uint16_t ids[LIST_OPS];
        ASSERT_TRUE(ListAccelIds(c.type, c.flag, ids));
        auto find = [&](WORD key, BYTE virt) -> int {
            for (int i = 0; i < n; i++)
                if (acc[i].key == key && (acc[i].fVirt & (FCONTROL | FVIRTKEY)) == virt) return acc[i].cmd;
            return -1;
        };
        EXPECT_EQ(find('C', FCONTROL | FVIRTKEY), ids[LIST_COPY]);
        EXPECT_EQ(find('X', FCONTROL | FVIRTKEY), ids[LIST_CUT]);
        EXPECT_EQ(find(VK_DELETE, FVIRTKEY), c.flag ? ids[LIST_DELETE] : ids[LIST_CLEAR]);
        EXPECT_EQ(find('I', FCONTROL | FVIRTKEY), c.flag ? ids[LIST_INSERT] : ids[LIST_ADD]);
    }
}
