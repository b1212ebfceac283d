// The code-language check of the command コードの実行: which texts pass and the boxes shown.
#include "editor/commands/code_check.h"
#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace {

// One table case: the source line to report on failure, the expression, the expected return of
// CheckExpression (1 accepted, 0 refused) and the exact box texts in the order they must appear.
struct Row {
    int line;
    const char* text;
    int pass;
    std::vector<std::string> boxes;
};

// Runs every row through CheckExpression with 0 as its second argument and compares the returned
// value and the full list of box texts, so an empty boxes vector asserts that nothing was shown.
void Check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_ROW_AT(r.line, r.text);
        // A fresh recording platform per row keeps boxes from an earlier row out of this row's
        // list.
        cRecordingPlatform plat;
        EXPECT_EQ(CheckExpression(r.text, 0), r.pass);
        std::vector<std::string> got;
        for (const auto& b : plat.boxes) {
            got.push_back(b.text);
            // Every box, whatever its text, must carry the same caption.
            EXPECT_EQ(b.caption, "エラー");
        }
        // The whole vector is compared, so count and order matter: "(1 / 0) + (2 / 0)" must give
        // two boxes, which shows checking goes on after the first division by zero.
        EXPECT_EQ(got, r.boxes);
    }
}

}  // namespace

// Constant sub-expressions are folded before the message is built, so "10 / (5 - 5)" reports "C1 =
// 10 / 0". Tokens are split only at blanks, so "v1=1" is one unknown constant while "C1=1" passes.
// An empty text and an empty rand argument ("rand(1,,6)") are both accepted.
TEST(CodeCheck, TheLanguagesCases) {
    Check({
        {__LINE__, "C5 = rand(1, 6)", 1, {}},
        {__LINE__, "C5 = rand(1)", 0, {"関数 rand の引数が不正です！"}},
        {__LINE__, "C5 = rand()", 0, {"関数 rand の引数が不正です！"}},
        {__LINE__, "C5 = rand(1,,6)", 1, {}},
        {__LINE__, "C1 = (2 + 3) * 4", 1, {}},
        {__LINE__, "C1 = (2 + 3", 0, {"\")\"が見つかりません！"}},
        {__LINE__, "C1 = rand(1, 6", 0, {"\")\"が見つかりません！"}},
        {__LINE__, "C1 = 10 / 0", 0, {"0除算が行われました！(C1 = 10 / 0)"}},
        {__LINE__, "C1 = 10 / (5 - 5)", 0, {"0除算が行われました！(C1 = 10 / 0)"}},
        {__LINE__, "C1 = 7 % 0", 0, {"0除算が行われました！(C1 = 7 % 0)"}},
        {__LINE__, "xx.hp = 1", 0, {"オブジェクト \"xx.\" が認識できません！"}},
        {__LINE__, "1.5 + 1", 0, {"オブジェクト \"1.\" が認識できません！"}},
        {__LINE__, "my.hq = 1", 0, {"定数 \"hq\" が認識できません！"}},
        {__LINE__, "C1=1", 1, {}},
        {__LINE__, "v1=1", 0, {"定数 \"v1=1\" が認識できません！"}},
        {__LINE__, "Cfoo + 1", 1, {}},
        {__LINE__, "(1 / 0) + (2 / 0)", 0, {"0除算が行われました！(1 / 0)", "0除算が行われました！(2 / 0)"}},
        {__LINE__, "my.hp = tg.sp / 2", 1, {}},
        {__LINE__, "my.tg.v3 = sys.time + pl.mhp - S12 * life", 1, {}},
        {__LINE__, "sys.score = -5 + +7", 1, {}},
        {__LINE__, "C1 = ((1 + 2) * (3 - 1)) % 4", 1, {}},
        {__LINE__, "", 1, {}},
        {__LINE__, "x(1) + 2", 0, {"定数 \"x(1)\" が認識できません！"}},
        // Only the blank separates tokens.
        {__LINE__, "C1\t= 1", 1, {}},
        {__LINE__, "C1 = 1\t+ 2", 0, {"定数 \"1\t+\" が認識できません！"}},
    });
}

