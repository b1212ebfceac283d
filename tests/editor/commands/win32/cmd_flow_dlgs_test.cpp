// The flow-operation, stage-clear and game-wait dialogs under Wine, opened through the palette
// as a flow page opens them: a new command's values, the enable rules, OK and Cancel.
#include "editor/commands/app/cmd_flow_res.h"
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
#include <vector>

namespace {

// Types into an edit and leaves it, as a user does: the edit corrects what lies outside its range.
void Enter(HWND dlg, int id, const char* text) {
    // Leave moves focus off the edit, which is when the edit corrects its text: "0" for the stage
    // becomes 1 and "1500" for X becomes 999.
    Type(dlg, id, text);
    Leave(dlg, id);
}
// Copies the parameters into a std::vector so EXPECT_EQ can compare them and print both sides.
std::vector<int32_t> Params(const cEdCommand& c) { return std::vector<int32_t>(c.m_Params.begin(), c.m_Params.end()); }

class CmdFlowDlgTest : public CmdKindTest {
protected:
    // As the flow page opens it; a new command takes its kind from the palette's button.
    int Run(cEdCommand& cmd, int bNew, const char* caption, const cDialogDriver::Act& act, int kind = 0) {
        // kind is only needed for a new command, where the palette clicks its button; existing
        // commands pass 0.
        return CmdKindTest::Run(cmd, bNew, kind, caption, act);
    }
};

TEST_F(CmdFlowDlgTest, ANewGameWaitStoresTwentyWithTimeZero) {
    std::string shown;
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, "ゲームウエイト", [&](HWND h) {
        shown = Text(h, IDC_GAME_WAIT_TIME);
        PressButton(h, 1000);
        return true;
    }, 18), IDOK);
    // Kind 18 shows 20 in its edit for a new command, and that becomes its single parameter.
    EXPECT_EQ(shown, "20");
    EXPECT_EQ(cmd.m_nKind, 18);
    EXPECT_EQ(Params(cmd), std::vector<int32_t>{20});
    EXPECT_EQ(cmd.m_nTime, 0);
    EXPECT_EQ(cmd.m_bParallel, 0);
}

TEST_F(CmdFlowDlgTest, ANewFlowOperationRunsInParallelAndTakesAnIdOnlyWhenAsked) {
    bool idOnAtFirst = true, idOnById = false, idOnAgain = true;
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, "フローの操作", [&](HWND h) {
        // The id list starts disabled, is enabled by target position 2 and is disabled again by
        // position 1.
        idOnAtFirst = Enabled(h, IDC_FLOW_OP_ID);
        Choose(h, IDC_FLOW_OP_TARGET, 2);  // IDで指定
        idOnById = Enabled(h, IDC_FLOW_OP_ID);
        Choose(h, IDC_FLOW_OP_ID, 3);
        Choose(h, IDC_FLOW_OP, 4);
        Choose(h, IDC_FLOW_OP_TARGET, 1);
        idOnAgain = Enabled(h, IDC_FLOW_OP_ID);
        PressButton(h, 1000);
        return true;
    }, 16), IDOK);
    EXPECT_FALSE(idOnAtFirst);
    EXPECT_TRUE(idOnById);
    EXPECT_FALSE(idOnAgain);
    // Operation 4 and target 1 are stored, and the id keeps the 3 picked while it was enabled.
    EXPECT_EQ(Params(cmd), (std::vector<int32_t>{4, 1, 3}));  // a disabled control still stores
    EXPECT_EQ(cmd.m_bParallel, 1);
    EXPECT_EQ(cmd.m_nTime, 0);
}

TEST_F(CmdFlowDlgTest, ANewStageClearGoesToTheNextStageAndCorrectsWhatIsTyped) {
    struct Seen {
        int next = -1;
        std::string stage, x;
        bool stageOn = true, xOn = true, yOn = true, warp = true, stageOnByNumber = false, xOnWarp = false;
    } seen;
    cEdCommand cmd;
    EXPECT_EQ(Run(cmd, 1, "ステージクリア", [&](HWND h) {
        // A new stage clear selects position 0 with stage "1" and warp unticked. The stage, X and
        // Y edits start disabled.
        seen.next = Selected(h, IDC_CLEAR_NEXT);
        seen.stage = Text(h, IDC_CLEAR_STAGE);
        seen.stageOn = Enabled(h, IDC_CLEAR_STAGE);
        seen.warp = IsDlgButtonChecked(h, IDC_CLEAR_WARP) == BST_CHECKED;
        seen.xOn = Enabled(h, IDC_CLEAR_X);
        seen.yOn = Enabled(h, IDC_CLEAR_Y);
        // Position 1 enables the stage edit, and ticking warp enables X and Y.
        Choose(h, IDC_CLEAR_NEXT, 1);  // 番号で指定
        seen.stageOnByNumber = Enabled(h, IDC_CLEAR_STAGE);
        Enter(h, IDC_CLEAR_STAGE, "0");
        Tick(h, IDC_CLEAR_WARP);
        seen.xOnWarp = Enabled(h, IDC_CLEAR_X) && Enabled(h, IDC_CLEAR_Y);
        Enter(h, IDC_CLEAR_X, "1500");
        seen.x = Text(h, IDC_CLEAR_X);
        PressButton(h, 1000);
        return true;
    }, 17), IDOK);
    EXPECT_EQ(seen.next, 0);
    EXPECT_EQ(seen.stage, "1");
    EXPECT_FALSE(seen.stageOn);
    EXPECT_FALSE(seen.warp);
    EXPECT_FALSE(seen.xOn);
    EXPECT_FALSE(seen.yOn);
    EXPECT_TRUE(seen.stageOnByNumber);
    EXPECT_TRUE(seen.xOnWarp);
    EXPECT_EQ(seen.x, "999");
    // The stored values 1, 1, 1, 999 and 0 are the choices made, with each typed number as the
    // edit corrected it.
    EXPECT_EQ(Params(cmd), (std::vector<int32_t>{1, 1, 1, 999, 0}));
    EXPECT_EQ(cmd.m_bParallel, 0);
}

