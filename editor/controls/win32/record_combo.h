// Fills a page's combo box with the numbered names of a record vector.
#pragma once
#include "editor/controls/record_names.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/controls/win32/ctrl_combo.h"

// out belongs to the page and lives as long as the combo box, which keeps a pointer to it.
template <class T, class R>
void MakeComboFromRecords(cVector<CTRL_GROUP<CTRL_COMBO_CLASS<T>>>& combos, WORD id, cVector<cString>& out,
                          const cVector<R>& records) {
    MakeRecordNameList(out, records);
    if (CTRL_COMBO_CLASS<T>* c = FindCtrl(combos, id)) c->SetItems(&out);
}
