// The player's input: polling through the scripted source, the menu filters, the history
// rings, the key logs and the key configuration file.
#include "game/shell/input.h"
#include "game/shell/input_source.h"
#include "game/shell/key_config.h"
#include "game/shell/scripted_input.h"
#include "tests/support/test_support.h"

#include <climits>
#include <string>

namespace {

// Installs a scripted source and the default key configuration for one test.
class InputTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // SetInputSource hands back the source it replaces; TearDown restores g_KeyConfig and then
        // that source, so later tests see neither the scripted keys nor a changed configuration.
        m_pOld = SetInputSource(&m_Src);
        m_OldConfig = g_KeyConfig;
        // Each test starts from the default configuration, whose use flag is 0, so Poll rather
        // than PollConfig reads the keys until a test sets bUse.
        DefaultKeyConfig(g_KeyConfig);
    }
    void TearDown() override {
        g_KeyConfig = m_OldConfig;
        SetInputSource(m_pOld);
        ScratchTest::TearDown();
    }
    void Hold(std::initializer_list<int> keys) {
        m_Src.Clear();
        for (int k : keys) m_Src.SetKey(k, true);
    }
    cScriptedInput m_Src;
    cInputSource* m_pOld = nullptr;
    KEYCONFIG m_OldConfig{};
};

// g_Input holds one record; a new cInput has ten direction logs and nine button logs of 32 zeroed
// runs each, no joystick retry pending, and button mask i equal to bit i.
TEST(Input, NewRecordAndGlobal) {
    ASSERT_EQ(g_Input.size(), 1u);
    cInput in;
    EXPECT_EQ(in.m_vDirLog.size(), 10u);
    EXPECT_EQ(in.m_vButtonLog.size(), 9u);
    for (auto* logs : {&in.m_vDirLog, &in.m_vButtonLog})
        for (auto& log : *logs) {
            ASSERT_EQ(log.size(), 32u);
            for (auto& r : log) EXPECT_TRUE(r.bPressed == 0 && r.nFrames == 0);
        }
    EXPECT_EQ(in.m_nJoyRetry, 0);
    EXPECT_EQ(in.m_nRingHead[0] + in.m_nRingHead[1], 0);
    for (int i = 0; i < 8; i++) EXPECT_EQ(in.m_nButtonMask[i], 1 << i);
}

TEST(Input, DirCodeAndAxes) {
    struct Case { int bits, code; };
    // Bits are 1 left, 2 right, 4 up and 8 down; codes run 1 to 9 from up-left to down-right, with
    // 5 for none. Of two opposite bits, left and up win, so 3 gives 4, 12 gives 2 and 15 gives 1.
    Case cases[] = {{0, 5}, {1, 4}, {2, 6}, {4, 2}, {8, 8}, {5, 1}, {9, 7}, {6, 3}, {10, 9}, {3, 4}, {12, 2}, {15, 1}};
    for (auto& c : cases) {
        SCOPED_ROW(c.bits);
        EXPECT_EQ(DirCode(c.bits), c.code);
    }
    JOYSTATE js;
    js.dwXpos = 10000;
    js.dwYpos = 55535;
    // The x position 10000 counts for axis code 256 but not 512, and y 55535 counts for 2048 but
    // not 1024; a code outside those four, such as 1, gives 0.
    EXPECT_EQ(JoyAxisTest(js, 256), 1);
    EXPECT_EQ(JoyAxisTest(js, 512), 0);
    EXPECT_EQ(JoyAxisTest(js, 1024), 0);
    EXPECT_EQ(JoyAxisTest(js, 2048), 1);
    EXPECT_EQ(JoyAxisTest(js, 1), 0);
}

