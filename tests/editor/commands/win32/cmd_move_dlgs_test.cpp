// The movement dialogs under Wine, opened through the palette as a flow page opens them: the
// distance ÷ speed check on OK, a new command's values, the enable rules, OK and Cancel.
#include "editor/commands/app/cmd_move_res.h"
#include "editor/commands/app/commands_res.h"
#include "editor/core/globals.h"
#include "tests/editor/commands/win32/cmd_kind_test.h"
#include "editor/commands/cmd_dlg.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// IsWindowVisible also asks whether the parents are shown, and the distance ÷ speed note is hidden
// rather than greyed out, so Enabled would not tell whether it is there.
bool Shown(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)) != 0; }
// Sent rather than posted, so from the driving thread this returns only once the dialog's thread
// has handled the click. A refused OK can then be checked while the dialog is still open.
void Click(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }

// Runs each movement dialog through CmdKindTest::Run, with the kind last so that tests on an
// existing record can leave it out.
class CmdMoveDlgTest : public CmdKindTest {
protected:
    // As the flow page opens it; a new command takes its kind from the palette's button.
    int Run(cEdCommand& cmd, int bNew, const char* caption, const cDialogDriver::Act& act, int kind = 0) {
        // The kind is used only to pick the palette's button when bNew is set. For an existing
        // record the palette goes by the record's own m_nKind, so the default 0 does not matter
        // there.
        return CmdKindTest::Run(cmd, bNew, kind, caption, act);
    }
};

// One fixture's plat records the boxes of both runs below, so the second run's count of 1 means it
// added none.
TEST_F(CmdMoveDlgTest, OkChecksDistanceOverSpeedAsShown) {
    struct Seen {
        bool ratioHidden = false, timeOffBySpeed = false;
        std::string ratio;
        bool openAfterRefusal = false;
        size_t boxes = 0;
    } seen;
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, "直線移動", [&](HWND h) {
        seen.ratioHidden = !Shown(h, IDC_MV_RATIO) && !Shown(h, IDC_MV_RATIO_NOTE);
        // Mode 2 makes speed and distance decide the time: the time edit greys out and the ratio
        // line appears.
        Choose(h, IDC_MV_TIME_MODE, 2);  // 速度と距離を指定
        seen.timeOffBySpeed = !Enabled(h, IDC_MV_TIME) && Shown(h, IDC_MV_RATIO);
        SetDlgItemTextA(h, IDC_MV_SPEED, "200");
        // 0.08 is inside the refused band between -0.10 and 0.10, so this OK must fail.
        SetDlgItemTextA(h, IDC_MV_DISTANCE, "1");  // hbl: 16 ÷ 200 = 0.08
        Click(h, 1000);
        // Read before the dialog is pressed again, to prove the refusal came from this first OK.
        seen.boxes = plat->boxes.size();
        seen.openAfterRefusal = IsWindowVisible(h) != 0;
        // With 2 hbl the ratio is 32 ÷ 200 = 0.16. The ratio line follows the typed distance
        // before OK, as its text checked below shows.
        SetDlgItemTextA(h, IDC_MV_DISTANCE, "2");
        seen.ratio = Text(h, IDC_MV_RATIO);
        PressButton(h, 1000);
        return true;
    }, 2), IDOK);
    EXPECT_TRUE(seen.ratioHidden);
    EXPECT_TRUE(seen.timeOffBySpeed);
    EXPECT_EQ(seen.boxes, 1u);
    EXPECT_TRUE(seen.openAfterRefusal);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
    EXPECT_EQ(seen.ratio, "距離(dot)÷速度　＝　0.16 (※分身は無視)");
    ASSERT_TRUE(cmd.m_pMove);
    // The second OK stores the mode and values that were on screen when the ratio passed.
    EXPECT_EQ(cmd.m_pMove->m_nTimeMode, 2);
    EXPECT_EQ(cmd.m_pMove->m_nDistance, 2);
    EXPECT_EQ(cmd.m_pMove->m_nSpeed, 200);
    EXPECT_EQ(cmd.m_pMove->m_nMaxSpeed, 200);
    // The greyed time edit still stores the 1 a new command shows.
    EXPECT_EQ(cmd.m_nTime, 1);

    // The unit shown at OK decides: 20 dots at -200 is the bound itself and passes.
    cEdCommand dots;
    // A second new command, of kind 3, opened through its own palette button.
    EXPECT_EQ(Run(dots, 1, "地上折り返し移動", [&](HWND h) {
        Choose(h, IDC_MV_TIME_MODE, 2);
        Choose(h, IDC_MV_UNIT, 1);
        SetDlgItemTextA(h, IDC_MV_SPEED, "-200");
        SetDlgItemTextA(h, IDC_MV_DISTANCE, "20");
        PressButton(h, 1000);
        return true;
    }, 3), IDOK);
    // Still the one box from the first dialog, so 20 dots at -200 was accepted on the first press.
    EXPECT_EQ(plat->boxes.size(), 1u);
    ASSERT_TRUE(dots.m_pMove);
    EXPECT_EQ(dots.m_pMove->m_nDistanceUnit, 1);
    EXPECT_EQ(dots.m_pMove->m_nSpeed, -200);
}

