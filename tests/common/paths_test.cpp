// Path texts, numbered files, folder listings and the open dialog's answer.
#include "common/file_dialog.h"
#include "common/paths.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <filesystem>

namespace {

// File-touching tests below use this fixture so they get ScratchTest's setup and teardown; the
// pure text tests use plain TEST.
class PathsTest : public ScratchTest {};

// "表" is 95 5C, "ソ" 83 5C and "能" 94 5C: each ends in a backslash byte.
TEST(Paths, FileAndFolderPartsKeepDoubleByteCharactersWhole) {
    // Each row gives a path, the file part GetFileName should leave and the folder part GetDirName
    // should leave, the folder keeping its trailing backslash.
    struct Case { const char* path; const char* file; const char* dir; };
    // With no separator the folder part is empty, and with a trailing separator the file part is
    // empty: "data\\" gives "" and "data\\". In "data\\表" only the real backslash splits, giving
    // "表" and "data\\".
    Case cases[] = {
        {"data\\stg4\\a.stg4", "a.stg4", "data\\stg4\\"},
        {"a.dat", "a.dat", ""},
        {"data\\表", "表", "data\\"},
        {"表", "表", ""},
        {"ソ\\能.txt", "能.txt", "ソ\\"},
        {"bmp\\ソ能表", "ソ能表", "bmp\\"},
        {"data\\", "", "data\\"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.path);
        char buf[kMaxPath];
        strcpy(buf, c.path);
        GetFileName(buf);
        EXPECT_STREQ(buf, c.file);
        std::string s = c.path;
        GetFileName(s);
        EXPECT_EQ(s, c.file);
        // The buffer is filled again because GetFileName cut the same buffer in place.
        strcpy(buf, c.path);
        GetDirName(buf);
        EXPECT_STREQ(buf, c.dir);
    }
}

TEST(Paths, ExtensionsComeOnlyFromTheLastComponent) {
    struct Case {
        const char* path;
        const char* ext;       // for ChangeExt
        const char* changed;   // ChangeExt result text
        const char* removed;   // ChangeExt with null ext, RemoveExt
        const char* got;       // GetExt
        int has;               // result of all of them
    };
    // Only the last dot of the last component counts. "a.b.c" changes to "a.b.x". In
    // "my.folder\\name" the dot is in a folder, so every call returns 0 and leaves the path
    // unchanged. "name." has an empty extension yet still returns 1.
    Case cases[] = {
        {"data\\a.stg4", "stg4_646", "data\\a.stg4_646", "data\\a", "stg4", 1},
        {"a.b.c", "x", "a.b.x", "a.b", "c", 1},
        {"my.folder\\name", "dat", "my.folder\\name", "my.folder\\name", "", 0},
        {"表.dat", "bmp", "表.bmp", "表", "dat", 1},
        {"data.old\\ソ", "dat", "data.old\\ソ", "data.old\\ソ", "", 0},
        {"name.", "txt", "name.txt", "name", "", 1},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.path);
        // Starting from "?" shows that ChangeExt writes the whole path to out even when it returns
        // 0.
        char out[kMaxPath] = "?";
        EXPECT_EQ(ChangeExt(out, c.path, c.ext), c.has);
        EXPECT_STREQ(out, c.changed);
        EXPECT_EQ(ChangeExt(out, c.path, nullptr), c.has);
        EXPECT_STREQ(out, c.removed);
        char buf[kMaxPath];
        strcpy(buf, c.path);
        EXPECT_EQ(RemoveExt(buf), c.has);
        EXPECT_STREQ(buf, c.removed);
        std::string s = c.path;
        EXPECT_EQ(RemoveExt(s), c.has);
        EXPECT_EQ(s, c.removed);
        char ext[kMaxPath] = "";
        EXPECT_EQ(GetExt(ext, c.path), c.has);
        EXPECT_STREQ(ext, c.got);
        // IsExt is asked with whatever GetExt found. For "my.folder\\name" that is "" and the
        // answer is 0, while for "name." the same "" gives 1.
        EXPECT_EQ(IsExt(c.path, c.got), c.has);
    }
    EXPECT_FALSE(IsExt("a.BMP", "bmp"));  // the case counts
    EXPECT_TRUE(IsExt("a.bmp", "bmp"));
}

// The numbers 6 and 4 are written in that order after an underscore, in front of the extension. A
// last component without a dot gives false.
TEST(Paths, NumberedNamesGoBeforeTheExtension) {
    char out[kMaxPath] = "";
    EXPECT_TRUE(NumberedName(out, "user_data\\rpl4\\rep.rpl4", 6, 4));
    EXPECT_STREQ(out, "user_data\\rpl4\\rep_64.rpl4");
    EXPECT_FALSE(NumberedName(out, "my.folder\\rep", 0, 1));
}

