// The code language: statements against a running character, its target, the hero, the
// variables and the system values; the error boxes; wrapping arithmetic; refused texts.
#include "game/objects/code_lang.h"

#include "game/objects/chara.h"
#include "game/objects/game_rand.h"
#include "game/objects/hero.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <functional>
#include <string>

namespace {

class CodeLangTest : public ::testing::Test {
public:
    // Every test starts with C1 = 9, 100 time left, 3 lives, and the hero in Player[0] as instance
    // 1 with operation 0. m_My is instance 2, and m_Tg is instance 3 with v3 = 77.
    void SetUp() override {
        g_StageData.Reset();
        g_lpStage = &m_Stage;
        m_Stage.m_vStageVars.assign(256, 0);
        m_Stage.m_nTimeLeft = 100;
        m_Stage.m_bCheckHp = 0;
        g_Play.m_vCommonVars.assign(256, 0);
        g_Play.m_vCommonVars[1] = 9;
        g_Play.m_nScore = 0;
        g_Play.m_nLives = 3;
        Player.clear();
        Player.resize(1);
        Init(Player[0], 1);
        Player[0].m_nOperation = 0;
        Init(m_My, 2);
        Init(m_Tg, 3);
        m_Tg.m_vCharaVar[3] = 77;
    }
    void TearDown() override {
        Player.clear();
        g_lpStage = nullptr;
        g_StageData.Reset();
    }
    // Each character gets a maximum HP of 100 and SP of 40, current values of 50 and 20, and nine
    // zeroed character variables.
    static void Init(cCharaBase& c, int id) {
        c.m_nInstance = id;
        c.m_nOperation = 1;
        c.m_Def.m_nHP = 100;
        c.m_Def.m_nSP = 40;
        c.m_nHp = 50;
        c.m_nSp = 20;
        c.m_vCharaVar.assign(9, 0);
    }

