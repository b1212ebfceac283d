// Message windows: the variable escapes, measuring, the time count and the placement.
#include "game/objects/message_window.h"

#include "game/objects/hero.h"
#include "game/shell/globals.h"
#include "game/objects/play_data.h"
#include "game/stage/stage_scene.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

// Points g_lpStage at the fixture's own stage, with 256 zeroed stage and 256 zeroed common
// variables. TearDown clears Player and the stage pointer so that no later test reaches this
// stage.
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lpStage = &m_Stage;
        m_Stage.m_vStageVars.assign(256, 0);
        g_Play.m_vCommonVars.assign(256, 0);
    }
    void TearDown() override {
        Player.clear();
        g_lpStage = nullptr;
    }
    // Passes the arguments the tests vary into cMessageWindow's constructor and fixes all the
    // others. The caller owns the returned window.
    static cMessageWindow* Make(int kind, const char* text, int place, int offX, int offY, int keepInside,
                                int follow, int duration, int time, int pause, int anchor) {
        return new cMessageWindow(kind, text, 0, 0, 0, place, 3, 2, offX, offY, keepInside, follow, duration, time,
                                  pause, anchor, 0, 0, 0, 1, 0, 0, 0);
    }
    cRecordingPlatform m_Plat;
    cScStage m_Stage;
};

