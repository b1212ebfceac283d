// The stage editor window: its menu and tool-bar states with and without a stage, its commands,
// and the drawing tools driven by real mouse and key input.
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/core/globals.h"
#include "editor/palettes/data_frames.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/test_platform.h"
#include "tests/editor/shell/win32/wnd_input.h"

#include <string>

namespace {

// Runs waiting messages and then each window's Update step, which is where the drawing tools poll
// the mouse.
void Pump() { PumpMessages(true); }

// A lost or unseen input is recorded as a non-fatal failure that names the flags, so the test goes
// on.
void Mouse(DWORD flags) { EXPECT_TRUE(SendMouse(flags, true)) << "mouse " << flags; }

void Key(WORD vk, bool up) { EXPECT_TRUE(PressKey(vk, up, true)) << "key " << vk; }

// Message boxes answered by the test; the main window is the test's own.
using cTestPlatform = cMainWndPlatform;

// A block with only its graphic set; the chip number is narrowed to int16_t to fit m_nGraphic.
cEdBlock Block(int chip) {
    cEdBlock b;
    b.m_nGraphic = (int16_t)chip;
    return b;
}

// The stage window works on the globals g_Stage, g_EdState and g_EdCursor. Each test starts with
// them empty and an owner window of its own, and TearDown puts them back so later tests start from
// the same state.
class StageWndTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    cEdStageWnd* wnd = nullptr;
    HWND main = nullptr;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        ASSERT_NE(main, nullptr);
        plat = new cTestPlatform;
        plat->main = main;
        // Done before any window is shown, together with the tool-bar bitmaps the windows load
        // from e_bmp.
        DLG_CLASS::SetDialogScrollIds(IDC_STAGE_HSCROLL, IDC_STAGE_VSCROLL);
        PutToolBarStrips();
        g_Stage = cEdStage();
        g_EdState.Reset();
        g_EdCursor.Reset();
    }
    void TearDown() override {
        // The window is deleted while the globals still hold its stage; only then are undo and
        // state cleared.
        Close();
        g_EdState.ClearUndo();
        g_EdState.Reset();
        g_EdState.m_nTool = g_EdState.m_nMouseMode = g_EdState.m_nLayer = 0;
        g_EdCursor.Reset();
        g_Stage = cEdStage();
        // Deleting the window must have taken it off g_WndList; a window left there would get
        // Update calls from later pumps.
        EXPECT_TRUE(g_WndList.m_lWnd.empty());
        DestroyWindow(main);
        delete plat;
        // Delivers what the destroyed windows left in the queue before the scratch directory is
        // torn down.
        Pump();
        ScratchTest::TearDown();
    }
    // Sets up the same state an opened stage would have. InitUndo comes last because it sizes the
    // undo buffers from the pitch and height that SetSize just set; the path is what the caption
    // test expects.
    void OpenStage(int w, int h) {
        ASSERT_TRUE(g_Stage.SetSize(w, h, 0, 0));
        g_Stage.m_nUndoLevels = 4;
        g_EdState.m_bStageOpen = 1;
        g_EdState.m_strStagePath = "data\\stg4\\test.stg4_646";
        g_EdState.InitUndo(g_Stage.m_nUndoLevels, g_Stage.m_nPitch, g_Stage.m_nHeight);
    }
    void Show() {
        wnd = ShowStageWnd();
        ASSERT_NE(wnd->m_hWnd, nullptr);
    }
    void Close() {
        // Does nothing when no window is shown, so TearDown can call it whether or not the test
        // showed one.
        if (!wnd) return;
        delete wnd;
        wnd = nullptr;
        Pump();
    }
    // An item counts as enabled only when neither the grayed nor the disabled bit is set.
    bool MenuEnabled(UINT id) { return !(GetMenuState(wnd->m_hMenu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)); }
    bool MenuChecked(UINT id) { return (GetMenuState(wnd->m_hMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    bool ButtonEnabled(UINT id) { return SendMessageA(wnd->m_hToolBar, TB_ISBUTTONENABLED, id, 0) != 0; }
    bool ButtonChecked(UINT id) { return SendMessageA(wnd->m_hToolBar, TB_ISBUTTONCHECKED, id, 0) != 0; }
    // Graphic number of the stage block at column x, row y.
    int BlockAt(int x, int y) { return g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(x, y)).m_nGraphic; }
    // Puts the real cursor over the centre of a visible cell.
    void MoveTo(int col, int row) {
        // Cells are 32 pixels, offset by the view origin; the +16 aims at the centre. For example,
        // col 2, row 3 gives client point (m_nViewX+80, m_nViewY+112).
        POINT p = {wnd->m_nViewX + col * 32 + 16, wnd->m_nViewY + row * 32 + 16};
        ClientToScreen(wnd->m_hWnd, &p);
        SetCursorPos(p.x, p.y);
        // The window has taken the move: its cursor is on the cell.
        EXPECT_TRUE(PumpUntil([&] {
            // The cursor's cell is the scroll offset plus the visible column and row, so for an
            // unscrolled view it equals col, row.
            return g_EdCursor.m_lpCursor->nCellX == wnd->m_nScrollX + col &&
                   g_EdCursor.m_lpCursor->nCellY == wnd->m_nScrollY + row;
        }, true)) << col << "," << row;
        PumpSettled(true);
    }
    // Finds out whether SendInput button presses show up in GetAsyncKeyState on this machine,
    // clicking where no stage cell is hit. Tests that draw with the mouse skip when it returns
    // false.
    bool ButtonStateWorks() {
        SetCursorPos(1270, 1010);  // away from the window
        PumpSettled(true);
        const bool held = SendMouse(MOUSEEVENTF_LEFTDOWN, true);
        SendMouse(MOUSEEVENTF_LEFTUP, true);
        // The click outside may have taken the activation.
        EXPECT_TRUE(TakeFocus(wnd->m_hWnd, nullptr, WndListMsg));
        return held;
    }
};

// Enabled whether or not a stage is open.
const UINT kAlways[] = {IDM_NEW, IDM_OPEN, IDM_SAVE_COMMON, IDM_DATABASE, IDM_WORLDMAP,
                        IDM_SYSTEM, IDM_PROJECT_OPTION, IDM_TESTPLAY_GAME, IDM_BMP_CONVERT};
// Enabled only while a stage is open.
const UINT kWithStage[] = {IDM_CLOSE_STAGE, IDM_SAVE_AS, IDM_SAVE, IDM_LAYER_BLOCK, IDM_LAYER_CHARA,
                           IDM_LAYER_ITEM, IDM_CLEAR_BLOCK, IDM_CLEAR_CHARA, IDM_CLEAR_ITEM, IDM_STAGE_SETTING,
                           IDM_LOAD_STAGE_PALETTE, IDM_SAVE_STAGE_PALETTE, IDM_STAGE_OPTION, IDM_TESTPLAY};
// Checked as enabled when no stage is open; the with-stage test does not check them.
const UINT kNeither[] = {IDM_CLEAR_ALL, IDM_VIEW_COMMON_PLT, IDM_VIEW_STAGE_PLT, IDM_VIEW_GROUP};

}  // namespace

