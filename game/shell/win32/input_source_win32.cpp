// The Windows input source: the keyboard state and the multimedia joystick interface.
#include "game/shell/input_source.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
// Answers key and joystick queries from the Windows keyboard state and joyGetPosEx, and is the
// input source in use until SetInputSource installs another; passing null to SetInputSource
// returns to this one, and the previous source is handed back to the caller.
class cWin32Input : public cInputSource {
public:
    bool KeyHeld(int nVirtKey) override {
        if (nVirtKey < 0 || nVirtKey > 255) return false;
        // Bit 0x8000 of GetAsyncKeyState is set while the key is down.
        return (GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
    }
    bool ReadJoystick(int nId, JOYSTATE* lpState) override {
        if (nId < 0 || nId > 15) return false;
        JOYINFOEX ji{};
        ji.dwSize = sizeof ji;
        ji.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
        if (joyGetPosEx((UINT)nId, &ji) != JOYERR_NOERROR) return false;
        if (lpState) {
            lpState->dwXpos = ji.dwXpos;
            lpState->dwYpos = ji.dwYpos;
            lpState->dwButtons = ji.dwButtons;
        }
        return true;
    }
};

cWin32Input s_win32;
cInputSource* s_current = &s_win32;
}  // namespace

cInputSource& InputSource() { return *s_current; }

cInputSource* SetInputSource(cInputSource* src) {
    cInputSource* old = s_current;
    s_current = src ? src : &s_win32;
    return old;
}
