// The dialog of the command コードの実行 under Wine, opened by the command palette directly on a
// command as a flow page's list opens it, and driven from a second thread with the mouse and
// the keyboard.
#include "data/file_name.h"
#include "data/stage.h"
#include "data/var_name.h"
#include "editor/commands/app/cmd_code_res.h"
#include "editor/commands/app/commands_res.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/app/controls_res.h"
#include "editor/core/globals.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Counts the boxes as they are shown, so that the driving thread can wait for one.
class cCountingPlatform : public cRecordingPlatform {
public:
    // Atomic because the dialog's thread raises it inside ShowMessageBox while the driving thread
    // polls it in WaitFor.
    std::atomic<int> shown{0};
    // The count rises only after the base call has returned, so a waiter never sees a box counted
    // before the base has dealt with it.
    int ShowMessageBox(WndHandle owner, const char* text, const char* caption, unsigned type) override {
        const int r = cRecordingPlatform::ShowMessageBox(owner, text, caption, type);
        shown++;
        return r;
    }
};

std::string Text(HWND dlg, int id) { return WindowText(GetDlgItem(dlg, id)); }
bool ClickId(HWND dlg, int id) { return ClickControl(GetDlgItem(dlg, id)); }

// Chooses a line of a drop-down list as the list reports a user's choice.
void Choose(HWND dlg, int id, int pos) {
    // CB_SETCURSEL alone sends no notification, so the CBN_SELCHANGE a user's pick would raise is
    // sent to the dialog by hand. That makes the dialog's handler run as it would for a real
    // choice.
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, (WPARAM)pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}

// Clicks into the edit, goes to its end and types text (Shift-JIS) key by key; true once the
// edit shows `shown`.
bool TypeInto(HWND edit, const std::string& text, const std::string& shown) {
    // SendInput delivers keys to whichever window has focus, so nothing is sent until the click
    // has given the edit focus.
    if (!ClickControl(edit)) return false;
    // The edit belongs to the dialog's thread, so its focus is read through GetGUIThreadInfo for
    // that thread; GetFocus here would only report the driving thread's own focus.
    const DWORD thread = GetWindowThreadProcessId(edit, nullptr);
    if (!WaitFor([&] {
            GUITHREADINFO gi = {};
            gi.cbSize = sizeof gi;
            return GetGUIThreadInfo(thread, &gi) && gi.hwndFocus == edit;
        }, 5000))
        return false;
    // One wide unit per byte is always room enough for code page 932, and the buffer is then cut
    // to the count converted. For example, "xあ" is three Shift-JIS bytes and becomes two units.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize((size_t)MultiByteToWideChar(932, 0, text.c_str(), (int)text.size(), wide.data(), (int)wide.size()));
    std::vector<INPUT> keys;
    auto key = [&](WORD vk, WORD scan, DWORD flags) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = scan;
        in.ki.dwFlags = flags;
        keys.push_back(in);
    };
    // End puts the caret after any text already there, so the typed text is appended: " + 2" typed
    // after "C1 = 1" gives "C1 = 1 + 2".
    key(VK_END, 0, 0);
    key(VK_END, 0, KEYEVENTF_KEYUP);
    for (wchar_t c : wide) {
        // With KEYEVENTF_UNICODE the character travels in the scan field with no virtual key, so
        // no keyboard layout or input method changes it. Each character needs a press and a
        // release.
        key(0, c, KEYEVENTF_UNICODE);
        key(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
    if (SendInput((UINT)keys.size(), keys.data(), sizeof(INPUT)) != keys.size()) return false;
    // The wait is on what the edit shows, since `shown` can differ from `text` where the edit
    // refuses input, as in the length test below.
    return WaitFor([&] { return WindowText(edit) == shown; }, 10000);
}

class CmdCodeDlgTest : public ScratchTest {
protected:
    cCountingPlatform* plat = nullptr;
    size_t m_nWindowsBefore = 0;

    void SetUp() override {
        ScratchTest::SetUp();
        plat = new cCountingPlatform;
        // The window count is taken before any dialog opens, so TearDown can check that g_WndList
        // is back to that size once the dialogs have closed.
        m_nWindowsBefore = g_WndList.m_lWnd.size();
        g_GValInfo.assign(kCommonVarCount, cEdVarName());
        // Record 1 of the common names is "coin" and record 3 of the stage names is "door". The
        // lists show record 1 first, so a new command shows "001 coin" and "001 ".
        g_GValInfo[1].m_strName = "coin";
        g_Stage.m_vVarName.assign(256, cEdVarName());
        g_Stage.m_vVarName[3].m_strName = "door";
        std::filesystem::create_directory("data");
    }
    void TearDown() override {
        g_GValInfo.clear();
        g_Stage.m_vVarName.clear();
        EXPECT_EQ(g_WndList.m_lWnd.size(), m_nWindowsBefore);
        delete plat;
        ScratchTest::TearDown();
    }
    // With bNew 1 the palette first waits for a kind button; with 0 it goes straight to the kind
    // dialog on cmd. As the tests here expect, DoModal returns IDOK after button 1000 and 0 after
    // button 1001.
    static int Run(cEdCommand& cmd, int bNew) {
        EDIT_CONTEXT ctx;
        ctx.lpRecord = &cmd;
        ctx.bNew = bNew;
        cEdCmdPaletteDlg dlg(IDD_CMD_PALETTE, nullptr, 1, &ctx, &g_WndList, nullptr, TRUE);
        return dlg.DoModal(0);
    }
    static cEdCommand CodeCmd(const char* text) {
        cEdCommand c;
        // Time 5 differs from the 0 a new command gets, so comparing whole commands shows whether
        // OK or cancel touched anything besides the text.
        c.m_nKind = 36;
        c.m_strText = text;
        c.m_nTime = 5;
        return c;
    }
};

}  // namespace

