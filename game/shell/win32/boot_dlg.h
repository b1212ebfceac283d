// The start-up question: draw with Direct3D or DirectDraw, and whether to ask again.
#pragma once
#include "common/win32/dlg_class.h"
#include "game/shell/app/game_res.h"

#include <vector>

constexpr int IDC_BOOT_START = 1000, IDC_BOOT_CANCEL = 1001, IDC_BOOT_D3D = 1002, IDC_BOOT_DDRAW = 1003,
              IDC_BOOT_NODIALOG = 1004, IDC_BOOT_PICTURE = 1075;

class cBootDlg : public DLG_CLASS {
public:
    // Binds a radio control to a shared int and the value it stands for; several rows may share
    // one pData.
    struct RADIO {
        int nID;
        int32_t* pData;
        int32_t nValue;
    };
    // Binds a checkbox to an int that CtrlToData sets to 1 or 0.
    struct CHECK {
        int nID;
        int32_t* pData;
    };

    cBootDlg(WND_CLASS* parent, cWndList* list);
    ~cBootDlg() override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    std::vector<RADIO> m_vRadio;
    std::vector<CHECK> m_vCheck;
    // Set to 1 once OnInit has filled the controls.
    int32_t m_bCreated = 0;

private:
    void DataToCtrl();
    void CtrlToData();
};

// The dialog while it exists.
extern cBootDlg* g_lpBootDlg;
