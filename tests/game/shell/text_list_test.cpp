// Menu text lists: widths, centring and the box text; ranking genres of a category.
#include "data/system.h"
#include "game/shell/text_list.h"
#include "tests/support/test_support.h"

namespace {

// Widths are counted in character cells of 16 dots. Centring at x 320 subtracts half the width in
// dots, so 11 cells give 320 - 88 = 232.
TEST(TextList, WidthCentringAndText) {
    cVector<cString> terms;
    terms.push_back("0123456789");                                // 10 characters
    terms.push_back("\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8xy");  // five double-byte and two single: 7
    terms.push_back("");
    struct Case {
        const char* name;
        int first, count, framed, width, centredAt320;
    };
    Case cases[] = {
        {"framed", 0, 2, 1, 11, 232},
        {"not framed", 0, 2, 0, 10, 240},
        {"double-byte line", 1, 1, 0, 7, 264},
        {"odd width truncates", 1, 1, 1, 8, 256},
        {"empty list", 0, 0, 1, 1, 312},
        {"empty line", 2, 1, 0, 0, 320},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        // A frame adds one cell to the widest line: 10 becomes 11, and an empty framed list still
        // measures 1.
        int w = StringListWidth(terms, c.first, c.count, c.framed);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(320 - w * 16 / 2, c.centredAt320);
    }
    EXPECT_EQ(StringListWidth(terms, 0, 2, 1) * 16, 176);  // the framed box is 176 dots wide
    // Framed text starts each line with one blank, and every line ends with a line feed.
    EXPECT_EQ(StringListText(terms, 0, 2, 1), std::string(" 0123456789\n \x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8xy\n"));
    EXPECT_EQ(StringListText(terms, 0, 1, 0), "0123456789\n");
}

TEST(TextList, TermOutsideTheListUsesTheFirstAndClosesTheGame) {
    cRecordingPlatform plat;
    cVector<cString> terms;
    terms.push_back("abc");
    // Index 5 in a one-term list falls back to term 0.
    EXPECT_EQ(StringListText(terms, 5, 1, 0), "abc\n");
    EXPECT_GE(plat.posts + plat.destroys, 1);
}

TEST(TextList, CountStockFlags) {
    cEdSystem sys;
    sys.m_vRankItem.resize(4);
    sys.m_vRankItem[1].m_bRanking = 1;
    sys.m_vRankItem[1].m_vGenre = {1, 0, 1, 1, 0};
    sys.m_vRankItem[2].m_bRanking = 0;
    sys.m_vRankItem[2].m_vGenre = {1, 1, 1, 1, 1};
    // Item 1 has three of its five genre flags set.
    EXPECT_EQ(sys.CountStockFlags(1), 3);
    EXPECT_EQ(sys.CountStockFlags(2), 0);  // ranking off: no genre counts
}

}  // namespace
