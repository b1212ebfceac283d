// Natively no device exists: the default source holds no key and has no joystick.
#include "game/shell/scripted_input.h"

static cScriptedInput s_none;
static cInputSource* s_current = &s_none;

cInputSource& InputSource() { return *s_current; }

cInputSource* SetInputSource(cInputSource* src) {
    cInputSource* old = s_current;
    s_current = src ? src : &s_none;
    return old;
}
