// The frame benchmark's platform parts that both builds share.
#include "tools/bench/bench_platform.h"

#include <cstdio>

#ifdef _WIN32
#include <direct.h>
#define b4_chdir _chdir
#define b4_getcwd _getcwd
#else
#include <unistd.h>
#define b4_chdir chdir
#define b4_getcwd getcwd
#endif

// The starter folder two levels above the program's own folder, so "bin/bench_frame" gives
// "bin/../../starter"; with no slash, or a null argv0, the path starts from the current folder.
std::string BenchDefaultProject(const char* argv0) {
    std::string self = argv0 ? argv0 : "";
    const size_t slash = self.find_last_of("/\\");
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/../../starter";
}

// The current folder is saved before the change; if getcwd fails it stays empty and the destructor
// does not change back.
cBenchFolder::cBenchFolder(const std::string& folder) {
    char buf[4096];
    if (b4_getcwd(buf, sizeof buf)) m_strOld = buf;
    m_bEntered = b4_chdir(folder.c_str()) == 0;
    if (!m_bEntered) fprintf(stderr, "bench_frame: the folder %s cannot be entered\n", folder.c_str());
}

cBenchFolder::~cBenchFolder() {
    if (m_bEntered && !m_strOld.empty() && b4_chdir(m_strOld.c_str()) != 0)
        fprintf(stderr, "bench_frame: cannot go back to %s\n", m_strOld.c_str());
}
