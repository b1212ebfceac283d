// The sound previews of the command dialogs and the item pages: a chosen sound effect is
// played at once on the editor's wave device, a chosen music on the editor's music player.
#pragma once
#include "common/win32/dlg_class.h"
#include "editor/controls/win32/ctrl_combo.h"

// Plays Sound record v (1 to the record count − 1) on slot 0 of the editor's MCI sound set,
// notifying dlg. 1 when it plays; 0 for no record, a record without a file (both silent), or
// a file that cannot be played ("読み込み失敗！").
int PreviewSound(HWND dlg, int v);
// The same for the value the combo shows now (not the stored field).
int PreviewComboSound(HWND dlg, cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>>& combos, WORD id);
int PreviewComboSoundShort(HWND dlg, cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>>& combos, WORD id);
// Plays Bgm record v on slot 0 of the editor's music, looping, restarted even when it plays.
// 1 when it plays; 0 for no record (silent) or a file that cannot be played ("読み込み失敗！").
int PreviewBgm(int v);
