// Condition lines of the condition lists, byte for byte.
#include "editor/commands/cond_summary.h"
#include "tests/editor/commands/summary_fixture.h"
#include "tests/support/test_support.h"

namespace {

// A condition and the exact line it must produce.
struct CondRow {
    int line;
    cEdCondition cond;
    const char* want;
};

// A default condition with only its kind set, so each block below starts from the same defaults.
cEdCondition Cond(int kind) {
    cEdCondition c;
    c.m_nKind = (int8_t)kind;
    return c;
}

}  // namespace

// Each block edits one condition step by step, so a row inherits every field set above it in its
// block.
TEST_F(SummaryTest, ConditionLines) {
    std::vector<CondRow> rows;
    // rows stores the condition as it is at that moment, so later edits do not change earlier
    // rows.
    auto add = [&](int line, cEdCondition c, const char* want) { rows.push_back({line, c, want}); };
    {
        auto c = Cond(1);
        c.m_nVarIndex = 7;
        c.m_nValue = 10;
        // Common variable 7 is named "score" by the fixture, and its index is padded to three
        // digits.
        add(__LINE__, c, "コモン変数条件 ： 「007 score」 が 10 である");
        // Index 300 has no name and compare 9 has no word, so each shows as "?".
        c.m_nVarIndex = 300;
        c.m_nCompare = 9;
        add(__LINE__, c, "コモン変数条件 ： 「300 ?」 が 10 ?");
    }
    {
        auto c = Cond(2);
        c.m_nVarIndex = 3;
        c.m_nValue = -2;
        c.m_nCompare = 5;
        add(__LINE__, c, "ステージ変数条件 ： 「003 door」 が -2 より下");
    }
    {
        auto c = Cond(3);
        c.m_nVarIndex = 8;
        c.m_nValue = 4;
        c.m_nCompare = 1;
        // A character variable shows its index unpadded with a generated name, and index 0 shows
        // only "?".
        add(__LINE__, c, "キャラ変数条件 ： キャラ変数 「8 キャラ変数-8」が 4 でない");
        c.m_nVarIndex = 0;
        add(__LINE__, c, "キャラ変数条件 ： キャラ変数 「?」が 4 でない");
    }
    {
        auto c = Cond(4);
        c.m_nStatus = 1;
        c.m_nValue = 50;
        c.m_bPercent = 1;
        c.m_nCompare = 3;
        add(__LINE__, c, "ステータス条件 ： 自分 の HP が 50% 以下");
        // Left source 1 with scope 1 reads stage variable 3 ("door"), and right kind 1 shows the
        // random range as min～max.
        c.m_nLeftSource = 1;
        c.m_nLeftScope = 1;
        c.m_nVarIndex = 3;
        c.m_nRightKind = 1;
        c.m_nRandomMin = 1;
        c.m_nRandomMax = 6;
        c.m_bPercent = 0;
        c.m_nCompare = 2;
        add(__LINE__, c, "ステータス条件 ： 「003 door」が 1～6 以上");
        c.m_nLeftSource = 0;
        c.m_nSubject = 1;
        c.m_nStatus = 0;
        c.m_nVarIndex = 2;
        c.m_nRightKind = 2;
        c.m_nRightSubject = 2;
        c.m_nRightStatus = 4;
        // Right kind 2 names a status of another subject: subject 2, item 4 is 残り人数.
        add(__LINE__, c, "ステータス条件 ： ターゲット の 「2 キャラ変数-2」 が 残り人数 以上");
        c.m_nSubject = 2;
        c.m_nStatus = 3;
        c.m_nRightSubject = 0;
        c.m_nRightStatus = 0;
        c.m_nRightVarIndex = 5;
        add(__LINE__, c, "ステータス条件 ： スコア が 自分 の 「5 キャラ変数-5」 以上");
        c.m_nRightKind = 3;
        c.m_nRightScope = 0;
        c.m_nRightVarIndex = 7;
        add(__LINE__, c, "ステータス条件 ： スコア が 「007 score」 以上");
        c.m_nSubject = 3;
        c.m_nRightKind = 4;
        // With subject 3 and right kind 4 neither side can be named, so only the compare word is
        // left.
        add(__LINE__, c, "ステータス条件 ： 以上");
        c.m_nSubject = 0;
        c.m_nStatus = 40;
        c.m_nRightKind = 2;
        c.m_nRightSubject = 1;
        c.m_nRightStatus = -3;
        // Statuses 40 and -3 are outside the tables and show as "?".
        add(__LINE__, c, "ステータス条件 ： 自分 の ? が ターゲット の ? 以上");
    }
    {
        auto c = Cond(5);
        c.m_nStatus = 5;
        c.m_nVarIndex = 1;
        // For kind 5 the variable index is the state value's number. 巨大化 numbers its values from
        // 1, so 1 is しない and 0 has no name.
        add(__LINE__, c, "ステータス条件2 ： 自分 の 巨大化 が しない である");
        c.m_nVarIndex = 2;
        add(__LINE__, c, "ステータス条件2 ： 自分 の 巨大化 が ×4 である");
        c.m_nVarIndex = 0;
        add(__LINE__, c, "ステータス条件2 ： 自分 の 巨大化 が ? である");
        c.m_nStatus = 1;
        c.m_nVarIndex = 1;
        c.m_nSubject = 1;
        add(__LINE__, c, "ステータス条件2 ： ターゲット の 透明 が ON である");
        c.m_nSubject = 2;
        c.m_nStatus = 0;
        c.m_nVarIndex = 1;
        // System state 0 takes its values from the scroll table the fixture installs, and value 1
        // is オートスクロール.
        add(__LINE__, c, "ステータス条件2 ： 横スクロール が オートスクロール である");
        c.m_nStatus = 2;
        add(__LINE__, c, "ステータス条件2 ： ? が ? である");
    }
    {
        auto c = Cond(6);
        c.m_nSubject = 1;
        c.m_nStatus = 3;
        c.m_nCompare = 1;
        add(__LINE__, c, "ステータス条件3 ： ターゲット が 画面内にいる でないなら");
        c.m_nSubject = 7;
        c.m_nStatus = 4;
        c.m_nCompare = 2;
        add(__LINE__, c, "ステータス条件3 ： ? が ? ?");
    }
    {
        auto c = Cond(7);
        c.m_nAxis = 6;
        c.m_nValue = 10;
        add(__LINE__, c, "距離条件 ： 円 10 以内");
        c.m_nAxis = 7;
        c.m_nCompare = 1;
        // Axis 7 has no name and compare 1 turns 以内 into 外.
        add(__LINE__, c, "距離条件 ： ? 10 外");
    }
    // Kinds 0, 8 and -1 produce an empty line.
    add(__LINE__, Cond(0), "");
    add(__LINE__, Cond(8), "");
    add(__LINE__, Cond(-1), "");
    for (const CondRow& r : rows) {
        SCOPED_ROW_AT(r.line, r.want);
        // s starts non-empty to show that the summary replaces the text rather than appending to
        // it.
        cString s("old text");
        FormatCondSummary(s, 0, r.cond);
        EXPECT_EQ(s, r.want);
    }
}

