// The bound check box: 0 unchecked, 1 checked, 2 the indeterminate state.
#pragma once
#include "common/win32/ctrl_class.h"

template <class T>
struct CTRL_CHECK_DATA {
    WORD wID;
    T* lpVar;
    void Set(WORD id, T* var) {
        wID = id;
        lpVar = var;
    }
};

template <class T>
class CTRL_CHECK_CLASS : public CTRL_CLASS {
public:
    T* m_lpVar = nullptr;

    CTRL_CHECK_CLASS() { m_nType = CTRL_TYPE_CHECK; }
    void Attach(DLG_CLASS* parent, const CTRL_CHECK_DATA<T>* data) {
        CTRL_CLASS::Attach(parent, data->wID);
        m_lpVar = data->lpVar;
    }
    void DataToCtrl() override {
        if (m_lpVar) SetCheck(*m_lpVar);
    }
    void CtrlToData() override {
        if (m_lpVar) *m_lpVar = (T)GetCheck();
    }
    int GetCheck() const { return (int)SendMessageA(m_hWnd, BM_GETCHECK, 0, 0); }
    // Widened with the sign of T: an unsigned char 200 stays 200.
    void SetCheck(T state) { SendMessageA(m_hWnd, BM_SETCHECK, (WPARAM)(int)state, 0); }
};
