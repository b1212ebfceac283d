// The command palette under Wine: opened directly on a command as a flow page's list opens it,
// its buttons, the kind dialog it opens and what it refuses.
#include "editor/commands/app/commands_res.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/core/globals.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace {

// A dialog that runs the test's steps once it shows, as a user meets it.
template <class D>
class cDriven : public D {
public:
    std::function<void(cDriven*)> steps;
    using D::D;
    void OnInit(WPARAM wParam, LPARAM lParam) override {
        D::OnInit(wParam, lParam);
        if (this->m_hWnd && steps) SetTimer(this->m_hWnd, kTimer, 10, nullptr);
    }
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TIMER && wParam == kTimer) {
            if (steps && IsWindowVisible(hwnd)) {
                KillTimer(hwnd, kTimer);
                auto run = steps;
                steps = nullptr;
                run(this);
            }
            return 1;
        }
        return D::MsgProc(hwnd, msg, wParam, lParam);
    }
    static constexpr UINT_PTR kTimer = 0xB4;
    void Command(WORD id) {
        SendMessageA(this->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(this->m_hWnd, id));
    }
};

// What the stand-in kind dialog saw when it opened, and how it ends.
struct KIND_SEEN {
    int opened = 0;
    int kind = 0;
    size_t params = 0;
    bool paletteVisible = true;
    WORD answer = 1000;
};
KIND_SEEN s_Seen;

// A kind dialog for the tests, on the palette's template (the kinds' own are not needed here).
cEdCmdDlg* MakeTestKindDlg(uint32_t, cEdCmdPaletteDlg* palette, const EDIT_CONTEXT& context, cWndList* list,
                           CTRL_CLASS* anchor) {
    auto* d = new cDriven<cEdCmdDlg>(IDD_CMD_PALETTE, palette, 1, context, list, anchor, TRUE);
    d->steps = [palette](cDriven<cEdCmdDlg>* k) {
        s_Seen.opened++;
        s_Seen.kind = k->Cmd().m_nKind;
        s_Seen.params = k->Cmd().m_Params.size();
        s_Seen.paletteVisible = palette->m_hWnd && IsWindowVisible(palette->m_hWnd);
        k->Command(s_Seen.answer);
    };
    return d;
}

class CmdPaletteTest : public ScratchTest {
protected:
    cRecordingPlatform* plat = nullptr;
    size_t m_nWindowsBefore = 0;
    CmdDlgMaker m_aMakers[kCmdKinds + 1] = {};

    void SetUp() override {
        ScratchTest::SetUp();
        // The tests put their own kind dialogs in the table, and take a kind's away to see a
        // kind without its dialog; the editor's own come back afterwards.
        for (int k = 0; k <= kCmdKinds; k++) m_aMakers[k] = g_CmdDlgMakers[k];
        plat = new cRecordingPlatform;
        s_Seen = KIND_SEEN{};
        m_nWindowsBefore = g_WndList.m_lWnd.size();
    }
    void TearDown() override {
        // The real dialogs again for the tests that follow.
        std::copy(std::begin(m_aMakers), std::end(m_aMakers), g_CmdDlgMakers);
        EXPECT_EQ(g_WndList.m_lWnd.size(), m_nWindowsBefore);
        delete plat;
        ScratchTest::TearDown();
    }
    int Run(cEdCommand& cmd, int bNew, std::function<void(cDriven<cEdCmdPaletteDlg>*)> steps = nullptr) {
        EDIT_CONTEXT ctx;
        ctx.lpRecord = &cmd;
        ctx.bNew = bNew;
        cDriven<cEdCmdPaletteDlg> dlg(IDD_CMD_PALETTE, nullptr, 1, &ctx, &g_WndList, nullptr, TRUE);
        dlg.steps = steps;
        return dlg.DoModal(0);
    }
};

std::string Text(HWND dlg, int id) {
    char buf[256] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}

}  // namespace

