// The number edit's text rules without a window: type limits, decimals of a step, cleaning,
// reading typed text, the text shown, and the step of an up-down click.
#include "editor/controls/edit_value.h"
#include "tests/support/test_support.h"

// GetTypeIndex numbers the eight supported types 0 to 7 in this order and answers -1 for any other
// type. The min and max lookups take that index together with the type.
TEST(EditValue, TypeIndicesAndLimits) {
    EXPECT_EQ(GetTypeIndex<char>(), 0);
    EXPECT_EQ(GetTypeIndex<unsigned char>(), 1);
    EXPECT_EQ(GetTypeIndex<short>(), 2);
    EXPECT_EQ(GetTypeIndex<unsigned short>(), 3);
    EXPECT_EQ(GetTypeIndex<int>(), 4);
    EXPECT_EQ(GetTypeIndex<unsigned int>(), 5);
    EXPECT_EQ(GetTypeIndex<float>(), 6);
    EXPECT_EQ(GetTypeIndex<double>(), 7);
    EXPECT_EQ(GetTypeIndex<long long>(), -1);
    EXPECT_EQ(GetTypeMax<char>(0), 127);
    EXPECT_EQ(GetTypeMin<char>(0), -128);
    EXPECT_EQ(GetTypeMax<unsigned char>(1), 255);
    EXPECT_EQ(GetTypeMin<short>(2), -32768);
    EXPECT_EQ(GetTypeMax<unsigned int>(5), 4294967295u);
    EXPECT_EQ(GetTypeMin<int>(4), INT32_MIN);
    // For index 7, which is double, TypeIndexMax answers -1.
    EXPECT_EQ(TypeIndexMax(7), -1);
}

TEST(EditValue, PrecisionOfAStep) {
    struct Case { double step; int want; };
    // The precision is the count of decimals the step needs: 0.125 gives 3, 2.5 gives 1 and 12.25
    // gives 2, while whole steps and a zero step give 0.
    const Case cases[] = {{1, 0}, {0.1, 1}, {0.05, 2}, {0.125, 3}, {10, 0}, {2.5, 1}, {0, 0}, {12.25, 2}};
    for (const Case& c : cases) EXPECT_EQ(GetPrecision(c.step), c.want) << c.step;
}

TEST(EditValue, CleaningAndInputMethodCharacters) {
    struct Case { const char* in; const char* want; };
    // Cleaning keeps digits and every dot, but keeps a minus only as the first kept character. So
    // "1-2" loses it, "--5" keeps one, and "x-1" keeps it once the x is dropped.
    const Case cases[] = {
        {"12a3", "123"}, {"1-2", "12"}, {"-5", "-5"}, {"--5", "-5"}, {"1.2.3", "1.2.3"}, {"x-1", "-1"},
        {"１２", ""},      // double-byte characters go whole
        {"3\xB1" "4", "34"},  // a single-byte kana is removed too
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        CleanNumberText(s);
        EXPECT_EQ(s, c.want) << c.in;
    }
    const std::string ime = "１２－．０ａ5あ９";
    // Full-width digits, minus and dot become their single-byte forms and every other character
    // goes, the single-byte 5 included.
    EXPECT_EQ(FullWidthNumberChars(ime.data(), (int)ime.size()), "12-.09");
}

TEST(EditValue, ReadingTypedText) {
    struct Case { const char* text; int min; int want; int incomplete; const char* pending; };
    // Empty or digit-free text is flagged incomplete and reads as the minimum when that is above
    // 0, else as 0. A typed value below the minimum comes back unchanged.
    const Case cases[] = {
        {"", 0, 0, 1, ""},      {"", 10, 10, 1, ""},      {"", -5, 0, 1, ""},
        {"007", 0, 7, 0, ""},   {"12a3", 0, 123, 0, ""},  {"-", 0, 0, 0, "-"},
        {"-00", 0, 0, 0, "-0"}, {"-0.", 0, 0, 0, "-0"},   {"-12", 0, -12, 0, ""},
        {".", 0, 0, 0, ""},     {"abc", 3, 3, 1, ""},     {"5", 10, 5, 0, ""},  // no range applied
    };
    for (const Case& c : cases) {
        EDITVAL_STATE st;
        // strPending is preset so each case shows it being overwritten. Only a leading minus with
        // zeros keeps text there, trimmed to "-0" after both "-00" and "-0.".
        st.strPending = "old";
        EXPECT_EQ(ParseEditValue<int>(c.text, c.min, 0, st), c.want) << c.text;
        EXPECT_EQ(st.bIncomplete, c.incomplete) << c.text;
        EXPECT_EQ(st.strPending, c.pending) << c.text;
    }
    EDITVAL_STATE st;
    // Integers past the type's range stop at its limit instead of wrapping, and leave nothing
    // pending.
    EXPECT_EQ(ParseEditValue<short>("99999", 0, 0, st), 32767);
    EXPECT_EQ(ParseEditValue<short>("-99999", 0, 0, st), -32768);
    EXPECT_EQ(ParseEditValue<char>("300", 0, 0, st), 127);
    EXPECT_EQ(ParseEditValue<unsigned char>("-1", 0, 0, st), 0);
    EXPECT_EQ(ParseEditValue<int>("99999999999999999999999", 0, 0, st), INT32_MAX);
    EXPECT_EQ(st.strPending, "");
    // Doubles keep the text as typed and round to the step's decimals.
    EXPECT_DOUBLE_EQ(ParseEditValue<double>("0.50", 0.0, 1, st), 0.5);
    EXPECT_EQ(st.strPending, "0.50");
    // 0.26 rounded to one decimal gives 0.3. In "-1.2.3" reading stops at the second dot, and
    // "1e5" is cleaned to "15".
    EXPECT_DOUBLE_EQ(ParseEditValue<double>("0.26", 0.0, 1, st), 0.3);
    EXPECT_DOUBLE_EQ(ParseEditValue<double>("-1.2.3", 0.0, 2, st), -1.2);
    EXPECT_DOUBLE_EQ(ParseEditValue<double>("1e5", 0.0, 1, st), 15.0);  // the e is not a number
}

