// The screen-colour and background dialogs under Wine.
#include "editor/commands/cmd_screen.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"

#include <commctrl.h>

namespace {

// Moves a track bar as a user's drag does: the position, then the scroll it reports.
void Drag(HWND dlg, int id, int pos) {
    // The track bar's position is set first, with a redraw, because TBM_SETPOS sends no scroll
    // notice.
    HWND bar = GetDlgItem(dlg, id);
    SendMessageA(bar, TBM_SETPOS, TRUE, pos);
    // The dialog then gets the thumb-track scroll a drag would send, carrying the new position.
    SendMessageA(dlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, pos), (LPARAM)bar);
}

}  // namespace

// Parameter 0 is red and 4 the restore box. OK turns {10,20,30,40,0,5,1,3} into
// {200,20,30,40,1,5,0,3}: red 200, restore ticked an odd number of times, flash cleared.
TEST_F(CmdKindTest, RestoringGreysTheColourSliders) {
    cEdCommand c = Command(32, {10, 20, 30, 40, 0, 5, 1, 3});
    int r = Run(c, 0, 32, "画面の色を変更", [](HWND d) {
        EXPECT_EQ(Text(d, IDC_SC_R_NUM), "10");
        EXPECT_TRUE(Enabled(d, IDC_SC_FLASHES));
        Drag(d, IDC_SC_R, 200);
        EXPECT_EQ(Text(d, IDC_SC_R_NUM), "200");
        HWND sample = GetDlgItem(d, IDC_SC_SAMPLE);
        HDC dc = GetDC(sample);
        // Read straight after the drag, so the sample shows the new red before any OK.
        const COLORREF shown = GetPixel(dc, 16, 16);
        ReleaseDC(sample, dc);
        EXPECT_EQ(shown, RGB(200, 20, 30));
        // Restoring greys the colour, strength and flash controls, and clears the flash box, but
        // the time stays open.
        Tick(d, IDC_SC_RESTORE);
        for (int id : {IDC_SC_R, IDC_SC_G, IDC_SC_B, IDC_SC_STRENGTH, IDC_SC_R_NUM, IDC_SC_FLASH, IDC_SC_FLASHES})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_FALSE(Checked(d, IDC_SC_FLASH));
        EXPECT_TRUE(Enabled(d, IDC_SC_TIME));
        Tick(d, IDC_SC_RESTORE);
        EXPECT_TRUE(Enabled(d, IDC_SC_R));
        EXPECT_TRUE(Enabled(d, IDC_SC_FLASH));
        EXPECT_FALSE(Enabled(d, IDC_SC_FLASHES));  // the flash box stays clear
        // The third tick leaves restore on, and that is stored as 1 in parameter 4.
        Tick(d, IDC_SC_RESTORE);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), (std::vector<int>{200, 20, 30, 40, 1, 5, 0, 3}));
    const cEdCommand before = c;
    r = Run(c, 0, 32, "画面の色を変更", [](HWND d) {
        // Changes made and then cancelled must leave the stored parameters as they were.
        Tick(d, IDC_SC_RESTORE);
        Drag(d, IDC_SC_G, 100);
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}

// A new command opens with one flash shown but greyed, stores it, and runs in parallel.
TEST_F(CmdKindTest, ANewScreenColourStoresOneFlash) {
    cEdCommand c;
    const int r = Run(c, 1, 32, "画面の色を変更", [](HWND d) {
        EXPECT_EQ(Text(d, IDC_SC_FLASHES), "1");
        EXPECT_FALSE(Enabled(d, IDC_SC_FLASHES));
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(c.m_Params[kScFlashes], 1);
}

// The number shows 1 for a new background. The 9 typed here, after leaving the edit, comes back as
// 8 in parameter 0, and action position 2 as parameter 1.
TEST_F(CmdKindTest, BackgroundNumberAndAction) {
    cEdCommand c;
    int r = Run(c, 1, 33, "背景の変更", [](HWND d) {
        EXPECT_EQ(Text(d, IDC_BG_NO), "1");
        EXPECT_EQ(Item(d, IDC_BG_ACTION, Selected(d, IDC_BG_ACTION)), "表示");
        Type(d, IDC_BG_NO, "9");
        Leave(d, IDC_BG_NO);
        Choose(d, IDC_BG_ACTION, 2);
        PressButton(d, 1000);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), (std::vector<int>{8, 2}));
    const cEdCommand before = c;
    r = Run(c, 0, 33, "背景の変更", [](HWND d) {
        Choose(d, IDC_BG_ACTION, 0);
        PressButton(d, 1001);
        return true;
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(c == before);
}
