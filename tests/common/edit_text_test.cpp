// Shift-JIS counting and the limits of the multi-line string edit.
#include "common/edit_text.h"
#include "tests/support/test_support.h"

TEST(EditText, CountCharsAndPairs) {
    struct Case { std::string text; int chars; };
    Case cases[] = {
        {"ab\r\nあ", 4},         // LF not counted, the pair once
        {"", 0},
        {"\n\n", 0},
        {"ｱｲ", 2},               // half-width katakana are single bytes
        {"表示", 2},             // trail byte 0x5C
        {"\x81", 1},             // a lead byte at the end stands alone
        {"\x81\x20x", 3},        // a lead byte before a non-trail byte counts once, so does the next
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.text);
        EXPECT_EQ(CountChars(c.text.c_str()), c.chars);
    }
    // Both bytes must be in range: 0xFD is not taken as a lead byte, 0x7F not as a trail byte, and
    // a lead byte with nothing after it is no pair.
    EXPECT_TRUE(IsDBCSPair("あ"));
    EXPECT_TRUE(IsDBCSPair("\xFC\xFC"));
    EXPECT_FALSE(IsDBCSPair("\xFD\x40"));
    EXPECT_FALSE(IsDBCSPair("\x81\x7F"));
    EXPECT_FALSE(IsDBCSPair("ab"));
    EXPECT_FALSE(IsDBCSPair("\x81"));
}

// A lead byte left alone at the end, such as 0x82 after the kana, is dropped; whole characters
// stay, including one whose trail byte is 0x5C.
TEST(EditText, DropSplitChar) {
    struct Case { std::string in, out; };
    Case cases[] = {{"abあ\x82", "abあ"}, {"あ", "あ"}, {"ab", "ab"}, {"", ""}, {"表\x95", "表"}};
    for (auto& c : cases) {
        SCOPED_ROW(c.in);
        std::string s = c.in;
        DropSplitChar(s);
        EXPECT_EQ(s, c.out);
    }
}

TEST(EditText, ReshapingCases) {
    // prev is the text before the edit and text the text after it, with the selection start and
    // end. A zero line length or line count means no limit; with doubleWidth the line length
    // counts characters, so three kana fill a line of 3.
    struct Case {
        const char* name;
        std::string prev, text;
        int start, end;
        int lineLen, lineCount;
        bool doubleWidth, initial, backspace;
        std::string want;
        int wantStart, wantEnd;
    };
    // Overflow moves the extra character to the next line: in "abcdeZ" with lines of 5, Z starts
    // the second line and the caret moves from 6 to 8 because CR LF is inserted before it. In the
    // ripple case X pushes "def" on, and f then opens a third line.
    Case cases[] = {
        {"within limits", "abc", "abcd", 4, 4, 5, 2, false, false, false, "abcd", 4, 4},
        {"Enter undone on a one-line edit", "abc", "ab\r\nc", 4, 4, 1024, 1, false, false, false, "abc", 3, 3},
        {"overflow joins the next line", "abcde\r\nxy", "abcdeZ\r\nxy", 6, 6, 5, 3, false, false, false,
         "abcde\r\nZxy", 8, 8},
        {"overflow of the last line makes a new line", "abcde", "abcdef", 6, 6, 5, 2, false, false, false,
         "abcde\r\nf", 8, 8},
        {"overflow beyond the line count is undone", "abcde", "abcdef", 6, 6, 5, 1, false, false, false,
         "abcde", 5, 5},
        {"overflow ripples down", "abc\r\ndef", "abcX\r\ndef", 4, 4, 3, 3, false, false, false,
         "abc\r\nXde\r\nf", 6, 6},
        {"Backspace onto a full line refused", "abcde\r\nfg", "abcdefg", 5, 5, 5, 3, false, false, true,
         "abcde\r\nfg", 5, 5},
        {"Backspace onto a short line kept", "abc\r\nfg", "abcfg", 3, 3, 5, 3, false, false, true, "abcfg", 3, 3},
        {"deleting a break without Backspace", "abcde\r\nfg", "abcdefg", 5, 5, 5, 3, false, false, false,
         "abcde\r\nfg", 7, 7},
        {"double width counts characters", "あいう", "あいうえ", 8, 8, 3, 2, true, false, false,
         "あいう\r\nえ", 10, 10},
        {"double width line with CR LF", "", "あいう\r\nえお", 0, 0, 3, 2, true, false, false, "あいう\r\nえお", 0, 0},
        {"byte limit never splits a character", "abcd", "abcdあ", 6, 6, 5, 2, false, false, false,
         "abcd\r\nあ", 8, 8},
        {"initial pass cuts the text to the line length", "abcdef", "abcdef", 0, 0, 4, 1, false, true, false,
         "abcd", 0, 0},
        {"initial pass cut keeps characters whole", "abあい", "abあい", 0, 0, 3, 1, false, true, false, "ab", 0, 0},
        {"caret between CR and LF moves on", "ab\r\ncd", "ab\r\ncd", 3, 3, 5, 2, false, false, false, "ab\r\ncd", 4, 4},
        {"caret clamped", "ab", "ab", 9, 12, 5, 2, false, false, false, "ab", 2, 2},
        {"no limits", "x", "a\r\nb\r\nc", 1, 1, 0, 0, false, false, false, "a\r\nb\r\nc", 1, 1},
        {"text ending in CR", "", "abcdef\r", 7, 7, 3, 4, false, false, false, "abc\r\ndef", 8, 8},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        EDITSHAPE s;
        s.lineLen = c.lineLen;
        s.lineCount = c.lineCount;
        s.doubleWidth = c.doubleWidth;
        s.initialPass = c.initial;
        s.backspace = c.backspace;
        std::string text = c.text;
        int start = c.start, end = c.end;
        // Text and selection are changed in place; when the edit cannot fit, the text goes back to
        // prev.
        ShapeEditText(text, start, end, c.prev, s);
        EXPECT_EQ(text, c.want);
        EXPECT_EQ(start, c.wantStart);
        EXPECT_EQ(end, c.wantEnd);
    }
}

