// Appended formatted text and plain decimal text.
#include "editor/controls/text_format.h"
#include "tests/support/test_support.h"

#include <climits>
#include <string>

TEST(TextFormat, AppendsFormattedText) {
    cString s("10");
    // AppendFormat returns the string it appended to, so the calls nest and the outer text lands
    // after the inner text.
    AppendFormat(AppendFormat(s, " ◆"), " %s", "ウエイト");
    EXPECT_EQ(s, "10 ◆ ウエイト");
    // "%%" in the format adds a single percent sign.
    AppendFormat(s, "%d%%", 50);
    EXPECT_EQ(s, "10 ◆ ウエイト50%");
}

TEST(TextFormat, DataTextIsNeverAFormat) {
    cString s;
    const cString data("%s%n%d");
    AppendFormat(s, " %s", data.c_str());
    EXPECT_EQ(s, " %s%n%d");
}

TEST(TextFormat, LongTextIsCutAt5119Bytes) {
    const std::string big(6000, 'x');
    cString s("ab");
    // 6000 bytes are asked for, but only 5119 are added after the two bytes already there.
    AppendFormat(s, "%s", big.c_str());
    EXPECT_EQ(s.size(), 2u + 5119u);
}

TEST(TextFormat, StrFromIntIsPlainDecimal) {
    struct Case { int line; int value; const char* want; };
    const Case cases[] = {
        {__LINE__, 0, "0"}, {__LINE__, 7, "7"}, {__LINE__, -42, "-42"},
        {__LINE__, INT_MAX, "2147483647"}, {__LINE__, INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        // SCOPED_ROW_AT ties a failure to the case's own source line, taken from __LINE__.
        SCOPED_ROW_AT(c.line, c.want);
        // s starts as "old", and the returned text must be only the number.
        cString s("old");
        EXPECT_EQ(StrFromInt(s, c.value), c.want);
    }
}
