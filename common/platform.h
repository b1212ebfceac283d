// The few services of the operating system that the portable code needs.
// Portable code never includes windows.h; it calls these, and tests replace them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// A window handle as the portable code sees it (HWND on Windows).
using WndHandle = void*;

// Message-box styles and answers, with the values Windows gives them.
namespace mb {
constexpr unsigned Ok = 0x0, OkCancel = 0x1, YesNoCancel = 0x3, YesNo = 0x4;
constexpr unsigned IconError = 0x10, IconQuestion = 0x20, IconWarning = 0x30, IconInfo = 0x40;
constexpr int IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7;
}  // namespace mb

class cPlatform {
public:
    virtual ~cPlatform() {}
    // The main window: the game's window, or the editor's hidden root window.
    virtual WndHandle MainWindow() = 0;
    virtual void PostCloseMainWindow() = 0;   // PostMessage(main, WM_CLOSE, 0, 0)
    virtual void DestroyMainWindow() = 0;     // DestroyWindow(main)
    virtual int ShowMessageBox(WndHandle owner, const char* text, const char* caption, unsigned type) = 0;
    virtual WndHandle ActiveWindow() = 0;
    virtual uint32_t Ticks() = 0;             // milliseconds, like timeGetTime
    virtual void Sleep(uint32_t ms) = 0;
    // Client area of a maximised window (SM_CXFULLSCREEN, SM_CYFULLSCREEN).
    virtual void FullScreenClientSize(int& w, int& h) { w = 1024; h = 740; }
};

// Posts WM_CLOSE to wnd; the main window's request goes through Platform().
void PlatPostClose(WndHandle wnd);

// The platform in use: the real one unless a test installed its own.
cPlatform& Platform();
// Installs p (null: back to the real one); returns the previous one.
cPlatform* SetPlatform(cPlatform* p);

// Opens a file by a project path. Paths use backslashes as on Windows; the native build
// turns separators (never a Shift-JIS trail byte) into slashes.
FILE* PlatFileOpen(const char* path, const char* mode);
// Replaces target by source (same folder); true on success.
bool PlatReplaceFile(const char* source, const char* target);
bool PlatDeleteFile(const char* path);
bool PlatFileExists(const char* path);
bool PlatCreateDirectory(const char* path);
// The path as the host's file functions take it.
std::string PlatNativePath(const char* path);