TEST(EditValue, TextShownForAValue) {
    struct Case { int value, min, max; BOOL force; int incomplete; const char* pending; bool write; const char* want; int stored; };
    // The value is clamped into min..max and written back, so 150 becomes 99 and 1 becomes 10. A
    // pending lone minus is shown instead unless forced, and an incomplete text writes nothing.
    const Case cases[] = {
        {7, 0, 99, FALSE, 0, "", true, "7", 7},
        {150, 0, 99, FALSE, 0, "", true, "99", 99},
        {1, 10, 99, FALSE, 0, "", true, "10", 10},
        {0, 0, 99, FALSE, 0, "-", true, "-", 0},       // a lone minus stays while typing
        {0, 0, 99, TRUE, 0, "-", true, "0", 0},        // forced: the value
        {0, 0, 99, FALSE, 1, "", false, "", 0},        // an empty text stays empty
        {-5, -10, 10, TRUE, 0, "", true, "-5", -5},
    };
    for (const Case& c : cases) {
        EDITVAL_STATE st;
        st.bIncomplete = c.incomplete;
        st.strPending = c.pending;
        int v = c.value;
        std::string out;
        EXPECT_EQ(EditValueText<int>(v, c.min, c.max, c.force, 0, st, out), c.write) << c.value;
        EXPECT_EQ(out, c.want) << c.value;
        EXPECT_EQ(v, c.stored) << c.value;
    }
    EDITVAL_STATE st;
    st.strPending = "0.50";
    double d = 0.5;
    std::string out;
    // Unforced, the pending "0.50" is kept because it reads as the value 0.5. Forced, the value
    // itself is printed to one decimal.
    EXPECT_TRUE(EditValueText<double>(d, 0.0, 1.0, FALSE, 1, st, out));
    EXPECT_EQ(out, "0.50");
    EXPECT_TRUE(EditValueText<double>(d, 0.0, 1.0, TRUE, 1, st, out));
    EXPECT_EQ(out, "0.5");
    d = 3.25;
    // 3.25 clamps to 1.0, which no longer matches the pending text, so the value is shown to one
    // decimal.
    EXPECT_TRUE(EditValueText<double>(d, 0.0, 1.0, FALSE, 1, st, out));
    EXPECT_EQ(out, "1.0");
    st.strPending.clear();
    d = 0.5;
    EXPECT_FALSE(EditValueText<double>(d, 0.0, 1.0, FALSE, 1, st, out));
}

TEST(EditValue, StepsDoNotWrap) {
    // A step moves by count times step (5 + -3 × 10 = -25) and saturates at the type's limits
    // instead of wrapping: char 120 + 10 stops at 127, and unsigned char 3 - 5 stops at 0.
    EXPECT_EQ(StepEditValue<int>(5, 1, 10), 15);
    EXPECT_EQ(StepEditValue<int>(5, -3, 10), -25);
    EXPECT_EQ(StepEditValue<int>(INT32_MAX, 1, 1), INT32_MAX);
    EXPECT_EQ(StepEditValue<int>(INT32_MIN, -2, 1000), INT32_MIN);
    EXPECT_EQ(StepEditValue<char>(120, 1, 10), 127);
    EXPECT_EQ(StepEditValue<unsigned char>(3, -1, 5), 0);
    EXPECT_EQ(StepEditValue<short>(32760, 5, 5), 32767);
    EXPECT_DOUBLE_EQ(StepEditValue<double>(0.5, 1, 0.1), 0.6);
}