// Frame 0 leaves all three frames closed. A block frame, or an item frame while item commands are
// off, names subject 0 主人公.
TEST_F(SummaryTest, SubjectZeroIsTheHeroInABlockOrAnItemsAppearance) {
    auto c = Cond(4);
    c.m_nStatus = 2;
    c.m_nValue = 3;
    cString s;
    struct Case { int line; int frame; int itemCommands; const char* want; };
    const Case cases[] = {
        {__LINE__, 0, 0, "ステータス条件 ： 自分 の SP が 3 である"},
        {__LINE__, 1, 0, "ステータス条件 ： 主人公 の SP が 3 である"},
        {__LINE__, 2, 0, "ステータス条件 ： 自分 の SP が 3 である"},
        {__LINE__, 3, 0, "ステータス条件 ： 主人公 の SP が 3 である"},
        {__LINE__, 3, 1, "ステータス条件 ： 自分 の SP が 3 である"},
    };
    for (const Case& k : cases) {
        SCOPED_ROW_AT(k.line, k.want);
        // All three frames are cleared for each case, so only the case's frame is set.
        m_State.m_lpBlockDataFrame = m_State.m_lpCharaDataFrame = m_State.m_lpItemDataFrame = nullptr;
        cPropSheet* frame = reinterpret_cast<cPropSheet*>(&m_State);  // only compared with null
        if (k.frame == 1) m_State.m_lpBlockDataFrame = frame;
        if (k.frame == 2) m_State.m_lpCharaDataFrame = frame;
        if (k.frame == 3) m_State.m_lpItemDataFrame = frame;
        m_State.m_bItemCommands = k.itemCommands;
        FormatCondSummary(s, 0, c);
        EXPECT_EQ(s, k.want);
    }
    // The frame pointers are cleared so that m_State holds no pointer to itself after the test.
    m_State.m_lpBlockDataFrame = m_State.m_lpCharaDataFrame = m_State.m_lpItemDataFrame = nullptr;
}
