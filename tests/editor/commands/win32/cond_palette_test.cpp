// The condition palette and the seven condition dialogs under Wine, opened directly on a
// condition as a condition list opens them and driven from a second thread with the mouse.
#include "data/file_name.h"
#include "data/flow_tables.h"
#include "data/stage.h"
#include "data/var_name.h"
#include "editor/commands/app/cond_res.h"
#include "editor/controls/app/controls_res.h"
#include "editor/commands/cond_palette.h"
#include "editor/core/globals.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Tests the condition palette and the seven per-kind condition dialogs it opens. Each test builds
// an EDIT_CONTEXT on a cEdCondition and runs the palette modally, while cDialogDriver objects
// created beforehand find windows by caption and click, choose and type in them. The helpers send
// the same notifications a user's action sends, so the dialogs' own handlers run. The fixture
// records message boxes in plat and names common variable 7 and stage variable 3. It also sets the
// scroll state names, creates a data directory for saved names, and marks one editor frame as open
// by putting the fixed non-null kFrame into its pointer. TearDown checks that every dialog has
// left g_WndList.
cPropSheet* const kFrame = reinterpret_cast<cPropSheet*>(uintptr_t{0x1000});

// Clicks the control with the mouse rather than by message and reports whether the click could be
// made; drivers give up when it is false.
bool ClickId(HWND dlg, int id) { return ClickControl(GetDlgItem(dlg, id)); }

std::string Text(HWND dlg, int id) { return WindowText(GetDlgItem(dlg, id)); }
bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
int Count(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, CB_GETCOUNT, 0, 0); }
// Reads entry pos of a combo box into a buffer that starts empty and holds up to 255 bytes.
std::string Item(HWND dlg, int id, int pos) {
    char buf[256] = "";
    SendDlgItemMessageA(dlg, id, CB_GETLBTEXT, (WPARAM)pos, (LPARAM)buf);
    return buf;
}
// Chooses a line of a drop-down list as the list reports a user's choice.
void Choose(HWND dlg, int id, int pos) {
    // CB_SETCURSEL sends no notification by itself, so the CBN_SELCHANGE command is sent to the
    // dialog to run its selection handler.
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, (WPARAM)pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}
// Replaces an edit's text as typing does.
void Type(HWND dlg, int id, const char* text) {
    HWND e = GetDlgItem(dlg, id);
    // Selecting everything and sending one backspace empties the edit; each character then passes
    // through the edit's own input handling, so "-25" arrives as '-', '2' and '5'.
    SendMessageA(e, EM_SETSEL, 0, -1);
    SendMessageA(e, WM_CHAR, VK_BACK, 1);
    // The unsigned char cast keeps bytes above 127 from becoming negative WPARAM values.
    for (const char* p = text; *p; p++) SendMessageA(e, WM_CHAR, (WPARAM)(unsigned char)*p, 1);
}

class CondPaletteTest : public ScratchTest {
protected:
    cRecordingPlatform* plat = nullptr;
    size_t m_nWindowsBefore = 0;

