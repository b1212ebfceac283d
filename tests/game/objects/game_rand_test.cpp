// The game's generator follows the classic C runtime's sequence.
#include "game/objects/game_rand.h"
#include "tests/support/test_support.h"

TEST(GameRandTest, SequenceOfTheClassicRuntime) {
    struct Case { uint32_t seed; int first[5]; };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {0, {38, 7719, 21238, 2437, 8855}},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.seed);
        GameSrand(c.seed);
        for (int expect : c.first) EXPECT_EQ(expect, GameRand());
    }
}

TEST(GameRandTest, ReseedingRepeatsAndTheRangeHolds) {
    GameSrand(12345);
    std::vector<int> a;
    for (int i = 0; i < 1000; i++) a.push_back(GameRand());
    GameSrand(12345);
    for (int i = 0; i < 1000; i++) {
        int v = GameRand();
        ASSERT_EQ(a[i], v);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kGameRandMax);
    }
    // The state wraps at 32 bits, as the runtime's does.
    GameSrand(0xFFFFFFFFu);
    EXPECT_EQ(35, GameRand());
}
