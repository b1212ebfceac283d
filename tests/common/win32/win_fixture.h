// A main window and a message pump for the window tests, and a dialog that records what
// reaches it.
#pragma once
#include "common/win32/prop_sheet.h"
#include "tests/common/win32/test_ids.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"
#include "tests/support/win32/wnd_list_filter.h"

#include <functional>
#include <vector>

extern HWND g_hwnd;

// Runs the messages waiting now, as the editor's loop does.
inline void Pump() { PumpQueued(WndListMsg); }
// Waits until the condition holds, running messages as the editor's loop does; false after ms.
inline bool PumpUntil(const std::function<bool()>& cond, DWORD ms = 5000) { return WaitFor(cond, ms, Pump); }

struct MSGREC {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A plain top-level window that records its messages.
class cTestWnd : public WND_CLASS {
public:
    std::vector<MSGREC> msgs;
    int inits = 0;
    using WND_CLASS::WND_CLASS;
    cTestWnd() {}
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        msgs.push_back({msg, wParam, lParam});
        return DefMsgProcCreate(hwnd, msg, wParam, lParam);
    }
    void OnInit(WPARAM, LPARAM) override { inits++; }
    HWND CreateTop(const char* title, DWORD style, int x, int y, int w, int h);
};

class cTestDlg : public DLG_CLASS {
public:
    std::vector<MSGREC> msgs;
    std::vector<WPARAM> commands;
    std::function<void(cTestDlg*)> onInit, onCommand;
    int initListSize = -1;
    using DLG_CLASS::DLG_CLASS;
    ~cTestDlg() override { Destroy(); }

    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        msgs.push_back({msg, wParam, lParam});
        return DefMsgProc(hwnd, msg, wParam, lParam);
    }
    void OnInit(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnInit(wParam, lParam);
        initListSize = (int)m_vCtrl.size();
        if (onInit) onInit(this);
        m_bInit = 1;
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        DLG_CLASS::OnCommand(wParam, lParam);
        commands.push_back(wParam);
        if (onCommand) onCommand(this);
    }
    int Count(UINT msg, WPARAM wParam) const {
        int n = 0;
        for (auto& m : msgs) n += m.msg == msg && m.wParam == wParam;
        return n;
    }
};

class WinTest : public ScratchTest {
protected:
    void SetUp() override;
    void TearDown() override;
    cTestWnd m_Main;
};
