// The native build's relative and absolute paths and folder listings. Relative paths come out
// in the project's form (".\data\x"), absolute ones in the host's.
#include "common/paths.h"
#include "common/platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <unistd.h>

namespace {
// Both separators count as a root, because project paths use backslashes.
bool IsAbsolute(const char* path) { return path[0] == '/' || path[0] == '\\'; }

// The components of an absolute host path, with "." and ".." resolved.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t i = 0;
    // The test is <= so the text after the last slash is also taken. Empty components from the
    // leading slash or "//" are dropped, and ".." at the root stays at the root. For example,
    // "/a/b/../c" gives [a, c].
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string p = path.substr(i, j - i);
        if (p == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!p.empty() && p != ".") {
            parts.push_back(p);
        }
        i = j + 1;
    }
    return parts;
}

bool CurrentFolder(std::string& out) {
    char cur[4096];
    if (!getcwd(cur, sizeof cur)) return false;
    out = cur;
    return true;
}
}  // namespace

int ToRelativePath(char* path) {
    // A path that is relative already is left as it is, with result 1. On a getcwd failure or a
    // result too long, the path is also unchanged, with result 0.
    if (!IsAbsolute(path)) return 1;
    std::string cur;
    if (!CurrentFolder(cur)) return 0;
    auto from = Components(cur), to = Components(PlatNativePath(path));
    size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common]) common++;
    std::string rel;
    // Example: with current folder /u/game and path /u/data/x.mid, common is 1 and the result is
    // "..\..\data\x.mid". With current folder /u and path /u/data/x, it is ".\data\x".
    if (common == from.size()) rel = ".";
    for (size_t i = common; i < from.size(); i++) rel += rel.empty() ? ".." : "\\..";
    for (size_t i = common; i < to.size(); i++) rel += "\\" + to[i];
    if (rel.size() >= (size_t)kMaxPath) return 0;
    strcpy(path, rel.c_str());
    return 1;
}

int ToRelativePath(std::string& path) {
    char buf[kMaxPath];
    // The text is cut to 259 bytes before conversion.
    snprintf(buf, sizeof buf, "%s", path.c_str());
    int r = ToRelativePath(buf);
    path = buf;
    return r;
}

int ToAbsolutePath(char* path) {
    std::string cur;
    // The current folder is fetched first, so even an absolute path returns 0 when getcwd fails.
    if (!CurrentFolder(cur)) return 0;
    if (IsAbsolute(path)) return 1;
    std::string full;
    for (auto& p : Components(cur + "/" + PlatNativePath(path))) full += "/" + p;
    // Every component resolved away, as with "..\.." from "/a", leaves the root.
    if (full.empty()) full = "/";
    if (full.size() >= (size_t)kMaxPath) return 0;
    strcpy(path, full.c_str());
    return 1;
}

BOOL ListFiles(std::vector<std::string>& list, const char* folder, const char* ext) {
    DIR* dir = opendir(PlatNativePath(folder).c_str());
    if (!dir) return FALSE;
    // Names are matched case-sensitively, and any entry whose name matches is taken, folders
    // included. The list is appended to, not cleared.
    std::string pattern = std::string("*.") + ext;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        if (fnmatch(pattern.c_str(), e->d_name, 0) == 0) names.push_back(e->d_name);
    }
    closedir(dir);
    if (names.empty()) return FALSE;
    std::sort(names.begin(), names.end());  // a stable order where the host gives none
    // The folder is joined exactly as given, with a backslash.
    for (auto& n : names) list.push_back(std::string(folder) + "\\" + n);
    return TRUE;
}
