// Modeless property sheet over a set of dialog pages. The window registry notices when the
// user has closed it and deletes it through its owner's slot.
#pragma once
#include "common/checked.h"
#include "common/win32/dlg_class.h"

#include <prsht.h>

class cPropSheet {
public:
    int32_t m_nMode = 0;  // 1: modeless
    HWND m_hParent = nullptr;
    WND_CLASS* m_lpParent = nullptr;
    cPropSheet* m_lpRegistKey = nullptr;  // this sheet's entry in the owner list (set by the frame)
    cWndList* m_lpWndList = nullptr;
    cVector<DLG_CLASS*> m_vPage;          // tab order; the derived frame owns the pages
    HPROPSHEETPAGE* m_lpPageHandles = nullptr;
    HWND m_hSheet = nullptr;

    cPropSheet(int mode, WND_CLASS* parent, cWndList* list);
    virtual ~cPropSheet();
    cPropSheet(const cPropSheet&) = delete;
    cPropSheet& operator=(const cPropSheet&) = delete;

    void Create();
    void Destroy(int);
    void SetCurSel(int index);
    int GetCurSel();
    void PaintCurrent();
    void SetStyleBits(DWORD bits);
    void ClearStyleBits(DWORD bits);

    static int CALLBACK PropSheetCallback(HWND hwnd, UINT msg, LPARAM lParam);
};
