// Dialog mode: the full-screen back end hands the screen to the system around a modal box.
#include "game/graphics/dd_dialog.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/platform.h"
#include "game/graphics/dd_scene.h"
#include "game/graphics/win32/dd_win32.h"

// ShowCursor keeps a display counter and shows the cursor only while it is non-negative; calling
// it until it goes below zero undoes any number of earlier shows.
static void HideCursorAgain() {
    while (ShowCursor(FALSE) >= 0) {}
}

// Hands the screen to GDI for a modal box (bOn) or takes it back; screen mode 1 needs neither and
// returns TRUE.
BOOL DDSetDialogMode(BOOL bOn) {
    if (g_nScreenMode == 1) return TRUE;
    if (lpDTCon && g_lpD3DDevice) {
        if (bOn) {
            // The scene is ended before dialog-box mode is switched on.
            DDEndScene();
            if (FAILED(g_lpD3DDevice->SetDialogBoxMode(TRUE))) {
                ECLogf("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
                return FALSE;
            }
            ShowCursor(TRUE);
            return TRUE;
        }
        HideCursorAgain();
        return SUCCEEDED(g_lpD3DDevice->SetDialogBoxMode(FALSE));
    }
    if (g_lpDD) {
        if (bOn) {
            // Flipping to the GDI surface makes the box visible on the DirectDraw screen.
            if (FAILED(g_lpDD->FlipToGDISurface())) return FALSE;
            ShowCursor(TRUE);
            return TRUE;
        }
        HideCursorAgain();
    }
    return TRUE;
}

int DDMesBox(const char* szText, const char* szCaption, unsigned nType) {
    if (!DDSetDialogMode(TRUE)) {
        ECLogf("DDMesBox 失敗! %s, %s", szText, szCaption);
        return 0;
    }
    int r = Platform().ShowMessageBox(g_hDDWnd, szText, szCaption, nType);
    // The mode is left again whatever the box returned; the box's own result is passed through,
    // and 0 is returned when the mode could not be entered.
    DDSetDialogMode(FALSE);
    return r;
}
