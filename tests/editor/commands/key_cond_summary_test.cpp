// The key-condition line, byte for byte: the press time, the pressed keys and the judge sign.
#include "editor/commands/key_cond_summary.h"
#include "tests/support/test_support.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// A key condition with the given keys (index, state) set.
cEdKeyCond KeyCond(std::initializer_list<std::pair<int, int>> keys, int judge, int min, int max, int endless) {
    cEdKeyCond kc;
    for (auto& k : keys) kc.m_bbKeyState[(size_t)k.first] = (int8_t)k.second;
    kc.m_nJudgeType = (int8_t)judge;
    kc.m_nPressMin = (int16_t)min;
    kc.m_nPressMax = (int16_t)max;
    kc.m_bPressEndless = (int8_t)endless;
    return kc;
}

TEST(KeyCondSummary, TimeThenPressedKeysJoinedByTheJudgeSign) {
    enum { kPressed = 1, kReleased = 2 };
    struct Case {
        int line;
        cEdKeyCond kc;
        std::string text;
    } cases[] = {
        {__LINE__, KeyCond({{1, kPressed}, {11, kPressed}}, 0, 1, 10, 0), "1～10 ： ← + Z "},
        {__LINE__, KeyCond({{1, kPressed}, {11, kReleased}}, 2, 1, 10, 1), "1～∞ ： ← "},
        // The same two lines as the bytes the list shows (Shift-JIS).
        {__LINE__, KeyCond({{1, kPressed}, {11, kPressed}}, 0, 1, 10, 0), "1\x81\x60" "10 \x81\x46 \x81\xA9 + Z "},
        {__LINE__, KeyCond({{1, kPressed}, {11, kReleased}}, 2, 1, 10, 1), "1\x81\x60\x81\x87 \x81\x46 \x81\xA9 "},
        {__LINE__, KeyCond({}, 0, 5, 30, 0), "5～30 ： "},
        {__LINE__, KeyCond({{11, kReleased}}, 1, 1, 1, 1), "1～∞ ： "},
        {__LINE__, KeyCond({{0, kPressed}, {10, kPressed}, {18, kPressed}}, 1, 2, 3, 0), "2～3 ： 方n ･ アn ･ F "},
        {__LINE__, KeyCond({{5, kPressed}, {8, kPressed}}, 2, 1, 999, 0), "1～999 ： ←↑ / →↓ "},
        {__LINE__, KeyCond({{12, kPressed}}, 0, 1, 1, 0), "1～1 ： X "},
        {__LINE__, KeyCond({{9, kPressed}, {10, kPressed}}, 1, 5, 20, 0), "5～20 ： 方向 ･ アn "},
    };
    for (const Case& c : cases) {
        SCOPED_ROW_AT(c.line, c.text);
        cString out = "left over";
        FormatKeyCondSummary(out, 3, c.kc);
        EXPECT_EQ(std::string(out), c.text);
    }
}

// A judge type or a key list from a damaged file still gives a line.
TEST(KeyCondSummary, OutOfRangeFieldsStillGiveALine) {
    cEdKeyCond kc = KeyCond({{2, 1}, {3, 1}}, 7, 1, 2, 0);
    cString out;
    FormatKeyCondSummary(out, 0, kc);
    EXPECT_EQ(std::string(out), "1～2 ： → ? ↑ ");
    kc.m_bbKeyState.resize(3);
    FormatKeyCondSummary(out, 0, kc);
    EXPECT_EQ(std::string(out), "1～2 ： → ");
}

}  // namespace
