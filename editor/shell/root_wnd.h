// The editor's hidden root window and the plain top-level window base it stands on.
#pragma once
#include "common/win32/wnd_class.h"

class cEdStageWnd;

// A free-standing top-level window whose OnInit runs on WM_CREATE.
class TOP_WND_CLASS : public WND_CLASS {
public:
    int32_t m_nValue = 0;

    TOP_WND_CLASS() { m_nKind = 0; }
    int DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInit(WPARAM wParam, LPARAM lParam) override {}
};

class cEdRootWnd : public TOP_WND_CLASS {
public:
    // The stage editor window it owns; null until the editor creates it.
    cEdStageWnd* m_lpStageWnd = nullptr;
    int32_t m_nActiveEditor = 0;  // 0 stage editor, 1 world-map editor

    cEdRootWnd() {}
    ~cEdRootWnd() override;
    void OnPaint() override {}
};