TEST_F(InputTest, PollKeyboardAndJoystick) {
    JOYSTATE left;
    left.dwXpos = 0;
    JOYSTATE button3;
    button3.dwButtons = 4;
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        bool joy;
        JOYSTATE js;
        int dir, code, buttons;
    };
    // Buttons follow Z X C V A S D F from bit 0, so Z with F gives 129 and Space adds nothing.
    // Left with right keeps both bits yet gives code 5. A leaning stick replaces the arrows, and a
    // joystick button replaces the key buttons.
    Case cases[] = {
        {"nothing", {}, false, {}, 0, 5, 0},
        {"arrows", {vk::Up, vk::Right}, false, {}, 6, 3, 0},
        {"left and right together", {vk::Left, vk::Right}, false, {}, 3, 5, 0},
        {"all eight buttons", {vk::Z, vk::X, vk::C, vk::V, vk::A, vk::S, vk::D, vk::F}, false, {}, 0, 5, 255},
        {"buttons 1 and 8", {vk::Z, vk::F, vk::Space}, false, {}, 0, 5, 129},
        {"joystick direction wins over the arrows", {vk::Right, vk::X}, true, left, 1, 4, 2},
        {"joystick button wins over the keys", {vk::Down, vk::Z}, true, button3, 8, 8, 4},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        Hold(c.keys);
        m_Src.SetJoystick(0, c.joy, c.js);
        cInput in;
        EXPECT_EQ(in.Poll(0, kPollJoystick | kPollKeyboard, 60), 1);
        EXPECT_EQ(in.m_nDir, c.dir);
        EXPECT_EQ(in.m_nDirCode, c.code);
        EXPECT_EQ(in.m_nButton, c.buttons);
        EXPECT_EQ(in.m_bJoyReady, c.joy ? 1 : 0);
    }
}

// The first poll finds no joystick 0 and sets the retry to twice the 60 passed, 120; the next 120
// polls read only the keyboard, and the 121st reads the joystick again.
TEST_F(InputTest, AbsentJoystickIsTriedAgainAfterTwiceTheRetry) {
    cInput in;
    in.Poll(0, 3, 60);
    EXPECT_EQ(m_Src.m_nJoyReads, 1);
    EXPECT_EQ(in.m_nJoyRetry, 120);
    m_Src.SetKey(vk::Z, true);
    for (int i = 0; i < 120; i++) in.Poll(0, 3, 60);
    EXPECT_EQ(m_Src.m_nJoyReads, 1);  // only the keyboard meanwhile
    EXPECT_EQ(in.m_nButton, 1);
    m_Src.SetJoystick(0, true);
    in.Poll(0, 3, 60);
    EXPECT_EQ(m_Src.m_nJoyReads, 2);
    EXPECT_EQ(in.m_bJoyReady, 1);
}

// With the use flag at 0, PollConfig returns 0 and reads nothing; with it at 1, Poll does, so only
// one of the two fills m_nButton.
TEST_F(InputTest, ConfigurationInUseDecidesWhichPollReads) {
    cInput in;
    m_Src.SetKey(vk::Z, true);
    EXPECT_EQ(in.PollConfig(1, 60), 0);
    EXPECT_EQ(in.m_nButton, 0);
    g_KeyConfig.bUse = 1;
    EXPECT_EQ(in.Poll(0, 3, 60), 0);
    EXPECT_EQ(in.m_nButton, 0);
    EXPECT_EQ(in.PollConfig(1, 60), 1);
    EXPECT_EQ(in.m_nButton, 1);
}