TEST_F(CmdCodeDlgTest, ANewCommandTakesTheKindAndItsDefaults) {
    cEdCommand cmd;
    std::string common, stage;
    cDialogDriver palette("コマンド", [](HWND d) { return ClickId(d, CmdButtonId(36)); });
    cDialogDriver kind("コードの実行", [&](HWND d) {
        common = Text(d, IDC_CODE_COMMON_VAR);
        stage = Text(d, IDC_CODE_STAGE_VAR);
        return TypeInto(GetDlgItem(d, IDC_CODE_TEXT), "C5 = rand(0,5)", "C5 = rand(0,5)") && ClickId(d, 1000);
    });
    EXPECT_EQ(Run(cmd, 1), IDOK);
    palette.Join();
    kind.Join();
    EXPECT_TRUE(palette.found) << palette.missed;
    EXPECT_TRUE(kind.found) << kind.missed;
    EXPECT_EQ(common, "001 coin");
    EXPECT_EQ(stage, "001 ");
    EXPECT_EQ(cmd.m_nKind, 36);
    EXPECT_EQ(cmd.m_strText, "C5 = rand(0,5)");
    EXPECT_EQ(cmd.m_nTime, 0);
    EXPECT_EQ(cmd.m_bParallel, 1);
    EXPECT_TRUE(cmd.m_Params.empty());
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(CmdCodeDlgTest, OkStoresOnlyCodeThatPassesTheCheck) {
    struct Row {
        int line;
        const char* before;
        const char* typed;
        WORD button;  // pressed after typing; a refused OK is followed by キャンセル
        int result;
        const char* stored;
        std::vector<std::string> boxes;
    };
    // Row 1 is a plain OK that stores the text, and row 2 is a cancel that drops the appended
    // text. An unclosed bracket and a division by zero are each refused with one box, and the old
    // text is kept.
    const Row rows[] = {
        {__LINE__, "", "hp = hp + 10", 1000, IDOK, "hp = hp + 10", {}},
        {__LINE__, "C1 = 1", " + 2", 1001, 0, "C1 = 1", {}},
        {__LINE__, "", "C1 = (2 + 3", 1000, 0, "", {"\")\"が見つかりません！"}},
        {__LINE__, "C1 = 1", " / 0", 1000, 0, "C1 = 1", {"0除算が行われました！(C1 = 1 / 0)"}},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.typed);
        plat->boxes.clear();
        plat->shown = 0;
        cEdCommand cmd = CodeCmd(r.before);
        const cEdCommand before = cmd;
        // TypeInto appends at the end, so the edit shows the old text followed by the typed one.
        const std::string shown = std::string(r.before) + r.typed;
        bool stayed = false;
        std::string kept;
        cDialogDriver kind("コードの実行", [&](HWND d) {
            if (!TypeInto(GetDlgItem(d, IDC_CODE_TEXT), r.typed, shown) || !ClickId(d, r.button)) return false;
            if (r.boxes.empty()) return true;
            // The checker's boxes come first; the dialog is still there with the text as typed.
            if (!WaitFor([&] { return plat->shown == (int)r.boxes.size(); }, 10000) || !DialogSettled(d)) return false;
            stayed = IsWindowVisible(d) != 0;
            kept = Text(d, IDC_CODE_TEXT);
            // Button 1001 ends the modal loop after a refused OK, which is why refused rows expect
            // Run to return 0.
            return ClickId(d, 1001);
        });
        EXPECT_EQ(Run(cmd, 0), r.result);
        kind.Join();
        EXPECT_TRUE(kind.found) << kind.missed;
        // Only the text may change, and only on an accepted OK; for refused and cancelled rows
        // `stored` is the old text.
        cEdCommand expected = before;
        expected.m_strText = r.stored;
        EXPECT_TRUE(cmd == expected) << cmd.m_strText;
        std::vector<std::string> boxes;
        for (const auto& b : plat->boxes) boxes.push_back(b.text);
        EXPECT_EQ(boxes, r.boxes);
        if (!r.boxes.empty()) {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(kept, shown);
        }
    }
}