// A divisor is refused only when it folds to zero without any variable. For example, "hp % (C2 *
// 0)" passes because the product with a variable is not folded, and "rand(0, 0)" folds to 0 while
// "rand(0, 1)" does not. A product that contains a variable is not checked for overflow.
TEST(CodeCheck, VariablesHaveNoValueWhileChecking) {
    Check({
        // Only a divisor that is zero whatever the variables hold is an error.
        {__LINE__, "C1 = 10 / (C2 - 1)", 1, {}},
        {__LINE__, "C1 = hp % (C2 * 0)", 1, {}},
        {__LINE__, "C1 = C2 / 0", 0, {"0除算が行われました！(C1 = C2 / 0)"}},
        {__LINE__, "C1 = 1 / rand(0, 1)", 1, {}},
        {__LINE__, "C1 = 1 / rand(0, 0)", 0, {"0除算が行われました！(C1 = 1 / 0)"}},
        {__LINE__, "C1 = 5 / (rand(C1, 3) + 1)", 1, {}},
        {__LINE__, "C1 = C2 * 2000000000 * 2000000000", 1, {}},
    });
}

// 2000000 * 2000000 is 4000000000000, past 2147483647. -2147483648 / -1 would be 2147483648 and is
// refused, while the matching % gives 0 and passes. A literal past the 32-bit range is refused on
// its own.
TEST(CodeCheck, OverflowAndTrapsAreErrors) {
    Check({
        {__LINE__, "C1 = 2000000 * 2000000", 0, {"計算結果が範囲を超えました！(C1 = 2000000 * 2000000)"}},
        {__LINE__, "C1 = 2147483647 + 1", 0, {"計算結果が範囲を超えました！(C1 = 2147483647 + 1)"}},
        {__LINE__, "C1 = -2147483648 / -1", 0, {"計算結果が範囲を超えました！(C1 = -2147483648 / -1)"}},
        {__LINE__, "C1 = -2147483648 % -1", 1, {}},
        {__LINE__, "C1 = 99999999999", 0, {"計算結果が範囲を超えました！(C1 = 99999999999)"}},
        {__LINE__, "C1 = rand(-2147483648, 2147483647)", 1, {}},
        {__LINE__, "C1 = rand(2147483647, -2147483648) - 1", 1, {}},
        // A result clamped into the variable's range is no overflow.
        {__LINE__, "C1 = 2147483647", 1, {}},
    });
}

// Each refusal quotes the whole statement. A parenthesised left side is quoted as "?".
TEST(CodeCheck, StatementsWithoutOperandsAreRefused) {
    Check({
        {__LINE__, "= 1", 0, {"式が正しくありません！(= 1)"}},
        {__LINE__, "C1 = 3 +", 0, {"式が正しくありません！(C1 = 3 +)"}},
        {__LINE__, "C1 + * 2", 0, {"式が正しくありません！(C1 + * 2)"}},
        {__LINE__, "5 = 1", 0, {"式が正しくありません！(5 = 1)"}},
        {__LINE__, "C1 = C2 = 3", 0, {"式が正しくありません！(C1 = C2 = 3)"}},
        {__LINE__, "(C1 + 1) = 2", 0, {"式が正しくありません！(? = 2)"}},
    });
}

// The nesting test checks only that one box is shown, not its text. The null call runs after that
// count, so whatever it might show is not counted. A null expression is accepted.
TEST(CodeCheck, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // 3000 opening brackets, a digit and 3000 closing brackets make 6001 characters.
    const std::string deep = std::string(3000, '(') + "1" + std::string(3000, ')');
    cRecordingPlatform plat;
    EXPECT_EQ(CheckExpression(deep.c_str(), 0), 0);
    EXPECT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(CheckExpression(nullptr, 0), 1);
}
