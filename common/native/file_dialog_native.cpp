// The native build has no dialogs: every one is cancelled.
#include "common/file_dialog.h"

#include <cstring>

BOOL OpenFileDialog(WndHandle, char* buf, int bufLen, const char*, const char*, const char*, const char*, BOOL,
                    std::vector<std::string>*) {
    // The buffer is cleared so a caller that reads it after the FALSE finds an empty name.
    if (bufLen > 0) memset(buf, 0, (size_t)bufLen);
    return FALSE;
}

BOOL SaveFileDialog(WndHandle, char* buf, const char*, const char*, const char*, const char*, BOOL keepName) {
    // With keepName the caller's name is kept. Otherwise buf must hold at least 260 bytes.
    if (!keepName) memset(buf, 0, 260);
    return FALSE;
}

BOOL SelectFolder(WndHandle, char* out, const char*, const char*) {
    memset(out, 0, 260);
    return FALSE;
}