    // Records the message boxes shown and counts the close requests posted.
    cRecordingPlatform m_Plat;
    cScStage m_Stage;
    cChara m_My, m_Tg;
};

TEST_F(CodeLangTest, StatementsAssignCheckedValues) {
    struct Case {
        const char* code;
        bool target;
        int ok;
        std::function<int64_t(CodeLangTest&)> read;
        int64_t expect;
        const char* box;  // the error box shown, or null
        int closes;  // -1: boxes and close requests not checked
    };
    // C(n) reads common variable n after the statement; Hp reads the runner's HP.
    auto C = [](int n) { return [n](CodeLangTest&) -> int64_t { return g_Play.m_vCommonVars[(size_t)n]; }; };
    auto Hp = [](CodeLangTest& t) -> int64_t { return t.m_My.m_nHp; };
    // Assignments clamp to each field's range. hp stops at 100, C1 at 999999, cid at 99, z at 7,
    // mark at 119, imp at -20, stop at 200, score at 999999, lives at 99 and scroll speeds at 480
    // either way. mhp 0 becomes 1 and pulls hp to 1; msp 5 pulls sp from 20 to 5; sight 50 gives
    // 40 with radius 0. tg. fails without a target. A target brought to 0 HP makes the stage check
    // HP; the runner's own 0 does not.
    const Case cases[] = {
        {"hp = hp + 10", false, 1, Hp, 60, nullptr, 0},
        {"hp = hp + 1000", false, 1, Hp, 100, nullptr, 0},
        {"hp = 2 + 3 * 4", false, 1, Hp, 14, nullptr, 0},
        {"C1 = 7 / 2", false, 1, C(1), 3, nullptr, 0},
        {"C1 = -7 % 2", false, 1, C(1), -1, nullptr, 0},
        {"C1 = 5 - 8", false, 1, C(1), -3, nullptr, 0},
        {"C1 = 3 - -2", false, 1, C(1), 5, nullptr, 0},
        {"C1 = 10 - 2 - 3", false, 1, C(1), 5, nullptr, 0},
        {"C1 = 2000000 * 2", false, 1, C(1), 999999, nullptr, 0},
        {"hp=5", false, 1, Hp, 50, nullptr, 0},
        {"C1 = (2 + 3) * 2", false, 1, C(1), 10, nullptr, 0},
        {"C1 = ((1 + 1) * (2 + 1)) % 4", false, 1, C(1), 2, nullptr, 0},
        {"C1 = 2*(3)", false, 1, C(1), 2, nullptr, 0},
        {"S3 = C1 + 1", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_Stage.m_vStageVars[3]; }, 10, nullptr, 0},
        {"v1 = v1 + 5", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_vCharaVar[1]; }, 5, nullptr, 0},
        {"tg.hp = 0", false, 0, Hp, 50, nullptr, 0},
        {"tg.hp = 0", true, 1, [](CodeLangTest& t) -> int64_t { return t.m_Tg.m_nHp * 10 + t.m_Stage.m_bCheckHp; }, 1, nullptr, 0},
        {"hp = 0", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_Stage.m_bCheckHp; }, 0, nullptr, 0},
        {"pl.hp = 7", false, 1, [](CodeLangTest&) -> int64_t { return Player[0].m_nHp; }, 7, nullptr, 0},
        {"mhp = 0", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nHP * 10 + t.m_My.m_nHp; }, 11, nullptr, 0},
        {"msp = 5", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nSP * 10 + t.m_My.m_nSp; }, 55, nullptr, 0},
        {"cid = 300", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nCharaId; }, 99, nullptr, 0},
        {"z = 9", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nZ; }, 7, nullptr, 0},
        {"mark = 500", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nMark; }, 119, nullptr, 0},
        {"imp = -30", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nRamImpact; }, -20, nullptr, 0},
        {"stop = 250", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nStopEase; }, 200, nullptr, 0},
        {"sight = 50", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nSightRange * 1000 + t.m_My.m_nSightRadius; }, 40000, nullptr, 0},
        // The sight mask is rebuilt (without a back end, as under Wine here, its surface cannot
        // be made: what that reports is the stage drawing's).
        {"pl.sight = 3", false, 1, [](CodeLangTest&) -> int64_t { return Player[0].m_nSightRadius; }, 48, nullptr, -1},
        {"getsc = power - 5", false, 1, [](CodeLangTest& t) -> int64_t { return t.m_My.m_Def.m_nScore; }, -5, nullptr, 0},
        {"sys.time = tg.v3", true, 1, [](CodeLangTest& t) -> int64_t { return t.m_Stage.m_nTimeLeft; }, 77, nullptr, 0},
        {"my.tg.v3 = 1", true, 1, [](CodeLangTest& t) -> int64_t { return t.m_Tg.m_vCharaVar[3]; }, 1, nullptr, 0},
        {"score = 1000000", false, 1, [](CodeLangTest&) -> int64_t { return g_Play.m_nScore; }, 999999, nullptr, 0},
        {"life = life + 200", false, 1, [](CodeLangTest&) -> int64_t { return g_Play.m_nLives; }, 99, nullptr, 0},
        {"scrlx = 600", false, 1, [](CodeLangTest&) -> int64_t { return g_StageData.m_nAutoScrollSpeedX; }, 480, nullptr, 0},
        {"sys.scrly = -600", false, 1, [](CodeLangTest&) -> int64_t { return g_StageData.m_nAutoScrollSpeedY; }, -480, nullptr, 0},
        {"C5 = C1", false, 1, C(5), 9, nullptr, 0},
        // A missing right operand: token 0 stands in, the game is asked to close.
        {"C1 = 3 +", false, 1, C(1), 12, nullptr, 1},
        // A variable number outside the variables: element 0 stands in.
        {"C300 = 4", false, 1, C(0), 4, nullptr, 1},
        // Errors: the flag, no assignment, and the box where one is shown.
        {"C1 = 1 / 0", false, 0, C(1), 9, "0除算が行われました！(C1 = 1 / 0)", 0},
        {"C1 = 1 % 0", false, 0, C(1), 9, "0除算が行われました！(C1 = 1 % 0)", 0},
        {"C1 = (1 + 2", false, 0, C(1), 9, "\")\"が見つかりません！", 0},
        {"C1 = rand(1)", false, 0, C(1), 9, "関数 rand の引数が不正です！", 0},
        {"C1 = rand(1,2,3)", false, 0, C(1), 9, "関数 rand の引数が不正です！", 0},
        {"foo.hp = 1", false, 0, Hp, 50, "オブジェクト \"foo.\" が認識できません！", 0},
        {"sys.hp = 1", false, 0, Hp, 50, nullptr, 0},
        {"5 = 3", false, 0, Hp, 50, nullptr, 0},
        {"C1 = + 3", false, 0, C(1), 9, nullptr, 0},
        {"C1 = 2 = 3", false, 0, C(1), 2, nullptr, 0},
        // An error inside parentheses makes that part 0; the rest still runs.
        {"C1 = 5 + (1 / 0)", false, 0, C(1), 5, "0除算が行われました！(1 / 0)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.code);
        // SetUp runs again for each row because the rows change globals. m_Plat is not reset
        // there, so it is cleared here.
        SetUp();
        m_Plat.boxes.clear();
        m_Plat.posts = 0;
        m_My.m_lpTarget = c.target ? &m_Tg : nullptr;
        EXPECT_EQ(RunCode(c.code, &m_My), c.ok);
        // In these rows g_bCodeError is 1 exactly when RunCode returns 0.
        EXPECT_EQ(g_bCodeError, c.ok ? 0 : 1);
        EXPECT_EQ(c.read(*this), c.expect);
        // The sight row skips the box and close checks.
        if (c.closes < 0) continue;
        ASSERT_EQ(m_Plat.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(m_Plat.boxes[0].text, c.box);
        }
        EXPECT_EQ(m_Plat.posts, c.closes);
    }
}

TEST_F(CodeLangTest, UnlimitedLivesStayUnlimited) {
    // kUnlimitedLives reads as 0 in an expression, and an assignment to life leaves it unlimited.
    g_Play.m_nLives = kUnlimitedLives;
    EXPECT_EQ(RunCode("C2 = life", &m_My), 1);
    EXPECT_EQ(g_Play.m_vCommonVars[2], 0);
    EXPECT_EQ(RunCode("life = 5", &m_My), 1);
    EXPECT_EQ(g_Play.m_nLives, kUnlimitedLives);
}

