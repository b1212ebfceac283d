// The shot, sword and summon dialogs under Wine, opened as a flow page's command list opens
// them: through the palette, on a new command or directly on an existing one. The user's part
// runs from another thread on the shown dialog, its clicks as real mouse input; OK stores it,
// キャンセル nothing.
#include "data/database_refs.h"
#include "editor/commands/app/cmd_shot_res.h"
#include "editor/commands/app/commands_res.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/commands/cmd_shot_rules.h"
#include "editor/commands/win32/cmd_shot_dlg.h"
#include "editor/core/chip_layout.h"
#include "editor/core/globals.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"

#include <memory>
#include <string>

namespace {

// The 256-byte buffer is enough for the numbers and short labels read here.
std::string Text(HWND dlg, int id) {
    char buf[256] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}
bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
bool Checked(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// CB_GETCURSEL gives CB_ERR, -1, when nothing is selected.
int Chosen(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0); }
int Lines(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, CB_GETCOUNT, 0, 0); }
void Type(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }
// A list choice as the drop-down reports it to the dialog.
void Choose(HWND dlg, int id, int pos) {
    // A selection set with CB_SETCURSEL sends no notice, so the change notice is sent as the
    // drop-down would send it.
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}
// A real left click in the middle of a control, once the pointer is over it.
bool RealClick(HWND dlg, int id) {
    HWND c = GetDlgItem(dlg, id);
    RECT r;
    GetWindowRect(c, &r);
    // Absolute mouse input runs from 0 to 65535 across the screen, so the centre is scaled by the
    // screen size less one.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in) i.type = INPUT_MOUSE;
    // For example, on a screen 1024 dots wide a centre at x 512 becomes 512 × 65535 / 1023 =
    // 32799.
    in[0].mi.dx = (LONG)((((r.left + r.right) / 2) * 65535) / (w - 1));
    in[0].mi.dy = (LONG)((((r.top + r.bottom) / 2) * 65535) / (h - 1));
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // The move is sent alone so the button goes down only once the pointer has arrived.
    SendInput(1, in, sizeof in[0]);
    const bool there = WaitFor(
        [&] {
            POINT p;
            return GetCursorPos(&p) && PtInRect(&r, p);  // a group box around it answers WindowFromPoint
        },
        5000);
    // Down and up are sent even after a timed-out wait; the caller learns of that from the result.
    SendInput(2, in + 1, sizeof in[0]);
    return there;
}
// A check box clicked; returns once the dialog has handled the click.
void Click(HWND dlg, int id) {
    // The box's state before the click is kept so the wait below can tell when the click has
    // toggled it.
    const bool before = Checked(dlg, id);
    EXPECT_TRUE(RealClick(dlg, id)) << id;
    EXPECT_TRUE(WaitFor([&] { return Checked(dlg, id) != before; }, 5000)) << id;
    SendMessageA(dlg, WM_NULL, 0, 0);  // the dialog's thread is past the click's notification
}
// OK or キャンセル clicked; the dialog ends in its own loop.
void Press(HWND dlg, int id) { EXPECT_TRUE(RealClick(dlg, id)) << id; }

// Puts the real shot, sword and summon dialogs in the maker table, with a database, palettes and a
// stage sized for the lists.
class CmdShotDlgTest : public ScratchTest {
protected:
    cRecordingPlatform* plat = nullptr;
    size_t m_nWindowsBefore = 0;

