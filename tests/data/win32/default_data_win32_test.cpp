// Creating data\ through the shell's own copy: a whole tree, declining, and a copy that fails
// halfway because a template file is held open without sharing.
#include "data/default_data.h"
#include "tests/support/test_support.h"

#include <windows.h>

namespace {
// The template tree has nested directories, an empty directory with a non-ASCII name, a non-ASCII
// file name and 40 extra files, so the copy has many entries to get through.
class DefaultDataShell : public ScratchTest {
protected:
    void MakeTemplate() {
        CreateDirectoryA("default", nullptr);
        CreateDirectoryA("default\\database", nullptr);
        CreateDirectoryA("default\\stg4", nullptr);
        CreateDirectoryA("default\\stg4\\空", nullptr);
        PutFile("default\\System.dat", {1, 2, 3, 4});
        PutFile("default\\database\\Anime.dat", {5, 6});
        PutFile("default\\stg4\\ステージ.stg4_646", {7});
        for (int i = 0; i < 40; i++) PutFile(("default\\database\\f" + std::to_string(i) + ".dat").c_str(), {(uint8_t)i});
    }
};
}  // namespace

// Answering yes shows exactly one box, the confirmation. Every file then appears under data with
// the same bytes, and the empty directory is created too. The contents of default are copied into
// data, not default as a subfolder of data.
TEST_F(DefaultDataShell, CopiesTheTree) {
    MakeTemplate();
    // plat records each message box that is shown and replies to it with answer.
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    EXPECT_EQ(CreateDefaultData(nullptr), 1);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].caption, "デフォルトデータ作成の確認");
    EXPECT_EQ(FileBytes("data\\System.dat"), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(FileBytes("data\\database\\Anime.dat"), (std::vector<uint8_t>{5, 6}));
    EXPECT_EQ(FileBytes("data\\stg4\\ステージ.stg4_646"), (std::vector<uint8_t>{7}));
    EXPECT_EQ(FileBytes("data\\database\\f39.dat"), (std::vector<uint8_t>{39}));
    EXPECT_TRUE(GetFileAttributesA("data\\stg4\\空") & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("data\\default"), INVALID_FILE_ATTRIBUTES);
}

// Answering no returns 0 after the one box, and data is never created.
TEST_F(DefaultDataShell, AnsweringNo) {
    MakeTemplate();
    cRecordingPlatform plat;
    plat.answer = mb::IdNo;
    EXPECT_EQ(CreateDefaultData(nullptr), 0);
    EXPECT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(GetFileAttributesA("data"), INVALID_FILE_ATTRIBUTES);
}

// Share mode 0 keeps f20.dat locked, so the copy fails partway. CreateDefaultData returns 0 and no
// data folder is left behind. The template file is unchanged, no box follows the confirmation, and
// the failure text is written to the report.
TEST_F(DefaultDataShell, FailedCopyLeavesNoDataFolder) {
    MakeTemplate();
    HANDLE h = CreateFileA("default\\database\\f20.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    cRecordingPlatform plat;
    plat.answer = mb::IdYes;
    int result = CreateDefaultData(nullptr);
    // The handle is closed only after the call returns, so the lock lasts for the whole copy.
    CloseHandle(h);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(GetFileAttributesA("data"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FileBytes("default\\database\\f20.dat"), (std::vector<uint8_t>{20}));
    EXPECT_EQ(plat.boxes.size(), 1u);
    bool logged = false;
    for (auto& line : ReportLines()) logged |= line.find("デフォルトデータのコピーに失敗しました") != std::string::npos;
    EXPECT_TRUE(logged);
}