TEST_F(CmdPaletteTest, ShowsTheThirtySixKindsInOrder) {
    cEdCommand cmd;
    const cEdCommand before = cmd;
    const int r = Run(cmd, 1, [](cDriven<cEdCmdPaletteDlg>* d) {
        HWND h = d->m_hWnd;
        EXPECT_EQ(WindowText(h), "コマンド");
        int shown = 0;
        for (int e = 1; e < kCmdPaletteEntries; e++) {
            HWND b = GetDlgItem(h, CmdButtonId(e));
            ASSERT_NE(b, nullptr) << e;
            const bool visible = IsWindowVisible(b) != 0;
            EXPECT_EQ(visible, e <= kCmdKinds) << e;
            if (visible) {
                shown++;
                EXPECT_EQ(Text(h, CmdButtonId(e)), g_CmdKindTable[e].strName) << e;
            }
        }
        EXPECT_EQ(shown, 36);
        EXPECT_EQ(CmdButtonId(1), 1267);
        EXPECT_EQ(CmdButtonId(33), 1300);
        EXPECT_EQ(Text(h, 1303), "コードの実行");
        d->Command(1304);  // a hidden button does nothing
        EXPECT_TRUE(IsWindow(h));
        SendMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(cmd == before);
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(CmdPaletteTest, AKindWithoutItsDialogShowsAMessageAndChangesNothing) {
    g_CmdDlgMakers[9] = nullptr;
    g_CmdDlgMakers[10] = nullptr;
    cEdCommand cmd;
    const cEdCommand before = cmd;
    const int r = Run(cmd, 1, [](cDriven<cEdCmdPaletteDlg>* d) {
        d->Command(CmdButtonId(10));
        EXPECT_TRUE(IsWindow(d->m_hWnd));  // a new command may still choose another kind
        SendMessageA(d->m_hWnd, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(r, 0);
    ASSERT_EQ(plat->boxes.size(), 1u);
    EXPECT_EQ(plat->boxes[0].text, "「ジャンプ」の設定画面はまだありません。");
    EXPECT_TRUE(cmd == before);

    cEdCommand old;
    old.m_nKind = 9;
    old.m_Params.assign(1, 4);
    const cEdCommand oldBefore = old;
    EXPECT_EQ(Run(old, 0), 0);
    EXPECT_EQ(plat->boxes.size(), 2u);
    EXPECT_TRUE(old == oldBefore);
}

TEST_F(CmdPaletteTest, ANewCommandTakesTheKindAndItsParameterCount) {
    g_CmdDlgMakers[10] = MakeTestKindDlg;
    cEdCommand cmd;
    const int r = Run(cmd, 1, [](cDriven<cEdCmdPaletteDlg>* d) { d->Command(CmdButtonId(10)); });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(s_Seen.opened, 1);
    EXPECT_EQ(s_Seen.kind, 10);
    EXPECT_EQ(s_Seen.params, 5u);  // fitted before the dialog shows
    EXPECT_TRUE(s_Seen.paletteVisible);
    EXPECT_EQ(cmd.m_nKind, 10);

    s_Seen = KIND_SEEN{};
    s_Seen.answer = 1001;
    cEdCommand cancelled;
    EXPECT_EQ(Run(cancelled, 1, [](cDriven<cEdCmdPaletteDlg>* d) { d->Command(CmdButtonId(10)); }), 0);
    EXPECT_EQ(s_Seen.opened, 1);
}

TEST_F(CmdPaletteTest, AnExistingCommandOpensOnlyItsKindsDialog) {
    g_CmdDlgMakers[5] = MakeTestKindDlg;
    cEdCommand cmd;
    cmd.m_nKind = 5;
    cmd.m_Params.assign(3, 7);  // a damaged record: kind 5 has none
    EXPECT_EQ(Run(cmd, 0), IDOK);
    EXPECT_EQ(s_Seen.opened, 1);
    EXPECT_EQ(s_Seen.kind, 5);
    EXPECT_EQ(s_Seen.params, 0u);
    EXPECT_FALSE(s_Seen.paletteVisible);
    s_Seen = KIND_SEEN{};
    s_Seen.answer = 1001;
    EXPECT_EQ(Run(cmd, 0), 0);
    EXPECT_EQ(s_Seen.opened, 1);
    EXPECT_TRUE(plat->boxes.empty());
}

TEST_F(CmdPaletteTest, AStoredKindOutsideTheTableIsRefused) {
    for (int kind : {0, 37, 46, 100, -3}) {
        cEdCommand cmd;
        cmd.m_nKind = (int8_t)kind;
        cmd.m_Params.assign(2, 1);
        const cEdCommand before = cmd;
        EXPECT_EQ(Run(cmd, 0), 0) << kind;
        EXPECT_TRUE(cmd == before) << kind;
    }
    EXPECT_EQ(plat->boxes.size(), 5u);
    EXPECT_EQ(plat->boxes[1].text, "コマンドの種類 (37) が正しくありません！");
    EXPECT_EQ(plat->boxes[1].caption, "エラー");
    EXPECT_EQ(plat->destroys, 0);
}

TEST_F(CmdPaletteTest, AnItemCommandsParametersFollowTheItemTable) {
    cEdCommand cmd;
    cmd.m_bEventCmd = 1;
    cmd.m_nKind = 2;  // ステージクリア, flow kind 17
    EDIT_CONTEXT ctx;
    ctx.lpRecord = &cmd;
    cDriven<cEdCmdDlg> dlg(IDD_CMD_PALETTE, nullptr, 1, ctx, &g_WndList, nullptr, TRUE);
    EXPECT_EQ(cmd.m_Params.size(), 5u);
    dlg.steps = [](cDriven<cEdCmdDlg>* d) { d->Command(1001); };
    EXPECT_EQ(dlg.DoModal(0), 0);
}
