// Where the template writers put their files: below <out>/default/ with the build machine's
// separator, the folders made first.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace starter::tpl {
// rel with forward slashes, e.g. "database/Sound.dat".
inline std::string DefaultFile(const std::string& out, const std::string& rel) {
    std::filesystem::path p = std::filesystem::path(out) / "default" / rel;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

// The name after the last backslash of a project path ("data\database\Sound.dat" -> "Sound.dat").
inline std::string LeafName(const std::string& projectPath) {
    size_t k = projectPath.rfind('\\');
    return k == std::string::npos ? projectPath : projectPath.substr(k + 1);
}

// Passes a writer's result on, saying which file could not be written.
inline bool Written(bool ok, const std::string& path) {
    if (!ok) fprintf(stderr, "make_starter: cannot write %s\n", path.c_str());
    return ok;
}
}  // namespace starter::tpl
