// The entry editors inside a stage window, under Wine, driven with the real mouse and keys: a
// stage palette block opened, stepped with → and confirmed or cancelled, a placed block changed
// and restored by the stage's undo, the action parameter that follows the action, the condition
// list with the condition palette, and the character pages with their rules.
#include "editor/commands/app/cond_res.h"
#include "editor/commands/cond_summary.h"
#include "editor/core/globals.h"
#include "editor/palettes/data_frames.h"
#include "editor/palettes/win32/block_page.h"
#include "editor/palettes/win32/chara_pages.h"
#include "editor/palettes/win32/item_effect_page.h"
#include "editor/palettes/win32/item_pages.h"
#include "editor/palettes/app/item_effect_res.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"
#include "editor/commands/app/cmd_more_res.h"
#include "tests/support/win32/dialog_driver.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"
#include "tests/editor/shell/win32/editor_wnd_test.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

void Pump() { PumpMessages(false); }

cEdBlock Block(int chip, const char* name) {
    cEdBlock b;
    b.m_nGraphic = (int16_t)chip;
    b.m_szName = name;
    return b;
}

std::vector<std::string> Names(const cVector<cEdBlock>& v) {
    std::vector<std::string> out;
    for (const cEdBlock& b : v) out.push_back(b.m_szName);
    return out;
}

// A real click from a dialog driver's thread while this thread runs a modal dialog: once the
// dialog is in front and the pointer has arrived on the control.
bool ClickFromDriver(HWND ctrl) {
    if (!ctrl || !IsWindowVisible(ctrl)) return false;
    HWND top = GetAncestor(ctrl, GA_ROOT);
    if (!WaitFor([&] { return GetForegroundWindow() == top; }, 5000)) return false;
    RECT r = {};
    GetWindowRect(ctrl, &r);
    const POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SetCursorPos(pt.x, pt.y);
    if (!WaitFor([&] {
            POINT c = {};
            return GetCursorPos(&c) && c.x == pt.x && c.y == pt.y;
        }, 5000))
        return false;
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendInput(2, click, sizeof(INPUT)) == 2;
}

class EntryFrameTest : public EditorWndTest {
protected:
    cEdStageWnd* wnd = nullptr;

    void SetUp() override {
        EditorWndTest::SetUp();
        if (HasFatalFailure()) return;
        g_CommonPalette.m_vBlock.assign(1, cEdBlock());
        for (int i = 1; i < 4; i++) g_CommonPalette.m_vBlock.push_back(Block(100 + i, ("c" + std::to_string(i)).c_str()));
        ASSERT_TRUE(g_Stage.SetSize(30, 20, 0, 0));
        g_Stage.m_nUndoLevels = 4;
        g_Stage.m_vPltBlock.assign(1, cEdBlock());
        for (int i = 1; i < 6; i++) g_Stage.m_vPltBlock.push_back(Block(10 + i, ("s" + std::to_string(i)).c_str()));
        g_Stage.m_vPltChara.assign(1, cEdChara());
        for (int i = 1; i < 4; i++) {
            cEdChara c;
            c.m_nGraphic = (int16_t)i;
            c.m_szName = "k" + std::to_string(i);
            c.m_nControl = 1;
            c.m_nClones = 2;
            g_Stage.m_vPltChara.push_back(c);
        }
        g_EdState.m_bStageOpen = 1;
        g_EdState.m_strStagePath = "data\\stg4\\test.stg4_646";
        g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
        wnd = ShowStageWnd();
        ASSERT_NE(wnd->m_hWnd, nullptr);
    }
    void TearDown() override {
        delete wnd;
        wnd = nullptr;
        Pump();
        EditorWndTest::TearDown();
    }