// The rows pin down the escape format. C or S picks a common or stage variable, followed by its
// index, an optional _width, z for zero fill and p for a plus sign, and a closing dot. The sign
// goes before the padding ("-  7"). A width too small never cuts digits. Indexes 0 and 256 and
// unknown letters leave the text as it was.
TEST_F(MessageTest, EscapesShowVariables) {
    struct Case {
        const char* in;
        int32_t value;  // common variable 12
        const char* out;
        int closes;
    } cases[] = {
        {"#C12_3z.", 7, "007", 0},
        {"#C12_3.", 7, "  7", 0},
        {"#C12_3zp.", 7, "+007", 0},
        {"#C12_3.", -7, "-  7", 0},
        {"#C12_3p.", 0, "+  0", 0},
        {"#c12_1.", 1234, "1234", 0},
        {"#C12_3z.", -2147483647 - 1, "-2147483648", 0},
        {"a#C12.b", 5, "a5b", 0},
        {"#C12", 5, "5", 0},
        {"#C12x.", 5, "5x.", 0},
        {"#C12p.", 5, "5p.", 0},
        {"#12C.", 5, "5", 0},
        {"#C12_59.", 5, "        5", 0},
        {"#C12.#C12.", 5, "55", 0},
        {"#S12C.", 5, "5", 0},
        {"#C0.", 5, "#C0.", 0},
        {"#C256.", 5, "#C256.", 0},
        {"#X5.", 5, "#X5.", 0},
        {"#C.", 5, "#C.", 0},
        {"#", 5, "#", 0},
        {"##C12.", 5, "#5", 0},
        // The trail byte of a double-byte character never opens an escape.
        {"\x83#C12.", 5, "\x83#C12.", 0},
        {"\x82\xa0#C12.", 5, "\x82\xa0" "5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.in);
        g_Play.m_vCommonVars[12] = c.value;
        std::string s = c.in;
        ExpandMessageEscapes(s);
        EXPECT_EQ(s, c.out);
    }
    // Stage variables use the same format: -12 at width 4 gives "-  12".
    m_Stage.m_vStageVars[4] = -12;
    std::string s = "HP:#S4_4.!";
    ExpandMessageEscapes(s);
    EXPECT_EQ(s, "HP:-  12!");
    // A stage variable beyond the stage's list is an indexing error: element 0 stands in.
    m_Stage.m_vStageVars.assign(10, 0);
    m_Stage.m_vStageVars[0] = 3;
    s = "#S200.";
    ExpandMessageEscapes(s);
    EXPECT_EQ(s, "3");
    // That indexing error reaches the recording platform as exactly one post.
    EXPECT_EQ(m_Plat.posts, 1);
}

TEST_F(MessageTest, CellFontMeasuresCharactersAndLines) {
    int w, h;
    MeasureTextCells("ab\x82\xa0", 8, 16, &w, &h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 16);
}

// A timed window with time 2 reports finished after 2 drawn frames. The one exception is a window
// that pauses with the game while the game is paused: it never finishes within the 10-frame cap,
// which the -1 row marks.
TEST_F(MessageTest, TimedWindowCountsDownUnlessItPausesWithTheGame) {
    struct Case {
        int pause, paused, frames;  // frames drawn before it is finished
    } cases[] = {{0, 0, 2}, {0, 1, 2}, {1, 0, 2}, {1, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.pause * 10 + c.paused);
        std::unique_ptr<cMessageWindow> w(Make(MW_ICON, "", 0, 0, 0, 0, 0, MW_TIMED, 2, c.pause, 0));
        int drawn = 0;
        while (drawn < 10 && !w->DrawMessages(&g_BackBuffer, c.paused)) drawn++;
        EXPECT_EQ(drawn, c.frames < 0 ? 10 : c.frames);
    }
}

// Place 0 centres the 16×16 window on the 640×480 screen, at (312, 232) plus the offset (10, 20).
// Without follow the window keeps its stage position, so a scroll of (40, 8) moves it to (272,
// 224). Places 4 to 6 sit at the hero's centre x (100 + 16 − 8 = 108): y is 184 above the hero,
// 232 below it and 208 level with it. Without follow the x tracks the hero's move of +4; with
// follow it stays where the first frame put it.
TEST_F(MessageTest, PlacementFollowsTheScreenOrTheStage) {
    Player.resize(1);
    cHero& hero = Player[0];
    hero.m_nInstance = 5;
    hero.m_nScrLeft = 100, hero.m_nScrTop = 200, hero.m_nScrBottom = 231, hero.m_nGraphW = 32, hero.m_nGraphH = 32;
    struct Case {
        int place, follow, keep;
        int x, y;              // the first frame (16 x 16 window)
        int x2, y2;            // after the view scrolled by (+40, +8) and the hero moved by (+4, 0)
    } cases[] = {
        {0, 0, 0, 312 + 10, 232 + 20, 272 + 10, 224 + 20},
        {0, 1, 0, 312 + 10, 232 + 20, 312 + 10, 232 + 20},
        {7, 0, 0, 96 + 10, 64 + 20, 56 + 10, 56 + 20},
        {8, 0, 0, 13 * 32 + 10, 12 * 32 + 20, 13 * 32 + 10 - 40, 12 * 32 + 20 - 8},
        {4, 0, 0, 108 + 10, 184 + 20, 112 + 10, 184 + 20},
        {5, 0, 0, 108 + 10, 232 + 20, 112 + 10, 232 + 20},
        {6, 0, 0, 108 + 10, 208 + 20, 112 + 10, 208 + 20},
        {4, 1, 0, 108 + 10, 184 + 20, 108 + 10, 184 + 20},
        {7, 1, 1, 96 + 10, 64 + 20, 96 + 10, 64 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.place * 100 + c.follow * 10 + c.keep);
        m_Stage.m_ScrollX.m_dPos = 0, m_Stage.m_ScrollY.m_dPos = 0;
        hero.m_nScrLeft = 100;
        // The last argument, 5, equals the hero's m_nInstance set above.
        std::unique_ptr<cMessageWindow> w(Make(MW_ICON, "", c.place, 10, 20, c.keep, c.follow, MW_UNTIL_END, 0, 0, 5));
        ASSERT_EQ(w->DrawMessages(&g_BackBuffer, 0), 0);
        EXPECT_EQ(w->m_nX, c.x);
        EXPECT_EQ(w->m_nY, c.y);
        m_Stage.m_ScrollX.m_dPos = 40, m_Stage.m_ScrollY.m_dPos = 8;
        hero.m_nScrLeft = 104;
        ASSERT_EQ(w->DrawMessages(&g_BackBuffer, 0), 0);
        EXPECT_EQ(w->m_nX, c.x2);
        EXPECT_EQ(w->m_nY, c.y2);
    }
}

// Offsets far outside the screen are clamped to x 0 and y 20 on one side, and to 640 − 16 and 480
// − 16 on the other. A zero offset stays centred.
TEST_F(MessageTest, KeepInsideTheScreen) {
    struct Case {
        int offX, offY, x, y;
    } cases[] = {{-400, -300, 0, 20}, {400, 300, 624, 464}, {0, 0, 312, 232}};
    for (const Case& c : cases) {
        SCOPED_ROW(c.offX);
        std::unique_ptr<cMessageWindow> w(Make(MW_ICON, "", 0, c.offX, c.offY, 1, 1, MW_UNTIL_END, 0, 0, 0));
        w->DrawMessages(&g_BackBuffer, 0);
        EXPECT_EQ(w->m_nX, c.x);
        EXPECT_EQ(w->m_nY, c.y);
    }
}

// The same placement and anchor 42 give a text window that reports finished on its first draw and
// an icon window that does not.
TEST_F(MessageTest, TextWindowEndsWithItsCharacter) {
    std::unique_ptr<cMessageWindow> text(Make(MW_TEXT, "hi", 1, 0, 0, 0, 0, MW_UNTIL_END, 0, 0, 42));
    EXPECT_EQ(text->DrawMessages(&g_BackBuffer, 0), 1);
    std::unique_ptr<cMessageWindow> icon(Make(MW_ICON, "", 1, 0, 0, 0, 0, MW_UNTIL_END, 0, 0, 42));
    EXPECT_EQ(icon->DrawMessages(&g_BackBuffer, 0), 0);
}

// The constructor expands the escapes at once and keeps the raw text in m_strSource. Later draws
// expand it again only on frames that are a multiple of the interval (2 here), so frame 1 still
// shows the old value.
TEST_F(MessageTest, AutoUpdateFollowsTheVariable) {
    g_Play.m_vCommonVars[3] = 1;
    cMessageWindow w(MW_TEXT, "n=#C3.", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, MW_UNTIL_END, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0);
    EXPECT_EQ(w.m_strText, "n=1");
    g_Play.m_vCommonVars[3] = 22;
    m_Stage.m_nFrameCount = 1;  // not a multiple of the interval
    w.DrawMessages(&g_BackBuffer, 0);
    EXPECT_EQ(w.m_strText, "n=1");
    m_Stage.m_nFrameCount = 2;
    w.DrawMessages(&g_BackBuffer, 0);
    EXPECT_EQ(w.m_strText, "n=22");
    EXPECT_EQ(w.m_strSource, "n=#C3.");
}

}  // namespace
