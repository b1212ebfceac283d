// The bound track bar.
#include "editor/controls/win32/ctrl_slider.h"

// The range message packs minimum and maximum into 16 bits each, so values outside 0 to 65535 do
// not reach the track bar as they are.
void CTRL_SLIDER_CLASS::Attach(DLG_CLASS* parent, const CTRL_SLIDER_DATA* data) {
    CTRL_CLASS::Attach(parent, data->wID);
    m_lpVar = data->lpVar;
    m_nMin = data->nMin;
    m_nMax = data->nMax;
    m_nPage = data->nPage;
    m_nLine = data->nLine;
    // The range travels as two 16-bit halves: 0 to 65535.
    SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM((WORD)m_nMin, (WORD)m_nMax));
    SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_nPage);
    SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_nLine);
    const int value = m_lpVar ? *m_lpVar : 0;
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, value);
    if (data->wEditID) {
        // The companion edit is bound to the same int and the same range as the slider, so typing
        // a value and dragging the thumb both write one variable.
        CTRL_EDITVAL_DATA<int> ed(data->wEditID, m_lpVar, m_nMin, m_nMax, 0, 1);
        m_Edit.Attach(parent, &ed);
        m_Edit.SetValue(value);
    }
    SetPos(value);
}

void CTRL_SLIDER_CLASS::SetPos(int pos) {
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, pos);
    m_Edit.SetValue(pos);
}

int CTRL_SLIDER_CLASS::GetPos() const { return (int)SendMessageA(m_hWnd, TBM_GETPOS, 0, 0); }

BOOL CTRL_SLIDER_CLASS::Enable(BOOL enable) {
    BOOL r = EnableWindow(m_hWnd, enable);
    m_Edit.Enable(enable);
    return r;
}

void CTRL_SLIDER_CLASS::DataToCtrl() {
    if (m_lpVar) SetPos(*m_lpVar);
}

void CTRL_SLIDER_CLASS::CtrlToData() {
    // The stored value is read from the track bar's position, never from the companion edit's
    // text.
    if (m_lpVar) *m_lpVar = GetPos();
}

BOOL CTRL_SLIDER_CLASS::OnScroll(WPARAM wParam, LPARAM lParam) {
    // Scroll notifications from every track bar of the dialog arrive here. Only one whose lParam
    // is this window updates the edit. A zero m_hWnd never matches.
    if ((HWND)lParam == m_hWnd && m_hWnd) m_Edit.SetValue(GetPos());
    return FALSE;  // every control sees the scroll
}
