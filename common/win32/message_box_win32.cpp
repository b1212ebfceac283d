// Cursors and the beep of the message-box unit.
#include "common/message_box.h"

#include <windows.h>

void WaitCursor() { SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_WAIT)); }
CursorHandle ArrowCursor() { return SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_ARROW)); }
void DefaultBeep() { MessageBeep(0); }
