// The chara group window: placement, the 60 group buttons and the keys and commands it passes
// on to the stage window.
#include "editor/shell/group_wnd.h"
#include "common/log.h"
#include "data/file_name.h"
#include "editor/core/globals.h"
#include "editor/shell/app/palette_wnd_res.h"
#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/stage_wnd.h"
#include "editor/shell/win32/editor_main.h"

#include <cstdio>

// Each of the kCharaGroups buttons is bound to its own m_anGroup slot under the id
// CharaGroupButtonId gives, so button g and slot g always match.
cEdGroupWnd::cEdGroupWnd(uint32_t resID, WND_CLASS* owner, cWndList* list) : DLG_CLASS(resID, owner, 1, list) {
    m_lpStageWnd = dynamic_cast<cEdStageWnd*>(owner);
    m_cgGroup.resize(kCharaGroups);
    for (int g = 0; g < kCharaGroups; g++) m_cgGroup[(size_t)g].m_Data.Set((WORD)CharaGroupButtonId(g), &m_anGroup[g]);
    // The template gives the size; the window only never grows beyond one screen.
    SetWindowInfo(0, 0, 0, 0, 640, 480, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, 0);
    // A stored group-window position wins; without one the window opens 8 pixels right of and 80
    // above its owner, e.g. owner at (100, 200) gives (108, 120); with neither, the stored
    // position stays as the base left it.
    const cEdWindowPos& p = EditConfig.m_WindowPos[WP_GROUP];
    if (p.m_bValid) {
        m_nStoreX = p.m_nX;
        m_nStoreY = p.m_nY;
    } else if (owner) {
        m_nStoreX = owner->m_nX + 8;
        m_nStoreY = owner->m_nY - 80;
    }
}

cEdGroupWnd::~cEdGroupWnd() { Destroy(); }

void cEdGroupWnd::Create(BOOL show) { DoModeless(0, show); }

void cEdGroupWnd::OnInit(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnInit(wParam, lParam);
    // Labels are set only after AddCtrls has attached the controls; AllDataToCtrl follows, and
    // m_bInit is raised last so OnPaint does nothing before this point.
    AddCtrls(m_cgGroup);
    AddAccelerator(m_hWnd, IDR_STAGE_ACCEL);
    for (int g = 0; g < kCharaGroups; g++) {
        char text[16];
        snprintf(text, sizeof text, "%d", g);
        m_cgGroup[(size_t)g].m_Ctrl.SetText(text);
    }
    AllDataToCtrl();
    m_bInit = 1;
}

void cEdGroupWnd::OnPaint() {
    if (!m_bInit || !m_hWnd) return;
    // The checks are rebuilt from the stage's charas on every paint: all are cleared, then each
    // group UsedCharaGroups marks is set, so a group that lost its last chara shows unchecked.
    for (auto& c : m_cgGroup) c.m_Ctrl.SetCheck(0);
    const auto used = UsedCharaGroups(g_Stage.m_vChara);
    for (int g = 0; g < kCharaGroups; g++)
        if (used[(size_t)g]) m_cgGroup[(size_t)g].m_Ctrl.SetCheck(1);
}

void cEdGroupWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    // Commands CheckCommand rejects stop here; the rest go to the stage window as its keys.
    if (!CheckCommand(wParam)) return;
    ForwardStageKey(m_lpStageWnd, wParam, lParam);  // the buttons only show the groups
}

int cEdGroupWnd::MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int result = DLG_CLASS::DefMsgProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_KEYDOWN:
        // Only Space is passed on by hand; every key, passed or not, is taken as handled by
        // returning 1.
        if (wParam == VK_SPACE && m_lpStageWnd && m_lpStageWnd->m_hWnd)
            SendMessageA(m_lpStageWnd->m_hWnd, WM_KEYDOWN, VK_SPACE, lParam);
        return 1;
    case WM_CLOSE: return 1;  // closed only with the stage window
    case WM_MOUSEACTIVATE: return RefuseToolActivation(hwnd) ? 1 : result;
    case WM_DESTROY: {
        // The client size is stored with the position and the configuration written at once; a
        // failed save is only logged.
        EditConfig.m_WindowPos[WP_GROUP].Set(m_nX, m_nY, m_rcClient.right - m_rcClient.left,
                                             m_rcClient.bottom - m_rcClient.top);
        if (!EditConfig.Save(g_FileName[FN_EDIT_CONFIG].c_str()))
            ReportLog("%s を保存できませんでした", g_FileName[FN_EDIT_CONFIG].c_str());
        return 1;
    }
    default: return result;
    }
}
