// A main window, a message pump and a test dialog whose controls the tests bind.
#pragma once
#include "common/win32/dlg_class.h"
#include "tests/editor/controls/win32/ctrl_test_ids.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/dialog_driver.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/wnd_list_filter.h"

#include <functional>
#include <string>

extern HWND g_hwnd;

// Runs the messages waiting now, as the editor's loop does.
inline void Pump() { PumpQueued(WndListMsg); }
// Waits until the condition holds, running messages as the editor's loop does; false after ms.
inline bool PumpUntil(const std::function<bool()>& cond, DWORD ms = 5000) { return WaitFor(cond, ms, Pump); }

// A dialog whose initialisation and commands the test supplies.
class cCtrlTestDlg : public DLG_CLASS {
public:
    std::function<void(cCtrlTestDlg*)> onInit;
    std::function<void(cCtrlTestDlg*, WPARAM)> onCommand;
    using DLG_CLASS::DLG_CLASS;
    ~cCtrlTestDlg() override { Destroy(); }
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override { return DefMsgProc(hwnd, msg, wParam, lParam); }
    void OnInit(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnInit(wParam, lParam);
        if (onInit) onInit(this);
        m_bInit = 1;
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnCommand(wParam, lParam);
        if (onCommand) onCommand(this, wParam);
    }
};

class CtrlTest : public ScratchTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the test dialog modeless and hidden; init attaches the controls.
    void Open(std::function<void(cCtrlTestDlg*)> init);
    HWND Item(int id) const { return GetDlgItem(m_Dlg.m_hWnd, id); }
    bool Shown(int id) const { return (GetWindowLongA(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    WND_CLASS m_Main;
    cCtrlTestDlg m_Dlg{IDD_CTRLTEST, &m_Main, 1, &g_WndList};
};