    cEdPaletteWnd* StagePlt() { return wnd->m_lpStageBlockPlt; }
    cEdBlockDataFrame* Frame() { return StagePlt() ? StagePlt()->m_lpBlockFrame : nullptr; }
    cEdBlockDataPage* Page() {
        cEdBlockDataFrame* f = Frame();
        return f && !f->m_vEntryPage.empty() ? static_cast<cEdBlockDataPage*>(f->m_vEntryPage[0]) : nullptr;
    }
    HWND Item(int id) { return Page() ? GetDlgItem(Page()->m_hWnd, id) : nullptr; }
    cEdCharaDataFrame* CharaFrame() { return wnd->m_lpStageCharaPlt ? wnd->m_lpStageCharaPlt->m_lpCharaFrame : nullptr; }
    cEdEntryPage<cEdChara>* CharaPage(int i) {
        cEdCharaDataFrame* f = CharaFrame();
        return f && i < (int)f->m_vEntryPage.size() ? f->m_vEntryPage[(size_t)i] : nullptr;
    }
    HWND CharaItem(int page, int id) { return CharaPage(page) ? GetDlgItem(CharaPage(page)->m_hWnd, id) : nullptr; }
    // Opens stage palette character n and waits for its first page.
    bool OpenStageChara(int n) {
        wnd->m_lpStageCharaPlt->OpenEntryEditor(n);
        return PumpUntil([&] { return CharaFrame() && CharaPage(0) && CharaPage(0)->m_bInit; }, false) &&
               PumpSettled(false);
    }
    // Chooses the item at pos of a combo box with the keyboard (Home, then Down).
    bool ChooseWithKeys(HWND sheet, HWND combo, int pos) {
        if (!TakeFocus(sheet, combo, WndListMsg)) return false;
        bool ok = PressKey(VK_HOME, false, false) && PressKey(VK_HOME, true, false);
        for (int i = 0; i < pos; i++) ok = ok && PressKey(VK_DOWN, false, false) && PressKey(VK_DOWN, true, false);
        return ok && PumpSettled(false) && SendMessageA(combo, CB_GETCURSEL, 0, 0) == pos;
    }
    cEdItemDataFrame* ItemFrame() { return wnd->m_lpStageItemPlt ? wnd->m_lpStageItemPlt->m_lpItemFrame : nullptr; }
    HWND ItemItem(int id) {
        cEdItemDataFrame* f = ItemFrame();
        return f && !f->m_vEntryPage.empty() ? GetDlgItem(f->m_vEntryPage[0]->m_hWnd, id) : nullptr;
    }
    bool OpenStageItem(int n) {
        wnd->m_lpStageItemPlt->OpenEntryEditor(n);
        return PumpUntil([&] { return ItemFrame() && !ItemFrame()->m_vEntryPage.empty() &&
                                      ItemFrame()->m_vEntryPage[0]->m_bInit; }, false) &&
               PumpSettled(false);
    }
    cEdEntryPage<cEdItem>* ItemPage(int i) {
        cEdItemDataFrame* f = ItemFrame();
        return f && i < (int)f->m_vEntryPage.size() ? f->m_vEntryPage[(size_t)i] : nullptr;
    }
    HWND ItemPageItem(int page, int id) { return ItemPage(page) ? GetDlgItem(ItemPage(page)->m_hWnd, id) : nullptr; }
    // A click on tab i of the item sheet; true once its page is up.
    bool ClickItemTab(int i) {
        HWND tab = (HWND)SendMessageA(ItemFrame()->m_hSheet, PSM_GETTABCONTROL, 0, 0);
        RECT r = {};
        SendMessageA(tab, TCM_GETITEMRECT, i, (LPARAM)&r);
        MapWindowPoints(tab, nullptr, (POINT*)&r, 2);
        return Click(tab, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) &&
               PumpUntil([&] { return ItemPage(i) && ItemPage(i)->m_bInit; }, false) && PumpSettled(false);
    }
    bool CloseItem(int id) {
        if (!ItemFrame() || !Click(GetDlgItem(ItemFrame()->m_hSheet, id))) return false;
        PumpSettled(false);
        return PumpUntil([&] { return ItemFrame() == nullptr; }, false) && PumpSettled(false);
    }
    // A click on tab i of the character sheet; true once its page is up.
    bool ClickTab(int i) {
        HWND tab = (HWND)SendMessageA(CharaFrame()->m_hSheet, PSM_GETTABCONTROL, 0, 0);
        RECT r = {};
        SendMessageA(tab, TCM_GETITEMRECT, i, (LPARAM)&r);
        MapWindowPoints(tab, nullptr, (POINT*)&r, 2);
        return Click(tab, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) &&
               PumpUntil([&] { return CharaPage(i) && CharaPage(i)->m_bInit; }, false) && PumpSettled(false);
    }
    // Closes the character sheet with a click on its OK or Cancel button.
    bool CloseChara(int id) {
        if (!CharaFrame() || !Click(GetDlgItem(CharaFrame()->m_hSheet, id))) return false;
        PumpSettled(false);  // the editor's loop frees a closed sheet right after the message
        return PumpUntil([&] { return CharaFrame() == nullptr; }, false) && PumpSettled(false);
    }

    // Opens stage palette entry n as its palette window does, and waits for the sheet.
    bool OpenStageEntry(int n) {
        StagePlt()->OpenEntryEditor(n);
        return PumpUntil([&] { return Frame() && Frame()->m_hSheet && Page() && Page()->m_bInit; }, false) &&
               PumpSettled(false);
    }
    // A real click at the centre of a window.
    bool Click(HWND w) {
        RECT r = {};
        if (w) GetWindowRect(w, &r);
        return Click(w, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // The real pointer on a window at a screen point, its window in front.
    bool PointAt(HWND w, POINT pt) {
        if (!w || !TakeFocus(GetAncestor(w, GA_ROOT), nullptr, WndListMsg)) return false;
        SetCursorPos(pt.x, pt.y);
        // The move has reached the window under the cursor before the button goes down.
        const bool at = PumpUntil([&] {
            POINT c = {};
            GetCursorPos(&c);
            return c.x == pt.x && c.y == pt.y && WindowFromPoint(c) == w;
        }, false);
        return at && PumpSettled(false);
    }
    // A real click on a window at a screen point.
    bool Click(HWND w, POINT pt) {
        return PointAt(w, pt) && SendMouse(MOUSEEVENTF_LEFTDOWN, false) && SendMouse(MOUSEEVENTF_LEFTUP, false);
    }
    // Types a letter at the end of the block name.
    bool TypeIntoName(WORD vk) {
        HWND edit = Item(IDC_EP_NAME);
        if (!edit || !TakeFocus(Frame()->m_hSheet, edit, WndListMsg)) return false;
        SendMessageA(edit, EM_SETSEL, 1000, 1000);
        return PressKey(vk, false, false) && PressKey(vk, true, false);
    }
    // Presses a button of the sheet (OK, Cancel) with the mouse and waits until it has gone.
    bool CloseWith(int id) {
        if (!Frame()) return false;
        HWND button = GetDlgItem(Frame()->m_hSheet, id);
        EXPECT_TRUE(button && IsWindowEnabled(button)) << id;
        EXPECT_TRUE(Click(button)) << id;
        PumpSettled(false);  // the editor's loop frees a closed sheet right after the message
        return PumpUntil([&] { return Frame() == nullptr; }, false) && PumpSettled(false);
    }
    // Esc in the sheet, as the keyboard cancels it.
    bool CancelWithEsc() {
        if (!Frame() || !TakeFocus(Frame()->m_hSheet, Item(IDC_EP_NAME), WndListMsg)) return false;
        PressKey(VK_ESCAPE, false, false);
        PressKey(VK_ESCAPE, true, false);
        PumpSettled(false);  // the editor's loop frees a closed sheet right after the message
        return PumpUntil([&] { return Frame() == nullptr; }, false) && PumpSettled(false);
    }
    std::string EntryLabel() {
        char text[32] = "";
        GetWindowTextA(Item(IDC_EP_ENTRY_NO), text, sizeof text);
        return text;
    }
};

}  // namespace

TEST_F(EntryFrameTest, SteppingTwiceThenOkChangesExactlyThoseThreeEntries) {
    ASSERT_TRUE(OpenStageEntry(4));
    EXPECT_FALSE(IsWindowEnabled(wnd->m_hWnd));  // every other window waits for the editor
    EXPECT_FALSE(IsWindowEnabled(StagePlt()->m_hWnd));
    EXPECT_EQ(EntryLabel(), "No.4");
    const WORD keys[3] = {'A', 'B', 'C'};
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(TypeIntoName(keys[i])) << i;
        if (i < 2) {
            ASSERT_TRUE(Click(Item(IDC_EP_NEXT))) << i;
        }
    }
    EXPECT_EQ(EntryLabel(), "No.1");  // 4, 5, then round to 1
    EXPECT_EQ(g_Stage.m_vPltBlock[4].m_szName, "s4");  // nothing before OK
    ASSERT_TRUE(CloseWith(IDOK));
    EXPECT_EQ(Names(g_Stage.m_vPltBlock), (std::vector<std::string>{"", "s1c", "s2", "s3", "s4a", "s5b"}));
    EXPECT_TRUE(g_EdState.m_bStageModified);
    EXPECT_TRUE(IsWindowEnabled(wnd->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(StagePlt()->m_hWnd));
}

TEST_F(EntryFrameTest, SteppingThenCancelChangesNothingAndTheTabIsRemembered) {
    EditConfig.m_nBlockFramePage = 5;  // beyond the one page: the first one
    ASSERT_TRUE(OpenStageEntry(1));
    ASSERT_TRUE(TypeIntoName('A'));
    ASSERT_TRUE(Click(Item(IDC_EP_PREV)));
    EXPECT_EQ(EntryLabel(), "No.5");  // ← from the first entry: the last one
    ASSERT_TRUE(TypeIntoName('B'));
    ASSERT_TRUE(CancelWithEsc());
    EXPECT_EQ(Names(g_Stage.m_vPltBlock), (std::vector<std::string>{"", "s1", "s2", "s3", "s4", "s5"}));
    EXPECT_FALSE(g_EdState.m_bStageModified);
    EXPECT_EQ(EditConfig.m_nBlockFramePage, 0);
    EXPECT_TRUE(IsWindowEnabled(wnd->m_hWnd));
}

TEST_F(EntryFrameTest, APlacedBlockChangedWithOkIsRestoredByTheStageUndo) {
    const int cell = g_Stage.CellIndex(2, 3);
    g_Stage.m_vBlock.CheckedAt(cell) = Block(7, "placed");
    g_EdCursor.m_lpCursor->nCellX = 2;
    g_EdCursor.m_lpCursor->nCellY = 3;
    wnd->OpenEntryEditor();
    ASSERT_TRUE(PumpUntil([&] { return Frame() && Page() && Page()->m_bInit; }, false));
    PumpSettled(false);
    EXPECT_FALSE(IsWindowVisible(Item(IDC_EP_NEXT)));  // a placed block has no entry number
    ASSERT_TRUE(TypeIntoName('Z'));
    ASSERT_TRUE(CloseWith(IDOK));
    EXPECT_EQ(g_Stage.m_vBlock.CheckedAt(cell).m_szName, "placedz");
    EXPECT_EQ(g_EdState.m_nUndoCount, 1);
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDK_UNDO, 0);
    Pump();
    EXPECT_EQ(g_Stage.m_vBlock.CheckedAt(cell).m_szName, "placed");
}

