// The key-condition dialog under Wine, opened directly on a key condition and driven through
// its controls: the maximum follows the minimum, "1～∞" greys out the counts, OK writes every
// field and キャンセル none.
#include "editor/commands/app/key_cond_res.h"
#include "editor/commands/win32/key_cond_dlg.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/driven_dlg.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/test_platform.h"

#include <functional>
#include <string>
#include <type_traits>

namespace {

// The key-condition list opens it as its edit dialog with the list's edit context.
static_assert(std::is_constructible_v<cEdKeyCondDlg, WORD, DLG_CLASS*, int, const void*, cWndList*, CTRL_CLASS*, BOOL>);

using cTestPlatform = cMainWndPlatform;

using cDrivenKeyCondDlg = cDrivenDlg<cEdKeyCondDlg>;

// Reads at most 63 characters of a control's text. The buffer starts empty, so nothing copied
// means an empty string.
std::string Text(HWND dlg, int id) {
    char buf[64] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}
bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
// No change notification is sent by hand here. The maximum following the minimum comes from the
// dialog's own reaction to the edit's new text.
void Type(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }
// CB_SETCURSEL changes the pick without notifying the dialog, so the CBN_SELCHANGE that a user's
// pick would raise is sent here.
void Choose(HWND dlg, int id, int pos) {
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}
// BM_SETCHECK likewise raises no notification, so BN_CLICKED is sent after it, and the dialog
// reads the new check state while handling it.
void Check(HWND dlg, int id, bool on) {
    SendDlgItemMessageA(dlg, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}
int Chosen(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0); }

// Each test gets a popup root window, a platform pointing at it, and a key condition with entry 1
// set and counts 1 to 10.
class KeyCondDlgTest : public ScratchTest {
protected:
    cTestPlatform* plat = nullptr;
    HWND main = nullptr;
    cEdKeyCond kc;

