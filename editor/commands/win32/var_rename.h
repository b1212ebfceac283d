// Renaming a common or stage variable from a command or condition dialog.
#pragma once
#include "common/win32/dlg_class.h"
#include "data/var_name.h"

// The common variable names (scope 0) or the open stage's (1).
cVector<cEdVarName>& VarNames(int scope);
// Renames variable `number` of the scope through the string-input dialog (12 characters,
// double width) owned by `owner`, placed at `anchor` (centred on it when `centre`); true when
// a name was entered (a stage name marks the stage modified). A number that is no variable beeps
// and changes nothing.
bool RenameVariable(DLG_CLASS* owner, int scope, int number, CTRL_CLASS* anchor, int centre);
// Writes the common names to data\GValInfo.dat at once; a failure is shown with the file name.
void SaveCommonVarNames();
