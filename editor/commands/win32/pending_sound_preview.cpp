// Stand-in for the sound preview of the sound dialogs until they are built: plays nothing.
#include "editor/commands/win32/cmd_shot_dlg.h"

int PreviewComboSoundShort(HWND, cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>>&, WORD) { return 0; }
