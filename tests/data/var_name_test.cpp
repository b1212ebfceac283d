// Common variable names: fallbacks, counts kept, renaming writes at once.
#include "data/var_name.h"
#include "tests/support/test_support.h"

namespace {
// Before each test the fixture creates the data and default directories inside the scratch
// directory, so the loader has somewhere to read its template from and write the project file to.
class GValInfoTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        PlatCreateDirectory("data");
        PlatCreateDirectory("default");
    }
};

// Builds the exact image the loader is expected to write: the version 646, the entry count, then
// for each name the two ints 0 and 1 followed by the string. Comparing whole images checks the
// layout and the count together.
std::vector<uint8_t> NamesFile(const std::vector<std::string>& names) {
    Bytes b;
    b.i32(646).i32((int32_t)names.size());
    for (auto& n : names) b.i32(0).i32(1).str(n);
    return b;
}

// With neither file present, the loader makes 256 empty names and writes them at once to the data
// path, in the same layout NamesFile builds.
TEST_F(GValInfoTest, FreshProjectGets256EmptyNames) {
    cVector<cEdVarName> list;
    LoadProjectGValInfo(list, "data\\GValInfo.dat", "default\\GValInfo.dat");
    EXPECT_EQ(list.size(), 256u);
    EXPECT_EQ(FileBytes("data\\GValInfo.dat"), NamesFile(std::vector<std::string>(256)));
}

// A template under default is copied byte for byte into data. With 300 entries it also shows that
// a list longer than 256 is kept whole and not cut.
TEST_F(GValInfoTest, TemplateIsCopiedAndLongListsKept) {
    std::vector<std::string> names(300);
    names[0] = "所持金";
    names[299] = "last";
    PutFile("default\\GValInfo.dat", NamesFile(names));
    cVector<cEdVarName> list;
    LoadProjectGValInfo(list, "data\\GValInfo.dat", "default\\GValInfo.dat");
    ASSERT_EQ(list.size(), 300u);
    EXPECT_EQ(list[0].m_strName, "所持金");
    EXPECT_EQ(FileBytes("data\\GValInfo.dat"), NamesFile(names));
}

// An existing data file is used as it is. The default path is never read, so it is never created.
TEST_F(GValInfoTest, DataFileWinsAndIsNotRewritten) {
    std::vector<std::string> names(256);
    names[3] = "x\r\ny";
    PutFile("data\\GValInfo.dat", NamesFile(names));
    cVector<cEdVarName> list;
    LoadProjectGValInfo(list, "data\\GValInfo.dat", "default\\GValInfo.dat");
    EXPECT_EQ(list[3].m_strName, "x\r\ny");  // the editor keeps CR LF
    EXPECT_FALSE(FileExists("default\\GValInfo.dat"));
}

// RenameCommonVar returns 1, and the new name is already on disk: a separate LoadGValInfo sees it
// without any further save.
TEST_F(GValInfoTest, RenameWritesTheWholeFileAtOnce) {
    cVector<cEdVarName> list;
    LoadProjectGValInfo(list, "data\\GValInfo.dat", "default\\GValInfo.dat");
    ASSERT_EQ(RenameCommonVar(list, 5, "残機", "data\\GValInfo.dat"), 1);
    cVector<cEdVarName> again;
    ASSERT_EQ(LoadGValInfo(again, "data\\GValInfo.dat"), 1);
    EXPECT_EQ(again[5].m_strName, "残機");
}

// Every damaged file still loads with result 1. A zero count, a count past the end of the bytes
// and a name cut short all give the 256-entry fallback, while a valid two-name list keeps its two
// entries.
TEST_F(GValInfoTest, DamagedFilesLeaveUsableLists) {
    struct Case { const char* name; std::vector<uint8_t> bytes; size_t size; };
    Case cases[] = {
        {"count zero", Bytes().i32(646).i32(0), 256},
        {"count past the end", Bytes().i32(646).i32(100000), 256},
        {"cut inside a name", Bytes().i32(646).i32(2).i32(0).i32(1).i32(9).raw({'a'}), 256},
        {"short list", NamesFile({"a", "b"}), 2},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        PutFile("data\\GValInfo.dat", c.bytes);
        cVector<cEdVarName> list;
        EXPECT_EQ(LoadGValInfo(list, "data\\GValInfo.dat"), 1);
        EXPECT_EQ(list.size(), c.size);
    }
}
}  // namespace