TEST_F(StageWndTest, MenuAndButtonsWithoutAStage) {
    Show();
    for (UINT id : kAlways) EXPECT_TRUE(MenuEnabled(id)) << id;
    for (UINT id : kWithStage) EXPECT_FALSE(MenuEnabled(id)) << id;
    for (UINT id : kNeither) EXPECT_TRUE(MenuEnabled(id)) << id;
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_REDO));
    for (UINT id : {IDM_NEW, IDM_OPEN, IDM_TESTPLAY_GAME_TB}) EXPECT_TRUE(ButtonEnabled(id)) << id;
    for (UINT id : {IDM_SAVE, IDM_UNDO, IDM_REDO, IDM_BLOCK_TOOLS, IDM_CHARA_TOOLS, IDM_ITEM_TOOLS, IDM_TESTPLAY_TB})
        EXPECT_FALSE(ButtonEnabled(id)) << id;
    EXPECT_FALSE(ButtonChecked(IDM_BLOCK_TOOLS));
    char caption[64] = "";
    GetWindowTextA(wnd->m_hWnd, caption, sizeof caption);
    // Without a stage the caption is the bare program name, with no path.
    EXPECT_STREQ(caption, "Brenvale4");
    // Stage commands do nothing.
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_LAYER_ITEM, 0);
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_VIEW_COMMON_PLT, 0);
    EXPECT_EQ(g_EdState.m_nLayer, 0);
    // Sending the command did not toggle the check mark; it still matches the saved visibility of
    // the common block palette.
    EXPECT_TRUE(MenuChecked(IDM_VIEW_COMMON_PLT) == (EditConfig.m_WindowPos[WP_COMMON_BLOCK].m_bVisible != 0));
    // No command asked anything, because none of them ran.
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(StageWndTest, MenuAndButtonsWithAStage) {
    OpenStage(40, 30);
    Show();
    for (UINT id : kAlways) EXPECT_TRUE(MenuEnabled(id)) << id;
    for (UINT id : kWithStage) EXPECT_TRUE(MenuEnabled(id)) << id;
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));  // nothing to undo yet
    EXPECT_TRUE(MenuChecked(IDM_LAYER_BLOCK));
    EXPECT_TRUE(ButtonEnabled(IDM_SAVE));
    EXPECT_TRUE(ButtonChecked(IDM_BLOCK_TOOLS));
    char caption[128] = "";
    GetWindowTextA(wnd->m_hWnd, caption, sizeof caption);
    // With a stage the path follows the name after two spaces.
    EXPECT_STREQ(caption, "Brenvale4  data\\stg4\\test.stg4_646");

    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_LAYER_ITEM, 0);
    // Layers are numbered block 0, chara 1, item 2, and the tool-bar button for the layer's tools
    // follows the choice.
    EXPECT_EQ(g_EdState.m_nLayer, 2);
    EXPECT_TRUE(MenuChecked(IDM_LAYER_ITEM));
    EXPECT_FALSE(MenuChecked(IDM_LAYER_BLOCK));
    EXPECT_TRUE(ButtonChecked(IDM_ITEM_TOOLS));

    // Clearing asks first: "No" changes nothing, "Yes" empties the layer and can be undone.
    g_Stage.m_vBlock.CheckedAt(g_Stage.CellIndex(3, 3)) = Block(7);
    // First answer "No": exactly one box is shown, with this text and caption, and the block stays
    // 7.
    plat->answer = mb::IdNo;
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_CLEAR_BLOCK, 0);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "全てのブロックをクリアしますか？");
    EXPECT_EQ(plat->boxes[0].caption, "データクリアの確認");
    EXPECT_EQ(BlockAt(3, 3), 7);
    plat->answer = mb::IdYes;
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_CLEAR_BLOCK, 0);
    EXPECT_EQ(BlockAt(3, 3), 0);
    // The clear took an undo snapshot, so Undo becomes enabled on both the menu and the tool bar.
    EXPECT_TRUE(MenuEnabled(IDM_UNDO));
    EXPECT_TRUE(ButtonEnabled(IDM_UNDO));
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(BlockAt(3, 3), 7);
    // After an undo, Redo is enabled.
    EXPECT_TRUE(MenuEnabled(IDM_REDO));
}