    void SetUp() override {
        ScratchTest::SetUp();
        // Records the message boxes the dialogs raise; most tests expect plat->boxes to stay
        // empty.
        plat = new cRecordingPlatform;
        m_nWindowsBefore = g_WndList.m_lWnd.size();
        g_GValInfo.assign(kCommonVarCount, cEdVarName());
        g_GValInfo[7].m_strName = "score";
        // Only stage variable 3 and common variable 7 are named, so their entries are known in the
        // lists.
        g_Stage.m_vVarName.assign(256, cEdVarName());
        g_Stage.m_vVarName[3].m_strName = "door";
        // Two scroll state names, with the list ending in an empty string.
        const cString scroll[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
        InitScrollKindTable(scroll);
        // Renamed common names are saved under data, so the directory must exist;
        // AFailedSaveOfTheNamesIsReportedWithTheFileName removes it.
        std::filesystem::create_directory("data");
        // Unless a test changes it, a character's frame counts as open, which leaves the distance
        // condition enabled.
        OpenFrame(kCharaFrame);
    }
    void TearDown() override {
        OpenFrame(kNoFrame);
        g_GValInfo.clear();
        g_Stage.m_vVarName.clear();
        // Every dialog that the test opened must have removed itself from g_WndList again.
        EXPECT_EQ(g_WndList.m_lWnd.size(), m_nWindowsBefore);
        delete plat;
        ScratchTest::TearDown();
    }
    enum Frame { kNoFrame, kBlockFrame, kCharaFrame, kItemFrame };
    static void OpenFrame(Frame f) {
        // Exactly one of the three frame pointers points at kFrame, or none does for kNoFrame.
        g_EdState.m_lpBlockDataFrame = f == kBlockFrame ? kFrame : nullptr;
        g_EdState.m_lpCharaDataFrame = f == kCharaFrame ? kFrame : nullptr;
        g_EdState.m_lpItemDataFrame = f == kItemFrame ? kFrame : nullptr;
    }
    static int Run(cEdCondition& cond, int bNew, int bDistanceOk = 0) {
        EDIT_CONTEXT ctx;
        ctx.lpRecord = &cond;
        ctx.bNew = bNew;
        ctx.bDistanceOk = bDistanceOk;
        // Modal, so it returns only once the palette or the kind dialog closes; the drivers must
        // already be running before this call.
        cEdCondPaletteDlg dlg(IDD_COND_PALETTE, nullptr, 1, &ctx, &g_WndList, nullptr, TRUE);
        return dlg.DoModal(0);
    }
};

// Captions indexed by condition kind 1 to 7, used by the drivers to find each kind's dialog.
const char* const kCaption[8] = {"",         "コモン変数条件",  "ステージ変数条件", "キャラ変数条件",
                                 "ステータス条件", "ステータス条件2", "ステータス条件3", "距離条件"};

}  // namespace

TEST_F(CondPaletteTest, DistanceIsGreyedWhileABlockOrAnItemIsEdited) {
    struct Row { int line; Frame frame; int layer; int distanceOk; bool enabled; };
    // Distance is enabled only while a character frame is open; the layer and bDistanceOk make no
    // difference across these rows.
    const Row rows[] = {
        {__LINE__, kBlockFrame, 1, 0, false},  // the character layer current does not matter
        {__LINE__, kItemFrame, 1, 1, false},
        {__LINE__, kCharaFrame, 0, 0, true},
        {__LINE__, kCharaFrame, 1, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, &r - rows);
        OpenFrame(r.frame);
        g_EdState.m_nLayer = r.layer;
        cEdCondition cond;
        const cEdCondition before = cond;
        std::string labels;
        // Starts as the opposite of the expectation, so a driver that never runs cannot pass the
        // check.
        bool enabled = !r.enabled;
        cDialogDriver palette("条件", [&](HWND d) {
            // Buttons 1267 to 1273 carry the seven kinds' captions in kind order, and 1273 is
            // distance.
            for (int k = 1; k <= 7; k++) labels += Text(d, 1266 + k) + "/";
            enabled = Enabled(d, 1273);
            if (!ClickId(d, 1273)) return false;
            if (!enabled) {
                // A greyed button does nothing: the palette is still there to be closed.
                WaitFor([&] { return !IsWindowVisible(d); }, 300);
                // Closing the palette by hand makes Run return 0.
                PostMessageA(d, WM_CLOSE, 0, 0);
            }
            return true;
        });
        // With distance greyed, this driver looks for a caption that never appears with a limit of
        // 1, so found must come out false; otherwise 1001 closes the distance dialog.
        cDialogDriver distance(r.enabled ? "距離条件" : "no such dialog", [](HWND d) { return ClickId(d, 1001); },
                               nullptr, r.enabled ? 30000 : 1);
        const int result = Run(cond, 1, r.distanceOk);
        palette.Join();
        distance.Join();
        EXPECT_TRUE(palette.found) << palette.missed;
        EXPECT_EQ(distance.found, r.enabled) << distance.missed;
        EXPECT_EQ(enabled, r.enabled);
        EXPECT_EQ(labels, "コモン変数条件/ステージ変数条件/キャラ変数条件/ステータス条件/ステータス条件2/"
                          "ステータス条件3/距離条件/");
        EXPECT_EQ(result, 0);
        // Only the greyed case is required to leave the condition untouched.
        if (!r.enabled) EXPECT_TRUE(cond == before);
    }
}