// Checks the form a new circle opens with, then presses OK without changes.
TEST_F(CmdMoveDlgTest, ANewCircleGoesBySpeedOnceRoundWithRadiusSix) {
    struct Seen {
        int mode = -1;
        std::string speed, start, end, radius;
        bool timeOff = false;
    } seen;
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, "円移動", [&](HWND h) {
        seen.mode = Selected(h, IDC_MV_TIME_MODE);
        seen.speed = Text(h, IDC_MV_SPEED);
        seen.start = Text(h, IDC_MV_START);
        seen.end = Text(h, IDC_MV_END);
        seen.radius = Text(h, IDC_MV_RADIUS);
        // In mode 1 only the speed decides the time, so both time edits are greyed and the speed
        // edit is open.
        seen.timeOff = !Enabled(h, IDC_MV_TIME) && !Enabled(h, IDC_MV_TIME_CLONE) && Enabled(h, IDC_MV_SPEED);
        PressButton(h, 1000);
        return true;
    }, 4), IDOK);
    EXPECT_EQ(seen.mode, 1);
    EXPECT_EQ(seen.speed, "20");
    EXPECT_EQ(seen.start, "0");
    EXPECT_EQ(seen.end, "360");
    EXPECT_EQ(seen.radius, "6");
    EXPECT_TRUE(seen.timeOff);
    ASSERT_TRUE(cmd.m_pMove);
    EXPECT_EQ(cmd.m_pMove->m_nTimeMode, 1);
    EXPECT_EQ(cmd.m_pMove->m_nRadius, 6);
    // The stored distance is the 360 the end field showed.
    EXPECT_EQ(cmd.m_pMove->m_nDistance, 360);
    EXPECT_TRUE(plat->boxes.empty());
}

// Target mode with absolute coordinates greys the flip boxes, clears them and opens the coordinate
// edits in place of the direction.
TEST_F(CmdMoveDlgTest, ALinearMoveToAnAbsoluteTargetStoresNoFlips) {
    bool flipsOff = false;
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, "直線移動", [&](HWND h) {
        Choose(h, IDC_MV_DIR_MODE, 1);  // 目標座標で指定
        Choose(h, IDC_MV_TARGET_KIND, 2);  // 絶対座標
        flipsOff = !Enabled(h, IDC_MV_FLIP_X) && !Enabled(h, IDC_MV_FLIP_Y) && !IsDlgButtonChecked(h, IDC_MV_FLIP_X) &&
                   Enabled(h, IDC_MV_X) && !Enabled(h, IDC_MV_DIR);
        PressButton(h, 1000);
        return true;
    }, 2), IDOK);
    EXPECT_TRUE(flipsOff);
    ASSERT_TRUE(cmd.m_pMove);
    EXPECT_EQ(cmd.m_pMove->m_nTargetType, 2);
    // OK stores the cleared boxes, not the record's defaults.
    EXPECT_EQ(cmd.m_pMove->m_bMirrorX, 0);  // 1 in a fresh record
    EXPECT_EQ(cmd.m_pMove->m_bMirrorY, 0);
}

