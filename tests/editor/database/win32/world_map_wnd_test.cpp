// The world-map editor under Wine, opened from the stage window: painting, placing, undo,
// saving and closing with real mouse and key input, and its dialogs driven as a user would.
#include "editor/database/app/world_map_res.h"
#include "editor/core/globals.h"
#include "editor/database/world_map_wnd.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/root_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/test_platform.h"

#include <atomic>
#include <string>
#include <thread>

namespace {

void Pump() { PumpMessages(true); }
// A failed send is reported with its flags as a non-fatal failure, so the test goes on.
void Mouse(DWORD flags) { EXPECT_TRUE(SendMouse(flags, true)) << "mouse " << flags; }
void Key(WORD vk, bool up) { EXPECT_TRUE(PressKey(vk, up, true)) << "key " << vk; }
// Control is pressed first and released last, around a full press and release of the key, as a
// user types a shortcut such as Ctrl+Z.
void CtrlKey(WORD vk) {
    Key(VK_CONTROL, false);
    Key(vk, false);
    Key(vk, true);
    Key(VK_CONTROL, true);
}

// SetUp installs this as the undo store's free-memory query; it reports 2^40 bytes.
uint64_t FakeFree() { return 1ull << 40; }

using cTestPlatform = cMainWndPlatform;

// The path is relative to the scratch folder; SetUp writes the map here, and Ctrl+S and a Yes at
// closing write it again.
const char kMapFile[] = "data\\WorldMap.dat";

// A 40 x 30 map of chip 1 with ten kinds, a world template and a road template.
void MakeMap() {
    cEdWorldMap& m = g_WorldMap;
    m = cEdWorldMap();
    m.Init();
    m.m_vChip.resize(10);
    // Grid rows lie 1 << m_nPitchShift cells apart, so filling the whole grid also sets any cells
    // past the width to chip 1.
    ASSERT_EQ(m.SetSize(40, 30), 1);
    for (auto& c : m.m_vGrid) c = 1;
    m.m_vEvent.clear();
    m.m_vTemplate.clear();
    // Template 0 is a world with number 5 and template 1 is a road with number 0; later tests rely
    // on this order, with the world as the palette's first line.
    for (int type : {0, 1}) {
        cEdWorldEvent t;
        t.Init();
        t.m_szName = type ? "road" : "world";
        t.m_vPage[0].m_nType = type;
        t.m_vPage[0].m_nWorldNo = type ? 0 : 5;
        m.m_vTemplate.push_back(t);
    }
}

// A cell's index is its row shifted by the pitch plus its column; this reads the live global map,
// while SavedChip reads the file.
int Chip(int x, int y) { return g_WorldMap.m_vGrid.CheckedAt(((size_t)y << g_WorldMap.m_nPitchShift) + (size_t)x); }

int SavedChip(int x, int y) {
    cEdWorldMap m;
    // -100 is no chip kind, so a failed load never matches an expected chip.
    if (!m.Load(kMapFile)) return -100;
    return m.m_vGrid.CheckedAt(((size_t)y << m.m_nPitchShift) + (size_t)x);
}

class WorldMapWndTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    cEdStageWnd* stage = nullptr;
    cEdWorldMapWnd* wnd = nullptr;
    HWND main = nullptr;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        ASSERT_NE(main, nullptr);
        plat = new cTestPlatform;
        plat->main = main;
        // The platform records every message box in boxes and answers each with this value;
        // ClosingAnswers changes it for each case.
        plat->answer = mb::IdYes;
        DLG_CLASS::SetDialogScrollIds(IDC_STAGE_HSCROLL, IDC_STAGE_VSCROLL);
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("e_data", nullptr);
        PutToolBarStrips();
        g_Stage = cEdStage();
        g_EdState.Reset();
        g_EdCursor.Reset();
        EditConfig.Init();
        // A click places the template as it is (the configuration's first values open the
        // event dialog first and number the worlds).
        EditConfig.m_bEditBeforePlace = 0;
        EditConfig.m_bAutoWorldNo = 0;
        g_GValInfo.clear();
        // One entry per common variable, so the event dialog's variable list has entries to show
        // and rename.
        g_GValInfo.resize(kCommonVarCount);
        cEdWorldMapEdit::s_pfnFreeMemory = FakeFree;
        MakeMap();
        // The map is on disk before Open, so the editor has a saved file to read and to reload
        // after a No at closing.
        ASSERT_TRUE(g_WorldMap.Save(kMapFile));
    }
    void TearDown() override {
        // Only the stage window is deleted; wnd is cleared without a delete, and the list check
        // below requires that no editor window is left over.
        delete stage;
        stage = nullptr;
        wnd = nullptr;
        Pump();
        // The undo snapshots live in the global edit object and are cleared so they do not carry
        // over into the next test.
        g_WorldMapEdit.ClearUndo();
        g_WorldMap = cEdWorldMap();
        g_EdState.Reset();
        g_EdCursor.Reset();
        EditConfig.Init();
        g_Stage = cEdStage();
        EXPECT_TRUE(g_WndList.m_lWnd.empty());
        DestroyWindow(main);
        delete plat;
        Pump();
        ScratchTest::TearDown();
    }
    // The stage window's world-map command, as its menu gives it.
    void Open() {
        stage = ShowStageWnd();
        ASSERT_NE(stage->m_hWnd, nullptr);
        SendMessageA(stage->m_hWnd, WM_COMMAND, IDM_WORLDMAP, 0);
        wnd = stage->m_lpWorldMapWnd;
        ASSERT_NE(wnd, nullptr);
        ASSERT_NE(wnd->m_hWnd, nullptr);
        ASSERT_NE(wnd->m_lpChipPalette, nullptr);
        // The map window must have focus, or the real keys sent later (space, Ctrl+Z, Ctrl+S)
        // would not reach it.
        EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
        Pump();
    }
    // SetCursorPos takes screen coordinates, so the client point is converted first; the pump then
    // waits until the mouse messages have settled.
    void MoveTo(HWND w, int x, int y) {
        POINT p = {x, y};
        ClientToScreen(w, &p);
        SetCursorPos(p.x, p.y);
        PumpSettled(true);
    }
    // The real cursor over a cell of the map view; the window's cursor follows.
    void MoveToCell(int col, int row) {
        // Cells are 32 pixels wide, and 16 more puts the cursor at a cell's centre: with the view
        // at x 0, column 2 is pixel 2*32+16 = 80.
        MoveTo(wnd->m_hWnd, wnd->m_nViewX + col * 32 + 16, wnd->m_nViewY + row * 32 + 16);
        // The global cursor holds map cells, so the expected cell is the scroll offset plus the
        // view column.
        EXPECT_TRUE(PumpUntil([&] {
            return g_EdCursor.m_lpCursor->nCellX == wnd->m_nScrollX + col &&
                   g_EdCursor.m_lpCursor->nCellY == wnd->m_nScrollY + row;
        }, true)) << col << "," << row;
    }
    void ClickCell(int col, int row) {
        MoveToCell(col, row);
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Mouse(MOUSEEVENTF_LEFTUP);
    }
    void PickChip(int kind) {
        cEdMapChipPaletteWnd* p = wnd->m_lpChipPalette;
        ASSERT_NE(p, nullptr);
        // The palette lays out five kinds per row: kind 3 sits at column 3 of row 0, and kind 6 at
        // column 1 of row 1.
        MoveTo(p->m_hWnd, p->m_nViewX + (kind % 5) * 32 + 16, p->m_nViewY + (kind / 5) * 32 + 16);
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Mouse(MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(g_WorldMapEdit.m_nSelIndex, kind);
        // Clicking the palette takes focus there, so the map window takes it back for the clicks
        // and keys that follow.
        EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
    }
    bool ButtonEnabled(UINT id) { return SendMessageA(wnd->m_hToolBar, TB_ISBUTTONENABLED, id, 0) != 0; }
    bool Closed() { return !wnd->m_hWnd; }
    void CloseBox() {
        // Posted as the close box would send it; any question it raises shows up among the
        // recorded boxes.
        PostMessageA(wnd->m_hWnd, WM_CLOSE, 0, 0);
        PumpSettled(true);
    }
    // The save question is recognised by its caption among the boxes the platform recorded.
    bool AskedToSave() {
        for (auto& b : plat->boxes)
            if (b.caption == "保存確認") return true;
        return false;
    }
};

}  // namespace

