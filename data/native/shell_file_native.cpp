// Native stand-ins for the shell: a recursive copy and delete of folder trees.
#include "data/shell_file.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

// Walks a list of NUL-terminated strings that ends with an empty one; a null or empty list gives
// no paths.
static std::vector<std::string> SplitList(const char* list) {
    std::vector<std::string> out;
    for (const char* p = list; p && *p; p += strlen(p) + 1) out.push_back(PlatNativePath(p));
    return out;
}

// A lone "/" is kept; e.g. "a/b//" becomes "a/b".
static std::string NoTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Copies the tree at src to dst (made when missing); false at the first entry that fails.
static bool CopyTree(const fs::path& src, const fs::path& dst) {
    std::error_code ec;
    // A source that is not a folder is copied as a file, replacing any file already at dst.
    if (!fs::is_directory(src, ec)) return fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
    if (!fs::is_directory(dst, ec) && !fs::create_directory(dst, ec)) return false;
    for (fs::directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
        if (!CopyTree(it->path(), dst / it->path().filename())) return false;
    }
    // An error while listing the folder also counts as failure.
    return !ec;
}

// Returns 0 on success, 2 when a copy source is missing, and 1 on any other failure or an unknown
// func. Copies pair from and to by position. Delete ignores to, and a missing path removes nothing
// and raises no error.
int PlatShellFileOperation(WndHandle, unsigned func, const char* from, const char* to, unsigned) {
    std::vector<std::string> src = SplitList(from), dst = SplitList(to);
    std::error_code ec;
    if (func == fo::Copy) {
        if (src.empty() || src.size() != dst.size()) return 1;
        for (size_t i = 0; i < src.size(); i++) {
            if (!fs::exists(NoTrailingSlash(src[i]), ec)) return 2;
            if (!CopyTree(NoTrailingSlash(src[i]), NoTrailingSlash(dst[i]))) return 1;
        }
        return 0;
    }
    if (func == fo::Delete) {
        for (auto& p : src) {
            if (fs::remove_all(NoTrailingSlash(p), ec) == (std::uintmax_t)-1 || ec) return 1;
        }
        return 0;
    }
    return 1;
}

// True only when the path exists and stat reports a folder.
bool IsDirectoryPath(const char* path) {
    struct stat st;
    return stat(PlatNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every entry under from must have a same-named entry of the same kind under to, and files match
// by size only. Extra entries under to are not looked at. A from folder that cannot be listed
// gives false.
bool IsCopiedTree(const char* from, const char* to) {
    std::error_code ec;
    fs::path src = NoTrailingSlash(PlatNativePath(from)), dst = NoTrailingSlash(PlatNativePath(to));
    for (fs::directory_iterator it(src, ec), end; it != end; it.increment(ec)) {
        if (ec) return false;
        fs::path other = dst / it->path().filename();
        if (fs::is_directory(it->path(), ec)) {
            if (!fs::is_directory(other, ec) || !IsCopiedTree(it->path().c_str(), other.c_str())) return false;
        } else if (fs::is_directory(other, ec) || !fs::exists(other, ec) ||
                   fs::file_size(it->path(), ec) != fs::file_size(other, ec)) {
            return false;
        }
    }
    return !ec;
}
