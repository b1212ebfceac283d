// The sound and music previews of the command dialogs.
#include "editor/commands/sound_preview.h"

#include "common/message_box.h"
#include "common/paths.h"
#include "common/win32/mci_sound.h"
#include "editor/controls/win32/ctrl_bind.h"
#include "editor/core/globals.h"

#include <cstdio>

namespace {

// The MCI device keeps a pointer to its file name while it is open.
char s_szPreviewFile[kMaxPath];

}  // namespace

int PreviewSound(HWND dlg, int v) {
    // v indexes m_vSound; 0, negative and too-large indexes play nothing and return 0.
    if (v <= 0 || v >= (int)g_Database.m_vSound.size()) return 0;
    const cString& path = g_Database.m_vSound[(size_t)v].m_strPath;
    // An entry without a path also returns 0, with no error box.
    if (path.empty()) return 0;
    // The path is copied into the static buffer, which outlives this call; snprintf cuts a longer
    // path to kMaxPath - 1 characters.
    snprintf(s_szPreviewFile, sizeof s_szPreviewFile, "%s", path.c_str());
    // Returns 1 when playing starts; a failure shows an error box and returns 0.
    if (!MciPlayFile(dlg, &g_EdWaveMci, 0, s_szPreviewFile, 0)) {
        ErrorBoxf("読み込み失敗！");
        return 0;
    }
    return 1;
}

int PreviewComboSound(HWND dlg, cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int>>>& combos, WORD id) {
    // The combo's item data is taken as the sound index; a combo that is not found gives 0.
    CTRL_COMBO_CLASS<int>* c = FindCtrl(combos, id);
    return c ? PreviewSound(dlg, c->GetCurData()) : 0;
}

int PreviewComboSoundShort(HWND dlg, cVector<CTRL_GROUP<CTRL_COMBO_CLASS<int16_t>>>& combos, WORD id) {
    CTRL_COMBO_CLASS<int16_t>* c = FindCtrl(combos, id);
    return c ? PreviewSound(dlg, c->GetCurData()) : 0;
}

int PreviewBgm(int v) {
    // The same index rule as PreviewSound applies, but an empty path is not checked before
    // playing.
    if (v <= 0 || v >= (int)g_Database.m_vBgm.size()) return 0;
    g_EdBgm.SetFile(0, g_Database.m_vBgm[(size_t)v].m_strPath.c_str());
    if (!g_EdBgm.Play(0, 0, TRUE, FALSE, TRUE)) {
        ErrorBoxf("読み込み失敗！");
        return 0;
    }
    return 1;
}