TEST_F(CondPaletteTest, ANewConditionOpensOnItsKindsDefaults) {
    // Each row pairs control IDs with the text each one shows on a new condition of that kind.
    struct Row { int line; int kind; std::vector<std::pair<int, std::string>> shown; };
    const Row rows[] = {
        {__LINE__, 1, {{1045, "001 "}, {1046, "0"}, {1048, "である"}}},
        {__LINE__, 2, {{1049, "001 "}, {1046, "0"}, {1048, "である"}}},
        {__LINE__, 3, {{1429, "1 キャラ変数-1"}, {1046, "0"}, {1048, "である"}}},
        {__LINE__, 4, {{11175, "ステータス"}, {1400, "自分"}, {1401, "キャラ変数"}, {1402, "1 キャラ変数-1"},
                       {11177, "定数"}, {1403, "0"}, {1407, "である"}}},
        {__LINE__, 5, {{11174, "自分"}, {1173, "透明"}, {1397, "OFF"}, {1048, "である"}}},
        {__LINE__, 6, {{11174, "自分"}, {1173, "左向き"}, {1048, "なら"}}},
        {__LINE__, 7, {{1049, "横"}, {1183, "10"}, {1048, "以内"}}},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.kind);
        cEdCondition cond;
        std::vector<std::string> seen;
        bool bitmapHidden = false;
        // The palette button 1266 + kind opens that kind's dialog.
        cDialogDriver palette("条件", [&](HWND d) { return ClickId(d, 1266 + r.kind); });
        cDialogDriver kind(kCaption[r.kind], [&](HWND d) {
            // Control 1075 must be hidden on the dialog of every kind.
            bitmapHidden = !IsWindowVisible(GetDlgItem(d, 1075));
            for (auto& [id, text] : r.shown) seen.push_back(Text(d, id));
            return ClickId(d, 1000);
        });
        EXPECT_EQ(Run(cond, 1), IDOK);
        palette.Join();
        kind.Join();
        EXPECT_TRUE(palette.found) << palette.missed;
        EXPECT_TRUE(kind.found) << kind.missed;
        EXPECT_TRUE(bitmapHidden);
        // ASSERT stops the row before the loop indexes past a shorter seen.
        ASSERT_EQ(seen.size(), r.shown.size());
        for (size_t i = 0; i < seen.size(); i++) EXPECT_EQ(seen[i], r.shown[i].second) << r.shown[i].first;
        // OK on a new condition writes the chosen kind into the record.
        EXPECT_EQ(cond.m_nKind, r.kind);
    }
}

