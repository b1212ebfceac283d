// The game's main window, its first thread's requests and the game's threads.
#pragma once
#include "common/win32/wnd_class.h"

class cGameWnd : public WND_CLASS {
public:
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    int DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    int32_t m_bCreated = 0;

private:
    void OnClose();
    void OnRequest(UINT msg);
};

extern cWndList g_WndList;
extern cGameWnd g_MainWnd;
extern HWND g_hwnd;      // the library's main window: target of the checked containers' close
// The client area in screen coordinates is the graphics layer's g_rcWindow (WM_MOVE keeps it).

LRESULT CALLBACK GameWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
unsigned GameLoop(void* arg);
void SuspendThreads();
void ResumeThreads();
void NotifyEditorStart();
void NotifyEditorEnd(int result);

// Makes the requests of the game's threads reach the window procedure; the first thread calls
// it once the main window exists.
void InstallWindowHost();