// Entries 0 to 3 are directions and 4 to 11 are buttons 1 to 8; device 8 is the keyboard and
// devices 0 and 1 name joysticks. Left comes from the keys, up from joystick 1's axis, and buttons
// 1 and 2 from Q and joystick bit 8, giving 3.
TEST_F(InputTest, PollConfigRemapsKeysAndJoysticks) {
    g_KeyConfig.bUse = 1;
    g_KeyConfig.nJoyCount = 2;
    g_KeyConfig.Entry[4] = {kKeyDevice, 'Q'};      // button 1 on Q
    g_KeyConfig.Entry[5] = {1, 8};                // button 2 on joystick 1's fourth button
    g_KeyConfig.Entry[2] = {1, kAxisUp};          // up on joystick 1's axis
    g_KeyConfig.Entry[6] = {0, (int16_t)kAxisUp};  // axis codes do not count for buttons
    JOYSTATE up;
    up.dwYpos = 0;
    up.dwButtons = 8;
    m_Src.SetJoystick(1, true, up);
    m_Src.SetKey('Q', true);
    m_Src.SetKey(vk::Z, true);  // no longer a button
    m_Src.SetKey(vk::Left, true);
    m_Src.SetKey(vk::Right, true);
    cInput in;
    EXPECT_EQ(in.PollConfig(1, 60), 1);
    EXPECT_EQ(in.m_nDir, kDirLeft | kDirUp);  // left wins over right
    EXPECT_EQ(in.m_nDirCode, 1);
    EXPECT_EQ(in.m_nButton, 3);
    // Joystick 0 is absent, yet joystick 1 is read on every frame.
    for (int f = 0; f < 200; f++) in.PollConfig(1, 60);
    EXPECT_EQ(in.m_nButton, 3);
    // Only buttons 1 to count - 4 are read.
    g_KeyConfig.nCount = 4;
    // Count 4 covers only the four direction entries, so Q no longer gives button 1.
    in.PollConfig(1, 60);
    EXPECT_EQ(in.m_nButton, 0);
}

TEST_F(InputTest, AutoRepeatReportsAtTheStartThenAfterTheDelay) {
    cInput in;
    // With delay 18 and interval 6, a direction held from frame 0 is reported on frames 0, 18, 24
    // and 30 and cleared from m_nDir on every other frame.
    in.SetRepeat(18, 6);
    std::vector<int> reported;
    for (int f = 0; f <= 30; f++) {
        in.m_nDir = kDirRight | kDirDown;
        in.AutoRepeat();
        if (in.m_nDir) {
            EXPECT_EQ(in.m_nDir, kDirRight | kDirDown);
            reported.push_back(f);
        }
    }
    EXPECT_EQ(reported, (std::vector<int>{0, 18, 24, 30}));
    EXPECT_EQ(in.m_nDirHistory & 0xFFFF, 0xAAAA);
    // A change of one axis restarts only that axis.
    in.m_nDir = kDirLeft | kDirDown;
    // Left is new and reported at once, while down, held for 31 frames, falls between repeats and
    // is dropped.
    in.AutoRepeat();
    EXPECT_EQ(in.m_nDir, kDirLeft);
    // An interval of 0 never repeats (and never divides by it).
    in.SetRepeat(0, 0);
    // Left is still held from the call above, so with no delay or interval it is never reported
    // again.
    for (int f = 0; f < 5; f++) {
        in.m_nDir = kDirLeft;
        in.AutoRepeat();
        EXPECT_EQ(in.m_nDir, 0);
    }
}