// The group box of the time, speed and distance controls; the ground-turn dialog names it its own way.
TEST_F(CmdMoveDlgTest, TimeGroupBoxIsNamedForEachKind) {
    // The row's line travels with it so that SCOPED_ROW_AT can tie a failure to the row.
    struct Row {
        int line, kind;
        const char* caption;
        const char* group;
    };
    // Kind 3 names its group 速さ where the others say 速度; kinds 4 and 8 are not in the table.
    const Row rows[] = {
        {__LINE__, 2, "直線移動", "時間・速度・距離"}, {__LINE__, 3, "地上折り返し移動", "時間・速さ・距離"},
        {__LINE__, 5, "突撃移動", "時間・速度・距離"}, {__LINE__, 6, "誘導移動", "時間・速度・距離"},
        {__LINE__, 7, "画面外回避移動", "時間・速度・距離"},
    };
    for (const Row& row : rows) {
        SCOPED_ROW_AT(row.line, row.caption);
        cEdCommand cmd;
        cmd.m_nKind = (int8_t)row.kind;
        // NewMove gives the record its movement data, so the palette opens the kind's dialog at
        // once (bNew 0).
        cmd.NewMove();
        std::string group;
        Run(cmd, 0, row.caption, [&](HWND h) {
            // Any Button child with the group-box style whose text starts with 時間 counts; if
            // several match, the last one wins.
            for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                char cls[16] = {}, text[64] = {};
                GetClassNameA(c, cls, sizeof cls);
                GetWindowTextA(c, text, sizeof text);
                if (lstrcmpiA(cls, "Button") == 0 && (GetWindowLongPtrA(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                    std::string(text).rfind("時間", 0) == 0)
                    group = text;
            }
            // Only the caption is wanted, so the dialog is cancelled and the result is not
            // checked.
            PressButton(h, 1001);
            return true;
        });
        EXPECT_EQ(group, row.group);
    }
}

// Each kind runs twice on a fresh record, Cancel first and then OK, with the same edits both
// times.
TEST_F(CmdMoveDlgTest, EachKindsOkStoresAndCancelStoresNothing) {
    struct Row {
        int line, kind;
        const char* caption;
    };
    const Row rows[] = {
        {__LINE__, 2, "直線移動"},     {__LINE__, 3, "地上折り返し移動"}, {__LINE__, 4, "円移動"},
        {__LINE__, 5, "突撃移動"},     {__LINE__, 6, "誘導移動"},         {__LINE__, 7, "画面外回避移動"},
        {__LINE__, 8, "移動の無効化"},
    };
    for (const Row& row : rows) {
        SCOPED_ROW_AT(row.line, row.caption);
        // 1001 is キャンセル and 1000 is OK, as the expected results IDOK and 0 show.
        for (int button : {1001, 1000}) {
            cEdCommand cmd;
            cmd.m_nKind = (int8_t)row.kind;
            cmd.NewMove();
            cmd.m_pMove->m_nDistance = 4;  // inside every dialog's range, so nothing is corrected
            cmd.m_nTime = 5;
            const cEdCommand before = cmd;
            EXPECT_EQ(Run(cmd, 0, row.caption, [&](HWND h) {
                // The edits touch only the fields every kind shares: the time and the parallel
                // box.
                SetDlgItemTextA(h, IDC_MV_TIME, "77");
                Tick(h, IDC_MV_PARALLEL);
                PressButton(h, button);
                return true;
            }), button == 1000 ? IDOK : 0);
            if (button == 1001) {
                EXPECT_TRUE(cmd == before);
            } else {
                // OK stores the shared fields, while the movement block compares equal to the
                // record as it was.
                EXPECT_EQ(cmd.m_nTime, 77);
                EXPECT_EQ(cmd.m_bParallel, 1);
                EXPECT_TRUE(*cmd.m_pMove == *before.m_pMove);  // an existing record keeps its settings
            }
        }
    }
    // Fourteen runs with a distance already in range, and none showed a box.
    EXPECT_TRUE(plat->boxes.empty());
}

}  // namespace
