// Creating data\ from the template folder: the question, the copy and its rollback.
#include "data/default_data.h"
#include "data/shell_file.h"
#include "tests/support/test_support.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// One recorded shell call, with its zero-separated path lists split into strings.
struct ShellCall {
    WndHandle owner;
    unsigned func;
    std::vector<std::string> from, to;
    unsigned flags;
};

// Splits a list of strings, each ended by a zero byte, that ends at the first empty string; a null
// pointer gives an empty list.
std::vector<std::string> ListOf(const char* p) {
    std::vector<std::string> out;
    for (; p && *p; p += strlen(p) + 1) out.push_back(p);
    return out;
}

// Shared by FakeShell and the tests, and cleared in SetUp.
std::vector<ShellCall> s_calls;
// What the copy does: the system's copy, or a partial data\ folder and this result.
enum eCopy { kRealCopy, kPartial, kNothing } s_copy = kRealCopy;
// The value FakeShell returns for a copy it fakes.
int s_copyResult = 0;

// Every call is recorded. Calls other than a copy, such as the rollback's delete, and copies in
// kRealCopy mode go to the real operation; kPartial first leaves a data folder with one stray
// file, and kNothing creates nothing.
int FakeShell(WndHandle owner, unsigned func, const char* from, const char* to, unsigned flags) {
    s_calls.push_back({owner, func, ListOf(from), ListOf(to), flags});
    if (func != fo::Copy || s_copy == kRealCopy) return PlatShellFileOperation(owner, func, from, to, flags);
    if (s_copy == kPartial) {
        PlatCreateDirectory("data");
        PutFile("data\\half.dat", {1, 2, 3});
    }
    return s_copyResult;
}

// The separator fs::current_path uses on each platform, so the expected absolute paths match.
std::string Sep() {
#ifdef _WIN32
    return "\\";
#else
    return "/";
#endif
}

class DefaultData : public ScratchTest {
protected:
    // The fake's shared state is reset before each test.
    void SetUp() override {
        ScratchTest::SetUp();
        s_calls.clear();
        s_copy = kRealCopy;
        s_copyResult = 0;
    }
    void TearDown() override {
        // The hook is cleared so that later tests use the real shell operation.
        SetShellFileOperation(nullptr);
        ScratchTest::TearDown();
    }
    // The template has files at the top level and in two subfolders, so a copy must carry the
    // whole tree.
    void MakeTemplate() {
        PlatCreateDirectory("default");
        PlatCreateDirectory("default\\database");
        PlatCreateDirectory("default\\stg4");
        PutFile("default\\System.dat", {1, 2, 3, 4});
        PutFile("default\\database\\Anime.dat", {5, 6});
        PutFile("default\\stg4\\Default.stg4_646", {7});
    }
    void ExpectCopied() {
        EXPECT_EQ(FileBytes("data\\System.dat"), (std::vector<uint8_t>{1, 2, 3, 4}));
        EXPECT_EQ(FileBytes("data\\database\\Anime.dat"), (std::vector<uint8_t>{5, 6}));
        EXPECT_EQ(FileBytes("data\\stg4\\Default.stg4_646"), (std::vector<uint8_t>{7}));
        // The template's contents land directly in data\, not in a nested data\default.
        EXPECT_FALSE(FileExists("data\\default"));
    }
};
}  // namespace

TEST_F(DefaultData, ExistingDataFolderIsEnough) {
    cRecordingPlatform plat;
    SetShellFileOperation(FakeShell);
    PlatCreateDirectory("data");
    // An existing data folder returns 1 with no question and no shell call.
    EXPECT_EQ(CreateDefaultData(nullptr), 1);
    EXPECT_TRUE(plat.boxes.empty());
    EXPECT_TRUE(s_calls.empty());
}

TEST_F(DefaultData, NoTemplateNoQuestion) {
    cRecordingPlatform plat;
    SetShellFileOperation(FakeShell);
    // With no template the result is 0, no question is shown and nothing is created.
    EXPECT_EQ(CreateDefaultData(nullptr), 0);
    EXPECT_TRUE(plat.boxes.empty());
    EXPECT_TRUE(s_calls.empty());
    EXPECT_FALSE(FileExists("data"));
}

TEST_F(DefaultData, AnsweringNoCreatesNothing) {
    MakeTemplate();
    cRecordingPlatform plat;
    plat.answer = mb::IdNo;
    SetShellFileOperation(FakeShell);
    // Answering no returns 0 with no shell call and no data folder.
    EXPECT_EQ(CreateDefaultData(nullptr), 0);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "データが存在しません！デフォルトデータを作成しますか？\n");
    EXPECT_EQ(plat.boxes[0].caption, "デフォルトデータ作成の確認");
    EXPECT_EQ(plat.boxes[0].type, mb::YesNo);
    EXPECT_TRUE(s_calls.empty());
    EXPECT_FALSE(FileExists("data"));
}