    void SetUp() override {
        ScratchTest::SetUp();
        main = CreateWindowExA(0, "STATIC", "root", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        plat = new cTestPlatform;
        plat->main = main;
        // Entry 1 is the one the IDC_KC_LEFT combo shows: the first test reads choice 1 there and
        // sees the entry drop to 0 after choosing position 0.
        kc.m_bbKeyState[1] = 1;  // ← 押
        kc.m_nPressMin = 1;
        kc.m_nPressMax = 10;
    }
    // Undone in reverse order of SetUp: the window first, then the platform that refers to it.
    void TearDown() override {
        DestroyWindow(main);
        delete plat;
        ScratchTest::TearDown();
    }
    // Runs the steps once the dialog is up, then presses the button they name (0: ends it
    // unanswered; -1: leaves it to what the steps sent).
    int Run(cDrivenKeyCondDlg& dlg, std::function<int(HWND)> steps) {
        // The lambda keeps a reference to dlg, so the dialog must outlive DoModal. A positive
        // return is clicked as a button and 0 ends the dialog with 0. A negative return does
        // nothing, so the steps must end the dialog themselves.
        dlg.steps = [&dlg, steps = std::move(steps)](HWND hwnd) {
            const int button = steps(hwnd);
            if (button > 0)
                SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(hwnd, button));
            else if (button == 0)
                dlg.End(0);
        };
        // The result is whatever the pressed button or End passed: IDOK after IDC_KC_OK, 0 after
        // cancelling or closing.
        return dlg.DoModal(0);
    }
};

TEST_F(KeyCondDlgTest, OkWritesEveryFieldAndTheMaximumFollowsTheMinimum) {
    cDrivenKeyCondDlg dlg(IDD_KEY_COND, nullptr, 1, &kc, &g_WndList, nullptr, FALSE);
    std::string shown, raised;
    // Readings are taken inside the steps because the dialog window is gone once Run returns.
    const int r = Run(dlg, [&](HWND h) {
        shown = Text(h, IDC_KC_MIN) + "-" + Text(h, IDC_KC_MAX) + " " + std::to_string(Chosen(h, IDC_KC_LEFT));
        // Typing 30 above the maximum of 10 raises the maximum to 30 at once, before OK is
        // pressed.
        Type(h, IDC_KC_MIN, "30");
        raised = Text(h, IDC_KC_MAX);
        // Combo positions are stored as key states: Z's position 1 lands in entry 11, the
        // any-direction combo's 2 in entry 9, and left's 0 in entry 1.
        Choose(h, IDC_KC_Z, 1);       // 押
        Choose(h, IDC_KC_ANY_DIR, 2);  // 離
        Choose(h, IDC_KC_LEFT, 0);
        Choose(h, IDC_KC_JUDGE, 2);
        Check(h, IDC_KC_FRONT_BACK, true);
        return IDC_KC_OK;
    });
    EXPECT_EQ(shown, "1-10 1");
    EXPECT_EQ(raised, "30");
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(kc.m_nPressMin, 30);
    EXPECT_EQ(kc.m_nPressMax, 30);
    EXPECT_EQ(kc.m_bbKeyState[11], 1);
    EXPECT_EQ(kc.m_bbKeyState[9], 2);
    EXPECT_EQ(kc.m_bbKeyState[1], 0);
    EXPECT_EQ(kc.m_nJudgeType, 2);
    EXPECT_EQ(kc.m_bFrontBack, 1);
    // Endless was never ticked, so OK writes it as 0 as well.
    EXPECT_EQ(kc.m_bPressEndless, 0);
}

TEST_F(KeyCondDlgTest, EndlessGreysOutTheCountsAndKeepsTheirValues) {
    // Opened as the record list opens it, through an edit context whose first word is the record.
    struct {
        cEdKeyCond* rec;
    } context = {&kc};
    // The dialog gets the context's address, not the record's, and reaches kc through the
    // context's first member.
    cDrivenKeyCondDlg dlg(IDD_KEY_COND, nullptr, 1, (const void*)&context, &g_WndList, nullptr, FALSE);
    bool off = true, on = false;
    std::string kept;
    const int r = Run(dlg, [&](HWND h) {
        Check(h, IDC_KC_ENDLESS, true);
        // Ticking endless disables both counts and the maximum's spin. Unticking re-enables the
        // counts, and their text is still 1 and 10.
        off = !Enabled(h, IDC_KC_MIN) && !Enabled(h, IDC_KC_MAX) && !Enabled(h, IDC_KC_MAX_SPIN);
        Check(h, IDC_KC_ENDLESS, false);
        on = Enabled(h, IDC_KC_MIN) && Enabled(h, IDC_KC_MAX);
        kept = Text(h, IDC_KC_MIN) + "-" + Text(h, IDC_KC_MAX);
        // Ticked again before OK, so the stored flag is 1 while the counts keep 1 and 10.
        Check(h, IDC_KC_ENDLESS, true);
        return IDC_KC_OK;
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(off);
    EXPECT_TRUE(on);
    EXPECT_EQ(kept, "1-10");
    EXPECT_EQ(kc.m_bPressEndless, 1);
    EXPECT_EQ(kc.m_nPressMin, 1);
    EXPECT_EQ(kc.m_nPressMax, 10);
}

TEST_F(KeyCondDlgTest, CancelAndCloseLeaveTheRecordAlone) {
    const cEdKeyCond before = kc;
    // -1 stands for the close box: Run presses nothing, and the posted WM_CLOSE ends the dialog.
    for (int button : {IDC_KC_CANCEL, -1}) {
        SCOPED_ROW(button);
        cDrivenKeyCondDlg dlg(IDD_KEY_COND, nullptr, 1, &kc, &g_WndList, nullptr, FALSE);
        const int r = Run(dlg, [&](HWND h) {
            for (int id : {IDC_KC_Z, IDC_KC_X, IDC_KC_DOWN}) Choose(h, id, 1);
            Type(h, IDC_KC_MIN, "5");
            Check(h, IDC_KC_ENDLESS, true);
            // Posted rather than sent, so it is queued and handled by the dialog's message loop
            // after the steps return.
            if (button < 0) PostMessageA(h, WM_CLOSE, 0, 0);  // the close box
            return button;
        });
        // Both ways return 0 and leave every field of kc as it was, although the combos, the
        // minimum and endless were all changed.
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(kc == before);
    }
}

}  // namespace