TEST_F(EntryFrameTest, ChoosingLeftMoveSetsTheParameterToThirty) {
    g_Stage.m_vPltBlock[2].m_nAction = 1;  // ジャンプ with its height
    g_Stage.m_vPltBlock[2].m_nActionX = 12;
    g_Stage.m_vPltBlock[3].m_nAction = 4;  // 左移動 with a stored speed
    g_Stage.m_vPltBlock[3].m_nActionX = 55;
    ASSERT_TRUE(OpenStageEntry(2));
    HWND x = Item(IDC_BP_ACTION_X);
    auto shown = [&] {
        char text[32] = "";
        GetWindowTextA(x, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(shown(), "12");
    // Down three times from ジャンプ (1) chooses 左移動 (4).
    HWND combo = Item(IDC_BP_ACTION);
    ASSERT_TRUE(TakeFocus(Frame()->m_hSheet, combo, WndListMsg));
    for (int i = 0; i < 3; i++) ASSERT_TRUE(PressKey(VK_DOWN, false, false) && PressKey(VK_DOWN, true, false));
    PumpSettled(false);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(shown(), "30");
    EXPECT_TRUE(IsWindowEnabled(x));
    // Stepping loads the next entry's stored speed, not the default.
    ASSERT_TRUE(Click(Item(IDC_EP_NEXT)));
    EXPECT_EQ(shown(), "55");
    ASSERT_TRUE(CloseWith(IDOK));
    EXPECT_EQ(g_Stage.m_vPltBlock[2].m_nAction, 4);
    EXPECT_EQ(g_Stage.m_vPltBlock[2].m_nActionX, 30);
    EXPECT_EQ(g_Stage.m_vPltBlock[3].m_nActionX, 55);
}

TEST_F(EntryFrameTest, ConditionListRefusesDistanceConditionsAndCancelledInserts) {
    cEdBlock& b = g_Stage.m_vPltBlock[1];
    b.m_vCondition.resize(2);
    for (cEdCondition& c : b.m_vCondition) c.m_nKind = 2;
    // Conditions copied in an earlier editor, one of them a distance condition.
    g_EdState.m_vClipCondition.resize(2);
    g_EdState.m_vClipCondition[0].m_nKind = 2;
    g_EdState.m_vClipCondition[1].m_nKind = 7;
    ASSERT_TRUE(OpenStageEntry(1));
    CTRL_LIST_CLASS<cEdCondition>& list = Page()->m_cgCondList.m_Ctrl;
    EXPECT_EQ(list.RecordCount(), 2);
    ASSERT_TRUE(Click(list.m_hWnd));  // the first line, which is selected already
    ASSERT_TRUE(PressKey(VK_CONTROL, false, false));
    PressKey('V', false, false);
    PressKey('V', true, false);
    PressKey(VK_CONTROL, true, false);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "「距離条件」の貼り付けはできません！");
    EXPECT_EQ(list.RecordCount(), 2);
    // An insert opens the condition palette, where a block cannot choose a distance condition;
    // closing it takes the new line out again.
    {
        bool distanceEnabled = true;
        cDialogDriver palette("条件", [&](HWND d) {
            distanceEnabled = IsWindowEnabled(GetDlgItem(d, IDC_COND_BUTTON_1 + 6)) != 0;
            return PressKeyIn(d, VK_ESCAPE);
        });
        ASSERT_TRUE(Click(Item(IDC_EP_COND_INSERT)));
        palette.Join();
        EXPECT_TRUE(palette.found) << palette.missed;
        EXPECT_FALSE(distanceEnabled);
    }
    EXPECT_EQ(list.RecordCount(), 2);
    // Insert, choose a kind, OK in its dialog: the new line is there with its summary.
    {
        cDialogDriver palette("条件", [&](HWND d) { return ClickFromDriver(GetDlgItem(d, IDC_COND_BUTTON_1)); });
        cDialogDriver kind("コモン変数条件", [&](HWND d) { return ClickFromDriver(GetDlgItem(d, 1000)); });
        ASSERT_TRUE(Click(Item(IDC_EP_COND_INSERT)));
        palette.Join();
        kind.Join();
        EXPECT_TRUE(palette.found) << palette.missed;
        EXPECT_TRUE(kind.found) << kind.missed;
    }
    ASSERT_TRUE(PumpSettled(false));
    ASSERT_EQ(list.RecordCount(), 3);
    // Inserted before the line that was selected, the first one.
    ASSERT_NE(list.m_lpWorkVector, nullptr);
    const cEdCondition& added = (*list.m_lpWorkVector)[0];
    EXPECT_EQ(added.m_nKind, 1);
    cString summary;
    FormatCondSummary(summary, 0, added);
    char text[512] = "";
    SendMessageA(list.m_hWnd, LB_GETTEXT, 0, (LPARAM)text);
    EXPECT_NE(std::string(text).find(summary.c_str()), std::string::npos) << text;
    EXPECT_EQ(plat->boxes.size(), 1u);
    ASSERT_TRUE(CloseWith(IDOK));
    const cVector<cEdCondition>& stored = g_Stage.m_vPltBlock[1].m_vCondition;
    ASSERT_EQ(stored.size(), 3u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(stored[(size_t)i].m_nKind, i == 0 ? 1 : 2) << i;
    EXPECT_EQ(g_EdState.m_vClipCondition.size(), 2u);  // the clipboard outlives the editor
}

TEST_F(EntryFrameTest, CharaBasicPagePlayerRulesThenOkOrCancel) {
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_ROW(button);
        ASSERT_TRUE(OpenStageChara(2));
        HWND sheet = CharaFrame()->m_hSheet;
        EXPECT_TRUE(IsWindowEnabled(CharaItem(0, IDC_EP_COND_LIST)));
        EXPECT_TRUE(IsWindowEnabled(CharaItem(0, IDC_CB_CLONES)));
        EXPECT_FALSE(IsWindowVisible(CharaItem(0, IDC_CB_PLAYER_NO)));
        // プレイヤー: no appearance conditions and no clones.
        ASSERT_TRUE(ChooseWithKeys(sheet, CharaItem(0, IDC_CB_CONTROL), 0));
        for (int id : {IDC_EP_COND_LIST, IDC_EP_COND_INSERT, IDC_EP_COND_JUDGE, IDC_EP_COND_ONCE, IDC_CB_CLONES})
            EXPECT_FALSE(IsWindowEnabled(CharaItem(0, id))) << id;
        ASSERT_TRUE(CloseChara(button));
        EXPECT_EQ(g_Stage.m_vPltChara[2].m_nControl, button == IDOK ? 0 : 1);
        EXPECT_EQ(g_Stage.m_vPltChara[2].m_nClones, 2);  // a disabled field keeps its value
        EXPECT_EQ(g_EdState.m_bStageModified != 0, button == IDOK);
        EXPECT_TRUE(IsWindowEnabled(wnd->m_hWnd));
    }
}

namespace {

// The characters this thread's loop took from its queue, with their windows.
std::vector<std::pair<HWND, WPARAM>> s_vChars;
LRESULT CALLBACK RecordChars(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* m = (const MSG*)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE && m->message == WM_CHAR) s_vChars.emplace_back(m->hwnd, m->wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The editor's own loop after a click on the character sheet's キャンセル: the sheet goes as soon
// as the click is handled (a still mouse sends nothing more), and a key pressed right after the
// click reaches the window that has the focus once the sheet is gone.
TEST_F(EntryFrameTest, ACancelledSheetGoesAtOnceAndTheNextKeyArrives) {
    HWND sheet = nullptr;
    bool released = false, goneAtRelease = false;
    // The queued messages only, each as the editor's loop handles it (no idle step).
    auto loop = [&] {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            HandleMessage(m);
            if (m.message == WM_LBUTTONUP && !released) {
                released = true;
                goneAtRelease = !IsWindow(sheet);
            }
        }
    };
    // The button goes down under the test's pump; its release is left to the editor's loop.
    auto pressCancel = [&] {
        HWND cancel = GetDlgItem(sheet, IDCANCEL);
        RECT r = {};
        GetWindowRect(cancel, &r);
        if (!PointAt(cancel, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) ||
            !SendMouse(MOUSEEVENTF_LEFTDOWN, false))
            return false;
        released = goneAtRelease = false;
        INPUT up = {};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        return SendInput(1, &up, sizeof up) == 1;
    };
    ASSERT_TRUE(OpenStageChara(1));
    sheet = CharaFrame()->m_hSheet;
    ASSERT_TRUE(pressCancel());
    ASSERT_TRUE(WaitFor([&] { return released; }, 3000, loop));
    EXPECT_TRUE(goneAtRelease) << "the sheet stayed after the click that closed it";
    EXPECT_EQ(CharaFrame(), nullptr);

    ASSERT_TRUE(PumpSettled(false));
    ASSERT_TRUE(OpenStageChara(1));
    sheet = CharaFrame()->m_hSheet;
    s_vChars.clear();
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, RecordChars, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(pressCancel());
    SendKey('X', false);
    SendKey('X', true);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(sheet) && !s_vChars.empty(); }, 3000, loop))
        << "sheet " << (IsWindow(sheet) ? "open" : "gone") << ", " << s_vChars.size() << " characters";
    UnhookWindowsHookEx(hook);
    if (!s_vChars.empty()) {
        EXPECT_EQ(s_vChars[0].first, GetFocus());
        EXPECT_TRUE(s_vChars[0].second == 'x' || s_vChars[0].second == 'X') << s_vChars[0].second;
    }
    EXPECT_EQ(CharaFrame(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(wnd->m_hWnd));
}

