// Driving the modal dialogs of a test's own thread from a second thread, as a user would.
#include "tests/support/win32/dialog_driver.h"

#include "tests/support/win32/process_windows.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

// EnumThreadWindows walks only the non-child windows of that thread and stops at the first FALSE,
// so the earliest match wins.
HWND FindThreadDialog(DWORD thread, const char* caption) {
    struct Find {
        const char* caption;
        HWND found;
    } f = {caption, nullptr};
    EnumThreadWindows(
        thread,
        [](HWND w, LPARAM lp) -> BOOL {
            Find* f = (Find*)lp;
            char cls[16] = "";
            GetClassNameA(w, cls, sizeof cls);
            // "#32770" is the class of standard dialog boxes. A longer class name is cut to 15
            // characters and so never equals it.
            if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(w)) return TRUE;
            if (f->caption && WindowText(w) != f->caption) return TRUE;
            f->found = w;
            return FALSE;
        },
        (LPARAM)&f);
    return f.found;
}

bool DialogSettled(HWND dlg, DWORD ms) {
    DWORD_PTR r = 0;
    // WM_NULL does nothing, so the call returns only once the dialog's thread has taken the
    // messages queued before it. A zero result means the timeout ran out.
    return SendMessageTimeoutA(dlg, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
}

std::string WindowText(HWND w) {
    char text[1024] = "";
    // Text longer than 1023 characters comes back cut off.
    SendMessageA(w, WM_GETTEXT, sizeof text, (LPARAM)text);
    return text;
}

HWND FileNameBox(HWND dlg) {
    HWND box = GetDlgItem(dlg, 0x47c);  // cmb13
    return box ? box : GetDlgItem(dlg, 0x480);  // edt1
}

bool FileDialogReady(HWND dlg) { return FileNameBox(dlg) && DialogSettled(dlg); }

bool TypeFileName(HWND dlg, const std::string& text) {
    HWND box = FileNameBox(dlg);
    if (!box) return false;
    SendMessageA(box, WM_SETTEXT, 0, (LPARAM)text.c_str());
    // The box is read back after the dialog has settled, so text that the dialog's own handling
    // replaced makes this return false.
    return DialogSettled(dlg) && WindowText(box) == text;
}

std::string TreeSelection(HWND dlg) {
    HWND tree = FindWindowExA(dlg, nullptr, "SysTreeView32", nullptr);
    if (!tree) return "";
    char text[MAX_PATH] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    // TVGN_CARET gives the selected item. With no selection the handle is null and the result is
    // empty.
    item.hItem = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!item.hItem || !SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&item)) return "";
    return text;
}

bool ClickControlAt(HWND ctrl, int x, int y) {
    if (!ctrl || !IsWindowVisible(ctrl)) return false;
    HWND top = GetAncestor(ctrl, GA_ROOT);
    // SendInput goes to whatever window is at the front, so the click first waits up to 5 s for
    // the control's top-level window to get there.
    if (!WaitFor([&] { return GetForegroundWindow() == top; }, 5000)) return false;
    const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT move = {};
    move.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 across the screen. On a screen 1024 pixels wide, w
    // is 1023, so x = 511 maps to 511*65535/1023 = 32735.
    move.mi.dx = x * 65535 / w;
    move.mi.dy = y * 65535 / h;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    if (SendInput(1, &move, sizeof move) != 1) return false;
    RECT r;
    GetWindowRect(ctrl, &r);
    // The button events are held back until the cursor lies inside the control and within a pixel
    // of the target row, so they are not sent while the pointer is still elsewhere.
    if (!WaitFor([&] {
            POINT pt;
            return GetCursorPos(&pt) && PtInRect(&r, pt) && abs(pt.y - y) <= 1;
        }, 5000))
        return false;
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendInput(2, click, sizeof(INPUT)) == 2;
}
bool ClickControl(HWND ctrl) {
    RECT r = {};
    // For a null control the rectangle stays zero, and ClickControlAt then returns false.
    if (ctrl) GetWindowRect(ctrl, &r);
    return ClickControlAt(ctrl, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

bool PressKeyIn(HWND dlg, WORD vk) {
    if (!WaitFor([&] { return GetForegroundWindow() == dlg; }, 5000)) return false;
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = vk;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(2, key, sizeof(INPUT)) == 2;
}

void PressButton(HWND dlg, int id) {
    // The message is posted, not sent, so this returns at once even when the button's handler runs
    // a modal loop or ends the dialog. lParam carries the button's own window, as a real click
    // does.
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

cDialogDriver::cDialogDriver(const char* caption, Act act, Check ready, DWORD ms)
    : m_strCaption(caption ? caption : ""), m_bCaption(caption != nullptr), m_Act(std::move(act)),
      m_Ready(std::move(ready)), m_nThread(GetCurrentThreadId()), m_nMs(ms) {
    // The thread starts in the body, after every member is set, because Run reads them at once.
    // m_nThread is the constructing thread, whose dialogs it watches.
    m_Thread = std::thread([this] { Run(); });
}

void cDialogDriver::Join() {
    if (m_Thread.joinable()) m_Thread.join();
}

void cDialogDriver::Run() {
    const char* caption = m_bCaption ? m_strCaption.c_str() : nullptr;
    HWND dlg = nullptr;
    if (!WaitFor([&] { return (dlg = FindThreadDialog(m_nThread, caption)) != nullptr; }, m_nMs)) {
        missed = "the dialog " + m_strCaption;
        return;
    }
    auto closed = [&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); };
    // "closed" is tested again after the wait, so a dialog that closed before it became ready
    // counts as missed. A null m_Ready accepts the dialog as soon as it is found.
    if (!WaitFor([&] { return closed() || !m_Ready || m_Ready(dlg); }, m_nMs) || closed()) {
        missed = "the dialog " + m_strCaption + " ready";
        PressButton(dlg, IDCANCEL);
        return;
    }
    if (!m_Act(dlg)) {
        missed = "the act on the dialog " + m_strCaption;
        PressButton(dlg, IDCANCEL);
        return;
    }
    if (!WaitFor(closed, m_nMs)) {
        missed = "the dialog " + m_strCaption + " closed";
        PressButton(dlg, IDCANCEL);
        return;
    }
    // found is set only at the end of the full path, and missed then stays empty.
    found = true;
}

// The lambda captures by copy because it runs later on the driver's thread. A null name presses
// the button without typing. The driver is returned as a prvalue, since it can be neither copied
// nor moved.
cDialogDriver AnswerFileDialog(const char* caption, const char* name, int button) {
    const bool typing = name != nullptr;
    const std::string typed = name ? name : "";
    return cDialogDriver(
        caption,
        [=](HWND dlg) {
            if (typing && !TypeFileName(dlg, typed)) return false;
            PressButton(dlg, button);
            return true;
        },
        FileDialogReady);
}