TEST_F(StageWndTest, ClosingAChangedStageAsksToSaveAndCancelKeepsIt) {
    OpenStage(30, 20);
    Show();
    g_EdState.m_bStageModified = 1;
    // Cancel on the save question leaves the stage open and unchanged.
    plat->answer = mb::IdCancel;
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_CLOSE_STAGE, 0);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].caption, "保存確認");
    EXPECT_TRUE(g_EdState.m_bStageOpen);
    EXPECT_EQ(g_Stage.m_nWidth, 30);
    // Open also asks to save first, which is the second box; Cancel again keeps the stage.
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_OPEN, 0);
    EXPECT_EQ(plat->boxes.size(), 2u);
    EXPECT_TRUE(g_EdState.m_bStageOpen);
    // "No" closes without saving: the third box, the stage shut and its path cleared.
    plat->answer = mb::IdNo;
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_CLOSE_STAGE, 0);
    EXPECT_EQ(plat->boxes.size(), 3u);
    EXPECT_FALSE(g_EdState.m_bStageOpen);
    EXPECT_TRUE(g_EdState.m_strStagePath.empty());
    MSG m;
    // The message is removed from the owner's queue so its wParam can be checked.
    EXPECT_TRUE(PeekMessageA(&m, main, WM_USER, WM_USER, PM_REMOVE));  // the root rebuilds the window
    EXPECT_EQ(m.wParam, 1u);
}

