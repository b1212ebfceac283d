// Narrow literals are Shift-JIS at run time, as the data files are.
#include <gtest/gtest.h>

#include <string>

TEST(Charset, NarrowLiteralsAreShiftJis) {
    const std::string text = "既に起動しています";
    const std::string sjis = "\x8a\xf9\x82\xc9\x8b\x4e\x93\xae\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb7";
    EXPECT_EQ(text, sjis);
    // A character whose trail byte is a backslash stays one character.
    EXPECT_EQ(std::string("表"), std::string("\x95\x5c"));
}
