// user_data\Boot.dat: defaults, the file image, a round trip, and files that leave the record
// as it was.
#include "game/shell/boot_data.h"

#include "tests/support/test_support.h"

namespace {

using BootDataTest = ScratchTest;

TEST_F(BootDataTest, DefaultsAndFileImage) {
    cBootData boot;
    EXPECT_EQ(boot.m_nDrawMode, 1);
    EXPECT_EQ(boot.m_bNoDialog, 0);
    boot.m_nDrawMode = 0;
    boot.m_bNoDialog = 1;
    ASSERT_EQ(boot.Save("Boot.dat"), 1);
    // Five int32 words: 646, the field count 2, draw mode 0, the no-dialog flag 1 and a trailing
    // 0; each failing case below cuts or changes exactly these words.
    EXPECT_EQ(FileBytes("Boot.dat"), Bytes().i32(646).i32(2).i32(0).i32(1).i32(0).v);

    cBootData read;
    EXPECT_EQ(read.LoadFile("Boot.dat"), 1);
    EXPECT_EQ(read.m_nDrawMode, 0);
    EXPECT_EQ(read.m_bNoDialog, 1);
}

TEST_F(BootDataTest, UnreadableFilesKeepTheRecord) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: no file
    };
    const Case cases[] = {
        {"missing", {}},
        {"no record", Bytes().i32(646).v},
        {"short", Bytes().i32(646).i32(2).i32(0).v},
        {"no string count", Bytes().i32(646).i32(2).i32(0).i32(1).v},
        {"newer program", Bytes().i32(700).i32(2).i32(0).i32(1).i32(0).v},
        {"bad field count", Bytes().i32(646).i32(-1).i32(0).i32(1).i32(0).v},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        // Deleting first keeps the previous case's file from being read in the missing case.
        PlatDeleteFile("Boot.dat");
        if (!c.bytes.empty()) PutFile("Boot.dat", c.bytes);
        cBootData boot;
        // Even the short case, whose file holds draw mode 0, must leave draw mode at 1, so a
        // failed load writes no field.
        EXPECT_EQ(boot.LoadFile("Boot.dat"), 0);
        EXPECT_EQ(boot.m_nDrawMode, 1);
        EXPECT_EQ(boot.m_bNoDialog, 0);
    }
}


}  // namespace