    void SetUp() override {
        ScratchTest::SetUp();
        plat = new cRecordingPlatform;
        // Kinds 11 to 15 get the real dialogs, so the palette opens these and not whatever an
        // earlier test left in the table.
        g_CmdDlgMakers[11] = MakeCmdShotDlg;
        g_CmdDlgMakers[12] = MakeCmdSwordDlg;
        g_CmdDlgMakers[13] = MakeCmdSummonBlockDlg;
        g_CmdDlgMakers[14] = MakeCmdSummonCharaDlg;
        g_CmdDlgMakers[15] = MakeCmdSummonItemDlg;
        g_EdState.Reset();
        // 1 here, against the 2 that the common-palette test sets, selects which palette sources
        // the item list offers.
        g_EdState.m_nEditFrom = 1;
        g_Database.MakeDatabaseDefaults();
        g_CommonPalette.MakeCommonPaletteDefaults();
        // Common palettes get 4 entries and the stage's 3. The lists show one line fewer (3 and
        // 2), and list position p stores index p + 1.
        g_CommonPalette.m_vBlock.resize(4);
        g_CommonPalette.m_vChara.resize(4);
        g_CommonPalette.m_vItem.resize(4);
        g_Stage = cEdStage();
        g_Stage.m_vPltBlock.resize(3);
        g_Stage.m_vPltChara.resize(3);
        g_Stage.m_vPltItem.resize(3);
        // Set here and cleared in TearDown, so no later test reads this fixture's database.
        SetReferenceDatabase(&g_Database);
        m_nWindowsBefore = g_WndList.m_lWnd.size();
    }
    void TearDown() override {
        // Every dialog a run opened must be gone from g_WndList again.
        EXPECT_EQ(g_WndList.m_lWnd.size(), m_nWindowsBefore);
        SetReferenceDatabase(nullptr);
        delete plat;
        ScratchTest::TearDown();
    }
    // The palette on the command (bNew: a new command, whose kind the palette's button picks);
    // act runs on the kind's dialog, which has the caption.
    int Run(cEdCommand& cmd, int bNew, int kind, const char* caption, cDialogDriver::Act act) {
        EDIT_CONTEXT ctx;
        ctx.lpRecord = &cmd;
        ctx.bNew = bNew;
        // Both drivers start before DoModal, since DoModal blocks this thread until the palette
        // ends.
        cDialogDriver kindDriver(caption, std::move(act));
        std::unique_ptr<cDialogDriver> paletteDriver;
        if (bNew)
            paletteDriver = std::make_unique<cDialogDriver>("コマンド", [kind](HWND pal) {
                // The palette's kind button gets a real click too, as a user would give it.
                Press(pal, CmdButtonId(kind));
                return true;
            });
        cEdCmdPaletteDlg palette(IDD_CMD_PALETTE, nullptr, 1, &ctx, &g_WndList, nullptr, TRUE);
        // Returns once the palette has ended. Only then are the drivers joined, and their found
        // flags show that each dialog was met.
        const int r = palette.DoModal(0);
        kindDriver.Join();
        EXPECT_TRUE(kindDriver.found) << kindDriver.missed;
        if (paletteDriver) {
            paletteDriver->Join();
            EXPECT_TRUE(paletteDriver->found) << paletteDriver->missed;
        }
        return r;
    }
    // An existing record of the kind with a time of 5, whose shot data NewShot creates. The
    // palette then opens the kind's dialog directly.
    static cEdCommand Existing(int kind) {
        cEdCommand c;
        c.m_nKind = (int8_t)kind;
        c.m_nTime = 5;
        c.m_nAnime = 1;
        c.m_nSound = 1;
        c.NewShot();
        return c;
    }
};

}  // namespace