TEST_F(CondPaletteTest, OkStoresTheControlsAndCancelOrEscStoresNothing) {
    struct Row {
        int line;
        cEdCondition cond;
        std::function<void(HWND)> edit;
        std::function<void(cEdCondition&)> expect;
    };
    auto make = [](int kind, std::function<void(cEdCondition&)> f) {
        cEdCondition c;
        c.m_nKind = (int8_t)kind;
        f(c);
        return c;
    };
    // Combo positions store the index one up: position 2 stores variable 3 and position 9 stores
    // 10. Typed values are clamped, so 1234567 becomes 999999 and a distance of 55 becomes 40.
    const Row rows[] = {
        {__LINE__, make(1, [](cEdCondition& c) { c.m_nVarIndex = 7; c.m_nValue = 10; }),
         [](HWND d) { Choose(d, 1045, 2); Type(d, 1046, "-25"); Choose(d, 1048, 3); },
         [](cEdCondition& c) { c.m_nVarIndex = 3; c.m_nValue = -25; c.m_nCompare = 3; }},
        {__LINE__, make(2, [](cEdCondition& c) { c.m_nVarIndex = 3; }),
         [](HWND d) { Choose(d, 1049, 9); Type(d, 1046, "1234567"); },
         [](cEdCondition& c) { c.m_nVarIndex = 10; c.m_nValue = 999999; }},
        {__LINE__, make(3, [](cEdCondition& c) { c.m_nVarIndex = 2; }),
         [](HWND d) { Choose(d, 1429, 7); Choose(d, 1048, 5); },
         [](cEdCondition& c) { c.m_nVarIndex = 8; c.m_nCompare = 5; }},
        {__LINE__, make(4, [](cEdCondition& c) { c.m_nVarIndex = 1; c.m_nRightVarIndex = 1; c.m_nStatus = 1; c.m_nValue = 50; c.m_bPercent = 1; c.m_nCompare = 3; }),
         [](HWND d) { Choose(d, 11177, 1); Type(d, 1048, "1"); Type(d, 1054, "6"); Choose(d, 1407, 2); },
         [](cEdCondition& c) { c.m_nRightKind = 1; c.m_nRandomMin = 1; c.m_nRandomMax = 6; c.m_nCompare = 2; }},
        {__LINE__, make(5, [](cEdCondition& c) { c.m_nStatus = 3; c.m_nVarIndex = 2; }),
         [](HWND d) { Choose(d, 1173, 4); Choose(d, 1397, 3); },
         [](cEdCondition& c) { c.m_nStatus = 5; c.m_nVarIndex = 4; }},  // 巨大化 ×16
        {__LINE__, make(6, [](cEdCondition& c) { c.m_nStatus = 3; c.m_nCompare = 1; }),
         [](HWND d) { Choose(d, 11174, 1); Choose(d, 1173, 0); Choose(d, 1048, 0); },
         [](cEdCondition& c) { c.m_nSubject = 1; c.m_nStatus = 0; c.m_nCompare = 0; }},
        {__LINE__, make(7, [](cEdCondition& c) { c.m_nValue = 10; }),
         [](HWND d) { Choose(d, 1049, 6); Type(d, 1183, "55"); Choose(d, 1048, 1); },
         [](cEdCondition& c) { c.m_nAxis = 6; c.m_nValue = 40; c.m_nCompare = 1; }},
    };
    for (const Row& r : rows) {
        // キャンセル, Esc (the dialog manager's IDCANCEL) and OK.
        for (int button : {1001, IDCANCEL, 1000}) {
            SCOPED_ROW_AT(r.line, button);
            // Each run starts from the same stored condition; expected takes the row's changes
            // only when OK is pressed.
            cEdCondition cond = r.cond;
            cDialogDriver kind(kCaption[r.cond.m_nKind], [&](HWND d) {
                r.edit(d);
                // Esc is sent as a key, so the dialog manager turns it into IDCANCEL.
                return button == IDCANCEL ? PressKeyIn(d, VK_ESCAPE) : ClickId(d, button);
            });
            const int result = Run(cond, 0);
            kind.Join();
            EXPECT_TRUE(kind.found) << kind.missed;
            cEdCondition expected = r.cond;
            if (button == 1000) r.expect(expected);
            EXPECT_EQ(result, button == 1000 ? IDOK : 0);
            // The two field checks print their values if the whole-record comparison fails.
            EXPECT_TRUE(cond == expected);
            EXPECT_EQ(cond.m_nVarIndex, expected.m_nVarIndex);
            EXPECT_EQ(cond.m_nValue, expected.m_nValue);
        }
    }
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(CondPaletteTest, StatusRangesAndListsFollowTheItemAndSubject) {
    cEdCondition cond;
    cond.m_nKind = 4;
    cond.m_nStatus = 1;  // HP
    // HP with 500 and percent on, so the percent box starts enabled and checked.
    cond.m_nValue = 500;
    cond.m_bPercent = 1;
    cDialogDriver kind("ステータス条件", [&](HWND d) {
        EXPECT_TRUE(Enabled(d, 1175));
        EXPECT_EQ(SendDlgItemMessageA(d, 1175, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_FALSE(Enabled(d, 1402));  // HP has no variable
        EXPECT_FALSE(Enabled(d, 11176));
        EXPECT_FALSE(Enabled(d, 1048));
        EXPECT_FALSE(Enabled(d, 11178));
        Choose(d, 1401, 5);  // キャラID: -99..99, no percent
        EXPECT_FALSE(Enabled(d, 1175));
        EXPECT_EQ(SendDlgItemMessageA(d, 1175, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(Text(d, 1403), "99");
        Choose(d, 1400, 2);  // システム
        EXPECT_EQ(Count(d, 1401), 5);
        EXPECT_EQ(Item(d, 1401, 0), "時間");
        EXPECT_EQ(Item(d, 1401, 4), "残り人数");
        Choose(d, 1401, 0);  // 時間: -999..999
        // The time range clamps 5000 to 999 while the dialog is still open.
        Type(d, 1403, "5000");
        EXPECT_EQ(Text(d, 1403), "999");
        // A variable source greys the subject list and enables the variable lists.
        Choose(d, 11175, 1);  // 変数
        EXPECT_TRUE(Enabled(d, 1402));
        EXPECT_TRUE(Enabled(d, 1405));
        EXPECT_FALSE(Enabled(d, 1400));
        // The common list has one line fewer than the kCommonVarCount names; in the stage list,
        // position 2 shows variable 3.
        EXPECT_EQ(Count(d, 1402), kCommonVarCount - 1);
        Choose(d, 11176, 1);
        EXPECT_EQ(Item(d, 1402, 2), "003 door");
        return ClickId(d, 1000);
    });
    EXPECT_EQ(Run(cond, 0), IDOK);
    kind.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    // The subject chosen before switching to a variable source is still stored as 2.
    EXPECT_EQ(cond.m_nLeftSource, 1);
    EXPECT_EQ(cond.m_nLeftScope, 1);
    EXPECT_EQ(cond.m_nSubject, 2);
    EXPECT_EQ(cond.m_nValue, 999);
    EXPECT_EQ(cond.m_bPercent, 0);
}

TEST_F(CondPaletteTest, AVariableAboveEightOnTheRightIsKept) {
    cEdCondition cond;
    cond.m_nKind = 4;
    cond.m_nRightKind = 3;
    cond.m_nVarIndex = 1;
    cond.m_nRightVarIndex = 200;
    const cEdCondition before = cond;
    cDialogDriver kind("ステータス条件", [&](HWND d) {
        // Combo 1051 shows the stored 200 as its text, and OK keeps the record unchanged.
        EXPECT_EQ(Text(d, 1051), "200 ");
        EXPECT_EQ(Text(d, 1402), "1 キャラ変数-1");
        return ClickId(d, 1000);
    });
    EXPECT_EQ(Run(cond, 0), IDOK);
    kind.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_TRUE(cond == before);
}

TEST_F(CondPaletteTest, Status2SwitchesStatesAndNumberingWithTheSubject) {
    cEdCondition cond;
    cond.m_nKind = 5;
    cond.m_nStatus = 2;  // 向き固定, position 1
    cDialogDriver kind("ステータス条件2", [&](HWND d) {
        EXPECT_EQ(Text(d, 1173), "向き固定");
        // The system subject replaces the state list with two entries and fills 1397 from the
        // scroll names set in SetUp.
        Choose(d, 11174, 2);
        EXPECT_EQ(Count(d, 1173), 2);
        EXPECT_EQ(Text(d, 1173), "縦スクロール");
        EXPECT_EQ(Item(d, 1397, 1), "オートスクロール");
        Choose(d, 1397, 1);
        return ClickId(d, 1000);
    });
    EXPECT_EQ(Run(cond, 0), IDOK);
    kind.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    // Position 1 of 1397 is stored as is, not one up as in the variable lists.
    EXPECT_EQ(cond.m_nSubject, 2);
    EXPECT_EQ(cond.m_nStatus, 1);
    EXPECT_EQ(cond.m_nVarIndex, 1);
}

TEST_F(CondPaletteTest, RenamingACommonVariableIsSavedAtOnceEvenWhenCancelled) {
    cEdCondition cond;
    cond.m_nKind = 1;
    cond.m_nVarIndex = 7;
    const cEdCondition before = cond;
    std::string listed;
    cDialogDriver kind("コモン変数条件", [&](HWND d) {
        // Button 1050 opens the name prompt, which the input driver below answers.
        if (!ClickId(d, 1050)) return false;
        // The list updates only once the prompt has closed.
        WaitFor([&] { return Text(d, 1045) == "007 hiscore"; }, 10000);
        listed = Text(d, 1045);
        return ClickId(d, 1001);
    });
    cDialogDriver input("変数名の入力", [](HWND d) {
        HWND edit = GetDlgItem(d, IDC_INPUT_EDIT);
        if (!edit) return false;
        SetWindowTextA(edit, "hiscore");
        PressButton(d, IDC_INPUT_OK);
        return true;
    });
    EXPECT_EQ(Run(cond, 0), 0);
    kind.Join();
    input.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_TRUE(input.found) << input.missed;
    EXPECT_EQ(listed, "007 hiscore");
    // Cancel leaves the condition as it was, but the new name is already in g_GValInfo and in the
    // saved file.
    EXPECT_TRUE(cond == before);
    EXPECT_EQ(g_GValInfo[7].m_strName, "hiscore");
    cVector<cEdVarName> saved;
    ASSERT_TRUE(LoadGValInfo(saved, g_FileName[FN_GVAL_INFO].Str()));
    EXPECT_EQ(saved[7].m_strName, "hiscore");
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(CondPaletteTest, AFailedSaveOfTheNamesIsReportedWithTheFileName) {
    std::filesystem::remove("data");  // nowhere to write
    cEdCondition cond;
    cond.m_nKind = 1;
    cond.m_nVarIndex = 7;
    cDialogDriver kind("コモン変数条件", [&](HWND d) {
        if (!ClickId(d, 1050)) return false;
        WaitFor([&] { return Text(d, 1045) == "007 x"; }, 10000);
        // OK still returns IDOK; the failed save is reported on its own.
        return ClickId(d, 1000);
    });
    cDialogDriver input("変数名の入力", [](HWND d) {
        HWND edit = GetDlgItem(d, IDC_INPUT_EDIT);
        if (!edit) return false;
        SetWindowTextA(edit, "x");
        PressButton(d, IDC_INPUT_OK);
        return true;
    });
    EXPECT_EQ(Run(cond, 0), IDOK);
    kind.Join();
    input.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    ASSERT_EQ(plat->boxes.size(), 1u);
    // The only message box must contain the path of the names file.
    EXPECT_NE(plat->boxes[0].text.find("data\\GValInfo.dat"), std::string::npos) << plat->boxes[0].text;
}

TEST_F(CondPaletteTest, AStoredKindOutsideTheTableIsRefused) {
    // 0, 8 and -1 all fall outside kinds 1 to 7.
    for (int kind : {0, 8, -1}) {
        cEdCondition cond;
        cond.m_nKind = (int8_t)kind;
        const cEdCondition before = cond;
        EXPECT_EQ(Run(cond, 0), 0) << kind;
        EXPECT_TRUE(cond == before) << kind;
    }
    // Each refused kind shows one box, in order, so box 1 belongs to kind 8.
    ASSERT_EQ(plat->boxes.size(), 3u);
    EXPECT_EQ(plat->boxes[1].text, "条件の種類 (8) が正しくありません！");
}

TEST_F(CondPaletteTest, RenamingAStageVariableWritesNoFile) {
    cEdCondition cond;
    cond.m_nKind = 2;
    cond.m_nVarIndex = 3;
    cDialogDriver kind("ステージ変数条件", [&](HWND d) {
        if (!ClickId(d, 1050)) return false;
        WaitFor([&] { return Text(d, 1049) == "003 gate"; }, 10000);
        return ClickId(d, 1001);
    });
    cDialogDriver input("変数名の入力", [](HWND d) {
        SetWindowTextA(GetDlgItem(d, IDC_INPUT_EDIT), "gate");
        PressButton(d, IDC_INPUT_OK);
        return true;
    });
    EXPECT_EQ(Run(cond, 0), 0);
    kind.Join();
    input.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_EQ(g_Stage.m_vVarName[3].m_strName, "gate");
    // Stage names are kept only in g_Stage, so the common names file is not created.
    EXPECT_FALSE(FileExists(g_FileName[FN_GVAL_INFO].Str()));
}

TEST_F(CondPaletteTest, ABlocksConditionsNameTheHero) {
    // With a block's frame open, the subject list of kind 6 holds exactly these two entries.
    OpenFrame(kBlockFrame);
    cEdCondition cond;
    cond.m_nKind = 6;
    std::vector<std::string> subjects;
    cDialogDriver kind("ステータス条件3", [&](HWND d) {
        for (int i = 0; i < Count(d, 11174); i++) subjects.push_back(Item(d, 11174, i));
        return ClickId(d, 1001);
    });
    EXPECT_EQ(Run(cond, 0), 0);
    kind.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_EQ(subjects, (std::vector<std::string>{"主人公", "ターゲット"}));
}

TEST_F(CondPaletteTest, TheDistanceStepsWithItsArrowsUpToForty) {
    cEdCondition cond;
    cond.m_nKind = 7;
    // 39 is one below the distance limit of 40.
    cond.m_nValue = 39;
    std::vector<std::string> shown;
    cDialogDriver kind("距離条件", [&](HWND d) {
        // The upper arrow of the up-down, clicked twice.
        HWND spin = GetDlgItem(d, 1184);
        RECT r;
        GetWindowRect(spin, &r);
        for (int i = 0; i < 2; i++) {
            // A point a quarter of the way down the spin's rectangle falls on its upper arrow.
            if (!ClickControlAt(spin, (r.left + r.right) / 2, r.top + (r.bottom - r.top) / 4)) return false;
            // The second click finds 40 at once, because the value does not pass 40.
            WaitFor([&] { return Text(d, 1183) == "40"; }, 5000);
            shown.push_back(Text(d, 1183));
        }
        return ClickId(d, 1000);
    });
    EXPECT_EQ(Run(cond, 0), IDOK);
    kind.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_EQ(shown, (std::vector<std::string>{"40", "40"}));
    EXPECT_EQ(cond.m_nValue, 40);
}

// Drops the distance dialog's axis list with a click, moves down an item when asked, and presses
// key there. listClosed: the list closed; stayed: the dialog is still there once whatever the key
// posted to it has been handled.
struct DroppedListKey {
    bool listClosed = false, stayed = false;
    // Fails early if the list does not drop within 5 seconds or if a key cannot be sent.
    bool Press(HWND d, bool moveDown, WORD key) {
        HWND list = GetDlgItem(d, 1049);
        auto dropped = [&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; };
        if (!ClickControl(list) || !WaitFor(dropped, 5000)) return false;
        if (moveDown && !PressKeyIn(d, VK_DOWN)) return false;
        if (!PressKeyIn(d, key)) return false;
        listClosed = WaitFor([&] { return !dropped(); }, 5000);
        // A message posted after the key is handled after whatever the key posted.
        HWND edit = GetDlgItem(d, 1183);
        PostMessageA(edit, EM_SETMODIFY, TRUE, 0);
        // Done once the edit's modify flag is set, or once the dialog has gone.
        WaitFor([&] { return !IsWindowVisible(d) || SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0; }, 5000);
        // stayed requires the window both to exist and to be visible.
        stayed = IsWindow(d) && IsWindowVisible(d);
        return stayed;
    }
};

TEST_F(CondPaletteTest, EscOnADroppedListClosesTheListAndASecondEscCancels) {
    cEdCondition cond;
    cond.m_nKind = 7;
    cond.m_nValue = 10;
    const cEdCondition before = cond;
    DroppedListKey esc;
    cDialogDriver kind("距離条件", [&](HWND d) {
        Choose(d, 1048, 1);  // set in the dialog: the cancel drops it
        // The first Esc only closes the list; the second cancels the dialog, so Run returns 0.
        return esc.Press(d, false, VK_ESCAPE) && PressKeyIn(d, VK_ESCAPE);
    });
    EXPECT_EQ(Run(cond, 0), 0);
    kind.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_TRUE(esc.listClosed) << "the list stayed open";
    EXPECT_TRUE(esc.stayed) << "Esc on the open list closed the dialog";
    EXPECT_TRUE(cond == before);
}

TEST_F(CondPaletteTest, EnterOnADroppedListTakesTheItemAndASecondEnterIsOk) {
    cEdCondition cond;
    cond.m_nKind = 7;
    cond.m_nValue = 10;
    cond.m_nAxis = 0;
    DroppedListKey enter;
    std::string shown, second;
    cDialogDriver kind("距離条件", [&](HWND d) {
        // Item 1's text is read before the list drops, so that it can be compared with what Enter
        // takes.
        second = Item(d, 1049, 1);
        // Down from item 0 and then Enter selects item 1 and closes the list without closing the
        // dialog.
        if (!enter.Press(d, true, VK_RETURN)) return false;
        shown = Text(d, 1049);
        // The second Enter acts as OK, storing axis 1 and leaving the value at 10.
        return PressKeyIn(d, VK_RETURN);
    });
    EXPECT_EQ(Run(cond, 0), IDOK);
    kind.Join();
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_TRUE(enter.listClosed) << "the list stayed open";
    EXPECT_TRUE(enter.stayed) << "Enter on the open list closed the dialog";
    EXPECT_FALSE(second.empty());
    EXPECT_EQ(shown, second);
    EXPECT_EQ(cond.m_nAxis, 1);
    EXPECT_EQ(cond.m_nValue, 10);
}