TEST_F(WorldMapWndTest, PaintPlaceUndoSaveAndClose) {
    Open();
    // A freshly opened map has nothing to undo or redo.
    EXPECT_FALSE(ButtonEnabled(IDM_WM_UNDO));
    EXPECT_FALSE(ButtonEnabled(IDM_WM_REDO));
    PickChip(3);
    ClickCell(2, 1);
    EXPECT_EQ(Chip(2, 1), 3);
    // A stroke paints every cell it passes.
    MoveToCell(4, 2);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MoveToCell(5, 2);
    MoveToCell(6, 2);
    Mouse(MOUSEEVENTF_LEFTUP);
    for (int x = 4; x <= 6; x++) EXPECT_EQ(Chip(x, 2), 3) << x;
    EXPECT_EQ(Chip(7, 2), 1);

    // A right drag takes the chips as a brush: two cells wide, painted elsewhere.
    MoveToCell(5, 2);
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    MoveToCell(6, 3);
    Mouse(MOUSEEVENTF_RIGHTUP);
    // The drag from (5, 2) to (6, 3) spans two columns and two rows; its top row holds the painted
    // chip 3 and its bottom row chip 1.
    EXPECT_EQ(g_WorldMapEdit.m_nBrushW, 2);
    EXPECT_EQ(g_WorldMapEdit.m_nBrushH, 2);
    // The brush is painted with its top-left at (10, 10): chip 3 goes to (10, 10) and (11, 10),
    // and chip 1 from the brush's second row goes to (10, 11).
    ClickCell(10, 10);
    EXPECT_EQ(Chip(10, 10), 3);
    EXPECT_EQ(Chip(11, 10), 3);
    EXPECT_EQ(Chip(10, 11), 1);

    // Space switches to the event palette, whose first template a click places.
    Key(VK_SPACE, false);
    Key(VK_SPACE, true);
    ASSERT_NE(wnd->m_lpEventPalette, nullptr);
    EXPECT_EQ(wnd->m_lpChipPalette, nullptr);
    EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
    ClickCell(5, 5);
    // The palette's first template is the world one, and it is placed unchanged because
    // m_bEditBeforePlace is 0.
    ASSERT_TRUE(g_WorldMap.HasEventAt(5, 5));
    EXPECT_EQ(g_WorldMap.FindEventAt(5, 5)->m_szName, "world");

    // Ctrl+Z takes the placement back and makes redo available; Ctrl+Y then restores it.
    CtrlKey('Z');
    EXPECT_FALSE(g_WorldMap.HasEventAt(5, 5));
    EXPECT_TRUE(ButtonEnabled(IDM_WM_REDO));
    CtrlKey('Y');
    EXPECT_TRUE(g_WorldMap.HasEventAt(5, 5));

    // Ctrl+S clears the modified flag, and reloading the file shows both the painted chip and the
    // placed event.
    CtrlKey('S');
    EXPECT_EQ(g_EdState.m_bWorldMapModified, 0);
    EXPECT_EQ(SavedChip(2, 1), 3);
    cEdWorldMap saved;
    ASSERT_TRUE(saved.Load(kMapFile));
    EXPECT_TRUE(saved.HasEventAt(5, 5));

    // Nothing changed since the save: the window closes without asking.
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_WM_EXIT, 0);
    EXPECT_TRUE(PumpUntil([&] { return Closed(); }, true));
    EXPECT_FALSE(AskedToSave());
    // Closing resets the root window's active editor to 0 and empties the undo snapshots.
    EXPECT_EQ(g_EdRootWnd.m_nActiveEditor, 0);
    EXPECT_TRUE(g_WorldMapEdit.m_lUndoChips.empty());
}

