// Windows forms of the relative and absolute paths: drives and the shell's rules.
#include "common/paths.h"
#include "tests/support/test_support.h"

#include <windows.h>

namespace {

class PathsWin32Test : public ScratchTest {};

TEST_F(PathsWin32Test, APathOnAnotherDriveStaysAbsolute) {
    char cur[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, cur), 0u);
    const char* other = (cur[0] == 'D' || cur[0] == 'd') ? "E:\\data\\a.dat" : "D:\\data\\a.dat";
    char buf[MAX_PATH];
    strcpy(buf, other);
    EXPECT_EQ(ToRelativePath(buf), 0);
    EXPECT_STREQ(buf, other);
    std::string s = other;
    EXPECT_EQ(ToRelativePath(s), 0);
    EXPECT_EQ(s, other);
}

TEST_F(PathsWin32Test, ShellRulesForRelativeAndAbsolute) {
    char cur[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, cur), 0u);
    // A file in the drive's root: as many ".." as the current folder is deep.
    std::string up;
    for (const char* p = cur + 3; *p; p++) {
        if (p == cur + 3 || *p == '\\') up += up.empty() ? ".." : "\\..";
    }
    struct Case { std::string in; std::string rel; };
    Case cases[] = {
        {std::string(cur) + "\\data\\stg4\\表.stg4_646", ".\\data\\stg4\\表.stg4_646"},
        {std::string(cur, 3) + "x.dat", up + "\\x.dat"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.in);
        char buf[MAX_PATH];
        strcpy(buf, c.in.c_str());
        EXPECT_EQ(ToRelativePath(buf), 1);
        EXPECT_STREQ(buf, c.rel.c_str());
    }
    // A drive-absolute path is left alone, "." and ".." of a relative one are resolved.
    char abs[MAX_PATH] = "C:\\a\\..\\b";
    EXPECT_EQ(ToAbsolutePath(abs), 1);
    EXPECT_STREQ(abs, "C:\\a\\..\\b");
    char rel[MAX_PATH] = ".\\data\\..\\bgm\\x.mid";
    EXPECT_EQ(ToAbsolutePath(rel), 1);
    EXPECT_EQ(std::string(rel), std::string(cur) + "\\bgm\\x.mid");
}

}  // namespace