TEST_F(CmdCodeDlgTest, TheCodeIsHeldToOneHundredBytesOfWholeCharacters) {
    std::string base = "C1 = 1";
    // "C1 = 1" is 6 bytes and 22 copies of " + 1" add 88 bytes, making 94; " + C" then brings the
    // total to 98.
    for (int i = 0; i < 22; i++) base += " + 1";
    base += " + C";  // 98 bytes; a name after C is a variable
    struct Row {
        int line;
        std::string typed, shown;
    };
    const Row rows[] = {
        {__LINE__, base + "xyz", base + "xy"},
        {__LINE__, base + "xあ", base + "x"},  // the character that would cross the limit is dropped whole
        {__LINE__, base + "あ", base + "あ"},   // 100 bytes
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.shown.size());
        cEdCommand cmd = CodeCmd("");
        cDialogDriver kind("コードの実行", [&](HWND d) {
            return TypeInto(GetDlgItem(d, IDC_CODE_TEXT), r.typed, r.shown) && ClickId(d, 1000);
        });
        EXPECT_EQ(Run(cmd, 0), IDOK);
        kind.Join();
        EXPECT_TRUE(kind.found) << kind.missed;
        EXPECT_EQ(cmd.m_strText, r.shown);
        // Row 1 ends at 98 + "xy" = 100 bytes. Row 2 ends at 98 + "x" = 99 bytes, because "あ"
        // takes two bytes and would make 101. Row 3 ends at 98 + "あ", exactly 100 bytes.
        EXPECT_LE(cmd.m_strText.size(), 100u);
    }
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(CmdCodeDlgTest, ARenameTakesEffectAtOnceAndOnlyCommonNamesAreSaved) {
    struct Row {
        int line;
        WORD list, button;
        int pos;
        const char* shown;
        bool saved;
    };
    // Position 4 of the common list is record 5. Position 2 of the stage list is record 3, which
    // loses its name "door".
    const Row rows[] = {
        {__LINE__, IDC_CODE_COMMON_VAR, IDC_CODE_COMMON_RENAME, 4, "005 hiscore", true},
        {__LINE__, IDC_CODE_STAGE_VAR, IDC_CODE_STAGE_RENAME, 2, "003 hiscore", false},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.shown);
        // The file is removed first, so its presence afterwards shows that the rename itself wrote
        // it.
        std::filesystem::remove(g_FileName[FN_GVAL_INFO].Str());
        cEdCommand cmd = CodeCmd("C1 = 2");
        const cEdCommand before = cmd;
        std::string listed;
        cDialogDriver kind("コードの実行", [&](HWND d) {
            Choose(d, r.list, r.pos);
            if (!ClickId(d, r.button)) return false;
            WaitFor([&] { return Text(d, r.list) == r.shown; }, 10000);
            listed = Text(d, r.list);
            // Cancelling the command dialog does not undo the rename, as the checks on the name
            // tables below show.
            return ClickId(d, 1001);
        });
        cDialogDriver input("変数名の入力", [](HWND d) {
            HWND edit = GetDlgItem(d, IDC_INPUT_EDIT);
            if (!edit) return false;
            SetWindowTextA(edit, "hiscore");
            PressButton(d, IDC_INPUT_OK);
            return true;
        });
        EXPECT_EQ(Run(cmd, 0), 0);
        kind.Join();
        input.Join();
        EXPECT_TRUE(kind.found) << kind.missed;
        EXPECT_TRUE(input.found) << input.missed;
        EXPECT_EQ(listed, r.shown);
        EXPECT_TRUE(cmd == before);
        const cVector<cEdVarName>& names = r.list == IDC_CODE_COMMON_VAR ? g_GValInfo : g_Stage.m_vVarName;
        // List position p shows record p + 1, so position 4 renames record 5 and position 2
        // renames record 3.
        EXPECT_EQ(names[(size_t)r.pos + 1].m_strName, "hiscore");
        // Only a common rename writes the file; a stage rename changes g_Stage in memory alone.
        EXPECT_EQ(FileExists(g_FileName[FN_GVAL_INFO].Str()), r.saved);
        if (r.saved) {
            cVector<cEdVarName> saved;
            ASSERT_TRUE(LoadGValInfo(saved, g_FileName[FN_GVAL_INFO].Str()));
            EXPECT_EQ(saved[(size_t)r.pos + 1].m_strName, "hiscore");
        }
    }
    EXPECT_TRUE(plat->boxes.empty());
}