TEST_F(WorldMapWndTest, FourChangesLeaveThreeUndoable) {
    Open();
    PickChip(2);
    // Each click is a separate change with its own snapshot, but only three of them can be undone.
    for (int k = 0; k < 4; k++) ClickCell(k, 0);
    for (int k = 0; k < 4; k++) EXPECT_EQ(Chip(k, 0), 2) << k;
    // The fourth Ctrl+Z finds nothing left to undo.
    for (int k = 0; k < 4; k++) CtrlKey('Z');
    EXPECT_EQ(Chip(0, 0), 2);  // the first change is beyond the three levels
    for (int k = 1; k < 4; k++) EXPECT_EQ(Chip(k, 0), 1) << k;
    EXPECT_FALSE(ButtonEnabled(IDM_WM_UNDO));
    EXPECT_TRUE(ButtonEnabled(IDM_WM_REDO));
    // A new change empties the redo list.
    ClickCell(8, 8);
    EXPECT_FALSE(ButtonEnabled(IDM_WM_REDO));
}

TEST_F(WorldMapWndTest, ClosingAnswers) {
    // Each row holds the answer to the close question, whether the window closes, and the chip at
    // (3, 3) afterwards: 4 as painted, or 1 once No reloads the saved map.
    struct Case { int line, answer; bool closes; int chipAfter; } cases[] = {
        // No: the saved map comes back and the window closes.
        {__LINE__, mb::IdNo, true, 1},
        // Cancel: the window stays with its change.
        {__LINE__, mb::IdCancel, false, 4},
        // Yes: saved, then closed.
        {__LINE__, mb::IdYes, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.answer);
        Open();
        PickChip(4);
        ClickCell(3, 3);
        // Earlier boxes are dropped so that AskedToSave only sees this round's close question.
        plat->boxes.clear();
        plat->answer = c.answer;
        CloseBox();
        EXPECT_TRUE(AskedToSave());
        EXPECT_EQ(Closed(), c.closes);
        EXPECT_EQ(Chip(3, 3), c.chipAfter);
        // Each round removes its windows and writes the fresh map again, so the next case starts
        // from chip 1 everywhere, even after a Yes saved chip 4.
        delete stage;
        stage = nullptr;
        wnd = nullptr;
        Pump();
        MakeMap();
        ASSERT_TRUE(g_WorldMap.Save(kMapFile));
    }
}