TEST(Input, PressEdgeReportsOnePressUntilAllAreReleased) {
    struct Case {
        const char* name;
        int mask;
        std::vector<int> held, want;
    };
    // A press is reported on its first frame only if no other button is down; one added while
    // another is held stays unreported until all are up. Mask 0 applies this to every button; with
    // mask 3, value 4 passes on each held frame.
    Case cases[] = {
        {"one press held", 0, {1, 1, 1, 0, 1}, {1, 0, 0, 0, 1}},
        {"two at once are both reported once", 0, {3, 3, 1, 0, 2}, {3, 0, 0, 0, 2}},
        {"a second press while one is held", 0, {1, 3, 2, 0}, {1, 0, 0, 0}},
        {"buttons outside the mask pass", 3, {5, 5, 4, 0}, {5, 4, 4, 0}},
        {"a higher button first, then a lower one", 0, {4, 5, 0, 1}, {4, 0, 0, 1}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cInput in;
        for (size_t f = 0; f < c.held.size(); f++) {
            in.m_nButton = (int16_t)c.held[f];
            in.PressEdge(c.mask);
            EXPECT_EQ(in.m_nButton, c.want[f]) << "frame " << f;
        }
    }
}

TEST(Input, HistoryRingsGiveTheValueHeldFramesAgo) {
    cInput in;
    // Direction: 3 frames of 1, 2 of 4, 1 of 0; buttons: 6 frames of 2.
    int dirs[] = {1, 1, 1, 4, 4, 0};
    for (int d : dirs) {
        in.m_nDir = (int16_t)d;
        in.m_nButton = 2;
        in.UpdateHistory();
    }
    struct Case { int stream, ago, want; };
    // Stream 0 is m_nDir and stream 1 is m_nButton, with ago 0 the newest frame: ago 1 and 2 fall
    // in the run of 4, ago 3 to 5 in the run of 1, and ago 6, before the first update, reads as
    // released.
    Case cases[] = {{0, 0, 0}, {0, 1, 4}, {0, 2, 4}, {0, 3, 1}, {0, 5, 1}, {0, 6, 0}, {1, 0, 2}, {1, 5, 2}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.stream) + "/" + std::to_string(c.ago));
        EXPECT_EQ(in.HistoryAt(c.stream, c.ago), c.want);
    }
    EXPECT_EQ(in.HistoryAt(2, 0), 0);  // no such stream
    // 40 changes: the ring keeps the newest 32 runs and wraps its head.
    in.ClearHistory();
    for (int i = 1; i <= 40; i++) {
        in.m_nDir = (int16_t)(i & 1 ? 1 : 2);
        in.UpdateHistory();
    }
    // Each change moves the head one slot, so 40 runs in a 32-slot ring leave the head at 8, the
    // newest run at 2 and the run 31 back at 1.
    EXPECT_EQ(in.m_nRingHead[0], 40 % 32);
    EXPECT_EQ(in.HistoryAt(0, 0), 2);
    EXPECT_EQ(in.HistoryAt(0, 31), 1);
    // A run stops counting at the largest int32.
    in.m_Ring[1][in.m_nRingHead[1]].nFrames = INT32_MAX - 1;
    in.m_nButton = in.m_Ring[1][in.m_nRingHead[1]].nValue;
    // The second update would reach INT32_MAX + 1; the count stops at INT32_MAX instead.
    in.UpdateHistory();
    in.UpdateHistory();
    EXPECT_EQ(in.m_Ring[1][in.m_nRingHead[1]].nFrames, INT32_MAX);
    // Its oldest frame, then the frame before it, which the cleared ring reads as released.
    EXPECT_EQ(in.HistoryAt(1, INT_MAX - 1), in.m_nButton);
    EXPECT_EQ(in.HistoryAt(1, INT_MAX), 0);
}

// A hold that begins in the first frame after the rings were cleared is a new press: the
// frames before it read as released, however far back.
TEST(Input, ClearedHistoryReadsAsReleased) {
    struct Case { const char* name; bool heldBefore; };
    Case cases[] = {{"new record", false}, {"cleared after a hold", true}};
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cInput in;
        in.m_nDir = kDirRight;
        in.m_nButton = 1;
        if (c.heldBefore) {
            for (int i = 0; i < 3; i++) in.UpdateHistory();
            in.ClearHistory();
        }
        in.UpdateHistory();
        EXPECT_EQ(in.HistoryAt(0, 0), kDirRight);
        EXPECT_EQ(in.HistoryAt(1, 0), 1);
        // For both records, every earlier frame reads 0, even past the 32 slots, so the hold
        // counts as beginning on this frame.
        for (int ago : {1, 2, 31, 40})
            for (int s : {0, 1}) EXPECT_EQ(in.HistoryAt(s, ago), 0) << "stream " << s << ", " << ago << " ago";
    }
}