// A new shot opens with the defaults shown. Each formation sets its own labels, defaults and
// enable rules, and OK stores the last values on screen.
TEST_F(CmdShotDlgTest, ANewShotShowsItsDefaultsAndFormationsResetTheirParameters) {
    cEdCommand cmd;
    const int r = Run(cmd, 1, 11, "ショット", [](HWND d) {
        EXPECT_EQ(Text(d, IDC_CS_GRAPHIC), "1");
        EXPECT_EQ(Text(d, IDC_CS_SPEED), "20");
        EXPECT_EQ(Text(d, IDC_CS_POWER), "1");
        EXPECT_EQ(Text(d, IDC_CS_Z), "3");
        EXPECT_EQ(Chosen(d, IDC_CS_EFFECT), 1);
        EXPECT_EQ(Chosen(d, IDC_CS_ANIME), 1);
        EXPECT_TRUE(Checked(d, IDC_CS_PASS_BLOCK));
        EXPECT_EQ(Chosen(d, IDC_CS_FORMATION), 0);
        EXPECT_EQ(Text(d, IDC_CS_FORM_LABEL1), "間隔(hbl)");
        EXPECT_TRUE(Enabled(d, IDC_CS_FORM_PARAM1));
        EXPECT_EQ(Text(d, IDC_CS_FORM_LABEL2), "");
        EXPECT_FALSE(Enabled(d, IDC_CS_FORM_PARAM2));
        EXPECT_FALSE(Enabled(d, IDC_CS_FORM_PARAM3));
        // Choosing 拡散 sets parameter 1 to an angle of 30 and opens the position-by-angle box.
        Choose(d, IDC_CS_FORMATION, 2);  // 拡散
        EXPECT_EQ(Text(d, IDC_CS_FORM_LABEL1), "角度");
        EXPECT_EQ(Text(d, IDC_CS_FORM_PARAM1), "30");
        EXPECT_TRUE(Enabled(d, IDC_CS_POS_BY_ANGLE));
        // 落雷 locks aiming on (checked and greyed) and greys position-by-angle, with defaults 0, 1
        // and 0.
        Choose(d, IDC_CS_FORMATION, 3);  // 落雷
        EXPECT_EQ(Text(d, IDC_CS_FORM_PARAM1), "0");
        EXPECT_EQ(Text(d, IDC_CS_FORM_PARAM2), "1");
        EXPECT_EQ(Text(d, IDC_CS_FORM_PARAM3), "0");
        EXPECT_FALSE(Enabled(d, IDC_CS_AIM_TARGET));
        EXPECT_TRUE(Checked(d, IDC_CS_AIM_TARGET));
        EXPECT_FALSE(Enabled(d, IDC_CS_POS_BY_ANGLE));
        Type(d, IDC_CS_FORM_PARAM2, "7");
        Choose(d, IDC_CS_MOVE_TYPE, 8);  // ウェーブ
        EXPECT_EQ(Text(d, IDC_CS_MOVE_PARAM1), "4");
        EXPECT_EQ(Text(d, IDC_CS_MOVE_PARAM2), "4");
        EXPECT_EQ(Text(d, IDC_CS_MOVE_PARAM3), "0");
        EXPECT_EQ(Text(d, IDC_CS_MOVE_LABEL3), "開始角度");
        Type(d, IDC_CS_GRAPHIC, "31");
        EXPECT_FALSE(Enabled(d, IDC_CS_ACCEL));
        Click(d, IDC_CS_ACCEL_ON);
        EXPECT_TRUE(Enabled(d, IDC_CS_ACCEL));
        Type(d, IDC_CS_ACCEL, "-5");
        EXPECT_FALSE(Enabled(d, IDC_CS_ITEM));
        // Source 2 opens the item list, which shows the 2 lines of a 3-entry stage palette.
        Choose(d, IDC_CS_ITEM_SRC, 2);  // ステージパレット
        EXPECT_TRUE(Enabled(d, IDC_CS_ITEM));
        EXPECT_EQ(Lines(d, IDC_CS_ITEM), 2);
        // Position 1 is stored as item index 2.
        Choose(d, IDC_CS_ITEM, 1);
        Press(d, IDC_CS_OK);
        return true;
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_TRUE(cmd.m_pShot);
    const cEdShot& s = *cmd.m_pShot;
    EXPECT_EQ(cmd.m_nKind, 11);
    // A new shot keeps the time of 1.
    EXPECT_EQ(cmd.m_nTime, 1);
    EXPECT_EQ(s.m_nFormation, 3);
    EXPECT_EQ(s.m_nFormParam[0], 0);
    EXPECT_EQ(s.m_nFormParam[1], 7);
    EXPECT_EQ(s.m_bAimTarget, 1);
    EXPECT_EQ(s.m_nMoveType, 8);
    EXPECT_EQ(s.m_nMoveParam[0], 4);
    EXPECT_EQ(s.m_nGraphic, 31);
    EXPECT_EQ(s.m_bAccel, 1);
    EXPECT_EQ(s.m_nAccel, -5);
    EXPECT_EQ(s.m_nItemPalette, 2);
    EXPECT_EQ(s.m_nItemIndex, 2);
    // The speed default of 20 was never changed, and OK stores it as shown.
    EXPECT_EQ(s.m_nSpeed, 20);
    EXPECT_TRUE(plat->boxes.empty());
}

// A stored 55 for 包囲 shows as 40, and direct movement greys its parameter. Cancel keeps the
// record, and OK stores the shown values.
TEST_F(CmdShotDlgTest, AnExistingShotKeepsItsParametersClampedAndCancelChangesNothing) {
    cEdCommand cmd = Existing(11);
    cmd.m_pShot->m_nFormation = 5;  // 包囲
    cmd.m_pShot->m_nFormParam[0] = 55;
    cmd.m_pShot->m_nMoveType = 0;
    cmd.m_pShot->m_nMoveParam[0] = 9;
    cmd.m_pShot->m_nGraphic = 4;
    const cEdCommand before = cmd;
    EXPECT_EQ(Run(cmd, 0, 11, "ショット", [](HWND d) {
        // 55 is shown as 40 as soon as the dialog opens.
        EXPECT_EQ(Text(d, IDC_CS_FORM_PARAM1), "40");
        Choose(d, IDC_CS_FORMATION, 4);  // 爆発
        // Changing to 爆発 leaves the aim box clear.
        EXPECT_FALSE(Checked(d, IDC_CS_AIM_TARGET));
        Type(d, IDC_CS_GRAPHIC, "77");
        Click(d, IDC_CS_PASS_CHARA);
        Press(d, IDC_CS_CANCEL);
        return true;
    }), 0);
    // The formation, graphic and pass edits are all dropped by Cancel.
    EXPECT_TRUE(cmd == before);

    EXPECT_EQ(Run(cmd, 0, 11, "ショット", [](HWND d) {
        EXPECT_FALSE(Enabled(d, IDC_CS_MOVE_PARAM1));
        Press(d, IDC_CS_OK);
        return true;
    }), IDOK);
    // OK with no edits still writes the 40 the dialog showed in place of 55.
    EXPECT_EQ(cmd.m_pShot->m_nFormParam[0], 40);
    EXPECT_EQ(cmd.m_pShot->m_nMoveParam[0], 0);  // 直進 has no parameter
    // The 77 typed in the cancelled run did not reach the record.
    EXPECT_EQ(cmd.m_pShot->m_nGraphic, 4);
}

// The 一覧 button's pick becomes the graphic number, and the preview shows that graphic's cell.
TEST_F(CmdShotDlgTest, TheListPicksTheGraphicAndThePreviewShowsItsCell) {
    const COLORREF kOther = RGB(0, 0, 255), kCell31 = RGB(255, 0, 0);
    cDIBSurface& sheet = g_EdSheet[kSheetShot];
    // Every cell is blue except the one red graphic-31 cell, so the preview's colour tells which
    // cell it draws.
    ASSERT_TRUE(sheet.Create(256, 480, 32, FALSE));
    sheet.Fill(kOther);
    HBRUSH red = CreateSolidBrush(kCell31);
    const RECT cell = {32, 16, 48, 32};  // graphic 31: column 1, row 1
    FillRect(sheet.m_hDC, &cell, red);
    DeleteObject(red);
    // Completes the batched GDI drawing before the dialog reads the sheet.
    GdiFlush();
    // Polls the preview's pixel at (8, 8) until it has the colour, since it is redrawn on the
    // dialogs' thread.
    auto shows = [](HWND d, COLORREF c) {
        return WaitFor([&] {
            HWND pic = GetDlgItem(d, IDC_CS_PREVIEW);
            HDC dc = GetDC(pic);
            const COLORREF at = GetPixel(dc, 8, 8);
            ReleaseDC(pic, dc);
            return at == c;
        }, 5000);
    };
    // The viewer: a click on cell 31 (column 2, row 1 of its 32-dot cells).
    cDialogDriver pick("グラフィック", [](HWND list) {
        // (2 × 32 + 16, 1 × 32 + 16) = (80, 48) in the viewer's client area, then turned into
        // screen coordinates.
        POINT at = {2 * 32 + 16, 1 * 32 + 16};
        ClientToScreen(list, &at);
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        INPUT in[3] = {};
        for (INPUT& i : in) i.type = INPUT_MOUSE;
        in[0].mi.dx = (LONG)((at.x * 65535) / (w - 1));
        in[0].mi.dy = (LONG)((at.y * 65535) / (h - 1));
        in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(1, in, sizeof in[0]);
        const bool there = WaitFor(
            [&] {
                POINT p;
                // Here the pointer must reach the exact point, not just a control's rectangle as
                // in RealClick.
                return GetCursorPos(&p) && p.x == at.x && p.y == at.y;
            },
            5000);
        SendInput(2, in + 1, sizeof in[0]);
        return there;
    });
    cEdCommand cmd = Existing(11);
    cmd.m_pShot->m_nGraphic = 1;
    EXPECT_EQ(Run(cmd, 0, 11, "ショット", [&](HWND d) {
        // Graphic 1 lies outside the red cell, so the preview starts blue.
        EXPECT_TRUE(shows(d, kOther));
        Press(d, IDC_CS_GRAPHIC_LIST);
        // The pick arrives from the viewer on the dialogs' thread, so the number is polled for.
        EXPECT_TRUE(WaitFor([&] { return Text(d, IDC_CS_GRAPHIC) == "31"; }, 10000)) << Text(d, IDC_CS_GRAPHIC);
        EXPECT_TRUE(shows(d, kCell31));
        Press(d, IDC_CS_OK);
        return true;
    }), IDOK);
    pick.Join();
    EXPECT_TRUE(pick.found) << pick.missed;
    EXPECT_EQ(cmd.m_pShot->m_nGraphic, 31);
    // g_EdSheet is global; releasing the sheet keeps the test image out of later tests.
    sheet.Release();
}

TEST_F(CmdShotDlgTest, ACommonPaletteEntryOffersNoStagePaletteItems) {
    // With 2 the item source list has 2 lines, where the first shot test could choose position 2
    // under 1.
    g_EdState.m_nEditFrom = 2;
    cEdCommand cmd = Existing(11);
    EXPECT_EQ(Run(cmd, 0, 11, "ショット", [](HWND d) {
        EXPECT_EQ(Lines(d, IDC_CS_ITEM_SRC), 2);
        Press(d, IDC_CS_CANCEL);
        return true;
    }), 0);
}

TEST_F(CmdShotDlgTest, TheSwordStoresItsSwingTime) {
    g_Database.m_vSwordType.resize(3);
    g_Database.m_vSwordType[1].m_vPos.resize(3);
    // Type 1's three positions take 5000 + 5000 + 2345 = 12345; type 2's two positions take 0.
    for (int i = 0; i < 3; i++) g_Database.m_vSwordType[1].m_vPos[(size_t)i].m_nTime = i < 2 ? 5000 : 2345;
    g_Database.m_vSwordType[2].m_vPos.resize(2);
    for (cEdSwordPos& p : g_Database.m_vSwordType[2].m_vPos) p.m_nTime = 0;
    cEdCommand cmd = Existing(12);
    // The sword type is stored in m_nMoveType, so this record opens on type 1.
    cmd.m_pShot->m_nMoveType = 1;
    const cEdCommand before = cmd;
    EXPECT_EQ(Run(cmd, 0, 12, "ソード", [](HWND d) {
        // The dialog shows 9999 for type 1, greyed because the time comes from the type.
        EXPECT_EQ(Text(d, IDC_CS_TIME), "9999");
        EXPECT_FALSE(Enabled(d, IDC_CS_TIME));
        Choose(d, IDC_CS_SWORD_TYPE, 2);
        Click(d, IDC_CS_TRANSPARENT);
        Press(d, IDC_CS_CANCEL);
        return true;
    }), 0);
    EXPECT_TRUE(cmd == before);

    EXPECT_EQ(Run(cmd, 0, 12, "ソード", [](HWND d) {
        Press(d, IDC_CS_OK);
        return true;
    }), IDOK);
    // OK stores the 9999 that was shown.
    EXPECT_EQ(cmd.m_nTime, 9999);

    EXPECT_EQ(Run(cmd, 0, 12, "ソード", [](HWND d) {
        Choose(d, IDC_CS_SWORD_TYPE, 2);
        // A type whose positions take no time shows 1.
        EXPECT_EQ(Text(d, IDC_CS_TIME), "1");
        EXPECT_FALSE(Enabled(d, IDC_CS_FORCE));
        // Clearing the same-force box opens the force edit, and OK stores both.
        Click(d, IDC_CS_SAME_FORCE);
        EXPECT_TRUE(Enabled(d, IDC_CS_FORCE));
        Type(d, IDC_CS_FORCE, "6");
        Press(d, IDC_CS_OK);
        return true;
    }), IDOK);
    EXPECT_EQ(cmd.m_nTime, 1);
    EXPECT_EQ(cmd.m_pShot->m_nMoveType, 2);
    EXPECT_EQ(cmd.m_pShot->m_bSameFaction, 0);
    EXPECT_EQ(cmd.m_pShot->m_nFaction, 6);
}

TEST_F(CmdShotDlgTest, ANewSwordTakesItsDefaults) {
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, 12, "ソード", [](HWND d) {
        EXPECT_EQ(Text(d, IDC_CS_POWER), "10");
        EXPECT_TRUE(Checked(d, IDC_CS_SAME_FORCE));
        Press(d, IDC_CS_OK);
        return true;
    }), IDOK);
    ASSERT_TRUE(cmd.m_pShot);
    EXPECT_EQ(cmd.m_pShot->m_nPower, 10);
    EXPECT_EQ(cmd.m_pShot->m_bPassChara, 1);
    // A new sword stores the stored form of type 0's time.
    EXPECT_EQ(cmd.m_nTime, SwordStoredTime(SwordTypeTime(0)));
}