TEST_F(CmdFlowDlgTest, CancelStoresNothing) {
    struct Row {
        int line;
        const char* caption;
        int kind;
        std::vector<int32_t> params;
        std::function<void(HWND)> change;
    };
    // Each row starts from an existing command with time 12, changes one control and then cancels.
    const Row rows[] = {
        {__LINE__, "フローの操作", 16, {2, 2, 5}, [](HWND h) { Choose(h, IDC_FLOW_OP, 0); }},
        {__LINE__, "ステージクリア", 17, {1, 7, 1, 3, 4}, [](HWND h) { Enter(h, IDC_CLEAR_Y, "40"); }},
        {__LINE__, "ゲームウエイト", 18, {55}, [](HWND h) { Enter(h, IDC_GAME_WAIT_TIME, "9"); }},
    };
    for (const Row& row : rows) {
        SCOPED_ROW_AT(row.line, row.caption);
        cEdCommand cmd;
        cmd.m_nKind = (int8_t)row.kind;
        cmd.m_Params.assign(row.params.begin(), row.params.end());
        cmd.m_nTime = 12;
        const cEdCommand before = cmd;
        EXPECT_EQ(Run(cmd, 0, row.caption, [&](HWND h) {
            row.change(h);
            PressButton(h, 1001);
            return true;
        }), 0);
        // The whole command, time included, must equal the copy made before the run.
        EXPECT_TRUE(cmd == before);
    }
    EXPECT_TRUE(plat->boxes.empty());
}

}  // namespace

