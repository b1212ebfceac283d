// Message boxes and error helpers.
#include "common/message_box.h"
#include "common/log.h"

#include <cstdarg>
#include <cstdio>

int g_bDDInit = 0;
int g_nScreenMode = 1;
int (*g_pfnDDMesBox)(const char* text, const char* caption, unsigned type) = nullptr;

static const char kErrorCaption[] = "エラー";

int MesBox(WndHandle owner, const char* text, const char* caption, unsigned type) {
    // The back end's box is used only when all three hold: it has started, the screen mode is 0,
    // and the pointer is set. Because g_nScreenMode starts at 1, the default route is the platform
    // box.
    if (g_bDDInit && g_nScreenMode == 0 && g_pfnDDMesBox) return g_pfnDDMesBox(text, caption, type);
    return Platform().ShowMessageBox(owner, text, caption, type);
}

int MesBoxActive(const char* text, const char* caption, unsigned type) {
    return MesBox(Platform().ActiveWindow(), text, caption, type);
}

// The box is owned by whatever window is active at the moment of the call.
int ErrorBox(const char* text) { return MesBoxActive(text, kErrorCaption, mb::Ok); }

int ErrorBoxf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return ErrorBox(buf);
}

int ErrorBoxfOwner(WndHandle owner, const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return MesBox(owner, buf, kErrorCaption, mb::Ok);
}

int DebugErrorBoxf(const char* fmt, ...) {
    // It returns 0 without formatting anything while the EC log is off.
    if (!g_ECLog.enabled) return 0;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return ErrorBox(buf);
}

BOOL OutOfMemory() {
    ErrorBox("メモリが不足しています！");
    Platform().PostCloseMainWindow();
    return TRUE;
}

void ResourceError() {
    // The box appears only with the EC log on, but the beep and the close request happen every
    // time.
    DebugErrorBoxf("%s", "システムリソース不足です！");
    DefaultBeep();
    Platform().PostCloseMainWindow();
}

BOOL ConfirmQuit(WndHandle owner) {
    // This calls the platform box directly rather than MesBox, so the question never goes through
    // the back end's box, even in full screen.
    return Platform().ShowMessageBox(owner, "終了しますか？\n", "終了確認", mb::YesNo) == mb::IdYes;
}
