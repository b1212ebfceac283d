// The answer of the open dialog as a list of full paths.
#include "common/file_dialog.h"

#include <cstring>

void (*g_pfnFileDialogPalette)(BOOL bBefore) = nullptr;
int g_bFileDialogD3D = 0;

// For "C:\d\0a.txt\0b.txt\0\0" this appends C:\d\a.txt and C:\d\b.txt. When a second NUL or the
// end of buf follows the first string, that string alone is the whole path.
void AppendChosenFiles(std::vector<std::string>& list, const char* buf, int bufLen) {
    if (bufLen <= 0) return;
    size_t len = strnlen(buf, (size_t)bufLen);
    std::string first(buf, len);
    size_t pos = len + 1;
    if (pos >= (size_t)bufLen || buf[pos] == 0) {
        list.push_back(first);
        return;
    }
    // strnlen is bounded by the bytes left, so each scan stays inside bufLen even when the last
    // name has no NUL.
    while (pos < (size_t)bufLen && buf[pos]) {
        size_t n = strnlen(buf + pos, (size_t)bufLen - pos);
        list.push_back(first + "\\" + std::string(buf + pos, n));
        pos += n + 1;
    }
}