TEST_F(CodeLangTest, RandDrawsFromEitherBoundOrder) {
    for (const char* code : {"C5 = rand(0,5)", "C5 = rand(5,0)", "C5 = rand( 5 , (0) )"}) {
        SCOPED_ROW(code);
        // Reseeding gives the same draw, so every form must give GameRand() % 6, whichever bound
        // comes first and with spaces and parentheses around the arguments.
        GameSrand(1234);
        const int expect = GameRand() % 6;
        GameSrand(1234);
        EXPECT_EQ(RunCode(code, &m_My), 1);
        EXPECT_EQ(g_Play.m_vCommonVars[5], expect);
    }
    // The widest range does not overflow.
    GameSrand(1);
    // The full 32-bit range holds 2^32 values. The expected result is INT32_MIN plus one raw draw,
    // computed in 64 bits.
    const int64_t expect = (int64_t)INT32_MIN + GameRand();
    GameSrand(1);
    EXPECT_EQ(ParseExpression("rand(-2147483648,2147483647)", &m_My), expect);
}

TEST_F(CodeLangTest, ArithmeticWrapsWithoutTrapping) {
    struct Case {
        const char* code;
        int32_t value;
    } cases[] = {
        {"2147483647 + 1", INT32_MIN},  {"-2147483648 - 1", INT32_MAX}, {"65536 * 65536", 0},
        {"-2147483648 / -1", INT32_MIN}, {"-2147483648 % -1", 0},         {"1 + 2 * 3 - 4", 3},
        {"7 % -3", 1},                   {"-7 / 2", -3},                  {"99999999999", INT32_MAX},
        {"", 0},                         {"5", 5},                        {"1 2", 2},
        {"  (  4  )  ", 4},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.code);
        // The error flag is cleared per row, so each row checks that ParseExpression alone leaves
        // it at 0.
        g_bCodeError = 0;
        EXPECT_EQ(ParseExpression(c.code, &m_My), c.value);
        EXPECT_EQ(g_bCodeError, 0);
    }
}

// Only the runner's own changes start a gauge. Its HP change leaves the SP gauge at 0, and an SP
// change on the target shows no gauge on the target.
TEST_F(CodeLangTest, GaugesShowTheRunningCharactersChange) {
    m_My.m_lpTarget = &m_Tg;
    ASSERT_EQ(RunCode("hp = hp - 10", &m_My), 1);
    EXPECT_GT(m_My.m_HpGauge.nFrames, 0);
    EXPECT_EQ(m_My.m_SpGauge.nFrames, 0);
    ASSERT_EQ(RunCode("tg.sp = 1", &m_My), 1);
    EXPECT_EQ(m_Tg.m_SpGauge.nFrames, 0);
    ASSERT_EQ(RunCode("sp = 1", &m_My), 1);
    EXPECT_GT(m_My.m_SpGauge.nFrames, 0);
}

TEST_F(CodeLangTest, OverlongAndOverNestedTextsAreRefused) {
    // kCodeTextMax spaces after the statement make the text too long, so it is refused and C1
    // keeps 9.
    std::string longText = "C1 = 1" + std::string(kCodeTextMax, ' ');
    EXPECT_EQ(RunCode(longText.c_str(), &m_My), 0);
    EXPECT_EQ(g_Play.m_vCommonVars[1], 9);
    // Each "(C2)" grows into eleven characters: the working copy would overflow.
    g_Play.m_vCommonVars[2] = INT32_MIN;
    std::string growing;
    for (int i = 0; i < 1200; i++) growing += "(C2) ";
    EXPECT_EQ(RunCode(growing.c_str(), &m_My), 0);
    // 2000 levels of parentheses are more than the parser accepts.
    std::string deep = "C1 = " + std::string(2000, '(') + "1" + std::string(2000, ')');
    // Too deep a part counts 0, as any part with an error does.
    EXPECT_EQ(RunCode(deep.c_str(), &m_My), 0);
    EXPECT_EQ(g_Play.m_vCommonVars[1], 0);
    // Four levels are accepted and give 1.
    EXPECT_EQ(RunCode("C1 = ((((1))))", &m_My), 1);
    EXPECT_EQ(g_Play.m_vCommonVars[1], 1);
}

// StrLength counts up to the first NUL and cuts the string there. StrMid takes count -1 as the
// rest of the text. A negative start still spends its count from before position 0, so -2, 4 gives
// two characters. A start at or past the end gives an empty text.
TEST(StrHelpers, LengthAndMid) {
    std::string s("abc\0def", 7);
    EXPECT_EQ(StrLength(s), 3);
    EXPECT_EQ(s, "abc");
    struct Case {
        int start, count;
        const char* out;
    } cases[] = {
        {0, -1, "abcdef"}, {2, 2, "cd"}, {4, 10, "ef"}, {-2, 4, "ab"}, {6, 1, ""}, {1, 0, ""}, {-1, -1, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.start);
        EXPECT_EQ(StrMid("abcdef", c.start, c.count), c.out);
    }
}

}  // namespace