TEST_F(WorldMapWndTest, AFailedWriteKeepsTheWorkAndSaysSo) {
    // A folder where the file belongs: the write cannot replace it.
    DeleteFileA(kMapFile);
    ASSERT_TRUE(CreateDirectoryA(kMapFile, nullptr));
    Open();
    PickChip(6);
    ClickCell(1, 1);
    plat->boxes.clear();
    CtrlKey('S');
    // The failed write shows a box that names the file, and the map stays marked as modified.
    ASSERT_FALSE(plat->boxes.empty());
    EXPECT_NE(plat->boxes.back().text.find("WorldMap.dat"), std::string::npos) << plat->boxes.back().text;
    EXPECT_EQ(g_EdState.m_bWorldMapModified, 1);
    // Yes to the close question: the write fails again, and the window keeps the work.
    plat->answer = mb::IdYes;
    CloseBox();
    EXPECT_TRUE(AskedToSave());
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Chip(1, 1), 6);
    RemoveDirectoryA(kMapFile);
    // With No, the window closes without attempting a write.
    plat->answer = mb::IdNo;
    CloseBox();
    EXPECT_TRUE(Closed());
}

TEST_F(WorldMapWndTest, TheEventPalettesEndLinePlacesNothing) {
    Open();
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_WM_TB_EVENTS, 0);
    cEdEventPaletteWnd* p = wnd->m_lpEventPalette;
    ASSERT_NE(p, nullptr);
    HWND list = GetDlgItem(p->m_hWnd, IDC_EP_LIST);
    // The last index is the end line: two templates take indices 0 and 1, so the end line is 2.
    const int end = (int)SendMessageA(list, LB_GETCOUNT, 0, 0) - 1;
    EXPECT_EQ(end, 2);  // two templates and the end line
    // LB_SETSEL sends no LBN_SELCHANGE, so the test clears every line (-1), selects one line and
    // sets the caret, then sends the notification itself.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, end);
    SendMessageA(list, LB_SETCARETINDEX, end, FALSE);
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EP_LIST, LBN_SELCHANGE), (LPARAM)list);
    // The end line selects no template (-1), and a click then places nothing.
    EXPECT_EQ(g_WorldMapEdit.m_nSelIndex, -1);
    EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
    ClickCell(4, 4);
    EXPECT_TRUE(g_WorldMap.m_vEvent.empty());
    // The road template places a road, which keeps no number.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    SendMessageA(list, LB_SETCARETINDEX, 1, FALSE);
    SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EP_LIST, LBN_SELCHANGE), (LPARAM)list);
    EXPECT_EQ(g_WorldMapEdit.m_nSelIndex, 1);
    EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
    // Soon after the first click on the same cell: a double click, which places as well.
    ClickCell(4, 4);
    ASSERT_TRUE(g_WorldMap.HasEventAt(4, 4));
    // Type 1 marks the road template.
    EXPECT_EQ(g_WorldMap.FindEventAt(4, 4)->m_vPage[0].m_nType, 1);
}

