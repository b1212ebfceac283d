// Path texts (Shift-JIS, backslash separators, 260-byte buffers), numbered files, folders and
// the common file dialogs. A backslash that is the trail byte of a double-byte character is
// never a separator; extension helpers look only at the last component of a path.
#pragma once
#include "common/types.h"

#include <string>
#include <vector>

constexpr int kMaxPath = 260;

// Index of the last separator ('\\' or '/') of path, or -1.
int FindLastSeparator(const char* path);
// Index of the dot that starts the extension of the last component, or -1.
int FindExtDot(const char* path);

void GetFileName(char* path);
void GetFileName(std::string& path);
void GetDirName(char* path);
int ChangeExt(char* out, const char* path, const char* ext);
int RemoveExt(char* path);
int RemoveExt(std::string& path);
int GetExt(char* out, const char* path);
BOOL IsExt(const char* path, const char* ext);

// The newest of path's numbered variants "<path with ext>_NNN", 999 down to 000.
BOOL FindLatestNumbered(char* out, const char* path, const char* ext);
BOOL FindLatestNumbered(std::string& out, const std::string& path, const char* ext);
// path with "_" and the digits a and b inserted before the extension (replay names).
BOOL NumberedName(char* out, const char* path, int a, int b);

// Relative and absolute forms against the current folder. ToRelativePath leaves a path
// alone that is relative already or has no relative form (another drive: result 0).
int ToRelativePath(char* path);
int ToRelativePath(std::string& path);
int ToAbsolutePath(char* path);

// Appends "<folder>\<name>" for every "<folder>\*.<ext>" match; FALSE when nothing matched.
BOOL ListFiles(std::vector<std::string>& list, const char* folder, const char* ext);
