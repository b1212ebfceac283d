// Test helpers.
#include "tests/support/test_support.h"
#include "common/log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

// The old folder is saved first so the destructor can return to it. Names come from one generator
// seeded once for the whole process, and a name is drawn again while an entry of that name already
// exists in the temporary folder.
cScratchDir::cScratchDir() {
    m_strOld = fs::current_path().string();
    static std::mt19937 rng(std::random_device{}());
    fs::path p;
    do {
        p = fs::temp_directory_path() / ("b4test_" + std::to_string(rng()));
    } while (fs::exists(p));
    fs::create_directories(p);
    m_strPath = p.string();
    fs::current_path(p);
}

// The error_code overloads are used so that a failure to go back or to remove the folder throws
// nothing out of the destructor.
cScratchDir::~cScratchDir() {
    std::error_code ec;
    fs::current_path(m_strOld, ec);
    fs::remove_all(m_strPath, ec);
}

void ScratchTest::SetUp() {
    m_pDir = new cScratchDir;
    // The report log gets an absolute path inside the scratch folder. The EC log name is relative,
    // so it lands in the current folder, which the constructor has just made the scratch folder.
    ReportLogInit((m_pDir->Path() + "/Report_Test.txt").c_str());
    ECLogInit(FALSE, "EC_Test.txt");
}

void ScratchTest::TearDown() {
    // Deleting the scratch folder puts back the old current folder and removes everything the test
    // wrote, both logs included.
    delete m_pDir;
    m_pDir = nullptr;
}

std::vector<uint8_t> FileBytes(const char* path) {
    std::ifstream f(PlatNativePath(path), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void PutFile(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(PlatNativePath(path), std::ios::binary);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

std::string FileText(const char* path) {
    auto b = FileBytes(path);
    return std::string(b.begin(), b.end());
}

bool FileExists(const char* path) { return fs::exists(PlatNativePath(path)); }

cRecordingPlatform::cRecordingPlatform() { m_pOld = SetPlatform(this); }
cRecordingPlatform::~cRecordingPlatform() { SetPlatform(m_pOld); }

std::string AssetPath(const char* name) {
    const char* dir = getenv("B4_ASSET_DIR");
    if (!dir || !*dir) return "";
    std::string path = dir;
#ifdef _WIN32
    // CTest passes the build machine's path; under Wine its root is drive Z:.
    if (path[0] == '/') path = "Z:" + path;
    // The separators become backslashes, so "/build/assets" turns into "Z:\build\assets" before
    // the name is added.
    for (auto& c : path)
        if (c == '/') c = '\\';
    return path + "\\" + name;
#else
    return path + "/" + name;
#endif
}

std::string SourcePath(const char* name) {
    const char* dir = getenv("B4_SOURCE_DIR");
    if (!dir || !*dir) return "";
    std::string path = std::string(dir) + "/" + name;
#ifdef _WIN32
    if (path[0] == '/') path = "Z:" + path;
    for (auto& c : path)
        if (c == '/') c = '\\';
#endif
    return path;
}

std::vector<std::string> ReportLines() { return FileLines(g_szReportPath); }

// Splits at each LF and drops one CR just before it, so "a\r\nb\n" and "a\nb" both give {"a",
// "b"}. A final LF adds no empty line, but "a\n\n" gives {"a", ""}.
std::vector<std::string> FileLines(const char* path) {
    std::vector<std::string> lines;
    std::string t = FileText(path), cur;
    for (char c : t) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}