// A new block summon shows the common palette's 3 lines. Switching to the stage palette shows 2,
// and removing blocks greys the source, entry and fail boxes.
TEST_F(CmdShotDlgTest, ANewBlockSummonAndRemovingBlocks) {
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, 13, "ブロック召喚", [](HWND d) {
        EXPECT_EQ(Chosen(d, IDC_CS_SUMMON_MODE), 0);
        EXPECT_EQ(Chosen(d, IDC_CS_SUMMON_SRC), 0);
        EXPECT_EQ(Chosen(d, IDC_CS_SUMMON_ENTRY), 0);
        EXPECT_EQ(Lines(d, IDC_CS_SUMMON_ENTRY), 3);
        EXPECT_TRUE(Checked(d, IDC_CS_FAIL_ENEMY));
        EXPECT_FALSE(Checked(d, IDC_CS_FAIL_HERO));
        EXPECT_TRUE(Checked(d, IDC_CS_MIRROR_X));
        Choose(d, IDC_CS_SUMMON_SRC, 1);  // ステージパレット
        EXPECT_EQ(Lines(d, IDC_CS_SUMMON_ENTRY), 2);
        Choose(d, IDC_CS_SUMMON_ENTRY, 1);
        // Removing blocks greys the source and entry, yet OK still stores palette 1 and index 2 as
        // chosen.
        Choose(d, IDC_CS_SUMMON_MODE, 1);  // ブロックを消す
        for (int id : {IDC_CS_SUMMON_SRC, IDC_CS_SUMMON_ENTRY, IDC_CS_FAIL_HERO, IDC_CS_FAIL_ENEMY})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // 包囲 here labels parameter 1 as a distance, with a default of 6.
        Choose(d, IDC_CS_FORMATION, 5);  // 包囲
        EXPECT_EQ(Text(d, IDC_CS_FORM_LABEL1), "距離(hbl)");
        EXPECT_EQ(Text(d, IDC_CS_FORM_PARAM1), "6");
        Type(d, IDC_CS_COUNT, "3");
        Press(d, IDC_CS_OK);
        return true;
    }), IDOK);
    ASSERT_TRUE(cmd.m_pShot);
    const cEdShot& s = *cmd.m_pShot;
    EXPECT_EQ(cmd.m_nKind, 13);
    EXPECT_EQ(s.m_nSummonMode, 1);
    EXPECT_EQ(s.m_nSummonPalette, 1);
    EXPECT_EQ(s.m_nSummonIndex, 2);
    // The greyed fail-on-enemy box keeps its default 1.
    EXPECT_EQ(s.m_bFailOnEnemy, 1);
    EXPECT_EQ(s.m_nFormation, 5);
    EXPECT_EQ(s.m_nFormParam[0], 6);
    EXPECT_EQ(s.m_nCount, 3);
}

