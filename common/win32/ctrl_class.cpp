// Control base and basic controls.
#include "common/win32/ctrl_class.h"
#include "common/win32/dlg_class.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {
// Property under which a scroll bar's window keeps the object that subclassed it. SubclassProc and
// the destructor find the object by it, so only the object of the latest Attach gets the bar's
// calls.
const char kScrollProp[] = "CTRL_SCROLL_CLASS";
}

// ---- dialog-item texts

void GetDlgItemString(HWND dlg, int id, std::string& out, int max) {
    char buf[5120];
    // The read is clamped to the local buffer. With max 10 it reads at most 9 bytes plus the NUL;
    // with max 0 or less nothing is read and out becomes empty.
    int n = std::min(max, (int)sizeof buf);
    buf[0] = 0;
    if (n > 0) GetDlgItemTextA(dlg, id, buf, n);
    out = buf;
    DropSplitChar(out);  // a cut at the limit keeps characters whole
}

void SetDlgItemString(HWND dlg, int id, const std::string& text) { SetDlgItemTextA(dlg, id, text.c_str()); }

// ---- CTRL_CLASS

CTRL_CLASS& CTRL_CLASS::operator=(const CTRL_CLASS& o) {
    // Only these three fields are copied. The position fields, m_lpOldProc and m_bChanging also
    // stay as the target had them.
    m_hWnd = o.m_hWnd;
    m_wID = o.m_wID;
    m_strTip = o.m_strTip;
    return *this;
}

void CTRL_CLASS::Attach(DLG_CLASS* parent, WORD id) {
    m_strTip.clear();
    m_lpParent = parent;
    m_hParent = parent ? parent->m_hWnd : nullptr;
    m_wID = id;
    // The window is looked up by id, and UpdatePos then takes its position from it.
    m_hWnd = GetDlgItem(m_hParent, id);
    UpdatePos();
}

void CTRL_CLASS::UpdatePos() {
    RECT r = {};
    GetWindowRect(m_hWnd, &r);
    m_nScreenX = r.left;
    m_nScreenY = r.top;
    if (m_hParent) {
        RECT p = {};
        GetWindowRect(m_hParent, &p);
        int frameL = m_lpParent ? m_lpParent->m_nFrameL : 0, frameT = m_lpParent ? m_lpParent->m_nFrameT : 0;
        // The parent-relative position is the screen position minus the parent window's left/top
        // and minus the parent's frame offsets. A control at screen x 300 in a parent window at
        // 200 with frame 8 gets m_nX 92. Without a parent, m_nX and m_nY keep their old values.
        m_nX = m_nScreenX - frameL - p.left;
        m_nY = m_nScreenY - frameT - p.top;
    }
}

void CTRL_CLASS::SetSize(int cx, int cy) {
    if (!m_hWnd) return;
    // The position is refreshed first, so that only the size changes and the control stays where
    // it is.
    UpdatePos();
    SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, cx, cy, 0);
}

void CTRL_CLASS::Move(int x, int y) {
    RECT r = {};
    GetWindowRect(m_hWnd, &r);
    // The current size is taken from the window rectangle, and the new x and y are in the parent's
    // client area. UpdatePos then refreshes the stored coordinates.
    SetWindowPos(m_hWnd, nullptr, x, y, r.right - r.left, r.bottom - r.top, 0);
    UpdatePos();
}

BOOL CTRL_CLASS::HitTest(const POINT* pt) const {
    RECT r = {};
    GetWindowRect(m_hWnd, &r);
    // The test uses screen coordinates, and the right and bottom edges count as inside.
    return pt->x >= r.left && pt->x <= r.right && pt->y >= r.top && pt->y <= r.bottom;
}

void CTRL_CLASS::RemoveStyle(DWORD bits) {
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~(LONG_PTR)bits);
}

BOOL CTRL_CLASS::HasStyle(DWORD bits) const {
    // This is true only when every bit asked for is set.
    return ((DWORD)GetWindowLongPtrA(m_hWnd, GWL_STYLE) & bits) == bits;
}

BOOL CTRL_CLASS::IsEnabled() const { return !HasStyle(WS_DISABLED); }

void CTRL_CLASS::SetText(const char* text) { SetWindowTextA(m_hWnd, text); }

void CTRL_CLASS::GetText(std::string& out) {
    char buf[1024];
    buf[0] = 0;
    GetWindowTextA(m_hWnd, buf, sizeof buf);
    out = buf;
    DropSplitChar(out);
}

