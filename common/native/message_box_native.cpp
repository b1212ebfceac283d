// The native build has no cursor and no sound.
#include "common/message_box.h"

void WaitCursor() {}
CursorHandle ArrowCursor() { return nullptr; }
void DefaultBeep() {}