TEST_F(CmdShotDlgTest, ANewCharaSummonHasALifetimeAndNoScore) {
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, 14, "キャラ召喚", [](HWND d) {
        EXPECT_TRUE(Checked(d, IDC_CS_LIFE_ON));
        EXPECT_EQ(Text(d, IDC_CS_LIFE), "100");
        EXPECT_TRUE(Checked(d, IDC_CS_ZERO_SCORE));
        EXPECT_FALSE(Enabled(d, IDC_CS_FORCE));
        // Mode 2 opens the force edit. The 9 typed is stored as 8.
        Choose(d, IDC_CS_SUMMON_MODE, 2);  // 番号で指定
        EXPECT_TRUE(Enabled(d, IDC_CS_FORCE));
        Type(d, IDC_CS_FORCE, "9");
        // Clearing the lifetime box greys the edit, but the 100 is still stored with the flag off.
        Click(d, IDC_CS_LIFE_ON);
        EXPECT_FALSE(Enabled(d, IDC_CS_LIFE));
        Press(d, IDC_CS_OK);
        return true;
    }), IDOK);
    ASSERT_TRUE(cmd.m_pShot);
    EXPECT_EQ(cmd.m_pShot->m_nFactionMode, 2);
    EXPECT_EQ(cmd.m_pShot->m_nFaction, 8);  // held to 0..8
    EXPECT_EQ(cmd.m_pShot->m_bLifeTime, 0);
    EXPECT_EQ(cmd.m_pShot->m_nLifeTime, 100);
    EXPECT_EQ(cmd.m_pShot->m_bZeroScore, 1);
}