TEST_F(WorldMapWndTest, ShrinkingTheMapRemovesTheEventsOutside) {
    // One event lies outside the 20 x 15 map to come, one lies inside it, and the start column of
    // 35 is also past the new width.
    cEdWorldEvent e = g_WorldMap.m_vTemplate[0];
    g_WorldMap.PutEvent(e, 30, 20);
    g_WorldMap.PutEvent(e, 3, 3);
    g_WorldMap.m_nStartX = 35;
    Open();
    PickChip(2);
    ClickCell(1, 1);
    // The driver enters the new size and presses button 1000 while the SendMessage below runs the
    // dialog; Join waits for the driver to finish.
    cDialogDriver driver("ワールドマップの設定", [](HWND dlg) {
        SetDlgItemTextA(dlg, IDC_WS_WIDTH, "20");
        SetDlgItemTextA(dlg, IDC_WS_HEIGHT, "15");
        PressButton(dlg, 1000);
        return true;
    });
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_WM_SETTING, 0);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_EQ(g_WorldMap.m_nWidth, 20);
    EXPECT_EQ(g_WorldMap.m_nHeight, 15);
    EXPECT_FALSE(g_WorldMap.HasEventAt(30, 20));
    EXPECT_TRUE(g_WorldMap.HasEventAt(3, 3));
    // The start column of 35 is pulled back to 19, the last column of a 20-wide map.
    EXPECT_EQ(g_WorldMap.m_nStartX, 19);
    EXPECT_EQ(Chip(1, 1), 2);  // the chips of the remaining area stay
    // The resize empties the undo list, even though a chip was painted before it.
    EXPECT_TRUE(g_WorldMapEdit.m_lUndoChips.empty());
    EXPECT_EQ(g_EdState.m_bWorldMapModified, 1);
    EXPECT_NE(wnd->m_hWnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(wnd->m_hWnd));
}

TEST_F(WorldMapWndTest, ARoadKeepsNoWorldNumber) {
    Open();
    cEdWorldEvent ev = g_WorldMap.m_vTemplate[0];
    std::string numberShown;
    bool numberEnabled = true;
    cDialogDriver driver("イベント", [&](HWND dlg) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand and the dialog
        // updates the number field, which is then read.
        HWND type = GetDlgItem(dlg, IDC_WE_TYPE);
        SendMessageA(type, CB_SETCURSEL, 1, 0);  // 道
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_WE_TYPE, CBN_SELCHANGE), (LPARAM)type);
        numberShown = WindowText(GetDlgItem(dlg, IDC_WE_NUMBER));
        numberEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_WE_NUMBER)) != 0;
        PressButton(dlg, 1000);
        return true;
    });
    // EditEvent returns 1 here, where the driver presses button 1000; after button 1001 in the
    // next test it returns 0.
    EXPECT_EQ(wnd->EditEvent(&ev), 1);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_EQ(numberShown, "0");
    EXPECT_FALSE(numberEnabled);
    EXPECT_EQ(ev.m_vPage[0].m_nType, 1);
    EXPECT_EQ(ev.m_vPage[0].m_nWorldNo, 0);
    // OK took one snapshot of the map.
    EXPECT_EQ(g_WorldMapEdit.m_lUndoChips.size(), 1u);
}

