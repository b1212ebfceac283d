// The condition palette, which opens the dialog of a condition's kind, and the base of those
// dialogs. A condition list opens the palette on a new condition (its buttons choose the kind)
// or on an existing one (its kind's dialog opens at once and the palette never shows).
#pragma once
#include "common/checked.h"
#include "data/condition.h"
#include "editor/commands/kind_dlg.h"
#include "editor/controls/win32/list_ctrl.h"

// The base of the seven kinds' dialogs.
class cEdCondDlg : public cEdKindDlg {
public:
    cEdCondDlg(uint32_t resID, WND_CLASS* parent, int mode, const EDIT_CONTEXT& context, cWndList* list,
               CTRL_CLASS* place, BOOL center);
    ~cEdCondDlg() override;
    cEdCondition& Cond() const { return *static_cast<cEdCondition*>(m_Context.lpRecord); }

    void OnInit(WPARAM wParam, LPARAM lParam) override;
};

// One button of the palette: its id, the kind dialog's template and the holder of that dialog
// while it runs.
struct COND_BUTTON_DATA {
    uint16_t wID = 0;
    uint16_t wTemplate = 0;
    cDlgPtr<cEdCondDlg>* lpHolder = nullptr;
};

constexpr int kCondKinds = 7;
// Button id and dialog template of each condition kind (entry 0: none).
extern const uint16_t g_CondButtonId[kCondKinds + 1];
extern const uint16_t g_CondDlgTemplate[kCondKinds + 1];

class cEdCondPaletteDlg : public cEdKindPaletteDlg {
public:
    COND_BUTTON_DATA m_aButton[kCondKinds + 1];
    cVector<CTRL_GROUP<CTRL_BUTTON_CLASS>> m_cgButton;  // kinds 1 to 7
    cDlgPtr<cEdCondDlg> m_aKindDlg[kCondKinds];        // the kind dialog while it runs

    cEdCondPaletteDlg(uint32_t resID, WND_CLASS* parent, int mode, const void* context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
    ~cEdCondPaletteDlg() override;
    cEdCondition& Cond() const { return *static_cast<cEdCondition*>(m_Context.lpRecord); }

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInit(WPARAM wParam, LPARAM lParam) override;

    // Each runs its kind's dialog modally on the condition: 1 accepted, 0 cancelled.
    int OpenCommonVar(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
    int OpenStageVar(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
    int OpenCharaVar(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
    int OpenStatus(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
    int OpenStatus2(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
    int OpenStatus3(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
    int OpenDistance(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
    // The opener of a kind (1 to 7); 0 for another.
    int OpenKind(int kind);

private:
    template <class D>
    int Open(cDlgPtr<cEdCondDlg>& holder, uint32_t resID, cWndList* list);
};

// Edits the list's current condition through the palette, placed over the list: 1 when the
// user confirmed (the list is then refilled), 0 when cancelled or when no line is current.
int EditConditionByPalette(CTRL_LIST_CLASS<cEdCondition>& list, int isNew, int distanceAllowed, cWndList* owners);