TEST_F(CmdShotDlgTest, SummonsCancelChangesNothing) {
    const struct {
        int kind;
        const char* caption;
    } kinds[] = {{13, "ブロック召喚"}, {14, "キャラ召喚"}, {15, "アイテム召喚"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.caption);
        cEdCommand cmd = Existing(k.kind);
        // Index 2 appears as entry position 1, as the first check inside shows.
        cmd.m_pShot->m_nSummonIndex = 2;
        const cEdCommand before = cmd;
        EXPECT_EQ(Run(cmd, 0, k.kind, k.caption, [](HWND d) {
            EXPECT_EQ(Chosen(d, IDC_CS_SUMMON_ENTRY), 1);
            Choose(d, IDC_CS_SUMMON_SRC, 1);
            Choose(d, IDC_CS_FORMATION, 3);
            Type(d, IDC_CS_OFFSET_X, "-12");
            Click(d, IDC_CS_MIRROR_Y);
            Press(d, IDC_CS_CANCEL);
            return true;
        }), 0);
        EXPECT_TRUE(cmd == before);
        // The second run makes only the offset and mirror edits and presses OK; the summon index
        // of 2 must survive.
        EXPECT_EQ(Run(cmd, 0, k.kind, k.caption, [](HWND d) {
            Type(d, IDC_CS_OFFSET_X, "-12");
            Click(d, IDC_CS_MIRROR_Y);
            Press(d, IDC_CS_OK);
            return true;
        }), IDOK);
        EXPECT_EQ(cmd.m_pShot->m_nOffsetX, -12);
        EXPECT_EQ(cmd.m_pShot->m_bMirrorY, 1);
        EXPECT_EQ(cmd.m_pShot->m_nSummonIndex, 2);
    }
}