TEST(EditText, ShapedTextsKeepTheLineCountAndWholeCharacters) {
    // Random pastes of mixed single and double bytes and breaks: the result is the previous
    // text or has at most the line count, and no line ends inside a character.
    uint32_t seed = 12345;
    // A fixed-seed linear congruential generator gives the same 300 rounds on every run, taking 15
    // bits from the upper half of the state.
    auto next = [&] { seed = seed * 1103515245 + 12345; return (seed >> 16) & 0x7FFF; };
    const char* pieces[] = {"x", "あ", "表", "ｱ", "\r\n"};
    for (int round = 0; round < 300; round++) {
        SCOPED_ROW(round);
        std::string text;
        int n = (int)next() % 120;
        for (int i = 0; i < n; i++) text += pieces[next() % 5];
        EDITSHAPE s;
        s.lineLen = 1 + (int)next() % 12;
        s.lineCount = 1 + (int)next() % 6;
        s.doubleWidth = next() & 1;
        s.initialPass = (next() % 4) == 0;
        const std::string prev = "prev";
        // The caret is at most the piece count, which is never past the text's length since every
        // piece has at least one byte.
        int start = (int)next() % (n + 1), end = start;
        ShapeEditText(text, start, end, prev, s);
        // An edit that was undone gives back prev, which has no limits to check.
        if (text == prev) continue;
        // Lines are the LF count plus one, and none for empty text.
        int lines = text.empty() ? 0 : 1;
        for (char ch : text) lines += ch == '\n';
        EXPECT_LE(lines, s.lineCount);
        size_t ls = 0;
        while (true) {
            // Walks the lines between CR LF breaks; each must pass DropSplitChar unchanged, so no
            // line ends in a lone lead byte.
            size_t cr = text.find('\r', ls);
            std::string line = text.substr(ls, cr == std::string::npos ? std::string::npos : cr - ls);
            std::string whole = line;
            DropSplitChar(whole);
            EXPECT_EQ(whole, line);
            if (cr == std::string::npos) break;
            ls = cr + 2;
        }
        if (!s.initialPass) {  // the initial pass sets no selection
            EXPECT_GE(start, 0);
            EXPECT_LE(end, (int)text.size());
        }
    }
}