void CTRL_CLASS::AppendText(const char* text) {
    std::string cur;
    // The current text is read through GetText's 1024-byte buffer. The appended text is cut to
    // 5120 bytes, and when cut DropSplitChar keeps its last character whole. The whole joined text
    // is then written back.
    GetText(cur);
    char buf[5120];
    if (snprintf(buf, sizeof buf, "%s", text) >= (int)sizeof buf) {
        std::string cut = buf;
        DropSplitChar(cut);
        cur += cut;
    } else {
        cur += buf;
    }
    SetText(cur.c_str());
}

void CTRL_CLASS::AppendTextf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // Formatted text longer than 1023 bytes is cut the same way before it is appended.
    if (n >= (int)sizeof buf) {
        std::string cut = buf;
        DropSplitChar(cut);
        AppendText(cut.c_str());
    } else {
        AppendText(buf);
    }
}

// The text goes through the parent and the id, not through m_hWnd.
void CTRL_CLASS::SetString(const std::string& text) { SetDlgItemString(m_hParent, m_wID, text); }

// ---- string edit

void CTRL_EDITSTR_DATA::Set(WORD id, std::string* str, int max, BOOL doubleWidth) {
    wID = id;
    lpStr = str;
    // The byte limit counts the terminator, and the line length is set only for double width. With
    // 0, Attach substitutes 1024. For example, max 8 with double width gives limit 9, line length
    // 8, and ReadMax 17.
    nByteLimit = max + 1;
    nLineLen = doubleWidth ? max : 0;
    nLineCount = 1;
    bDouble = doubleWidth;
    for (int& r : nReserved) r = 0;
}

void CTRL_EDITSTR_CLASS::Attach(DLG_CLASS* parent, const CTRL_EDITSTR_DATA* data) {
    m_nEditKind = 2;
    CTRL_CLASS::Attach(parent, data->wID);
    m_lpVar = data->lpStr;
    // Zero fields of the data block fall back to the defaults 4096, 1024 and 32.
    m_nByteLimit = data->nByteLimit ? data->nByteLimit : 4096;
    m_nLineLen = data->nLineLen ? data->nLineLen : 1024;
    m_nLineCount = data->nLineCount ? data->nLineCount : 32;
    m_bDouble = data->bDouble;
    for (int i = 0; i < 4; i++) m_nReserved[i] = data->nReserved[i];
    // The variable is shown, then reshaped to the limits by one initial OnChange pass, with
    // m_strPrev as the text to compare against.
    SetDlgItemString(m_hParent, m_wID, *m_lpVar);
    m_strPrev = *m_lpVar;
    m_bInitial = 1;
    OnChange();
    m_bInitial = 0;
}

void CTRL_EDITSTR_CLASS::DataToCtrl() { SetDlgItemString(m_hParent, m_wID, *m_lpVar); }

void CTRL_EDITSTR_CLASS::CtrlToData() { GetDlgItemString(m_hParent, m_wID, *m_lpVar, ReadMax()); }

void CTRL_EDITSTR_CLASS::OnChange() {
    if (m_bChanging) return;  // the write-back below changes the text again
    m_bChanging = 1;
    std::string text;
    // The text and the selection are read, shaped against the previous text, written back, and the
    // selection is restored.
    GetDlgItemString(m_hParent, m_wID, text, ReadMax());
    DWORD selStart = 0, selEnd = 0;
    SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&selStart, (LPARAM)&selEnd);
    m_nSelStart = (int32_t)selStart;
    m_nSelEnd = (int32_t)selEnd;
    int start = m_nSelStart, end = m_nSelEnd;
    EDITSHAPE shape;
    shape.lineLen = m_nLineLen;
    shape.lineCount = m_nLineCount;
    shape.doubleWidth = m_bDouble != 0;
    shape.initialPass = m_bInitial != 0;
    // Whether Backspace is held right now tells the shaper how the text was changed.
    shape.backspace = (GetAsyncKeyState(VK_BACK) & 0x8000) != 0;
    ShapeEditText(text, start, end, m_strPrev, shape);
    SetDlgItemString(m_hParent, m_wID, text);
    // An initial pass leaves the caret where the control puts it.
    if (!m_bInitial) SendMessageA(m_hWnd, EM_SETSEL, start, end);
    m_strPrev = text;
    m_bChanging = 0;
}

void CTRL_EDITSTR_CLASS::SetText(const std::string& text) {
    // This is the same initial pass as in Attach, but *m_lpVar is not touched.
    SetDlgItemString(m_hParent, m_wID, text);
    m_strPrev = text;
    m_bInitial = 1;
    OnChange();
    m_bInitial = 0;
}

