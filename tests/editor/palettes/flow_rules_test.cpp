// The flow page's rules without windows: the flow line, the timing note and the message of a
// paste cut short by a list's maximum.
#include "editor/palettes/flow_rules.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

// One row per flow: the number of commands, the group and id letters' sources, and the text
// expected.
struct FlowLineRow {
    int line;
    int commands, group, id;
    const char* want;
};

// The summary replaces what out held: "×" plus the command count, then group 1..26 as a..z and id
// 1..26 as A..Z. A zero shows "-" and values outside 1..26, such as 27 or -1, show "?".
TEST(FlowRulesTest, FlowLineShowsCommandCountGroupAndId) {
    const FlowLineRow rows[] = {
        {__LINE__, 0, 0, 0, "×0 - -"},
        {__LINE__, 3, 1, 26, "×3 a Z"},
        {__LINE__, 12, 26, 1, "×12 z A"},
        {__LINE__, 1, 27, -1, "×1 ? ?"},  // a damaged file's letters
    };
    for (const FlowLineRow& r : rows) {
        SCOPED_ROW_AT(r.line, r.want);
        cEdFlow f;
        f.m_Commands.resize((size_t)r.commands);
        f.m_nGroup = (int8_t)r.group;
        f.m_nID = (int8_t)r.id;
        cString out = "old";
        FormatFlowSummary(out, 5, f);
        EXPECT_EQ(std::string(r.want), out);
    }
}

// A default-constructed flow has no commands and zero group and id, and its input ease starts at
// 3.
TEST(FlowRulesTest, ANewFlowReadsAsNoCommandsAndNoLetters) {
    cString out;
    FormatFlowSummary(out, 0, cEdFlow());
    EXPECT_EQ(std::string("×0 - -"), out);
    EXPECT_EQ(3, cEdFlow().m_nInputEase);
}

// Only timings 3 and 18 carry a note; every other timing, negative included, yields a single
// space, and the group is usable only at timing 0.
TEST(FlowRulesTest, TimingNotesAndGroup) {
    struct Row {
        int line, timing;
        const char* note;
        bool group;
    };
    const Row rows[] = {
        {__LINE__, 0, " ", true},
        {__LINE__, 3, "※実行時間0の並列実行コマンド（P-0）のみ実行可", false},
        {__LINE__, 5, " ", false},
        {__LINE__, 18, "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可", false},
        {__LINE__, 19, " ", false},
        {__LINE__, -4, " ", false},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.timing);
        EXPECT_EQ(std::string(r.note), FlowTimingNote(r.timing));
        EXPECT_EQ(r.group, FlowGroupUsable(r.timing));
    }
}

// A full paste gives an empty message; a short one names the list, its maximum, how many were
// offered and how many went in.
TEST(FlowRulesTest, PasteCutShortSaysHowManyWentIn) {
    struct Row {
        int line, max, offered, pasted;
        const char* want;
    };
    const Row rows[] = {
        {__LINE__, 999, 3, 3, ""},
        {__LINE__, 999, 3, 0, "フローは999個までです。3個のうち0個を貼り付けました。"},
        {__LINE__, 999, 5, 2, "フローは999個までです。5個のうち2個を貼り付けました。"},
    };
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.want);
        EXPECT_EQ(std::string(r.want), PasteCutShortMessage("フロー", r.max, r.offered, r.pasted));
    }
}

}  // namespace
