// The shell's file operation and folder test on Windows.
#include "data/shell_file.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstring>
#include <string>

// Fills a SHFILEOPSTRUCTA with the caller's values unchanged. SHFileOperationA reads pFrom and pTo
// as lists that end in two null characters, so from and to must end that way.
int PlatShellFileOperation(WndHandle owner, unsigned func, const char* from, const char* to, unsigned flags) {
    SHFILEOPSTRUCTA op = {};
    op.hwnd = (HWND)owner;
    op.wFunc = func;
    op.pFrom = from;
    op.pTo = to;
    op.fFlags = (FILEOP_FLAGS)flags;
    // Returns SHFileOperationA's result as it is, which is 0 on success.
    return SHFileOperationA(&op);
}

bool IsDirectoryPath(const char* path) { return PathIsDirectoryA(path) != FALSE; }

bool IsCopiedTree(const char* from, const char* to) {
    std::string pattern = std::string(from) + "\\*";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
    // A search that finds no entries counts as a copied tree. Any other failure, such as a missing
    // source folder, returns false.
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool same = true;
    do {
        // continue in a do-while still evaluates the loop condition, so the search moves on to the
        // next entry.
        if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
        std::string src = std::string(from) + "\\" + fd.cFileName;
        std::string dst = std::string(to) + "\\" + fd.cFileName;
        WIN32_FILE_ATTRIBUTE_DATA ad;
        // Only source entries are checked. A missing destination entry fails the whole tree, and
        // extra entries in the destination are never looked at.
        if (!GetFileAttributesExA(dst.c_str(), GetFileExInfoStandard, &ad)) {
            same = false;
        } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A folder must be a folder on both sides and must match recursively.
            same = (ad.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsCopiedTree(src.c_str(), dst.c_str());
        } else {
            // A file matches on its 64-bit size alone, not on its contents.
            same = !(ad.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && ad.nFileSizeLow == fd.nFileSizeLow &&
                   ad.nFileSizeHigh == fd.nFileSizeHigh;
        }
    } while (same && FindNextFileA(h, &fd));
    FindClose(h);
    return same;
}
