// The shell's folder operations that default-data creation needs: the folder test and the
// shell's copy and delete of whole trees (a recursive copy in the native build).
#pragma once
#include "common/platform.h"

// Operations and flags with the values the shell gives them.
namespace fo {
constexpr unsigned Copy = 2, Delete = 3;
constexpr unsigned MultiDestFiles = 0x1, Silent = 0x4, NoConfirmation = 0x10;
}  // namespace fo

// from and to are path lists: each path ended by a NUL, the list by a second NUL.
// 0 on success, as SHFileOperationA.
using ShellFileOperationFn = int (*)(WndHandle owner, unsigned func, const char* from, const char* to, unsigned flags);
int ShellFileOperation(WndHandle owner, unsigned func, const char* from, const char* to, unsigned flags);
// Tests put their own operation in; null puts the system's back. Returns the previous one.
ShellFileOperationFn SetShellFileOperation(ShellFileOperationFn fn);
// The system's operation.
int PlatShellFileOperation(WndHandle owner, unsigned func, const char* from, const char* to, unsigned flags);

// Whether every folder and file below the folder from is also below to, each file with the
// same size: the shell does not report every file it failed to copy.
bool IsCopiedTree(const char* from, const char* to);

// An existing folder (PathIsDirectoryA).
bool IsDirectoryPath(const char* path);