TEST_F(StageWndTest, ToolsFollowRealMouseInput) {
    OpenStage(40, 30);
    Show();
    if (!ButtonStateWorks()) GTEST_SKIP() << "no button state from SendInput here";

    // Pen: one cell per press, one undo snapshot.
    g_EdState.m_vCopyBlock.assign(1, Block(5));
    MoveTo(2, 3);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(BlockAt(2, 3), 5);
    // The single click took exactly one undo snapshot, and the cursor sits on the clicked cell.
    EXPECT_EQ(g_EdState.m_nUndoCount, 1);
    EXPECT_EQ(g_EdCursor.m_lpCursor->nCellX, 2);
    EXPECT_EQ(g_EdCursor.m_lpCursor->nCellY, 3);

    // Rectangle dragged up and to the left.
    g_EdState.SetTool(2);
    g_EdState.m_vCopyBlock = {Block(8), Block(9)};
    g_EdState.m_nSelW = 2;
    // Dragging from (9,8) to (6,6) covers columns 6..9 and rows 6..8. The brush tiles from the
    // left edge, so x=6 gets 8, 7 gets 9, 8 gets 8 and 9 gets 9.
    MoveTo(9, 8);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(7, 7);
    MoveTo(6, 6);
    Mouse(MOUSEEVENTF_LEFTUP);
    for (int y = 6; y <= 8; y++)
        for (int x = 6; x <= 9; x++) EXPECT_EQ(BlockAt(x, y), (x - 6) % 2 ? 9 : 8) << x << "," << y;
    // Column 5, just left of the rectangle, stays empty, and no drag is left running after the
    // release.
    EXPECT_EQ(BlockAt(5, 6), 0);
    EXPECT_FALSE(g_EdState.m_bDragging);

    // Line with the two-cell brush.
    g_EdState.SetTool(1);
    MoveTo(0, 12);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(5, 12);
    Mouse(MOUSEEVENTF_LEFTUP);
    for (int x = 0; x <= 5; x++) EXPECT_EQ(BlockAt(x, 12), x % 2 ? 9 : 8) << x;
    EXPECT_EQ(BlockAt(6, 12), 0);

    // Right-button selection copies into the brush when the button comes up.
    MoveTo(6, 6);
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    // Mode 5 while the right button is held; the release brings it back to 1.
    EXPECT_EQ(g_EdState.m_nMouseMode, 5);
    MoveTo(7, 7);
    Mouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(g_EdState.m_nMouseMode, 1);
    // Selecting (6,6) to (7,7) copies 2×2 blocks in row order. Index 1 is cell (7,6), which the
    // rectangle set to 9. The stage itself is untouched.
    EXPECT_EQ(g_EdState.m_nSelW, 2);
    EXPECT_EQ(g_EdState.m_nSelH, 2);
    ASSERT_EQ(g_EdState.m_vCopyBlock.size(), 4u);
    EXPECT_EQ(g_EdState.m_vCopyBlock[1].m_nGraphic, 9);
    EXPECT_EQ(BlockAt(6, 6), 8);

    // D while the right button is held cuts the selection into the brush; the release copies
    // nothing more.
    MoveTo(8, 8);
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    MoveTo(9, 8);
    Key('D', false);
    Key('D', true);
    // The cut ends the selection at once, so mode is 1 again before the button comes up.
    EXPECT_EQ(g_EdState.m_nMouseMode, 1);
    EXPECT_EQ(BlockAt(8, 8), 0);
    EXPECT_EQ(BlockAt(9, 8), 0);
    Mouse(MOUSEEVENTF_RIGHTUP);
    // The brush holds the two cut blocks in order, 8 then 9, and the release did not overwrite
    // them.
    ASSERT_EQ(g_EdState.m_vCopyBlock.size(), 2u);
    EXPECT_EQ(g_EdState.m_vCopyBlock[0].m_nGraphic, 8);
    EXPECT_EQ(g_EdState.m_vCopyBlock[1].m_nGraphic, 9);

    // Fill of the empty region from a click.
    g_EdState.SetTool(3);
    g_EdState.m_vCopyBlock.assign(1, Block(4));
    g_EdState.m_nSelW = g_EdState.m_nSelH = 1;
    MoveTo(15, 10);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(BlockAt(39, 29), 4);
    EXPECT_EQ(BlockAt(0, 0), 4);
    EXPECT_EQ(BlockAt(6, 6), 8);
    // The whole fill is one undo step, so one undo empties the far corner again.
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(BlockAt(39, 29), 0);
}