TEST_F(EntryFrameTest, APlacedCharaKeepsItsOperation) {
    cEdChara c = g_Stage.m_vPltChara[1];
    g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(5, 6)) = c;
    g_EdCursor.m_lpCursor->nCellX = 5;
    g_EdCursor.m_lpCursor->nCellY = 6;
    g_EdState.SetLayer(1);
    wnd->OpenEntryEditor();
    ASSERT_TRUE(PumpUntil([&] { return CharaFrame() && CharaPage(0) && CharaPage(0)->m_bInit; }, false));
    PumpSettled(false);
    EXPECT_FALSE(IsWindowEnabled(CharaItem(0, IDC_CB_CONTROL)));
    EXPECT_FALSE(IsWindowEnabled(CharaItem(0, IDC_EP_INHERIT0 + 1)));
    EXPECT_TRUE(IsWindowEnabled(CharaItem(0, IDC_EP_NAME)));
    ASSERT_TRUE(CloseChara(IDCANCEL));
}

TEST_F(EntryFrameTest, CharaDisplayPageStateRulesThenOkOrCancel) {
    g_Stage.m_vPltChara[3].m_nControl = 0;  // the player
    g_Stage.m_vPltChara[3].m_nSightShape = 1;
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_ROW(button);
        ASSERT_TRUE(OpenStageChara(2));
        HWND sheet = CharaFrame()->m_hSheet;
        ASSERT_TRUE(ClickTab(1));
        // A computer character: ブロック, no sight.
        EXPECT_TRUE(IsWindowEnabled(CharaItem(1, IDC_CD_BLOCK)));
        EXPECT_FALSE(IsWindowEnabled(CharaItem(1, IDC_CD_SIGHT)));
        EXPECT_FALSE(IsWindowEnabled(CharaItem(1, IDC_EP_INHERIT0)));  // no parent: no 継承 box
        ASSERT_TRUE(ChooseWithKeys(sheet, CharaItem(1, IDC_CD_GIANT), 9));  // ×100
        // → to the player: no ブロック, a sight with its range.
        ASSERT_TRUE(Click(CharaItem(1, IDC_EP_NEXT)));
        EXPECT_FALSE(IsWindowEnabled(CharaItem(1, IDC_CD_BLOCK)));
        EXPECT_TRUE(IsWindowEnabled(CharaItem(1, IDC_CD_SIGHT)));
        EXPECT_TRUE(IsWindowEnabled(CharaItem(1, IDC_CD_SIGHT_RANGE)));
        ASSERT_TRUE(ChooseWithKeys(sheet, CharaItem(1, IDC_CD_SIGHT), 0));  // 画面内全て
        EXPECT_FALSE(IsWindowEnabled(CharaItem(1, IDC_CD_SIGHT_RANGE)));
        ASSERT_TRUE(CloseChara(button));
        EXPECT_EQ(g_Stage.m_vPltChara[2].m_nGiant, button == IDOK ? 10 : 1);
        EXPECT_EQ(g_Stage.m_vPltChara[3].m_nSightShape, button == IDOK ? 0 : 1);
        EXPECT_EQ(EditConfig.m_nCharaFramePage, 1);  // reopens on this tab
        EditConfig.m_nCharaFramePage = 0;
    }
}

