// The editor's hidden root window and the plain top-level window base it stands on. The root
// window owns the stage editor window, ends the editor when it is destroyed, follows the
// application's activation and hears from the game when a test play ends.
#pragma once
#include "common/win32/wnd_class.h"
#include "editor/core/win32/shell_links.h"

class cEdStageWnd;

// A free-standing top-level window whose OnInit runs on WM_CREATE.
class TOP_WND_CLASS : public WND_CLASS {
public:
    int32_t m_nValue = 0;

    TOP_WND_CLASS() { m_nKind = 0; }
    int DefMsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInit(WPARAM wParam, LPARAM lParam) override {}
};

// Class and caption of the root window; the game finds the editor by them.
constexpr const char* kEdRootClass = "Brenvale4";

class cEdRootWnd : public TOP_WND_CLASS {
public:
    // The stage editor window it owns; null until the editor creates it.
    cEdStageWnd* m_lpStageWnd = nullptr;
    int32_t m_nActiveEditor = 0;  // 0 stage editor, 1 world-map editor
    int32_t m_bCreated = 0;
    int32_t m_bFirstMessage = 0;

    cEdRootWnd() {}
    ~cEdRootWnd() override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    void Attach(uint32_t id, HWND owner, cWndList* list);
    // Acts on a notice of the game; FALSE when it was not accepted.
    BOOL OnCopyData(WPARAM wParam, const COPYDATASTRUCT* cd);
    void RestoreEditors();
    void CreateStageWnd();
    void RebuildStageWnd(WPARAM wParam);
    void OnActivateApp(WPARAM wParam, LPARAM lParam);
};

// The root window. Defined in this library, which the program links before the editor's core:
// the start-up builds it after the core's globals (g_WndList, g_EdState) and the exit destroys it
// before them.
extern cEdRootWnd g_EdRootWnd;

// The class procedure of "Brenvale4": every message goes to g_EdRootWnd.
LRESULT CALLBACK RootWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Registers the class "Brenvale4"; FALSE when that fails.
BOOL RegisterRootClass(HINSTANCE inst);
// Creates the off-screen root window of g_EdRootWnd; null on failure.
HWND CreateRootWnd(HINSTANCE inst);
// Run once, on the root window's first message.
void OnFirstMessage();

// Asks the root window to rebuild the stage window once the current message is done. Only a
// request made here is honoured: WM_USER from anywhere else is ignored.
void RequestStageRebuild();
extern int32_t g_bEdRebuildPending;
