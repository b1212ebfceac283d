// Path texts and numbered files.
#include "common/paths.h"
#include "common/platform.h"
#include "common/sjis.h"

#include <cstdio>
#include <cstring>

int FindLastSeparator(const char* path) {
    int found = -1;
    // The walk visits only character starts, so a double-byte trail byte is never taken for a
    // separator. The last separator seen wins.
    ForEachSjisChar(path, [&](int i) { if (path[i] == '\\' || path[i] == '/') found = i; });
    return found;
}

int FindExtDot(const char* path) {
    // The search starts after the last separator, so "a.b\c" has no extension. In "x.tar.gz" the
    // dot before "gz" is found, and in ".cfg" the dot at index 0 is found.
    int start = FindLastSeparator(path) + 1;
    int found = -1;
    ForEachSjisChar(path + start, [&](int i) { if (path[start + i] == '.') found = start + i; });
    return found;
}

void GetFileName(char* path) {
    int sep = FindLastSeparator(path);
    // memmove, because the source and destination overlap. The NUL terminator is moved too.
    if (sep >= 0) memmove(path, path + sep + 1, strlen(path + sep + 1) + 1);
}

void GetFileName(std::string& path) {
    int sep = FindLastSeparator(path.c_str());
    if (sep >= 0) path.erase(0, (size_t)sep + 1);
}

// The trailing separator is kept. Without any separator, index 0 is cleared and the path becomes
// empty.
void GetDirName(char* path) { path[FindLastSeparator(path) + 1] = 0; }

int ChangeExt(char* out, const char* path, const char* ext) {
    char buf[kMaxPath];
    snprintf(buf, sizeof buf, "%s", path);
    int dot = FindExtDot(buf);
    // With no extension, the path is copied unchanged and ext is not added.
    if (dot < 0) {
        strcpy(out, buf);
        return 0;
    }
    // "a\b.txt" with "mid" gives "a\b.mid". A null ext also drops the dot, giving "a\b". The input
    // is cut to 259 bytes first.
    if (ext) snprintf(out, kMaxPath, "%.*s%s", dot + 1, buf, ext);
    else snprintf(out, kMaxPath, "%.*s", dot, buf);
    return 1;
}

int RemoveExt(char* path) {
    int dot = FindExtDot(path);
    if (dot < 0) return 0;
    path[dot] = 0;
    return 1;
}

int RemoveExt(std::string& path) {
    int dot = FindExtDot(path.c_str());
    if (dot < 0) return 0;
    path.resize((size_t)dot);
    return 1;
}

int GetExt(char* out, const char* path) {
    int dot = FindExtDot(path);
    if (dot < 0) return 0;
    strcpy(out, path + dot + 1);
    return 1;
}

BOOL IsExt(const char* path, const char* ext) {
    int dot = FindExtDot(path);
    return dot >= 0 && strcmp(path + dot + 1, ext) == 0;
}

BOOL FindLatestNumbered(char* out, const char* path, const char* ext) {
    char base[kMaxPath];
    // Example: "save\game.dat" with "rep" probes "save\game.rep_999" down to "save\game.rep_000",
    // up to 1000 existence checks. Each digit is written separately so that every number has
    // three.
    ChangeExt(base, path, ext);
    char name[kMaxPath + 8];
    for (int n = 999; n >= 0; n--) {
        snprintf(name, sizeof name, "%s_%d%d%d", base, n / 100, n / 10 % 10, n % 10);
        if (PlatFileExists(name)) {
            // The found name is cut to 259 bytes.
            memcpy(out, name, kMaxPath - 1);
            out[kMaxPath - 1] = 0;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL FindLatestNumbered(std::string& out, const std::string& path, const char* ext) {
    char buf[kMaxPath];
    if (!FindLatestNumbered(buf, path.c_str(), ext)) return FALSE;
    out = buf;
    return TRUE;
}

BOOL NumberedName(char* out, const char* path, int a, int b) {
    int dot = FindExtDot(path);
    if (dot < 0) return FALSE;
    char ext[32];
    snprintf(ext, sizeof ext, "%s", path + dot + 1);
    // '0' + a is a digit only for 0 to 9. Example: "rep\stage.rpy" with 1 and 2 gives
    // "rep\stage_12.rpy". The extension is cut to 31 bytes, and without an extension out is left
    // untouched.
    snprintf(out, kMaxPath, "%.*s_%c%c.%s", dot, path, '0' + a, '0' + b, ext);
    return TRUE;
}
