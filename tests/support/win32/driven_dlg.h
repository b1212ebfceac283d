// A dialog of the editor run modally by a test, which runs the test's steps inside the dialog's
// own modal loop once it is up, as a user would act on it.
#pragma once
#include <windows.h>

#include <functional>

template <class D>
class cDrivenDlg : public D {
public:
    std::function<void(HWND)> steps;
    // Steps that stopped short leave no dialog waiting for input: it is ended with 0.
    bool endIfLeftOpen = false;

    using D::D;
    void OnInit(WPARAM wParam, LPARAM lParam) override {
        D::OnInit(wParam, lParam);
        PostMessageA(this->m_hWnd, WM_APP, 0, 0);
    }
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_APP && steps) {
            auto run = steps;
            steps = nullptr;
            run(hwnd);
            if (endIfLeftOpen && IsWindowVisible(hwnd)) this->End(0);
            return 1;
        }
        return D::MsgProc(hwnd, msg, wParam, lParam);
    }
};
