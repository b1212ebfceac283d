// cString and option-text tables.
#include "data/cstring.h"
#include "tests/support/test_support.h"

#include <climits>

TEST(CString, SetStrAndMid) {
    cString s;
    EXPECT_EQ(s.Set(nullptr), nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_NE(s.Str(), nullptr);
    EXPECT_STREQ(s.Str(), "");

    s.Set("abcdef");
    struct Case { int start, count; const char* want; };
    Case cases[] = {
        {2, 3, "cde"}, {4, 10, "ef"}, {-2, 4, "ab"}, {7, 1, ""}, {0, 0, ""}, {3, -1, "def"}, {6, 1, ""},
        {0, 6, "abcdef"}, {0, -1, "abcdef"}, {5, 1, "f"}, {6, -1, ""}, {2, INT_MAX, "cdef"},
        {-4, 4, ""},        // the start eats the whole count
        {-6, 3, "abcdef"},  // ... and more: the count turns negative, which means "to the end"
        {-1, INT_MIN, "abcdef"}, {INT_MAX, INT_MAX, ""}, {INT_MIN, 1, "abcdef"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.start) + "," + std::to_string(c.count));
        EXPECT_EQ(s.Mid(c.start, c.count), std::string(c.want));
    }
    cString j("表示");  // two double-byte characters: four bytes, and Mid may split them
    EXPECT_EQ(j.size(), 4u);
    EXPECT_EQ(j.Mid(1, 2).size(), 2u);
}

TEST(CString, SetAssignAndAliasing) {
    cString s, t;
    EXPECT_STREQ(s.Set("abcdef"), "abcdef");
    s.Set(s.Str() + 2);  // a text from inside the string itself
    EXPECT_EQ(s, "cdef");
    t.Assign(s);
    s.Set("x");
    EXPECT_EQ(t, "cdef");  // copies are independent values
    t.Assign(cString());
    EXPECT_TRUE(t.IsEmpty());
    cString nul;
    nul.Set(nullptr);
    t.Set("y");
    t.Assign(nul);
    EXPECT_TRUE(t.IsEmpty());
}

TEST(CString, FormatIsBounded) {
    cString s;
    s.Format("%d-%s", 5, "x");
    EXPECT_EQ(s, "5-x");
    std::string big(8000, 'a');
    s.Format("%s", big.c_str());
    EXPECT_EQ(s.size(), 5119u);
    s.Format("%s", "ファイル");  // data text goes in as an argument, byte for byte
    EXPECT_EQ(s, "ファイル");
    EXPECT_EQ(s.size(), 8u);
}

TEST(CString, OptionTableCounts) {
    static const cString table[] = {"なし", "上", "下", ""};
    EXPECT_EQ(OptionCount(table), 3);
    static const char* const plain[] = {""};
    EXPECT_EQ(OptionCount(plain), 0);
}