TEST(Input, KeyLogsCountPressAndReleaseRuns) {
    cInput in;
    // Up-right held 2 frames, then up 3 frames, button 2 held throughout.
    int dirs[] = {6, 6, 4, 4, 4};
    for (int d : dirs) {
        in.m_nDir = (int16_t)d;
        in.m_nButton = 2;
        in.UpdateKeyLog();
    }
    struct Case { const char* name; std::vector<KEYRUN>* log; std::vector<KEYRUN> want; };
    // Each direction log is pressed only for its own direction, so right stays released under
    // up-right, and log 9 is pressed for any direction. Runs are newest first from one empty
    // released run: up's two released frames join it, while up-right, pressed at once, leaves it
    // as {0, 0}.
    Case cases[] = {
        {"none", &in.m_vDirLog[0], {{0, 5}}},
        {"up", &in.m_vDirLog[3], {{1, 3}, {0, 2}}},
        {"up-right", &in.m_vDirLog[7], {{0, 3}, {1, 2}, {0, 0}}},
        {"right", &in.m_vDirLog[2], {{0, 5}}},
        {"any direction", &in.m_vDirLog[9], {{1, 5}, {0, 0}}},
        {"no button", &in.m_vButtonLog[0], {{0, 5}}},
        {"button 2", &in.m_vButtonLog[2], {{1, 5}, {0, 0}}},
        {"button 1", &in.m_vButtonLog[1], {{0, 5}}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        ASSERT_EQ(c.log->size(), 32u);
        for (size_t i = 0; i < c.want.size(); i++) {
            EXPECT_EQ((*c.log)[i].bPressed, c.want[i].bPressed) << "run " << i;
            EXPECT_EQ((*c.log)[i].nFrames, c.want[i].nFrames) << "run " << i;
        }
    }
    // 40 changes keep 32 runs, newest first; a run stops at the largest int32.
    std::vector<KEYRUN> log(32, KEYRUN{0, 0});
    // Alternating values make a one-frame run per call; the newest 32 of 40 stay, so log[31] holds
    // a one-frame run rather than the starting empty one.
    for (int i = 0; i < 40; i++) cInput::LogKey(log, i & 1, 1, 1);
    ASSERT_EQ(log.size(), 32u);
    EXPECT_EQ(log[0].bPressed, 1);  // the last value, 39, has bit 1
    EXPECT_EQ(log[31].nFrames, 1);
    log[0].nFrames = INT32_MAX;
    cInput::LogKey(log, 1, 1, 1);
    EXPECT_EQ(log[0].nFrames, INT32_MAX);
    in.ResetHistory();
    EXPECT_EQ(in.m_vDirLog[3][0].nFrames, 0);
    EXPECT_EQ(in.m_vDirLog[3][0].bPressed, 0);
}

// One KeyConfig.dat image: twelve entries, count, joysticks, use flag.
std::vector<uint8_t> ConfigFile(int count, int joys, int use, int entry5Device = kKeyDevice) {
    // These are the default codes with 'Q' in place of 'Z' in entry 4. Each entry is an int32
    // device and an int16 code padded by an int16, 96 bytes for twelve, then three int32 words.
    static const int16_t codes[12] = {37, 39, 38, 40, 'Q', 88, 67, 86, 65, 83, 68, 70};
    Bytes b;
    for (int i = 0; i < 12; i++) b.i32(i == 5 ? entry5Device : kKeyDevice).i16(codes[i]).i16(0);
    b.i32(count).i32(joys).i32(use);
    return b;
}

TEST_F(InputTest, KeyConfigFileRemapsOrFallsBackToTheDefaults) {
    auto good = ConfigFile(12, 1, 1);
    auto shortFile = good;
    shortFile.resize(100);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int result;
        bool logged;
    };
    // A rejected file logs a report line and yields 0. The last case shows that only entries below
    // the count are checked, and that a joystick count of 8 passes.
    Case cases[] = {
        {"good", good, 1, false},
        {"count 3", ConfigFile(3, 1, 1), 0, true},
        {"count 13", ConfigFile(13, 1, 1), 0, true},
        {"joystick count 9", ConfigFile(12, 9, 1), 0, true},
        {"device 9", ConfigFile(12, 1, 1, 9), 0, true},
        {"device -1", ConfigFile(12, 1, 1, -1), 0, true},
        {"short file", shortFile, 0, true},
        {"empty file", {}, 0, true},
        {"count 5 with a bad device beyond it", ConfigFile(5, 8, 1, 9), 1, false},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        PutFile("KeyConfig.dat", c.bytes);
        size_t lines = ReportLines().size();
        KEYCONFIG kc;
        // Filling with 0x55 shows that a rejected load overwrites every entry, the count and the
        // use flag with the defaults.
        memset(&kc, 0x55, sizeof kc);
        EXPECT_EQ(LoadKeyConfig("KeyConfig.dat", kc), c.result);
        EXPECT_EQ(ReportLines().size() > lines, c.logged);
        if (c.result) {
            EXPECT_EQ(kc.Entry[4].nCode, 'Q');
            EXPECT_EQ(kc.bUse, 1);
        } else {
            KEYCONFIG def;
            DefaultKeyConfig(def);
            for (int i = 0; i < 12; i++) {
                EXPECT_EQ(kc.Entry[i].nDevice, def.Entry[i].nDevice);
                EXPECT_EQ(kc.Entry[i].nCode, def.Entry[i].nCode);
            }
            EXPECT_EQ(kc.nCount, 12);
            EXPECT_EQ(kc.bUse, 0);
        }
    }
    KEYCONFIG kc{};
    EXPECT_EQ(LoadKeyConfig("missing.dat", kc), 0);
    EXPECT_EQ(kc.nCount, 0);  // the caller decides on the defaults
}

