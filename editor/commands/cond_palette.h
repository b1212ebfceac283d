// The condition palette (template 170): one button per condition kind, each opening that kind's
// dialog on the record a condition list hands over. Opened modally by the condition lists of the
// entry pages and the flow page.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/condition.h"
#include "editor/controls/win32/list_ctrl.h"

// What a condition list hands to the palette, which hands it on to the kind's dialog.
struct EDIT_CONTEXT {
    cEdCondition* lpCondition = nullptr;  // edited in place
    int32_t bNew = 0;                     // 1: the list has just inserted it
    int32_t bDistance = 0;                // 1: 距離条件 is offered whatever layer is current
};

class cEdCondPaletteDlg : public DLG_CLASS {
public:
    EDIT_CONTEXT m_Context;

    cEdCondPaletteDlg(uint32_t resID, WND_CLASS* parent, int kind, const void* context, cWndList* list,
                      CTRL_CLASS* place, BOOL center);
};

// Edits the list's current condition through the palette, placed over the list: 1 when the
// user confirmed (the list is then refilled), 0 when cancelled or when no line is current.
int EditConditionByPalette(CTRL_LIST_CLASS<cEdCondition>& list, int isNew, int distanceAllowed, cWndList* owners);
