// Error boxes used by the window classes, shown through the platform until the shared
// message-box helpers take their place.
#pragma once
#include "common/log.h"
#include "common/platform.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace wndbox {
inline int ErrorBoxf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return Platform().ShowMessageBox(Platform().ActiveWindow(), buf, "エラー", mb::Ok);
}
inline int DebugErrorBoxf(const char* text) {
    if (!g_ECLog.enabled) return 0;
    return ErrorBoxf("%s", text);
}
inline void OutOfMemory() {
    ErrorBoxf("%s", "メモリが不足しています！");
    Platform().PostCloseMainWindow();
}
inline void ResourceError() {
    DebugErrorBoxf("システムリソース不足です！");
    MessageBeep(0);
    Platform().PostCloseMainWindow();
}
}  // namespace wndbox
