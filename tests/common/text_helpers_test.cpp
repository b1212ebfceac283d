// Fixed-width number texts, string tests and the wrapping index step.
#include "common/text_helpers.h"
#include "tests/support/test_support.h"

namespace {

// The sign is not counted: -100 has 3 digits and 0 has one. INT32_MIN, whose magnitude does not
// fit in int32, still gives 10.
TEST(TextHelpers, CountDigits) {
    struct Case {
        int64_t value;
        int want;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {-100, 3}, {-9, 1},
                 {2147483647, 10}, {-2147483647 - 1, 10}};
    for (auto& c : cases) {
        SCOPED_ROW(c.value);
        EXPECT_EQ(CountDigits((int32_t)c.value), c.want);
    }
    EXPECT_EQ(CountDigits((uint32_t)4294967295u), 10);
    EXPECT_EQ(CountDigits((uint32_t)0), 1);
    EXPECT_EQ(CountDigits((int16_t)-32768), 5);
    EXPECT_EQ(CountDigits((int16_t)7), 1);
}

TEST(TextHelpers, IntToStr) {
    struct Case {
        int32_t value;
        int width, zero, plus;
        const char* want;
    } cases[] = {
        {0, 0, 0, 0, "0"},        {0, 3, 0, 0, "  0"},      {105, 5, 0, 0, "  105"},
        {7, 3, 1, 0, "007"},      {7, 3, 0, 0, "  7"},      {-7, 3, 0, 0, "-  7"},
        {1234, 3, 1, 0, "1234"},  {5, 3, 1, 1, "+005"},     {-5, 0, 0, 1, "-5"},
        {-5, 3, 1, 1, "-005"},    {0, 1, 0, 1, "+0"},       {-2147483647 - 1, 0, 0, 0, "-2147483648"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.want);
        std::string out = "old";
        IntToStr(out, c.value, c.width, c.zero, c.plus);
        EXPECT_EQ(out, c.want);
    }
    std::string s;
    // The int16 overload with zero fill at width 6 gives the sign, then 032768.
    IntToStr(s, (int16_t)-32768, 6, 1, 0);
    EXPECT_EQ(s, "-032768");
    IntToStrZero(s, 12, 3);
    EXPECT_EQ(s, "012");
    IntToStrZero(s, (int16_t)255, 3);
    EXPECT_EQ(s, "255");
}

TEST(TextHelpers, StringTests) {
    std::string s("abc");
    s.resize(10);  // text written into the storage: the length says 10
    // StrLen stops at the first NUL rather than taking the length, so the ten-byte string counts
    // 3.
    EXPECT_EQ(StrLen(s), 3);
    EXPECT_EQ(s, "abc");
    std::string empty;
    EXPECT_EQ(StrLen(empty), 0);
    EXPECT_EQ(HasText(s), 1);
    EXPECT_EQ(HasText(empty), 0);
    // StrEqual compares bytes exactly, so case matters, and two empty strings are equal.
    EXPECT_EQ(StrEqual("ステージ", "ステージ"), 1);
    EXPECT_EQ(StrEqual("Abc", "abc"), 0);
    EXPECT_EQ(StrEqual("", ""), 1);

    cVector<std::string> v;
    EXPECT_EQ(StrVecContains(v, ""), 0);
    v = {"a", "bmp\\x.bmp", "c"};
    // StrVecContains needs an exact, case-sensitive match of a whole entry.
    EXPECT_EQ(StrVecContains(v, "bmp\\x.bmp"), 1);
    EXPECT_EQ(StrVecContains(v, "bmp\\X.bmp"), 0);
}

TEST(TextHelpers, StepWrap) {
    struct Case {
        int value, step, min, max, want;
    } cases[] = {{3, 1, 1, 3, 1}, {1, -1, 1, 3, 3}, {0, 1, 0, 1, 1}, {1, 1, 0, 1, 0}, {2, 1, 1, 3, 3},
                 {5, -1, 0, 19, 4}};
    for (auto& c : cases) {
        SCOPED_ROW(c.value);
        int v = c.value;
        EXPECT_EQ(StepWrap(&v, c.step, c.min, c.max), c.want);
        EXPECT_EQ(v, c.want);
    }
}

}  // namespace
