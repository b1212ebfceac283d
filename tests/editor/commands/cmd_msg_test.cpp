// The message command's new values and the enable rules of its dialog.
#include "editor/commands/cmd_msg.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// "E" enabled, "D" disabled, "-" left as it is, for each id in order.
std::string States(const CTRL_RULES& r, std::initializer_list<uint16_t> ids) {
    std::string s;
    for (uint16_t id : ids) {
        const int e = r.EnabledState(id);
        s += e < 0 ? '-' : e ? 'E' : 'D';
    }
    return s;
}

}  // namespace

// Every parameter is preset to 7 to show that MessageNewDefaults writes all kMsgParams slots. It
// also clears the time, the parallel flag and the text.
TEST(CmdMessage, ANewMessageWaitsForAKeyInAWindow) {
    cEdCommand c;
    c.m_nKind = 19;
    c.m_bParallel = 1;
    c.m_nTime = 9;
    c.m_strText = "old";
    c.m_Params.assign(kMsgParams, 7);
    MessageNewDefaults(c);
    EXPECT_EQ(c.m_nTime, 0);
    EXPECT_EQ(c.m_bParallel, 0);
    EXPECT_TRUE(c.m_strText.empty());
    const std::vector<int> want = {0, 0, 0, 0, 0, 1, 0, 30, 1, 0, 0, 0, 0, 0, 1, 0, 1};
    EXPECT_EQ(std::vector<int>(c.m_Params.begin(), c.m_Params.end()), want);
}

// The two values are the inverse of each other: pausing means not parallel.
TEST(CmdMessage, PauseDecidesTheParallelFlag) {
    EXPECT_EQ(ParallelFromPause(1), 0);
    EXPECT_EQ(ParallelFromPause(0), 1);
}

// Columns: text, expand, refresh, interval, X, Y, follow, time, pause, id.
TEST(CmdMessage, EnableRules) {
    struct Row {
        int line;
        MSG_FORM form;
        const char* states;
        int pauseTick;  // -1 untouched
    } rows[] = {
        {__LINE__, {false, false, false, false, 0, 0}, "EEDDDDDDDD", 1},
        {__LINE__, {false, true, false, false, 7, 1}, "EEEDEEEDDD", 0},
        {__LINE__, {false, true, true, true, 8, 2}, "EEEEEEEEEE", -1},
        {__LINE__, {false, false, true, false, 6, 2}, "EEDDDDEEED", -1},
        {__LINE__, {false, false, false, false, 9, 5}, "EEDD-----D", -1},
        {__LINE__, {true, true, true, true, 7, 2}, "DDDDDDDDDE", -1},
        {__LINE__, {true, false, false, false, 0, 0}, "DDDDDDDDDD", -1},
    };
    // When the form's first flag is set, everything is disabled except the ID, which is enabled
    // only when the fourth flag is set too (the same holds with the first flag clear). The values
    // 9 and 5 leave X through pause as they are. Pause is ticked in the first row and cleared in
    // the second.
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.states);
        const CTRL_RULES rules = MessageRules(r.form);
        EXPECT_EQ(States(rules, {IDC_MSG_TEXT, IDC_MSG_EXPAND, IDC_MSG_REFRESH, IDC_MSG_INTERVAL, IDC_MSG_X,
                                 IDC_MSG_Y, IDC_MSG_FOLLOW, IDC_MSG_TIME, IDC_MSG_PAUSE, IDC_MSG_ID}),
                  r.states);
        // -1 means the tick was left as it is.
        EXPECT_EQ(rules.CheckState(IDC_MSG_PAUSE), r.pauseTick);
    }
}