namespace {

TEST_F(CmdFlowDlgTest, AWarpToAbsoluteCoordinatesClearsBothFlips) {
    struct Seen {
        int type = -1;
        std::string distance;
        bool targetOff = false, flipXOnRelative = false, flipsOffAbsolute = false, flipsClear = false;
        bool flipsBackOn = false, stillClear = false;
    } seen;
    cEdCommand cmd;
    // Kind 20: a new warp shows type 0 and distance 2, with target type, X and flip X disabled.
    EXPECT_EQ(Run(cmd, 1, "ワープ", [&](HWND h) {
        seen.type = Selected(h, IDC_WARP_TYPE);
        seen.distance = Text(h, IDC_WARP_DISTANCE);
        seen.targetOff = !Enabled(h, IDC_WARP_X) && !Enabled(h, IDC_WARP_TARGET_TYPE) && !Enabled(h, IDC_WARP_FLIP_X);
        // Type 2 enables the target type and flips and disables the distance edit.
        Choose(h, IDC_WARP_TYPE, 2);  // 目標座標で指定
        Tick(h, IDC_WARP_FLIP_X);
        Tick(h, IDC_WARP_FLIP_Y);
        seen.flipXOnRelative = Enabled(h, IDC_WARP_FLIP_X) && !Enabled(h, IDC_WARP_DISTANCE);
        // Absolute coordinates both disable and untick the two flips.
        Choose(h, IDC_WARP_TARGET_TYPE, 1);  // 絶対座標
        seen.flipsOffAbsolute = !Enabled(h, IDC_WARP_FLIP_X) && !Enabled(h, IDC_WARP_FLIP_Y);
        seen.flipsClear = !IsDlgButtonChecked(h, IDC_WARP_FLIP_X) && !IsDlgButtonChecked(h, IDC_WARP_FLIP_Y);
        Choose(h, IDC_WARP_TARGET_TYPE, 0);  // back to 相対座標: enabled again, still clear
        seen.flipsBackOn = Enabled(h, IDC_WARP_FLIP_X) && Enabled(h, IDC_WARP_FLIP_Y);
        seen.stillClear = !IsDlgButtonChecked(h, IDC_WARP_FLIP_X) && !IsDlgButtonChecked(h, IDC_WARP_FLIP_Y);
        Tick(h, IDC_WARP_FLIP_Y);
        Choose(h, IDC_WARP_TARGET_TYPE, 2);  // 画面座標: OK stores both clear
        PressButton(h, 1000);
        return true;
    }, 20), IDOK);
    EXPECT_EQ(seen.type, 0);
    EXPECT_EQ(seen.distance, "2");
    EXPECT_TRUE(seen.targetOff);
    EXPECT_TRUE(seen.flipXOnRelative);
    EXPECT_TRUE(seen.flipsOffAbsolute);
    EXPECT_TRUE(seen.flipsClear);
    EXPECT_TRUE(seen.flipsBackOn);
    EXPECT_TRUE(seen.stillClear);
    // A new warp gets its values in m_pMove: direction mode 2, target type 2, both flips clear and
    // distance 2 as first shown.
    ASSERT_TRUE(cmd.m_pMove);
    EXPECT_EQ(cmd.m_pMove->m_nDirMode, 2);
    EXPECT_EQ(cmd.m_pMove->m_nTargetType, 2);
    EXPECT_EQ(cmd.m_pMove->m_bMirrorX, 0);
    EXPECT_EQ(cmd.m_pMove->m_bMirrorY, 0);
    EXPECT_EQ(cmd.m_pMove->m_nDistance, 2);
    EXPECT_EQ(cmd.m_bParallel, 1);
    EXPECT_EQ(cmd.m_nTime, 0);

    // Cancel leaves an existing warp as it was.
    cEdCommand old;
    old.m_nKind = 20;
    // NewMove gives the command its move record before any of its fields are set.
    old.NewMove();
    old.m_pMove->m_nDirMode = 2;
    old.m_pMove->m_bMirrorY = 1;
    const cEdCommand before = old;
    EXPECT_EQ(Run(old, 0, "ワープ", [&](HWND h) {
        // Switching to absolute coordinates clears the flips in the dialog, but cancel must keep
        // mirror Y at 1.
        Choose(h, IDC_WARP_TARGET_TYPE, 1);
        PressButton(h, 1001);
        return true;
    }), 0);
    EXPECT_TRUE(old == before);
}

TEST_F(CmdFlowDlgTest, ANewTargetSettingAimsAtTheHeroWithItsFiltersOff) {
    struct Seen {
        int whom = -1;
        bool filtersOff = false, notSelf = false, notPass = false, forceOn = false, forceOffAny = false;
        bool idOff = false, idOnById = false, rangeOffById = false;
    } seen;
    cEdCommand cmd;
    // Kind 21: a new target setting aims at position 0 with every filter disabled, though not-self
    // and not-pass-invincible start ticked.
    EXPECT_EQ(Run(cmd, 1, "ターゲットの設定", [&](HWND h) {
        seen.whom = Selected(h, IDC_TARGET_WHOM);
        seen.filtersOff = true;
        for (int id : {IDC_TARGET_RANGE, IDC_TARGET_FORCE, IDC_TARGET_ANY_FORCE, IDC_TARGET_BY_ID, IDC_TARGET_ID,
                       IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_HIT_INVINCIBLE, IDC_TARGET_NOT_PASS_INVINCIBLE,
                       IDC_TARGET_NOT_BLOCK})
            seen.filtersOff = seen.filtersOff && !Enabled(h, id);
        seen.notSelf = IsDlgButtonChecked(h, IDC_TARGET_NOT_SELF) == BST_CHECKED;
        seen.notPass = IsDlgButtonChecked(h, IDC_TARGET_NOT_PASS_INVINCIBLE) == BST_CHECKED;
        Choose(h, IDC_TARGET_WHOM, 2);  // 最も近いキャラ
        // Position 2 enables force and range, but the id edit stays disabled until by-id is
        // ticked.
        seen.forceOn = Enabled(h, IDC_TARGET_FORCE) && Enabled(h, IDC_TARGET_RANGE);
        seen.idOff = !Enabled(h, IDC_TARGET_ID);
        Tick(h, IDC_TARGET_ANY_FORCE);
        // Ticking any-force disables the force list.
        seen.forceOffAny = !Enabled(h, IDC_TARGET_FORCE);
        Tick(h, IDC_TARGET_BY_ID);
        seen.idOnById = Enabled(h, IDC_TARGET_ID);
        Choose(h, IDC_TARGET_WHOM, 3);
        // Position 3 disables range while leaving not-block enabled.
        seen.rangeOffById = !Enabled(h, IDC_TARGET_RANGE) && Enabled(h, IDC_TARGET_NOT_BLOCK);
        PressButton(h, 1000);
        return true;
    }, 21), IDOK);
    EXPECT_EQ(seen.whom, 0);
    EXPECT_TRUE(seen.filtersOff);
    EXPECT_TRUE(seen.notSelf);
    EXPECT_TRUE(seen.notPass);
    EXPECT_TRUE(seen.forceOn);
    EXPECT_TRUE(seen.idOff);
    EXPECT_TRUE(seen.forceOffAny);
    EXPECT_TRUE(seen.idOnById);
    EXPECT_TRUE(seen.rangeOffById);
    // Ten parameters are stored, starting with whom at 3, and the command runs in parallel.
    EXPECT_EQ(Params(cmd), (std::vector<int32_t>{3, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(cmd.m_bParallel, 1);
}

}  // namespace