TEST_F(DefaultData, CopyAsksTheShellWithAbsolutePaths) {
    MakeTemplate();
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    SetShellFileOperation(FakeShell);
    int owner = 0;
    // The owner pointer is passed to the shell as the window handle.
    EXPECT_EQ(CreateDefaultData(&owner), 1);
    ASSERT_EQ(s_calls.size(), 1u);
    const ShellCall& c = s_calls[0];
    std::string cwd = fs::current_path().string();
    EXPECT_EQ(c.owner, (WndHandle)&owner);
    EXPECT_EQ(c.func, fo::Copy);
    EXPECT_EQ(c.flags, 0x15u);
    EXPECT_EQ(c.from, std::vector<std::string>{cwd + Sep() + "default"});
    EXPECT_EQ(c.to, std::vector<std::string>{cwd + Sep() + "data"});
    ExpectCopied();
}

TEST_F(DefaultData, CopiesTheWholeTemplate) {
    MakeTemplate();
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    // No hook is set, so the real shell copy runs.
    EXPECT_EQ(CreateDefaultData(nullptr), 1);
    EXPECT_EQ(plat.boxes.size(), 1u);
    ExpectCopied();
    // A second start finds data\ and asks nothing.
    EXPECT_EQ(CreateDefaultData(nullptr), 1);
    EXPECT_EQ(plat.boxes.size(), 1u);
}

TEST_F(DefaultData, FailedCopyIsRolledBack) {
    MakeTemplate();
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    SetShellFileOperation(FakeShell);
    s_copy = kPartial;
    // A reported failure, and a copy the shell calls complete that left files out.
    for (int result : {0x75, 0}) {
        SCOPED_ROW(result);
        s_calls.clear();
        s_copyResult = result;
        EXPECT_EQ(CreateDefaultData(nullptr), 0);
        // Each failed copy is followed by a delete of the very path the copy wrote to, with the
        // same flags.
        ASSERT_EQ(s_calls.size(), 2u);
        EXPECT_EQ(s_calls[1].func, fo::Delete);
        EXPECT_EQ(s_calls[1].flags, 0x15u);
        EXPECT_EQ(s_calls[1].from, s_calls[0].to);
        EXPECT_FALSE(FileExists("data"));
        EXPECT_TRUE(FileExists("default\\System.dat"));
    }
    // Two runs with one question each make two boxes, and no error box is added.
    EXPECT_EQ(plat.boxes.size(), 2u);  // no message besides the question
}

TEST_F(DefaultData, FailedCopyThatMadeNothingDeletesNothing) {
    MakeTemplate();
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    SetShellFileOperation(FakeShell);
    s_copy = kNothing;
    s_copyResult = 2;
    EXPECT_EQ(CreateDefaultData(nullptr), 0);
    // Nothing was created, so no delete follows the failed copy.
    EXPECT_EQ(s_calls.size(), 1u);
}

// Only a data\ folder that this call made is removed: a file of that name stays.
TEST_F(DefaultData, SomethingElseNamedDataIsKept) {
    MakeTemplate();
    // A plain file named data is in the way of the copy.
    PutFile("data", {9, 9});
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    // With the real shell the copy fails, returns 0, and the file is left as it was.
    EXPECT_EQ(CreateDefaultData(nullptr), 0);
    EXPECT_EQ(FileBytes("data"), (std::vector<uint8_t>{9, 9}));

    SetShellFileOperation(FakeShell);
    s_copy = kNothing;
    s_copyResult = 1;
    EXPECT_EQ(CreateDefaultData(nullptr), 0);
    // Even a faked failure must not delete a data entry that the call did not create.
    for (auto& c : s_calls) EXPECT_NE(c.func, fo::Delete);
    EXPECT_EQ(FileBytes("data"), (std::vector<uint8_t>{9, 9}));
}

TEST_F(DefaultData, FolderTest) {
    // IsDirectoryPath accepts the name with or without a trailing backslash, and is false for a
    // missing path or a plain file.
    EXPECT_FALSE(IsDirectoryPath("default\\"));
    PlatCreateDirectory("default");
    EXPECT_TRUE(IsDirectoryPath("default\\"));
    EXPECT_TRUE(IsDirectoryPath("default"));
    PutFile("file", {1});
    EXPECT_FALSE(IsDirectoryPath("file"));
}
