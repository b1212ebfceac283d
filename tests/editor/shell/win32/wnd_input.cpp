// The message pump, real mouse input, the stage window and the set-up shared by the editor's
// window tests.
#include "tests/editor/shell/win32/wnd_input.h"

#include "editor/shell/app/stage_wnd_res.h"
#include "editor/shell/stage_wnd.h"
#include "tests/common/bmp_builder.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <commctrl.h>

namespace {

// Calls Update on every window in g_WndList, but only when bUpdate is set.
void UpdateAll(bool bUpdate) {
    if (bUpdate)
        for (WND_CLASS* w : g_WndList.m_lWnd) w->Update();
}

}  // namespace

// Messages run first, then closed sheets are freed, and Update runs last, so Update never sees a
// sheet already closed.
void PumpMessages(bool bUpdate) {
    PumpQueued(WndListMsg);
    g_WndList.DestroyClosedSheets();  // as the editor's loop does before it waits
    UpdateAll(bUpdate);
}

// WaitFor checks cond and pumps between checks until cond holds or ms runs out.
bool PumpUntil(const std::function<bool()>& cond, bool bUpdate, DWORD ms) {
    return WaitFor(cond, ms, [bUpdate] { PumpMessages(bUpdate); });
}

// Destroying closed sheets queues messages of its own, so the pump runs again. The result is true
// only if both passes reached idle.
bool PumpSettled(bool bUpdate) {
    bool idle = PumpIdle(WndListMsg);
    if (g_WndList.DestroyClosedSheets()) idle = PumpIdle(WndListMsg) && idle;
    UpdateAll(bUpdate);
    return idle;
}

bool SendMouse(DWORD flags, bool bUpdate) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
    // Either right flag means the right button; anything else is checked against the left. A down
    // flag expects bit 0x8000 of GetAsyncKeyState set, otherwise clear.
    const int vk = flags & (MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP) ? VK_RBUTTON : VK_LBUTTON;
    const bool down = flags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
    // Waits up to 2000 ms for the system's button state to match. The result also needs the
    // settling pump to reach idle.
    const bool seen = PumpUntil([&] { return ((GetAsyncKeyState(vk) & 0x8000) != 0) == down; }, bUpdate, 2000);
    return PumpSettled(bUpdate) && seen;
}

bool PressKey(WORD vk, bool up, bool bUpdate) {
    SendKey(vk, up);
    // Waits for the key bit to clear on a release and to be set on a press.
    const bool seen = PumpUntil([&] { return ((GetAsyncKeyState(vk) & 0x8000) == 0) == up; }, bUpdate, 2000);
    return PumpSettled(bUpdate) && seen;
}

cEdStageWnd* ShowStageWnd() {
    cEdStageWnd* wnd = new cEdStageWnd(IDD_STAGE_WND, nullptr, 1, &g_WndList);
    wnd->DoModeless(0, TRUE);
    // When creation fails the window is still returned, and callers check m_hWnd. The tool windows
    // are created only once the window exists.
    if (!wnd->m_hWnd) return wnd;
    wnd->CreateToolWnds();
    TakeFocus(wnd->m_hWnd, nullptr, WndListMsg);
    return wnd;
}

HWND CreateOwnerWindow() {
    // Registers the common controls the tool bars need before any window is created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    return CreateWindowExA(0, "STATIC", "root", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

void PutToolBarStrips() {
    CreateDirectoryA("e_bmp", nullptr);
    struct Strip {
        const char* file;
        int images;
    } strips[] = {{"e_bmp/ToolBar_Palette.bmp", 3},
                  {"e_bmp/ToolBar_TestPlay.bmp", 2},
                  {"e_bmp/ToolBar_Pen.bmp", 5},
                  {"e_bmp/ToolBar_PltEdit.bmp", 2},
                  {"e_bmp/ToolBar_WorldPalette.bmp", 2}};
    for (const Strip& s : strips) {
        BmpSpec spec;
        spec.bpp = 24;
        spec.height = 15;
        // Each image is 16×15 pixels in 24 bits. Each pixel is x times 0x030303, so each of the
        // three colour bytes is 3x, a grey that rises by 3 per column; the widest strip, 80
        // pixels, reaches 237.
        spec.width = 16 * s.images;
        PutFile(s.file, MakeBMP(spec, [](int x, int) { return (uint32_t)x * 0x030303; }));
    }
}
