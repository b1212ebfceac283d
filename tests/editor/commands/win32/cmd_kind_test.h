// Running a command kind's dialog as a flow page does: the palette opened on the command, new
// (the kind's button pressed) or existing (the kind's dialog opens at once), and the dialog
// driven from a second thread as a user would.
#pragma once
#include "editor/commands/app/commands_res.h"
#include "editor/commands/cmd_dlg.h"
#include "editor/controls/app/controls_res.h"
#include "editor/core/globals.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class CmdKindTest : public ScratchTest {
protected:
    std::unique_ptr<cRecordingPlatform> plat;

    void SetUp() override {
        ScratchTest::SetUp();
        plat = std::make_unique<cRecordingPlatform>();
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
    }
    void TearDown() override {
        plat.reset();
        ScratchTest::TearDown();
    }

    // Opens the palette on cmd and lets act handle the kind's dialog (caption); for a new
    // command the palette's button of the kind is pressed first. The palette's result.
    int Run(cEdCommand& cmd, int bNew, int kind, const char* caption, cDialogDriver::Act act) {
        EDIT_CONTEXT ctx;
        ctx.lpRecord = &cmd;
        ctx.bNew = bNew;
        std::unique_ptr<cDialogDriver> palette;
        if (bNew)
            palette = std::make_unique<cDialogDriver>("コマンド", [kind](HWND dlg) {
                PressButton(dlg, CmdButtonId(kind));
                return true;
            });
        cDialogDriver driver(caption, std::move(act));
        cEdCmdPaletteDlg dlg(IDD_CMD_PALETTE, nullptr, 1, &ctx, &g_WndList, nullptr, TRUE);
        const int r = dlg.DoModal(0);
        driver.Join();
        EXPECT_TRUE(driver.found) << driver.missed;
        if (palette) {
            palette->Join();
            EXPECT_TRUE(palette->found) << palette->missed;
        }
        return r;
    }
};

// A command of the kind with these parameters.
inline cEdCommand Command(int kind, std::initializer_list<int> params) {
    cEdCommand c;
    c.m_nKind = (int8_t)kind;
    c.m_Params.assign(params.begin(), params.end());
    return c;
}

// Answers the variable-name question a rename asks with name and OK.
inline cDialogDriver AnswerVarName(const char* name) {
    return cDialogDriver("変数名の入力", [name](HWND in) {
        SetDlgItemTextA(in, IDC_INPUT_EDIT, name);
        PressButton(in, IDC_INPUT_OK);
        return true;
    });
}

// What a user does and sees, from the driving thread.
inline bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != 0; }
inline bool Checked(HWND dlg, int id) { return SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
inline std::string Text(HWND dlg, int id) {
    char buf[2048] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return buf;
}
inline int Selected(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0); }
inline int Items(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, CB_GETCOUNT, 0, 0); }
inline std::string Item(HWND dlg, int id, int i) {
    char buf[512] = "";
    if (SendDlgItemMessageA(dlg, id, CB_GETLBTEXTLEN, i, 0) < (LRESULT)sizeof buf)
        SendDlgItemMessageA(dlg, id, CB_GETLBTEXT, i, (LPARAM)buf);
    return buf;
}
inline void Choose(HWND dlg, int id, int pos) {
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, pos, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
}
inline void Tick(HWND dlg, int id) {
    SendDlgItemMessageA(dlg, id, BM_SETCHECK, Checked(dlg, id) ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}
inline void Type(HWND dlg, int id, const char* text) {
    SetDlgItemTextA(dlg, id, text);  // the edit reports EN_CHANGE itself
}
// Leaves a number edit as a user does (it then shows its clamped value).
inline void Leave(HWND dlg, int id) { SendDlgItemMessageA(dlg, id, WM_KILLFOCUS, 0, 0); }