// In row two the path's own extension "plt4" is replaced by ext before the search, so "b.stg4_000"
// is found. Row four has only the unnumbered "d.stg4", so nothing is found.
TEST_F(PathsTest, FindLatestNumberedTakesTheHighestNumber) {
    ASSERT_TRUE(PlatCreateDirectory("data"));
    struct Case { std::vector<const char*> files; const char* path; const char* ext; const char* found; };
    Case cases[] = {
        {{"data\\a.stg4_645", "data\\a.stg4_646"}, "data\\a.stg4", "stg4", "data\\a.stg4_646"},
        {{"data\\b.stg4_000"}, "data\\b.plt4", "stg4", "data\\b.stg4_000"},
        {{"data\\c_007", "data\\c_070"}, "data\\c", "stg4", "data\\c_070"},  // no dot: used as it is
        {{"data\\d.stg4"}, "data\\d.stg4", "stg4", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.path);
        // Files from earlier rows stay, but each row uses its own letter, so they never match
        // another row's search.
        for (auto* f : c.files) PutFile(f, {1});
        char out[kMaxPath] = "";
        // The output is checked only on success; the char and std::string overloads must agree.
        EXPECT_EQ(FindLatestNumbered(out, c.path, c.ext), c.found ? TRUE : FALSE);
        if (c.found) {
            EXPECT_STREQ(out, c.found);
        }
        std::string s;
        EXPECT_EQ(FindLatestNumbered(s, c.path, c.ext), c.found ? TRUE : FALSE);
        if (c.found) {
            EXPECT_EQ(s, c.found);
        }
    }
}

// The current folder in native form: std::filesystem gives backslashes on Windows and slashes
// elsewhere, hence kSep.
std::string CurrentFolder() { return std::filesystem::current_path().string(); }
#ifdef _WIN32
const std::string kSep = "\\";
#else
const std::string kSep = "/";
#endif

TEST_F(PathsTest, RelativeAndAbsoluteForms) {
    std::string cur = CurrentFolder();
    // For example, "/home/t/run" gives the parent "/home/t".
    std::string parent = cur.substr(0, cur.find_last_of(kSep));
    struct Case { std::string path; std::string rel; };
    // Whatever separators go in, the relative results use backslashes. They start with ".\\" under
    // the current folder and "..\\" for the parent. A path that is already relative comes back as
    // it was and still returns 1.
    Case cases[] = {
        {cur + kSep + "data" + kSep + "a.dat", ".\\data\\a.dat"},
        {cur + kSep + "a.dat", ".\\a.dat"},
        {parent + kSep + "x.dat", "..\\x.dat"},
        {"data\\a.dat", "data\\a.dat"},  // relative already
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.path);
        char buf[kMaxPath];
        strcpy(buf, c.path.c_str());
        EXPECT_EQ(ToRelativePath(buf), 1);
        EXPECT_STREQ(buf, c.rel.c_str());
        std::string s = c.path;
        EXPECT_EQ(ToRelativePath(s), 1);
        EXPECT_EQ(s, c.rel);
    }
    // The absolute form is the current folder joined to the relative text with native separators.
    char buf[kMaxPath] = "data\\a.dat";
    EXPECT_EQ(ToAbsolutePath(buf), 1);
    EXPECT_EQ(std::string(buf), cur + kSep + "data" + kSep + "a.dat");
    EXPECT_EQ(ToAbsolutePath(buf), 1);  // absolute already: left alone
    EXPECT_EQ(std::string(buf), cur + kSep + "data" + kSep + "a.dat");
    // The absolute form opens the same file as the relative one.
    ASSERT_TRUE(PlatCreateDirectory("data"));
    PutFile("data\\a.dat", {7});
    // Reading through the absolute path sees the byte written through the relative path.
    EXPECT_EQ(FileBytes(buf), std::vector<uint8_t>{7});
}

// "lst\\sub.dat" is a folder whose name matches, and the expected list includes it. "c.txt" does
// not match "dat".
TEST_F(PathsTest, ListFilesAppendsMatchesWithTheirFolder) {
    ASSERT_TRUE(PlatCreateDirectory("lst"));
    ASSERT_TRUE(PlatCreateDirectory("lst\\sub.dat"));
    for (auto* f : {"lst\\a.dat", "lst\\ソ.dat", "lst\\c.txt"}) PutFile(f, {1});
    std::vector<std::string> list = {"kept"};
    EXPECT_TRUE(ListFiles(list, "lst", "dat"));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "kept");
    // Only the appended entries are sorted, because listing order is not fixed. The entry "kept"
    // must stay first, untouched.
    std::sort(list.begin() + 1, list.end());
    std::vector<std::string> want = {"lst\\a.dat", "lst\\sub.dat", "lst\\ソ.dat"};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(std::vector<std::string>(list.begin() + 1, list.end()), want);

    std::vector<std::string> none;
    // Neither a folder without matches nor a missing folder appends anything; both return false.
    EXPECT_FALSE(ListFiles(none, "lst", "bmp"));
    EXPECT_FALSE(ListFiles(none, "missing", "dat"));
    EXPECT_TRUE(none.empty());
}

TEST(Paths, OpenDialogAnswerBecomesFullPaths) {
    struct Case { std::string buf; std::vector<std::string> want; };
    // Explicit lengths keep the embedded NULs that a plain literal would stop at. One name ending
    // in two NULs is taken whole. A folder followed by names gives folder + "\\" + name for each.
    Case cases[] = {
        {std::string("C:\\g\\bmp\\a.bmp\0\0", 17), {"C:\\g\\bmp\\a.bmp"}},
        {std::string("C:\\g\\bmp\0a.bmp\0表.bmp\0c.bmp\0\0", 30),
         {"C:\\g\\bmp\\a.bmp", "C:\\g\\bmp\\表.bmp", "C:\\g\\bmp\\c.bmp"}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.want.size());
        std::vector<char> buf(c.buf.begin(), c.buf.end());
        // The answer is padded with zeros to 260 bytes, and that full size is passed in.
        buf.resize(260, 0);
        std::vector<std::string> list;
        AppendChosenFiles(list, buf.data(), (int)buf.size());
        EXPECT_EQ(list, c.want);
    }
}

}  // namespace
