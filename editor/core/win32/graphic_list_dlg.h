// The graphic list viewer's dialog; OpenGraphicList (editor/core/graphic_list.h) runs it.
#pragma once
#include "common/win32/dlg_class.h"
#include "editor/core/graphic_list.h"

class cEdGraphicListDlg : public DLG_CLASS {
public:
    int32_t m_nSheet = kListBlock;  // 0-4
    int32_t* m_lpResult = nullptr;
    int32_t m_nHotCell = 0;  // the cell under the mouse at the last paint

    cEdGraphicListDlg(WND_CLASS* owner, cWndList* list, CTRL_CLASS* button, int sheet, int32_t* result);
    ~cEdGraphicListDlg() override;

    void OnInit(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
};

// The viewer while it runs (tests look at it), else null.
extern cEdGraphicListDlg* g_lpGraphicListDlg;
