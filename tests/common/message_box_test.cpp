// Message boxes and error helpers: texts, captions, routing to the full-screen box, closing.
#include "common/log.h"
#include "common/message_box.h"
#include "tests/support/test_support.h"

namespace {

struct DDBox { std::string text, caption; unsigned type; };
std::vector<DDBox> g_ddBoxes;
// Records each full-screen box. It answers IdNo, unlike the IdYes given to plat, so every result
// shows which path drew the box.
int FakeDDMesBox(const char* text, const char* caption, unsigned type) {
    g_ddBoxes.push_back({text, caption, type});
    return mb::IdNo;
}

class MessageBoxTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        g_ddBoxes.clear();
    }
    // Puts the routing globals back to window mode with no full-screen box, so later tests reach
    // plat. This runs before ScratchTest::TearDown.
    void TearDown() override {
        g_bDDInit = 0;
        g_nScreenMode = 1;
        g_pfnDDMesBox = nullptr;
        ScratchTest::TearDown();
    }
    // Records every platform box and posted message for the test in progress.
    cRecordingPlatform plat;
};

TEST_F(MessageBoxTest, ErrorBoxesUseTheErrorCaptionAndKeepDataTextWhole) {
    plat.answer = mb::IdOk;
    // Each text argument is data: "%s", "%d%n" and the like are shown as written and never read as
    // format.
    EXPECT_EQ(ErrorBox("100%s.bmp"), mb::IdOk);
    EXPECT_EQ(ErrorBoxf("%s の読み込みに失敗！", "bmp\\%d%n.bmp"), mb::IdOk);
    EXPECT_EQ(ErrorBoxfOwner(nullptr, "%d個", 3), mb::IdOk);
    std::string longText(2000, 'a');
    // A 2000-character text is cut to 1023 characters in the box.
    ErrorBoxf("%s", longText.c_str());
    ASSERT_EQ(plat.boxes.size(), 4u);
    EXPECT_EQ(plat.boxes[0].text, "100%s.bmp");
    EXPECT_EQ(plat.boxes[1].text, "bmp\\%d%n.bmp の読み込みに失敗！");
    EXPECT_EQ(plat.boxes[2].text, "3個");
    EXPECT_EQ(plat.boxes[3].text, std::string(1023, 'a'));  // cut, never overflowed
    for (auto& b : plat.boxes) {
        EXPECT_EQ(b.caption, "エラー");
        EXPECT_EQ(b.type, mb::Ok);
    }
    // No error box posts a close message.
    EXPECT_EQ(plat.posts, 0);
}

TEST_F(MessageBoxTest, DebugBoxesOnlyWhileTheECLogIsOn) {
    // While the EC log is off, DebugErrorBoxf shows nothing and returns 0.
    EXPECT_EQ(DebugErrorBoxf("%s", "x"), 0);
    EXPECT_TRUE(plat.boxes.empty());
    ECLogInit(TRUE, "EC_Test.txt");
    plat.answer = mb::IdOk;
    EXPECT_EQ(DebugErrorBoxf("n=%d", 4), mb::IdOk);
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "n=4");
    EXPECT_EQ(plat.boxes[0].caption, "エラー");
}

TEST_F(MessageBoxTest, OutOfMemoryAndResourceErrorCloseTheMainWindow) {
    // OutOfMemory returns TRUE after showing its box and posting one close message.
    EXPECT_TRUE(OutOfMemory());
    ASSERT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.boxes[0].text, "メモリが不足しています！");
    EXPECT_EQ(plat.boxes[0].caption, "エラー");
    EXPECT_EQ(plat.posts, 1);

    // ResourceError always posts a close message, but shows its box only while the EC log is on.
    ResourceError();  // EC log off: no box
    EXPECT_EQ(plat.boxes.size(), 1u);
    EXPECT_EQ(plat.posts, 2);
    ECLogInit(TRUE, "EC_Test.txt");
    ResourceError();
    ASSERT_EQ(plat.boxes.size(), 2u);
    EXPECT_EQ(plat.boxes[1].text, "システムリソース不足です！");
    EXPECT_EQ(plat.posts, 3);
}

TEST_F(MessageBoxTest, ConfirmQuitIsTrueOnlyForYes) {
    struct Case { int answer; BOOL want; };
    // An answer of 0 stands for a box that gave none of the three button ids; only IdYes confirms.
    Case cases[] = {{mb::IdYes, TRUE}, {mb::IdNo, FALSE}, {mb::IdCancel, FALSE}, {0, FALSE}};
    for (auto& c : cases) {
        SCOPED_ROW(c.answer);
        plat.boxes.clear();
        plat.answer = c.answer;
        EXPECT_EQ(ConfirmQuit(nullptr), c.want);
        ASSERT_EQ(plat.boxes.size(), 1u);
        EXPECT_EQ(plat.boxes[0].text, "終了しますか？\n");
        EXPECT_EQ(plat.boxes[0].caption, "終了確認");
        EXPECT_EQ(plat.boxes[0].type, mb::YesNo);
    }
}

TEST_F(MessageBoxTest, FullScreenGameRoutesThroughItsOwnBox) {
    struct Case { int ddInit, screenMode; bool pointer; bool routed; };
    // A call is routed only when the full-screen back end is up (g_bDDInit 1), the screen mode is
    // 0 and a box function is set. Any other row goes to the platform box.
    Case cases[] = {
        {0, 1, true, false},   // the editor, or the game before its screen is up
        {0, 0, true, false},
        {1, 1, true, false},   // window mode
        {1, 0, true, true},    // full screen
        {1, 0, false, false},  // no back-end box to call
    };
    int row = 0;
    for (auto& c : cases) {
        SCOPED_ROW(row++);
        g_ddBoxes.clear();
        plat.boxes.clear();
        g_bDDInit = c.ddInit;
        g_nScreenMode = c.screenMode;
        g_pfnDDMesBox = c.pointer ? FakeDDMesBox : nullptr;
        plat.answer = mb::IdYes;
        // MesBox, MesBoxActive and ErrorBox together cover the three entry points, so each of them
        // must follow the same routing.
        int got = MesBox((WndHandle)0x1234, "質問", "確認", mb::YesNo);
        MesBoxActive("a", "b", mb::Ok);
        ErrorBox("e");
        // IdNo can only come from FakeDDMesBox, so it proves the call went that way.
        EXPECT_EQ(got, c.routed ? mb::IdNo : mb::IdYes);
        EXPECT_EQ(g_ddBoxes.size(), c.routed ? 3u : 0u);
        EXPECT_EQ(plat.boxes.size(), c.routed ? 0u : 3u);
        if (c.routed) {
            EXPECT_EQ(g_ddBoxes[0].text, "質問");
            EXPECT_EQ(g_ddBoxes[0].caption, "確認");
            EXPECT_EQ(g_ddBoxes[0].type, mb::YesNo);
            EXPECT_EQ(g_ddBoxes[2].caption, "エラー");
        }
    }
}

}  // namespace