TEST_F(StageWndTest, RightDoubleClickOpensTheEditorOfTheObjectBelow) {
    OpenStage(30, 20);
    cEdChara c;
    c.m_nGraphic = 3;
    c.m_nControl = 1;
    // Puts a character with control 1 at (4,5) on the stage.
    g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(4, 5)) = c;
    Show();
    if (!ButtonStateWorks()) GTEST_SKIP() << "no button state from SendInput here";
    MoveTo(4, 5);
    // Two right clicks on the same cell form a double click.
    for (int i = 0; i < 2; i++) {
        Mouse(MOUSEEVENTF_RIGHTDOWN);
        Mouse(MOUSEEVENTF_RIGHTUP);
    }
    // The editor edits the stage's own character in place, not a copy.
    EXPECT_EQ(g_EdState.m_lpEditChara, &g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(4, 5)));
    EXPECT_EQ(g_EdState.m_nEditFrom, 0);
    cEdPaletteWnd* plt = wnd->m_lpStageCharaPlt;
    ASSERT_TRUE(plt && plt->m_lpCharaFrame && plt->m_lpCharaFrame->m_hSheet);
    // Cancel is pressed on the sheet the chara palette's frame opened.
    PostMessageA(plt->m_lpCharaFrame->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    PumpSettled(false);  // the editor's loop frees the closed sheet right after the message
    // The frame pointer is cleared once the closed sheet has been destroyed.
    EXPECT_TRUE(PumpUntil([&] { return plt->m_lpCharaFrame == nullptr; }, false));
    EXPECT_EQ(g_EdState.m_nLayer, 0);  // back on the block layer once the editor closed
}

TEST_F(StageWndTest, SpaceChangesTheLayerAndTheViewScrollsToThePlayer) {
    OpenStage(60, 40);
    cEdChara hero;
    hero.m_nGraphic = 1;
    hero.m_nControl = 0;
    // A character with control 0 at (30,25).
    g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(30, 25)) = hero;
    Show();
    // The view opens already scrolled, its first visible cell at (20,18), which puts (30,25) ten
    // columns and seven rows in.
    EXPECT_EQ(wnd->m_nScrollX, 20);
    EXPECT_EQ(wnd->m_nScrollY, 18);
    // Space moves from the block layer to the chara layer.
    Key(VK_SPACE, false);
    Key(VK_SPACE, true);
    EXPECT_EQ(g_EdState.m_nLayer, 1);
    EXPECT_TRUE(MenuChecked(IDM_LAYER_CHARA));
    // A forward wheel notch scrolls one cell up (the stage's wheel turns the vertical axis).
    g_Stage.m_nWheelDir = 1;
    // One notch of WHEEL_DELTA with m_nWheelDir 1 moves the vertical scroll from 18 to 17.
    SendMessageA(wnd->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(wnd->m_nScrollY, 17);
}

TEST_F(StageWndTest, QAndRActOnARunningSelectionOnly) {
    OpenStage(30, 20);
    cEdChara c;
    c.m_nGraphic = 3;
    c.m_nControl = 1;
    g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(2, 2)) = c;
    g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(6, 6)) = c;
    Show();
    if (!ButtonStateWorks()) GTEST_SKIP() << "no button state from SendInput here";
    // The keys act on characters, so the chara layer is chosen first.
    SendMessageA(wnd->m_hWnd, WM_COMMAND, IDM_LAYER_CHARA, 0);
    // Without a selection the keys change nothing.
    MoveTo(2, 2);
    Key('R', false);
    Key('R', true);
    Key('Q', false);
    Key('Q', true);
    EXPECT_EQ(g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(2, 2)).m_bFaceRight, 0);
    EXPECT_EQ(g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic, 3);
    // Neither key took an undo snapshot without a selection.
    EXPECT_EQ(g_EdState.m_nUndoCount, 0);
    // R turns the characters of the selection, Q clears them; both can be undone.
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    MoveTo(3, 3);
    Key('R', false);
    Key('R', true);
    EXPECT_EQ(g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(2, 2)).m_bFaceRight, 1);
    Key('Q', false);
    Key('Q', true);
    Mouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(2, 2)).m_nGraphic, 0);
    EXPECT_EQ(g_Stage.m_vChara.CheckedAt(g_Stage.CellIndex(6, 6)).m_nGraphic, 3);
    // One snapshot per key, and the stage is marked as changed.
    EXPECT_EQ(g_EdState.m_nUndoCount, 2);
    EXPECT_TRUE(g_EdState.m_bStageModified);
}
