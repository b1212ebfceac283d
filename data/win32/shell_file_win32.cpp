// The shell's file operation, folder test and full path names on Windows.
#include "data/shell_file.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstring>

int PlatShellFileOperation(WndHandle owner, unsigned func, const char* from, const char* to, unsigned flags) {
    SHFILEOPSTRUCTA op = {};
    op.hwnd = (HWND)owner;
    op.wFunc = func;
    op.pFrom = from;
    op.pTo = to;
    op.fFlags = (FILEOP_FLAGS)flags;
    return SHFileOperationA(&op);
}

bool IsDirectoryPath(const char* path) { return PathIsDirectoryA(path) != FALSE; }

int MakeAbsolutePath(char* path) {
    if (!PathIsRelativeA(path)) return 1;
    char cur[MAX_PATH];
    if (!GetCurrentDirectoryA(MAX_PATH, cur)) return 0;
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) return 0;
    strcpy(path, full);
    return 1;
}