TEST_F(WorldMapWndTest, CancelLeavesTheEventAlone) {
    Open();
    cEdWorldEvent ev = g_WorldMap.m_vTemplate[0];
    cDialogDriver driver("イベント", [](HWND dlg) {
        // The typed number is dropped: the template's 5 stays, and no snapshot is taken.
        SetDlgItemTextA(dlg, IDC_WE_NUMBER, "42");
        PressButton(dlg, 1001);
        return true;
    });
    EXPECT_EQ(wnd->EditEvent(&ev), 0);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_EQ(ev.m_vPage[0].m_nWorldNo, 5);
    EXPECT_TRUE(g_WorldMapEdit.m_lUndoChips.empty());
}

TEST_F(WorldMapWndTest, TemplatesInsertedByDialog) {
    Open();
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_WM_TB_EVENTS, 0);
    cEdEventPaletteWnd* p = wnd->m_lpEventPalette;
    ASSERT_NE(p, nullptr);
    // Each row gives the button that ends the insert dialog and the template count afterwards; the
    // count stays 2 after 1001.
    struct Case { int line, button; size_t templates; } cases[] = {
        // Cancel takes the new template out again.
        {__LINE__, 1001, 2},
        {__LINE__, 1000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.button);
        cDialogDriver driver("イベント", [&](HWND dlg) {
            SetDlgItemTextA(dlg, IDC_WE_NAME, "new");
            PressButton(dlg, c.button);
            return true;
        });
        // The insert button's click is delivered as its BN_CLICKED notification.
        SendMessageA(p->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EP_INSERT, BN_CLICKED),
                     (LPARAM)GetDlgItem(p->m_hWnd, IDC_EP_INSERT));
        driver.Join();
        EXPECT_TRUE(driver.found) << driver.missed;
        EXPECT_EQ(g_WorldMap.m_vTemplate.size(), c.templates);
    }
    // Inserted before the selected first template; what a click places follows the list's line.
    EXPECT_EQ(g_WorldMap.m_vTemplate[0].m_szName, "new");
    ASSERT_GE(g_WorldMapEdit.m_nSelIndex, 0);
    EXPECT_EQ(g_WorldMapEdit.m_CurTemplate.m_szName,
              g_WorldMap.m_vTemplate.CheckedAt((size_t)g_WorldMapEdit.m_nSelIndex).m_szName);
}

// "_" renames the chosen common variable and writes the names at once, though the event
// dialog is then cancelled.
TEST_F(WorldMapWndTest, RenamingAVariableSavesAtOnce) {
    Open();
    cEdWorldEvent ev = g_WorldMap.m_vTemplate[0];
    bool renamed = false;
    cDialogDriver driver("イベント", [&](HWND dlg) {
        HWND var = GetDlgItem(dlg, IDC_WE_VAR);
        SendMessageA(var, CB_SETCURSEL, 2, 0);
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_WE_VAR, CBN_SELCHANGE), (LPARAM)var);
        // Posted rather than sent, so the callback can go on to wait for the name dialog that the
        // click opens on the event dialog's thread.
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_WE_VAR_NAME, BN_CLICKED), (LPARAM)GetDlgItem(dlg, IDC_WE_VAR_NAME));
        const DWORD thread = GetWindowThreadProcessId(dlg, nullptr);
        HWND input = nullptr;
        // The name dialog belongs to the event dialog's thread, so it is looked up on that thread
        // and must be settled before it is filled in.
        WaitFor([&] { return (input = FindThreadDialog(thread, "変数名の入力")) != nullptr && DialogSettled(input); }, 10000);
        // If the name dialog never appears, the callback returns false without closing the event
        // dialog.
        if (!input) return false;
        SetDlgItemTextA(input, 1003, "coins");
        PressButton(input, 1000);
        WaitFor([&] { return !IsWindow(input); }, 10000);
        char item[64] = "";
        SendMessageA(var, CB_GETLBTEXT, 2, (LPARAM)item);
        // The list line shows the variable's index in three digits followed by its name.
        renamed = std::string(item) == "002 coins";
        PressButton(dlg, 1001);
        return true;
    });
    EXPECT_EQ(wnd->EditEvent(&ev), 0);
    driver.Join();
    EXPECT_TRUE(driver.found) << driver.missed;
    EXPECT_TRUE(renamed);
    EXPECT_EQ(g_GValInfo[2].m_strName, "coins");
    cVector<cEdVarName> saved;
    // The names file on disk already holds the new name, even though the event dialog was then
    // cancelled.
    ASSERT_TRUE(LoadGValInfo(saved, "data\\GValInfo.dat"));
    ASSERT_GT(saved.size(), 2u);
    EXPECT_EQ(saved[2].m_strName, "coins");
    EXPECT_EQ(ev.m_vPage[0].m_nNeedVar, 0);  // cancelled: the event is as it was
}

