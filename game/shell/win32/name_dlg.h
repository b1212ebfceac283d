// The ranking name-entry dialog: the player types the name (at most three characters) under
// which results enter the rankings; it edits the string it is bound to in place.
#pragma once
#include "common/win32/dlg_class.h"
#include "game/shell/app/game_res.h"

#include <string>

constexpr int IDC_NAME_OK = 1000, IDC_NAME_CANCEL = 1001, IDC_NAME_EDIT = 1003, IDC_NAME_PICTURE = 1075;
constexpr int kNameChars = 3;

class cNameDlg : public DLG_CLASS {
public:
    // target: the string edited, null for none. bWindowMode: the game runs in a window (the
    // dialog then keeps its place relative to the parent window).
    cNameDlg(WND_CLASS* parent, cWndList* list, std::string* target, bool bWindowMode);
    ~cNameDlg() override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    cVector<CTRL_GROUP<CTRL_EDITSTR_CLASS>> m_cgEdit;
};

// The dialog being shown.
extern cNameDlg* g_lpNameDlg;

// The string the dialog edits: the options' name while the options scene runs (title choice 5),
// else the stage scene's registration name when a stage scene exists, else none.
std::string* NameDlgTarget(int nPlayMode, std::string* optionName, std::string* stageName);
// Builds the dialog, runs it modally and deletes it; the result of the run (IDOK or 0).
int RunNameDialog(WND_CLASS* parent, cWndList* list, std::string* target, bool bWindowMode);
// The first thread's name request: the dialog over the game window, bound by NameDlgTarget.
int NameDialogRequest();
