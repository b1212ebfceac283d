// The key-condition dialog (template 204): per key 押, 離 or ignored, the press time and how the
// keys combine, for one cEdKeyCond of a flow.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/flow.h"
#include "editor/controls/win32/ctrl_check.h"
#include "editor/controls/win32/ctrl_combo.h"
#include "editor/controls/win32/ctrl_editval.h"

class cEdKeyCondDlg : public DLG_CLASS {
public:
    cEdKeyCond* m_lpKeyCond = nullptr;  // written on OK only
    cEdKeyCond m_Work;
    cVector<CTRL_GROUP<CTRL_EDITVAL_CLASS<int16_t>>> m_cgShort;
    cVector<CTRL_GROUP<CTRL_CHECK_CLASS<int8_t>>> m_cgCheck;
    cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int8_t>>> m_cgCombo;

    // The record list's form: the edit context's first word points at the key condition.
    cEdKeyCondDlg(uint32_t resID, WND_CLASS* parent, int kind, const void* context, cWndList* list, CTRL_CLASS* place,
                  BOOL center);
    // Directly on a key condition.
    cEdKeyCondDlg(uint32_t resID, WND_CLASS* parent, int kind, cEdKeyCond* keyCond, cWndList* list,
                  CTRL_CLASS* place, BOOL center);
    ~cEdKeyCondDlg() override;

    void OnInit(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MsgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    // The maximum's range starts at the minimum; "1～∞" greys both out. changed: the control
    // whose value changed (0 at the start).
    void UpdateCounts(WORD changed = 0);

private:
    void Bind();
};
