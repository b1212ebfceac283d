// Relative and absolute paths and folder listings through the shell's path functions.
#include "common/paths.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstring>

int ToRelativePath(char* path) {
    // A path that is already relative is left as it is.
    if (PathIsRelativeA(path)) return 1;
    char cur[MAX_PATH], rel[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, cur);
    if (n == 0 || n >= MAX_PATH) return 0;
    // Relative to the current folder; e.g. current C:\proj and path C:\proj\bgm\a.mid give
    // .\bgm\a.mid. On failure the path is unchanged and 0 is returned.
    if (!PathRelativePathToA(rel, cur, FILE_ATTRIBUTE_DIRECTORY, path, FILE_ATTRIBUTE_NORMAL)) return 0;
    lstrcpynA(path, rel, MAX_PATH);
    return 1;
}

int ToRelativePath(std::string& path) {
    char buf[MAX_PATH];
    // Goes through a MAX_PATH buffer, so a longer string comes back cut to MAX_PATH-1 characters.
    lstrcpynA(buf, path.c_str(), MAX_PATH);
    int r = ToRelativePath(buf);
    path = buf;
    return r;
}

int ToAbsolutePath(char* path) {
    char cur[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, cur);
    if (n == 0 || n >= MAX_PATH) return 0;
    if (!PathIsRelativeA(path)) return 1;
    char full[MAX_PATH];
    // Resolved against the current folder.
    n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) return 0;  // left as it was: it would not fit
    lstrcpynA(path, full, MAX_PATH);
    return 1;
}

BOOL ListFiles(std::vector<std::string>& list, const char* folder, const char* ext) {
    char pattern[MAX_PATH * 2];
    snprintf(pattern, sizeof pattern, "%s\\*.%s", folder, ext);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    // No match gives FALSE and leaves list unchanged.
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    char name[MAX_PATH * 2];
    do {
        // Names are appended with the folder in front, and list is not cleared first.
        snprintf(name, sizeof name, "%s\\%s", folder, fd.cFileName);
        list.push_back(name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return TRUE;
}