// This reads the control only; CtrlToData is what writes the bound string.
void CTRL_EDITSTR_CLASS::GetText(std::string& out) { GetDlgItemString(m_hParent, m_wID, out, ReadMax()); }

// ---- picture

BOOL CTRL_PICTURE_CLASS::Attach(DLG_CLASS* parent, const CTRL_PICTURE_DATA* data) {
    CTRL_CLASS::Attach(parent, data->wID);
    m_dsWindow.Release();
    // The window surface draws on the control's own DC. The back surface is 32-bit and has either
    // the requested size or the current client size.
    m_dsWindow.SetWindowDC(m_hWnd);
    int w, h;
    if (data->nWidth && data->nHeight) {
        UpdatePos();
        SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, data->nWidth, data->nHeight, 0);
        w = data->nWidth;
        h = data->nHeight;
    } else {
        RECT r = {};
        ::GetClientRect(m_hWnd, &r);
        w = r.right;
        h = r.bottom;
    }
    m_dsBack.Release();
    // The result is whether the back surface could be made.
    return m_dsBack.Create(w, h, 32, FALSE);
}

// ---- scroll bar

CTRL_SCROLL_CLASS::~CTRL_SCROLL_CLASS() {
    // A bar that outlives its object must not call into it any more.
    if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kScrollProp) == this) {
        // The saved procedure is restored only when this object still owns the bar.
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_lpOldProc);
        RemovePropA(m_hWnd, kScrollProp);
    }
}

void CTRL_SCROLL_CLASS::Attach(DLG_CLASS* parent, const CTRL_SCROLL_DATA* data) {
    CTRL_CLASS::Attach(parent, data->wID);
    m_lpOwner = data->lpOwner;
    m_nBar = data->nBar;
    m_nReserved = data->nReserved;
    m_nMin = data->nMin;
    m_nMax = data->nMax;
    m_nPage = data->nPage;
    m_bRedraw = data->bRedraw;
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE};
    si.nMin = m_nMin;
    si.nMax = m_nMax;
    si.nPage = (UINT)m_nPage;
    // Range and page are set even when m_hWnd is null, because the bar may belong to the owner
    // window.
    SetScrollInfo(BarWindow(), BarKind(), &si, m_bRedraw);
    if (!m_hWnd) return;
    // Subclassed once per window; a later Attach to the same window takes the bar over.
    CTRL_SCROLL_CLASS* owner = (CTRL_SCROLL_CLASS*)GetPropA(m_hWnd, kScrollProp);
    SetPropA(m_hWnd, kScrollProp, this);
    // When another object has already subclassed the window, its saved procedure is reused so the
    // chain is not wrapped twice.
    if (owner) m_lpOldProc = owner->m_lpOldProc;
    else m_lpOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
}

int CTRL_SCROLL_CLASS::Scroll(int delta) {
    SCROLLINFO si = {sizeof si, SIF_POS};
    si.nPos = GetPos() + delta;
    SetScrollInfo(BarWindow(), BarKind(), &si, TRUE);
    // The system clamps the new position, so the actual position is read back. With range 0..100,
    // page 10 and position 85, a delta of +20 ends at 91.
    return GetPos();
}

int CTRL_SCROLL_CLASS::GetPos() {
    SCROLLINFO si = {sizeof si, SIF_POS};
    GetScrollInfo(BarWindow(), BarKind(), &si);
    return si.nPos;
}

void CTRL_SCROLL_CLASS::SetRange(int min, int max) {
    m_nMin = min;
    m_nMax = max;
    SCROLLINFO si = {sizeof si, SIF_RANGE};
    si.nMin = min;
    si.nMax = max;
    SetScrollInfo(BarWindow(), BarKind(), &si, TRUE);
}

void CTRL_SCROLL_CLASS::SetPage(int page) {
    m_nPage = page;
    SCROLLINFO si = {sizeof si, SIF_PAGE};
    si.nPage = (UINT)page;
    SetScrollInfo(BarWindow(), BarKind(), &si, TRUE);
}

LRESULT CALLBACK CTRL_SCROLL_CLASS::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CTRL_SCROLL_CLASS* self = (CTRL_SCROLL_CLASS*)GetPropA(hwnd, kScrollProp);
    // A window whose property has been removed falls through to the default procedure.
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    WNDPROC old = self->m_lpOldProc;
    if (msg == WM_DESTROY) {
        // On destruction the original procedure and the property are removed before the message
        // passes on. The object's destructor then finds no property and leaves the window alone.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)old);
        RemovePropA(hwnd, kScrollProp);
        self->m_lpOldProc = nullptr;
    } else if (msg == WM_RBUTTONUP) {
        return 0;  // no context menu on the bar
    }
    return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}
