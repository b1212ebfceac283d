// The block editor inside a stage window, under Wine, driven with the real mouse and keys: a
// stage palette entry opened, stepped with → and confirmed or cancelled, a placed block changed
// and restored by the stage's undo, and the action parameter that follows the action.
#include "editor/palettes/data_frames.h"
#include "editor/palettes/win32/block_page.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/globals.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/stage_wnd.h"
#include "tests/editor/shell/win32/wnd_input.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {

void Pump() { PumpMessages(false); }

class cTestPlatform : public cRecordingPlatform {
public:
    HWND main = nullptr;
    WndHandle MainWindow() override { return main; }
    void DestroyMainWindow() override { destroys++; }
};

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

class BlockFrameTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    cEdStageWnd* wnd = nullptr;
    HWND main = nullptr;
    PALETTE_LISTS oldLists;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateOwnerWindow();
        ASSERT_NE(main, nullptr);
        plat = new cTestPlatform;
        plat->main = main;
        DLG_CLASS::SetDialogScrollIds(IDC_STAGE_HSCROLL, IDC_STAGE_VSCROLL);
        CreateDirectoryA("e_data", nullptr);
        PutToolBarStrips();
        oldLists = g_CommonPaletteLists;
        g_CommonPaletteLists = {&g_CommonPalette.m_vBlock, &g_CommonPalette.m_vChara, &g_CommonPalette.m_vItem};
        EditConfig.Init();
        g_Stage = cEdStage();
        g_EdState.Reset();
        g_EdCursor.Reset();
        g_CommonPalette.m_vBlock.assign(1, cEdBlock());
        for (int i = 1; i < 4; i++) g_CommonPalette.m_vBlock.push_back(Block(100 + i, ("c" + std::to_string(i)).c_str()));
        ASSERT_TRUE(g_Stage.SetSize(30, 20, 0, 0));
        g_Stage.m_nUndoLevels = 4;
        g_Stage.m_vPltBlock.assign(1, cEdBlock());
        for (int i = 1; i < 6; i++) g_Stage.m_vPltBlock.push_back(Block(10 + i, ("s" + std::to_string(i)).c_str()));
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
        g_EdState.ClearUndo();
        g_EdState.Reset();
        g_EdState.m_nTool = g_EdState.m_nMouseMode = g_EdState.m_nLayer = 0;
        g_EdCursor.Reset();
        g_Stage = cEdStage();
        g_CommonPalette.MakeCommonPaletteDefaults();
        g_CommonPaletteLists = oldLists;
        EditConfig.Init();
        EXPECT_TRUE(g_WndList.m_lWnd.empty());
        DestroyWindow(main);
        delete plat;
        Pump();
        ScratchTest::TearDown();
    }

    cEdPaletteWnd* StagePlt() { return wnd->m_lpStageBlockPlt; }
    cEdBlockDataFrame* Frame() { return StagePlt() ? StagePlt()->m_lpBlockFrame : nullptr; }
    cEdBlockDataPage* Page() {
        cEdBlockDataFrame* f = Frame();
        return f && !f->m_vEntryPage.empty() ? static_cast<cEdBlockDataPage*>(f->m_vEntryPage[0]) : nullptr;
    }
    HWND Item(int id) { return Page() ? GetDlgItem(Page()->m_hWnd, id) : nullptr; }

    // Opens stage palette entry n as its palette window does, and waits for the sheet.
    bool OpenStageEntry(int n) {
        StagePlt()->OpenEntryEditor(n);
        return PumpUntil([&] { return Frame() && Frame()->m_hSheet && Page() && Page()->m_bInit; }, false) &&
               PumpSettled(false);
    }
    // A real click at the centre of a window.
    bool Click(HWND w) {
        if (!w || !TakeFocus(GetAncestor(w, GA_ROOT), nullptr, WndListMsg)) return false;
        RECT r;
        GetWindowRect(w, &r);
        const POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        SetCursorPos(pt.x, pt.y);
        // The move has reached the window under the cursor before the button goes down.
        const bool at = PumpUntil([&] {
            POINT c = {};
            GetCursorPos(&c);
            return c.x == pt.x && c.y == pt.y && WindowFromPoint(c) == w;
        }, false);
        return at && PumpSettled(false) && SendMouse(MOUSEEVENTF_LEFTDOWN, false) && SendMouse(MOUSEEVENTF_LEFTUP, false);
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
        return PumpUntil([&] { return Frame() == nullptr; }, false) && PumpSettled(false);
    }
    // Esc in the sheet, as the keyboard cancels it.
    bool CancelWithEsc() {
        if (!Frame() || !TakeFocus(Frame()->m_hSheet, Item(IDC_EP_NAME), WndListMsg)) return false;
        PressKey(VK_ESCAPE, false, false);
        PressKey(VK_ESCAPE, true, false);
        return PumpUntil([&] { return Frame() == nullptr; }, false) && PumpSettled(false);
    }
    std::string EntryLabel() {
        char text[32] = "";
        GetWindowTextA(Item(IDC_EP_ENTRY_NO), text, sizeof text);
        return text;
    }
};

}  // namespace

TEST_F(BlockFrameTest, SteppingTwiceThenOkChangesExactlyThoseThreeEntries) {
    ASSERT_TRUE(OpenStageEntry(4));
    EXPECT_FALSE(IsWindowEnabled(wnd->m_hWnd));  // every other window waits for the editor
    EXPECT_FALSE(IsWindowEnabled(StagePlt()->m_hWnd));
    EXPECT_EQ(EntryLabel(), "No.4");
    const WORD keys[3] = {'A', 'B', 'C'};
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(TypeIntoName(keys[i])) << i;
        if (i < 2) ASSERT_TRUE(Click(Item(IDC_EP_NEXT))) << i;
    }
    EXPECT_EQ(EntryLabel(), "No.1");  // 4, 5, then round to 1
    EXPECT_EQ(g_Stage.m_vPltBlock[4].m_szName, "s4");  // nothing before OK
    ASSERT_TRUE(CloseWith(IDOK));
    EXPECT_EQ(Names(g_Stage.m_vPltBlock), (std::vector<std::string>{"", "s1c", "s2", "s3", "s4a", "s5b"}));
    EXPECT_TRUE(g_EdState.m_bStageModified);
    EXPECT_TRUE(IsWindowEnabled(wnd->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(StagePlt()->m_hWnd));
}

TEST_F(BlockFrameTest, SteppingThenCancelChangesNothingAndTheTabIsRemembered) {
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

TEST_F(BlockFrameTest, APlacedBlockChangedWithOkIsRestoredByTheStageUndo) {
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

TEST_F(BlockFrameTest, ChoosingLeftMoveSetsTheParameterToThirty) {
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

TEST_F(BlockFrameTest, ConditionListRefusesDistanceConditionsAndCancelledInserts) {
    cEdBlock& b = g_Stage.m_vPltBlock[1];
    b.m_vCondition.resize(2);
    for (cEdCondition& c : b.m_vCondition) c.m_nKind = 1;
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
    // Until the condition palette exists, an insert says so and takes the new line out again.
    ASSERT_TRUE(Click(Item(IDC_EP_COND_INSERT)));
    EXPECT_EQ(plat->boxes.size(), 2u);
    EXPECT_EQ(list.RecordCount(), 2);
    ASSERT_TRUE(CloseWith(IDOK));
    EXPECT_EQ(g_Stage.m_vPltBlock[1].m_vCondition.size(), 2u);
    EXPECT_EQ(g_EdState.m_vClipCondition.size(), 2u);  // the clipboard outlives the editor
}
