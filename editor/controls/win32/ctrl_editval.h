// The bound number edit of every value width, with its optional up-down control: it keeps the
// text a number of the bound type while the user types and steps it by the up-down's clicks.
#pragma once
#include "common/win32/ctrl_class.h"
#include "common/win32/dlg_class.h"
#include "editor/controls/edit_value.h"

#include <commctrl.h>
#include <imm.h>

template <class T>
struct CTRL_SPIN_DATA {
    int32_t nID;
    HWND hBuddy;
    T* lpVar;
    T step, min, max;
    int32_t bNegative;

    CTRL_SPIN_DATA() {}
    CTRL_SPIN_DATA(int id, HWND buddy, T* var, T stepValue, T minValue, T maxValue, BOOL negative) {
        Set(id, buddy, var, stepValue, minValue, maxValue, negative);
    }
    void Set(int id, HWND buddy, T* var, T stepValue, T minValue, T maxValue, BOOL negative) {
        nID = id;
        hBuddy = buddy;
        lpVar = var;
        step = stepValue;
        min = minValue;
        max = maxValue;
        bNegative = negative;
    }
};

// The up-down beside a number edit. It never writes the edit's text: the edit steps itself.
template <class T>
class CTRL_SPIN_CLASS : public CTRL_CLASS {
public:
    T* m_lpVar = nullptr;
    HWND m_hBuddy = nullptr;
    T m_Step = 0, m_Min = 0, m_Max = 0;
    int32_t m_bNegative = 0;

    CTRL_SPIN_CLASS() { m_nType = CTRL_TYPE_SPIN; }
    void Attach(DLG_CLASS* parent, const CTRL_SPIN_DATA<T>* data) {
        CTRL_CLASS::Attach(parent, (WORD)data->nID);
        m_lpVar = data->lpVar;
        m_hBuddy = data->hBuddy;
        m_Step = data->step;
        m_Min = data->min;
        m_Max = data->max;
        m_bNegative = data->bNegative;
        SendRange();
    }
    void SetRange(T min, T max) {
        m_Min = min;
        m_Max = max;
        m_bNegative = min < 0;
        SendRange();
    }

private:
    // Floating ranges are cut toward zero to whole numbers.
    static int32_t Whole(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!(v > -2147483648.0)) return INT32_MIN;
            if (!(v < 2147483647.0)) return INT32_MAX;
        }
        return (int32_t)v;
    }
    void SendRange() { SendMessageA(m_hWnd, UDM_SETRANGE32, (WPARAM)Whole(m_Min), (LPARAM)Whole(m_Max)); }
};

template <class T>
struct CTRL_EDITVAL_DATA {
    WORD wID;
    T* lpVar;
    T min, max;
    WORD wSpinID;  // 0: no up-down
    T step;        // also gives the decimals of floating types

    CTRL_EDITVAL_DATA() {}
    CTRL_EDITVAL_DATA(WORD id, T* var, T minValue, T maxValue, WORD spinId, T stepValue) {
        Set(id, var, minValue, maxValue, spinId, stepValue);
    }
    void Set(WORD id, T* var, T minValue, T maxValue, WORD spinId, T stepValue) {
        wID = id;
        lpVar = var;
        min = minValue;
        max = maxValue;
        wSpinID = spinId;
        step = stepValue;
    }
};

inline const char kEditValProp[] = "CTRL_EDITVAL_CLASS";
// Posted to the edit after an up-down click: the click's own writes are over.
constexpr UINT WM_EDITVAL_SPINDONE = WM_APP + 0x1B4;

template <class T>
class CTRL_EDITVAL_CLASS : public CTRL_EDIT_CLASS {
public:
    T* m_lpVar = nullptr;
    CTRL_SPIN_CLASS<T> m_Spin;
    T m_Min = 0, m_Max = 0;
    T m_Step = 0;
    int32_t m_nTypeIndex = GetTypeIndex<T>();
    int32_t m_bFloat = 0;
    int32_t m_nPrecision = 0;
    EDITVAL_STATE m_State;  // the incomplete flag and the pending text
    // Raised from a click until WM_EDITVAL_SPINDONE: an up-down that still writes its own
    // position into the edit (some keep the integer-buddy style they were created with)
    // must not overwrite the stepped value.
    int32_t m_bSpinGuard = 0;