TEST_F(WorldMapWndTest, AutomaticNumbersFillTheGap) {
    EditConfig.m_bAutoWorldNo = 1;
    // Worlds 1 and 3 are placed at (1, 1) and (2, 1), so with automatic numbers the new world at
    // (6, 6) takes 2, the lowest unused number.
    cEdWorldEvent e = g_WorldMap.m_vTemplate[0];
    e.m_vPage[0].m_nWorldNo = 1;
    g_WorldMap.PutEvent(e, 1, 1);
    e.m_vPage[0].m_nWorldNo = 3;
    g_WorldMap.PutEvent(e, 2, 1);
    Open();
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_WM_TB_EVENTS, 0);
    ASSERT_NE(wnd->m_lpEventPalette, nullptr);
    EXPECT_EQ(g_WorldMapEdit.m_nSelIndex, 0);
    EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
    ClickCell(6, 6);
    ASSERT_TRUE(g_WorldMap.HasEventAt(6, 6));
    EXPECT_EQ(g_WorldMap.FindEventAt(6, 6)->m_vPage[0].m_nWorldNo, 2);
    // Placed again on the same cell, the event replaced frees its own number.
    ClickCell(6, 6);
    EXPECT_EQ(g_WorldMap.FindEventAt(6, 6)->m_vPage[0].m_nWorldNo, 2);
    // The replacement keeps the count at three: the two placed worlds plus the one at (6, 6).
    EXPECT_EQ(g_WorldMap.m_vEvent.size(), 3u);
}

// A right click on a placed event opens the event menu; its last line deletes the event.
TEST_F(WorldMapWndTest, TheEventMenuDeletesAnEvent) {
    cEdWorldEvent e = g_WorldMap.m_vTemplate[0];
    g_WorldMap.PutEvent(e, 3, 2);
    Open();
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_WM_TB_EVENTS, 0);
    EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
    MoveToCell(3, 2);
    // The right click's popup menu runs its own loop, so a second thread finds the menu by the
    // standard class "#32768" and sends the keys.
    std::atomic<bool> chosen{false};
    std::thread user([&] {
        HWND menu = nullptr;
        WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) != nullptr && IsWindowVisible(menu); }, 10000);
        if (!menu) return;
        SendKey(VK_UP, false);  // from no line, up goes to the last one
        SendKey(VK_UP, true);
        SendKey(VK_RETURN, false);
        SendKey(VK_RETURN, true);
        chosen = true;
    });
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    Mouse(MOUSEEVENTF_RIGHTUP);
    // The right-click sends return only after the menu loop has ended, so the thread is joined
    // afterwards.
    user.join();
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(PumpUntil([] { return !g_WorldMap.HasEventAt(3, 2); }, true));
    // Deleting the event took an undo snapshot.
    EXPECT_FALSE(g_WorldMapEdit.m_lUndoChips.empty());
}