TEST_F(EntryFrameTest, CharaAbilityPageAreaClearsTheGroupThenOkOrCancel) {
    g_Stage.m_vPltChara[2].m_bGrouped = 1;
    g_Stage.m_vPltChara[2].m_nGroupNo = 5;
    g_Stage.m_vPltChara[2].m_nHP = 10;
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_ROW(button);
        ASSERT_TRUE(OpenStageChara(2));
        HWND sheet = CharaFrame()->m_hSheet;
        ASSERT_TRUE(ClickTab(2));
        EXPECT_TRUE(IsWindowEnabled(CharaItem(2, IDC_CA_GROUP_NO)));
        ASSERT_TRUE(ChooseWithKeys(sheet, CharaItem(2, IDC_CA_ACT_RANGE), 3));  // 全範囲
        EXPECT_FALSE(IsDlgButtonChecked(CharaPage(2)->m_hWnd, IDC_CA_GROUPED));
        EXPECT_FALSE(IsWindowEnabled(CharaItem(2, IDC_CA_GROUPED)));
        EXPECT_FALSE(IsWindowEnabled(CharaItem(2, IDC_CA_GROUP_NO)));
        ASSERT_TRUE(ChooseWithKeys(sheet, CharaItem(2, IDC_CA_ACT_RANGE), 0));  // 画面内: the box stays clear
        EXPECT_TRUE(IsWindowEnabled(CharaItem(2, IDC_CA_GROUPED)));
        EXPECT_FALSE(IsDlgButtonChecked(CharaPage(2)->m_hWnd, IDC_CA_GROUPED));
        EXPECT_FALSE(IsWindowEnabled(CharaItem(2, IDC_CA_GROUP_NO)));
        // HP goes no lower than 1.
        HWND hp = CharaItem(2, IDC_CA_HP);
        ASSERT_TRUE(TakeFocus(sheet, hp, WndListMsg));
        SendMessageA(hp, EM_SETSEL, 0, -1);
        ASSERT_TRUE(PressKey('0', false, false) && PressKey('0', true, false));
        ASSERT_TRUE(CloseChara(button));
        EXPECT_EQ(g_Stage.m_vPltChara[2].m_bGrouped, button == IDOK ? 0 : 1);
        EXPECT_EQ(g_Stage.m_vPltChara[2].m_nHP, button == IDOK ? 1 : 10);
        EXPECT_EQ(g_Stage.m_vPltChara[2].m_nGroupNo, 5);
        EditConfig.m_nCharaFramePage = 0;
    }
}

