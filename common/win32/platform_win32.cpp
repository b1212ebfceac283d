// The Windows platform: the main window handle, message boxes, the multimedia clock, files.
#include "common/platform.h"

#include <windows.h>
#include <mmsystem.h>

HWND g_hwnd = nullptr;  // the program's main window (the game's window, the editor's root window)

namespace {
// The default platform. Each call goes straight to Win32, and window calls use g_hwnd.
class cWin32Platform : public cPlatform {
public:
    WndHandle MainWindow() override { return g_hwnd; }
    void PostCloseMainWindow() override { PostMessageA(g_hwnd, WM_CLOSE, 0, 0); }
    void DestroyMainWindow() override { DestroyWindow(g_hwnd); }
    int ShowMessageBox(WndHandle owner, const char* text, const char* caption, unsigned type) override {
        return MessageBoxA((HWND)owner, text, caption, type);
    }
    WndHandle ActiveWindow() override { return GetActiveWindow(); }
    // Milliseconds from the multimedia clock; the value wraps around at 32 bits.
    uint32_t Ticks() override { return timeGetTime(); }
    void Sleep(uint32_t ms) override { ::Sleep(ms); }
    void FullScreenClientSize(int& w, int& h) override {
        w = GetSystemMetrics(SM_CXFULLSCREEN);
        h = GetSystemMetrics(SM_CYFULLSCREEN);
    }
};
cWin32Platform s_win32;
// Platform() returns this unless SetPlatform installed another.
cPlatform* s_current = &s_win32;
}  // namespace

cPlatform& Platform() { return *s_current; }
cPlatform* SetPlatform(cPlatform* p) {
    cPlatform* old = s_current;
    // A null argument restores the Win32 platform. The previous one is returned so a caller can
    // put it back.
    s_current = p ? p : &s_win32;
    return old;
}

// Null gives an empty string; any other path is returned as it is.
std::string PlatNativePath(const char* path) { return path ? path : ""; }
FILE* PlatFileOpen(const char* path, const char* mode) { return fopen(path, mode); }
bool PlatReplaceFile(const char* source, const char* target) {
    // Replaces an existing target, and the write-through flag makes the call return only after the
    // move reaches the disk.
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
bool PlatDeleteFile(const char* path) { return DeleteFileA(path) != 0; }
// Any readable attributes count, so a folder also exists.
bool PlatFileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
bool PlatCreateDirectory(const char* path) { return CreateDirectoryA(path, nullptr) != 0; }

void PlatPostClose(WndHandle wnd) {
    // The main window is closed through the current platform, so a replaced platform decides how.
    // Other windows get WM_CLOSE directly.
    if (wnd == Platform().MainWindow()) Platform().PostCloseMainWindow();
    else PostMessageA((HWND)wnd, WM_CLOSE, 0, 0);
}
