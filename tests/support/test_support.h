// Helpers for the tests: a scratch folder per test, file bytes, a recording platform, and a
// table-row helper that names the failing row.
#pragma once
#include "common/platform.h"
#include "tests/support/bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Makes a fresh empty folder, enters it as the current folder, and leaves and deletes it.
class cScratchDir {
public:
    cScratchDir();
    ~cScratchDir();
    const std::string& Path() const { return m_strPath; }
private:
    std::string m_strPath, m_strOld;
};

// A test fixture that runs each test in its own scratch folder, with logs set up there.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    cScratchDir* m_pDir = nullptr;
};

std::vector<uint8_t> FileBytes(const char* path);
void PutFile(const char* path, const std::vector<uint8_t>& bytes);
std::string FileText(const char* path);
bool FileExists(const char* path);

// Records what the portable code asked of the platform; boxes answer with `answer`.
class cRecordingPlatform : public cPlatform {
public:
    cRecordingPlatform();
    ~cRecordingPlatform() override;
    WndHandle MainWindow() override { return nullptr; }
    void PostCloseMainWindow() override { posts++; }
    void DestroyMainWindow() override { destroys++; }
    int ShowMessageBox(WndHandle owner, const char* text, const char* caption, unsigned type) override {
        boxes.push_back({text ? text : "", caption ? caption : "", type});
        return answer;
    }
    WndHandle ActiveWindow() override { return nullptr; }
    uint32_t Ticks() override { return now; }
    void Sleep(uint32_t ms) override { now += ms; }

    struct Box { std::string text, caption; unsigned type; };
    int posts = 0, destroys = 0, answer = mb::IdOk;
    uint32_t now = 0;
    std::vector<Box> boxes;
private:
    cPlatform* m_pOld;
};

// Full path of a file that the project's host tools wrote into the build's asset folder
// (B4_ASSET_DIR, set by CTest); empty when the folder is not known.
std::string AssetPath(const char* name);
// Full path of a file of the source tree (B4_SOURCE_DIR, set by CTest; name with '/').
std::string SourcePath(const char* name);

// The report log lines written so far in the scratch folder.
std::vector<std::string> ReportLines();
// The lines of a text file, without their CR LF or LF ends.
std::vector<std::string> FileLines(const char* path);

// Names the row of a table test in its failures: SCOPED_ROW(i) or SCOPED_ROW(c.name).
#define SCOPED_ROW(x) SCOPED_TRACE(::testing::Message() << "row " << (x))
// The same for a row that carries its source line ({__LINE__, ...}): a failure points at the row.
#define SCOPED_ROW_AT(line, x) ::testing::ScopedTrace b4_row_trace(__FILE__, (line), ::testing::Message() << "row " << (x))