TEST_F(EntryFrameTest, ItemBasicPageNoInheritanceClearsEveryFlagThenOkOrCancel) {
    g_CommonPalette.m_vItem.assign(2, cEdItem());
    g_CommonPalette.m_vItem[1].m_szName = "common";
    g_CommonPalette.m_vItem[1].m_nGraphic = 4;
    cEdItem it;
    it.m_szName = "mine";
    it.m_nGraphic = 9;
    it.m_nInheritKind = kInheritCommon;
    it.m_nInheritIndex = 1;
    it.m_bbInherit.assign(kItemInheritGroups, 1);
    it.ApplyInherit();
    g_Stage.m_vPltItem.assign(1, cEdItem());
    g_Stage.m_vPltItem.push_back(it);
    g_Database.m_vBmpCharaExc.resize(1);  // only the entry 0: no dedicated bitmap to choose
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_ROW(button);
        ASSERT_TRUE(OpenStageItem(1));
        HWND sheet = ItemFrame()->m_hSheet;
        EXPECT_FALSE(IsWindowEnabled(ItemItem(IDC_EP_NAME)));  // inherited
        EXPECT_TRUE(IsWindowEnabled(ItemItem(IDC_EP_INHERIT0)));
        ASSERT_TRUE(ChooseWithKeys(sheet, ItemItem(IDC_EP_SOURCE_KIND), 0));  // 継承しない
        EXPECT_TRUE(IsWindowEnabled(ItemItem(IDC_EP_NAME)));
        EXPECT_FALSE(IsWindowEnabled(ItemItem(IDC_EP_INHERIT0)));
        EXPECT_FALSE(IsWindowEnabled(ItemItem(IDC_EP_SOURCE_ENTRY)));
        // 専用bmp with no bitmap: the number is off rather than 1..0; コマ opens, 一覧 closes.
        ASSERT_TRUE(ChooseWithKeys(sheet, ItemItem(IDC_IB_GRAPHIC_KIND), 4));
        EXPECT_FALSE(IsWindowEnabled(ItemItem(IDC_IB_GRAPHIC)));
        EXPECT_TRUE(IsWindowEnabled(ItemItem(IDC_IB_FRAME)));
        EXPECT_FALSE(IsWindowEnabled(ItemItem(IDC_IB_GRAPHIC_LIST)));
        ASSERT_TRUE(CloseItem(button));
        const cEdItem& got = g_Stage.m_vPltItem[1];
        int flags = 0;
        for (int8_t f : got.m_bbInherit) flags += f;
        EXPECT_EQ(flags, button == IDOK ? 0 : kItemInheritGroups);
        EXPECT_EQ(got.m_nInheritKind, button == IDOK ? 0 : 1);
        EXPECT_EQ(got.m_nGraphicKind, button == IDOK ? 4 : 2);
        EXPECT_EQ(got.m_szName, "common");  // taken from the parent while it was inherited
    }
    g_Database.m_vBmpCharaExc.clear();
}

TEST_F(EntryFrameTest, ItemEffectPageInsertsACommandThroughTheItemPaletteThenOkOrCancel) {
    cEdItem it;
    it.m_szName = "gem";
    it.m_nGraphic = 3;
    g_Stage.m_vPltItem.assign(1, cEdItem());
    g_Stage.m_vPltItem.push_back(it);
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_ROW(button);
        EditConfig.m_nItemFramePage = 0;
        ASSERT_TRUE(OpenStageItem(1));
        ASSERT_TRUE(ClickItemTab(1));
        auto* page = static_cast<cEdItemEffectPage*>(ItemPage(1));
        CTRL_LIST_CLASS<cEdCommand>& list = page->m_cgCmdList.m_Ctrl;
        EXPECT_EQ(list.RecordCount(), 0);
        {
            // The palette shows the item kinds; アイテムの取得 (item kind 9) opens its dialog.
            std::string kind2, palette;
            cDialogDriver pick("コマンド", [&](HWND dlg) {
                kind2 = WindowText(GetDlgItem(dlg, 1268));
                palette = g_EdState.m_bItemCommands ? "item" : "flow";
                PressButton(dlg, 1275);
                return true;
            });
            cDialogDriver ok("アイテムの取得", [](HWND dlg) {
                PressButton(dlg, 1000);
                return true;
            });
            ASSERT_TRUE(Click(ItemPageItem(1, IDC_IE_CMD_INSERT)));
            // The palette and its kind dialog run in this thread's loop.
            PumpUntil([&] { return pick.found && ok.found; }, false);
            pick.Join();
            ok.Join();
            EXPECT_TRUE(pick.found) << pick.missed;
            EXPECT_TRUE(ok.found) << ok.missed;
            EXPECT_EQ(kind2, "ステージクリア");
            EXPECT_EQ(palette, "item");
        }
        PumpSettled(false);
        EXPECT_EQ(g_EdState.m_bItemCommands, 0);
        ASSERT_EQ(list.RecordCount(), 1);
        char line[256] = "";
        SendMessageA(list.m_hWnd, LB_GETTEXT, 0, (LPARAM)line);
        EXPECT_NE(std::string(line).find("アイテムの取得"), std::string::npos) << line;
        ASSERT_TRUE(CloseItem(button));
        const cEdItem& got = g_Stage.m_vPltItem[1];
        if (button == IDCANCEL) {
            EXPECT_TRUE(got.m_vCommand.empty());
        } else {
            ASSERT_EQ(got.m_vCommand.size(), 1u);
            EXPECT_EQ(got.m_vCommand[0].m_bEventCmd, 1);
            EXPECT_EQ(got.m_vCommand[0].m_nKind, 9);
            EXPECT_EQ(got.m_vCommand[0].m_Params.size(), 2u);
        }
    }
    EditConfig.m_nItemFramePage = 0;
}

namespace {

// From a driver's thread: the dialog of the test's thread with the caption, once it has settled;
// null when it does not come.
HWND AwaitDialog(DWORD thread, const char* caption) {
    HWND dlg = nullptr;
    WaitFor([&] { return (dlg = FindThreadDialog(thread, caption)) != nullptr && DialogSettled(dlg); }, 10000);
    return dlg;
}
bool AwaitClosed(HWND dlg) { return WaitFor([&] { return !IsWindow(dlg); }, 10000); }
int Lines(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, LB_GETCOUNT, 0, 0); }
bool Visible(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)) != 0; }

}  // namespace