    CTRL_EDITVAL_CLASS() { m_nType = CTRL_TYPE_EDITVAL; }
    CTRL_EDITVAL_CLASS(const CTRL_EDITVAL_CLASS&) = default;
    CTRL_EDITVAL_CLASS& operator=(const CTRL_EDITVAL_CLASS&) = default;
    ~CTRL_EDITVAL_CLASS() override {
        // A window that outlives its object must not call into it any more.
        if (m_lpOldProc && m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kEditValProp) == this) {
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_lpOldProc);
            RemovePropA(m_hWnd, kEditValProp);
        }
    }

    void Attach(DLG_CLASS* parent, const CTRL_EDITVAL_DATA<T>* data) {
        m_nEditKind = 1;
        CTRL_CLASS::Attach(parent, data->wID);
        RemoveStyle(ES_NUMBER);  // the filter below decides what is typed
        m_lpVar = data->lpVar;
        m_Min = data->min;
        m_Max = data->max;
        m_Step = data->step;
        m_nPrecision = GetPrecision((double)m_Step);
        if (data->wSpinID) {
            CTRL_SPIN_DATA<T> sd(data->wSpinID, m_hWnd, m_lpVar, m_Step, m_Min, m_Max, m_Min < 0);
            m_Spin.Attach(parent, &sd);
            m_Spin.RemoveStyle(UDS_SETBUDDYINT);
        }
        m_nTypeIndex = GetTypeIndex<T>();
        m_bFloat = m_nTypeIndex == 6 || m_nTypeIndex == 7;
        if (m_hWnd) {
            // Subclassed once per window; a later Attach to the same window takes it over.
            CTRL_EDITVAL_CLASS* owner = (CTRL_EDITVAL_CLASS*)GetPropA(m_hWnd, kEditValProp);
            SetPropA(m_hWnd, kEditValProp, this);
            if (owner) m_lpOldProc = owner->m_lpOldProc;
            else m_lpOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)WndProc);
        }
        SetValue(m_lpVar ? *m_lpVar : (T)0);
    }

    T GetValue() {
        char buf[1024];
        buf[0] = 0;
        if (m_hWnd) GetWindowTextA(m_hWnd, buf, sizeof buf);
        return ParseEditValue<T>(buf, m_Min, m_nPrecision, m_State);
    }
    void SetValue(T value) {
        m_State.bIncomplete = 0;
        SetText(value, TRUE);
    }
    void SetText(T value, BOOL force) {
        std::string text;
        if (!EditValueText<T>(value, m_Min, m_Max, force, m_nPrecision, m_State, text)) return;
        const int32_t guard = m_bSpinGuard;  // our own text always goes in
        m_bSpinGuard = 0;
        SetWindowTextA(m_hWnd, text.c_str());
        m_bSpinGuard = guard;
    }
    void SetRange(T min, T max) {
        m_Min = min;
        m_Max = max;
        if (m_Spin.m_hWnd) m_Spin.SetRange(min, max);
    }

    BOOL Enable(BOOL enable) override {
        BOOL r = EnableWindow(m_hWnd, enable);
        if (m_Spin.m_hWnd) EnableWindow(m_Spin.m_hWnd, enable);
        return r;
    }
    void DataToCtrl() override {
        if (m_lpVar) SetValue(*m_lpVar);
    }
    void CtrlToData() override {
        if (m_lpVar) *m_lpVar = GetValue();
    }
    void OnChange() override {
        GetValue();
        if (m_bChanging) return;  // our own rewrite below
        m_bChanging = 1;
        DWORD start = 0, end = 0;
        SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        T value = GetValue();
        if (!m_State.bIncomplete) SetText(value, FALSE);
        SendMessageA(m_hWnd, EM_SETSEL, start, end);
        m_bChanging = 0;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam) override {
        const NMHDR* hdr = (const NMHDR*)lParam;
        if (!m_Spin.m_hWnd || !hdr || LOWORD(wParam) != m_Spin.m_wID || hdr->code != (UINT)UDN_DELTAPOS) return FALSE;
        const NMUPDOWN* ud = (const NMUPDOWN*)lParam;
        T value = StepEditValue<T>(GetValue(), ud->iDelta, m_Step);
        m_State.bIncomplete = 0;
        m_State.strPending.clear();
        SetValue(value);
        m_bSpinGuard = 1;
        PostMessageA(m_hWnd, WM_EDITVAL_SPINDONE, 0, 0);
        return TRUE;
    }
    void OnKillFocus() override {
        if (m_bChanging) return;
        m_bChanging = 1;
        T value = GetValue();
        if (m_State.bIncomplete) {
            m_State.bIncomplete = 0;
            m_State.strPending.clear();
            SetValue(m_Min > 0 ? m_Min : (T)0);
        } else {
            SetValue(value);
        }
        m_bChanging = 0;
    }

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        CTRL_EDITVAL_CLASS* self = (CTRL_EDITVAL_CLASS*)GetPropA(hwnd, kEditValProp);
        if (!self || !self->m_lpOldProc) return DefWindowProcA(hwnd, msg, wParam, lParam);
        WNDPROC old = self->m_lpOldProc;
        switch (msg) {
        case WM_CHAR: {
            const WPARAM c = wParam;
            if (c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 1 && c <= 39)) break;
            return 0;
        }
        case WM_IME_COMPOSITION: {
            HIMC imc = ImmGetContext(hwnd);
            if (!(lParam & GCS_RESULTSTR)) {
                if (imc) ImmReleaseContext(hwnd, imc);
                break;
            }
            char buf[1024];
            LONG n = imc ? ImmGetCompositionStringA(imc, GCS_RESULTSTR, buf, sizeof buf) : 0;
            if (imc) ImmReleaseContext(hwnd, imc);
            if (n > (LONG)sizeof buf) n = sizeof buf;
            for (char c : FullWidthNumberChars(buf, n > 0 ? (int)n : 0)) SendMessageA(hwnd, WM_CHAR, (WPARAM)(unsigned char)c, 1);
            return 0;
        }
        case WM_SETTEXT:
            if (self->m_bSpinGuard) return TRUE;
            break;
        case WM_EDITVAL_SPINDONE: self->m_bSpinGuard = 0; return 0;
        case WM_DESTROY:
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)old);
            RemovePropA(hwnd, kEditValProp);
            self->m_lpOldProc = nullptr;  // a later Attach to a new window subclasses it again
            self->m_bSpinGuard = 0;
            break;
        default: break;
        }
        return CallWindowProcA(old, hwnd, msg, wParam, lParam);
    }
};