TEST_F(InputTest, KeyConfigSaveWritesTheFileImageAndKeepsTheOldFileOnFailure) {
    KEYCONFIG kc;
    DefaultKeyConfig(kc);
    kc.Entry[4].nCode = 'Q';
    kc.bUse = 1;
    ASSERT_TRUE(SaveKeyConfig("KeyConfig.dat", kc));
    // The saved image equals ConfigFile(12, 1, 1), so save and load agree on the layout.
    EXPECT_EQ(FileBytes("KeyConfig.dat"), ConfigFile(12, 1, 1));
    // Read back and used: Q is button 1.
    ASSERT_EQ(LoadKeyConfig("KeyConfig.dat", g_KeyConfig), 1);
    m_Src.SetKey('Q', true);
    cInput in;
    in.PollConfig(1, 60);
    EXPECT_EQ(in.m_nButton, 1);
    // A folder that cannot take the file leaves nothing half-written.
    EXPECT_FALSE(SaveKeyConfig("no_such_folder\\KeyConfig.dat", kc));
    EXPECT_FALSE(FileExists("no_such_folder"));
}

TEST(Input, DefaultKeyConfiguration) {
    KEYCONFIG kc{};
    DefaultKeyConfig(kc);
    // Arrow keys 37 to 40 come in the order left, right, up, down, then the letters Z X C V A S D
    // F as buttons 1 to 8, all on device 8.
    const int16_t want[12] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(kc.Entry[i].nDevice, 8);
        EXPECT_EQ(kc.Entry[i].nCode, want[i]);
    }
    EXPECT_EQ(kc.nCount, 12);
    EXPECT_EQ(kc.nJoyCount, 1);
    EXPECT_EQ(kc.bUse, 0);
    EXPECT_EQ(KeyConfigFault(kc), nullptr);
}

TEST(ScriptedInput, HoldsKeysOverFrameRanges) {
    cScriptedInput s;
    s.AddHold(0, 59, vk::Right);
    s.AddHold(60, 60, vk::Z);
    // Codes outside the table, here -1 and 300, are ignored when set and read as not held.
    s.SetKey(-1, true);
    s.SetKey(300, true);
    EXPECT_FALSE(s.KeyHeld(-1));
    EXPECT_FALSE(s.KeyHeld(300));
    EXPECT_TRUE(s.KeyHeld(vk::Right));
    // Hold ranges include both end frames: Right covers frames 0 to 59, and Z only frame 60.
    s.SetFrame(60);
    EXPECT_FALSE(s.KeyHeld(vk::Right));
    EXPECT_TRUE(s.KeyHeld(vk::Z));
    s.NextFrame();
    EXPECT_FALSE(s.KeyHeld(vk::Z));
    JOYSTATE js;
    EXPECT_FALSE(s.ReadJoystick(16, &js));
    EXPECT_FALSE(s.ReadJoystick(0, &js));
}

}  // namespace
