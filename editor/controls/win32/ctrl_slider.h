// The bound track bar, with a number edit beside it that shows the position.
#pragma once
#include "editor/controls/win32/ctrl_editval.h"

struct CTRL_SLIDER_DATA {
    WORD wID;
    int* lpVar;
    int32_t nMin, nMax;
    int32_t nPage, nLine;
    WORD wEditID;  // 0: no companion edit

    void Set(WORD id, int* var, int min, int max, int page, int line, WORD editId) {
        wID = id;
        lpVar = var;
        nMin = min;
        nMax = max;
        nPage = page;
        nLine = line;
        wEditID = editId;
    }
};

class CTRL_SLIDER_CLASS : public CTRL_CLASS {
public:
    int* m_lpVar = nullptr;
    int32_t m_nMin = 0, m_nMax = 0;
    int32_t m_nPage = 0, m_nLine = 0;
    // Reached only through the slider: the dialog never routes its notifications.
    CTRL_EDITVAL_CLASS<int> m_Edit;

    CTRL_SLIDER_CLASS() { m_nType = CTRL_TYPE_SLIDER; }
    void Attach(DLG_CLASS* parent, const CTRL_SLIDER_DATA* data);
    void SetPos(int pos);
    int GetPos() const;

    BOOL Enable(BOOL enable) override;
    void DataToCtrl() override;
    void CtrlToData() override;
    BOOL OnScroll(WPARAM wParam, LPARAM lParam) override;
};