// フローの変更 of an existing item command: the operation's enables; フローの設定 opens the flow
// page as フローデータ on the command's flows, whose cancel keeps them and whose OK (a flow deleted,
// a command added through the flow palette) hands them to the flow-change dialog; that dialog's
// cancel leaves the command as it was, its OK takes the flows.
TEST_F(EntryFrameTest, ItemFlowChangeEditsTheCommandsFlowsInTheFlowDialog) {
    cEdItem it;
    it.m_szName = "orb";
    it.m_nGraphic = 3;
    cEdCommand cmd = Command(1, {1, 2});  // 変更, ID B
    cmd.m_bEventCmd = 1;
    cmd.m_Flows.resize(2);
    cmd.m_Flows[0].m_nID = 1;
    cmd.m_Flows[1].m_nID = 2;
    it.m_vCommand.push_back(cmd);
    g_Stage.m_vPltItem.assign(1, cEdItem());
    g_Stage.m_vPltItem.push_back(it);
    const DWORD thread = GetCurrentThreadId();
    for (int button : {IDC_IF_CANCEL, IDC_IF_OK}) {
        SCOPED_ROW(button);
        EditConfig.m_nItemFramePage = 0;
        ASSERT_TRUE(OpenStageItem(1));
        ASSERT_TRUE(ClickItemTab(1));
        auto* page = static_cast<cEdItemEffectPage*>(ItemPage(1));
        ASSERT_EQ(page->m_cgCmdList.m_Ctrl.RecordCount(), 1);
        ASSERT_EQ(page->m_cgCmdList.m_Ctrl.GetCurSel(), 0);
        struct {
            int op = -1, id = -1;
            bool idOnAdd = true, flowsOnAdd = false, idOnDelete = false, flowsOnDelete = true;
            int flowLines = 0, afterCancel = 0, afterDelete = 0, cmdLines = 0;
            bool okShown = false, inheritShown = true, arrowShown = true;
            std::string cmdLine, missed;
        } seen;
        cDialogDriver op("フローの変更", [&](HWND dlg) {
            seen.op = Selected(dlg, IDC_IF_OP);
            seen.id = Selected(dlg, IDC_IF_ID);
            Choose(dlg, IDC_IF_OP, 0);  // 追加
            seen.idOnAdd = Enabled(dlg, IDC_IF_ID);
            seen.flowsOnAdd = Enabled(dlg, IDC_IF_FLOWS);
            Choose(dlg, IDC_IF_OP, 2);  // 削除
            seen.idOnDelete = Enabled(dlg, IDC_IF_ID);
            seen.flowsOnDelete = Enabled(dlg, IDC_IF_FLOWS);
            Choose(dlg, IDC_IF_OP, 1);
            // First a flow deleted and cancelled.
            if (!ClickFromDriver(GetDlgItem(dlg, IDC_IF_FLOWS))) return false;
            HWND flows = AwaitDialog(thread, "フローデータ");
            if (!flows) return seen.missed = "フローデータ", false;
            seen.flowLines = Lines(flows, IDC_FP_FLOW_LIST);
            seen.okShown = Visible(flows, IDC_FP_OK) && Visible(flows, IDC_FP_CANCEL);
            seen.inheritShown = Visible(flows, IDC_EP_INHERIT0);
            seen.arrowShown = Visible(flows, IDC_EP_PREV) || Visible(flows, IDC_EP_NEXT);
            PressButton(flows, IDC_FP_FLOW_DELETE);
            WaitFor([&] { return Lines(flows, IDC_FP_FLOW_LIST) < seen.flowLines; }, 5000);
            PressButton(flows, IDC_FP_CANCEL);
            if (!AwaitClosed(flows)) return seen.missed = "cancel", false;
            // Then deleted again, a command added to the flow left, and confirmed.
            if (!ClickFromDriver(GetDlgItem(dlg, IDC_IF_FLOWS))) return false;
            flows = AwaitDialog(thread, "フローデータ");
            if (!flows) return seen.missed = "フローデータ again", false;
            seen.afterCancel = Lines(flows, IDC_FP_FLOW_LIST);
            PressButton(flows, IDC_FP_FLOW_DELETE);
            WaitFor([&] { return Lines(flows, IDC_FP_FLOW_LIST) < seen.afterCancel; }, 5000);
            seen.afterDelete = Lines(flows, IDC_FP_FLOW_LIST);
            PressButton(flows, IDC_FP_CMD_INSERT);
            HWND palette = AwaitDialog(thread, "コマンド");
            if (!palette) return seen.missed = "コマンド", false;
            PressButton(palette, CmdButtonId(17));
            HWND clear = AwaitDialog(thread, "ステージクリア");
            if (!clear) return seen.missed = "ステージクリア", false;
            PressButton(clear, 1000);
            if (!AwaitClosed(palette)) return seen.missed = "palette", false;
            WaitFor([&] { return Lines(flows, IDC_FP_CMD_LIST) > 1; }, 5000);
            seen.cmdLines = Lines(flows, IDC_FP_CMD_LIST);
            char line[256] = "";
            SendDlgItemMessageA(flows, IDC_FP_CMD_LIST, LB_GETTEXT, 0, (LPARAM)line);
            seen.cmdLine = line;
            PressButton(flows, IDC_FP_OK);
            if (!AwaitClosed(flows)) return seen.missed = "OK", false;
            if (!WaitFor([&] { return IsWindowEnabled(dlg) != 0; }, 5000)) return seen.missed = "enabled", false;
            PressButton(dlg, button);
            return true;
        });
        ASSERT_TRUE(Click(ItemPageItem(1, IDC_IE_CMD_EDIT)));
        PumpUntil([&] { return op.found.load(); }, false, 60000);
        op.Join();
        ASSERT_TRUE(op.found) << op.missed << seen.missed;
        PumpSettled(false);
        EXPECT_EQ(seen.op, 1);
        EXPECT_EQ(seen.id, 2);
        EXPECT_FALSE(seen.idOnAdd);
        EXPECT_TRUE(seen.flowsOnAdd);
        EXPECT_TRUE(seen.idOnDelete);
        EXPECT_FALSE(seen.flowsOnDelete);
        EXPECT_TRUE(seen.okShown);
        EXPECT_FALSE(seen.inheritShown);
        EXPECT_FALSE(seen.arrowShown);
        EXPECT_EQ(seen.afterCancel, seen.flowLines);  // the cancelled delete did not stay
        EXPECT_EQ(seen.afterDelete, seen.flowLines - 1);
        EXPECT_EQ(seen.cmdLines, 2);  // the command and the end line
        EXPECT_NE(seen.cmdLine.find("ステージクリア"), std::string::npos) << seen.cmdLine;
        EXPECT_EQ(g_EdState.m_lpItemFlowList, nullptr);
        ASSERT_TRUE(CloseItem(IDOK));
        const cEdCommand& got = g_Stage.m_vPltItem[1].m_vCommand.at(0);
        if (button == IDC_IF_CANCEL) {
            ASSERT_EQ(got.m_Flows.size(), 2u);
            EXPECT_EQ(got.m_Flows[0].m_nID, 1);
            EXPECT_TRUE(got.m_Flows[1].m_Commands.empty());
        } else {
            ASSERT_EQ(got.m_Flows.size(), 1u);
            EXPECT_EQ(got.m_Flows[0].m_nID, 2);
            ASSERT_EQ(got.m_Flows[0].m_Commands.size(), 1u);
            EXPECT_EQ(got.m_Flows[0].m_Commands[0].m_nKind, 17);
        }
        EXPECT_EQ(got.m_Params, (cIntVector{1, 2}));
    }
    EditConfig.m_nItemFramePage = 0;
}

// A new フローの変更: 追加 with 全て削除, and a flow page with one default flow for a command
// without flows; confirmed, the command keeps that flow.
TEST_F(EntryFrameTest, ANewItemFlowChangeStartsWithOneDefaultFlow) {
    g_Stage.m_vPltItem.assign(2, cEdItem());
    const DWORD thread = GetCurrentThreadId();
    EditConfig.m_nItemFramePage = 0;
    ASSERT_TRUE(OpenStageItem(1));
    ASSERT_TRUE(ClickItemTab(1));
    int op = -1, id = -1, lines = 0;
    std::string missed;
    cDialogDriver pick("コマンド", [](HWND dlg) {
        PressButton(dlg, 1267);
        return true;
    });
    cDialogDriver change("フローの変更", [&](HWND dlg) {
        op = Selected(dlg, IDC_IF_OP);
        id = Selected(dlg, IDC_IF_ID);
        PressButton(dlg, IDC_IF_FLOWS);
        HWND flows = AwaitDialog(thread, "フローデータ");
        if (!flows) return missed = "フローデータ", false;
        lines = Lines(flows, IDC_FP_FLOW_LIST);
        PressButton(flows, IDC_FP_OK);
        if (!AwaitClosed(flows) || !WaitFor([&] { return IsWindowEnabled(dlg) != 0; }, 5000))
            return missed = "OK", false;
        PressButton(dlg, IDC_IF_OK);
        return true;
    });
    ASSERT_TRUE(Click(ItemPageItem(1, IDC_IE_CMD_INSERT)));
    PumpUntil([&] { return pick.found && change.found; }, false, 60000);
    pick.Join();
    change.Join();
    ASSERT_TRUE(change.found) << change.missed << missed;
    PumpSettled(false);
    EXPECT_EQ(op, 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(lines, 2);  // one flow and the end line
    ASSERT_TRUE(CloseItem(IDOK));
    ASSERT_EQ(g_Stage.m_vPltItem[1].m_vCommand.size(), 1u);
    const cEdCommand& got = g_Stage.m_vPltItem[1].m_vCommand[0];
    EXPECT_EQ(got.m_nKind, 1);
    EXPECT_EQ(got.m_Params, (cIntVector{0, 0}));
    EXPECT_EQ(got.m_Flows.size(), 1u);
    EditConfig.m_nItemFramePage = 0;
}

TEST_F(EntryFrameTest, StoredValuesOutsideTheirTablesAreKeptUntilTheUserPicks) {
    g_Stage.m_vPltBlock[2].m_nGraphic = 500;  // beyond the 119 cells of a sheet
    ASSERT_TRUE(OpenStageEntry(2));
    ASSERT_TRUE(CloseWith(IDOK));
    EXPECT_EQ(g_Stage.m_vPltBlock[2].m_nGraphic, 500);

    g_Stage.m_vPltChara[1].m_nAnimeSet = 40;  // no such animation set
    ASSERT_TRUE(OpenStageChara(1));
    ASSERT_TRUE(ClickTab(1));
    HWND anime = CharaItem(1, IDC_CD_ANIME_SET);
    char text[64] = "";
    GetWindowTextA(anime, text, sizeof text);
    EXPECT_STREQ(text, "?");
    ASSERT_TRUE(CloseChara(IDOK));
    EXPECT_EQ(g_Stage.m_vPltChara[1].m_nAnimeSet, 40);
    EditConfig.m_nCharaFramePage = 0;
}

TEST_F(EntryFrameTest, APasteTakesOnlyWhatFitsUnderTheMaximumAndSaysSo) {
    cEdBlock& b = g_Stage.m_vPltBlock[1];
    b.m_vCondition.resize(98);
    for (cEdCondition& c : b.m_vCondition) c.m_nKind = 1;
    g_EdState.m_vClipCondition.resize(3);
    for (cEdCondition& c : g_EdState.m_vClipCondition) c.m_nKind = 2;
    ASSERT_TRUE(OpenStageEntry(1));
    CTRL_LIST_CLASS<cEdCondition>& list = Page()->m_cgCondList.m_Ctrl;
    ASSERT_TRUE(TakeFocus(Frame()->m_hSheet, list.m_hWnd, WndListMsg));
    ASSERT_TRUE(PressKey(VK_CONTROL, false, false));
    PressKey('V', false, false);
    PressKey('V', true, false);
    PressKey(VK_CONTROL, true, false);
    EXPECT_EQ(list.RecordCount(), 99);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "出現条件は99個までです。3個のうち1個を貼り付けました。");
    ASSERT_TRUE(CloseWith(IDOK));
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_vCondition.size(), 99u);
    g_EdState.m_vClipCondition.clear();
}
