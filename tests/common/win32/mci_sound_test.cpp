// MCI previews: opening the set, MIDI previews taking over every device, stops logged, and
// the extensions that are refused.
#include "common/log.h"
#include "common/win32/mci_sound.h"
#include "tests/common/midi_builder.h"
#include "tests/support/test_support.h"

#include <cstring>
#include <string>

namespace {

std::vector<uint8_t> Wave(int ms) {
    int bytes = 22050 * 2 * ms / 1000;
    Bytes b;
    b.raw({'R', 'I', 'F', 'F'}).i32(36 + bytes).raw({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk is 16 bytes long, with PCM format 1, one channel, 22050 samples a second,
    // 44100 bytes a second, a block of 2 bytes and 16 bits a sample.
    b.i32(16).i16(1).i16(1).i32(22050).i32(44100).i16(2).i16(16);
    b.raw({'d', 'a', 't', 'a'}).i32(bytes);
    // Zeroed samples make the data silent.
    b.v.resize(b.v.size() + (size_t)bytes, 0);
    return b.v;
}

class MciSoundTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // The log goes to EC_Test.txt, which EcLines reads back.
        ECLogInit(TRUE, "EC_Test.txt");
        PlatCreateDirectory("wave");
        PlatCreateDirectory("bgm");
        PutFile("wave\\free.wav", Wave(100));
        PutFile("wave\\two.wav", Wave(100));
        // This file lasts three seconds, so a preview of it is still running when a later step of
        // the same test stops it.
        PutFile("wave\\long.wav", Wave(3000));
        cMidiTrack t;
        // One note, key 60 at velocity 100, switched on at tick 0 and off 960 ticks later, then
        // the end of the track.
        t.Ev(0, {0x90, 60, 100}).Ev(960, {0x80, 60, 0}).End(0);
        PutFile("bgm\\A.MID", MidiFileBytes(0, 96, {t}));
        // Each test starts from a freshly initialised set, and TearDown releases it.
        MciInit(&m_Set);
    }
    void TearDown() override {
        MciRelease(&m_Set);
        ScratchTest::TearDown();
    }
    // Splits the log at '\n' and drops a trailing '\r'. Empty lines are kept, but a last line
    // without a newline is not returned.
    std::vector<std::string> EcLines() {
        std::vector<std::string> out;
        std::string t = FileText("EC_Test.txt"), cur;
        for (char c : t) {
            if (c == '\n') {
                if (!cur.empty() && cur.back() == '\r') cur.pop_back();
                out.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        return out;
    }
    MCISOUND m_Set = {};
};

TEST_F(MciSoundTest, OpensOneDevicePerFile) {
    const char* files[] = {"wave\\free.wav", "wave\\none.wav", "wave\\two.wav", nullptr};
    // none.wav does not exist, yet the set still holds three slots: one per listed name.
    ASSERT_TRUE(MciOpen(&m_Set, "waveaudio", files));
    ASSERT_EQ(m_Set.count, 3);
    // -1 means that no device is current.
    EXPECT_EQ(m_Set.current, -1);
    EXPECT_NE(m_Set.devices[0].wDeviceID, 0u);
    EXPECT_EQ(m_Set.devices[1].wDeviceID, 0u);  // the failed one is all zero
    EXPECT_EQ(m_Set.devices[1].lpstrElementName, nullptr);
    EXPECT_NE(m_Set.devices[2].wDeviceID, 0u);
    EXPECT_STREQ(m_Set.devices[0].lpstrElementName, "wave\\free.wav");
}

TEST_F(MciSoundTest, MidiPreviewTakesOverEveryDevice) {
    const char* files[] = {"wave\\free.wav", "wave\\two.wav", nullptr};
    ASSERT_TRUE(MciOpen(&m_Set, "waveaudio", files));
    char name[260] = "bgm\\A.MID";
    ASSERT_TRUE(MciPlayFile(nullptr, &m_Set, 0, name, 0));
    // A ".MID" extension is lowercased in place, and the device's element name points at this very
    // buffer, so the buffer must outlive the device.
    EXPECT_STREQ(name, "bgm\\A.mid");  // the caller's text is rewritten
    EXPECT_STREQ(m_Set.devices[0].lpstrDeviceType, "sequencer");
    EXPECT_EQ(m_Set.devices[0].lpstrElementName, name);
    EXPECT_NE(m_Set.devices[0].wDeviceID, 0u);
    EXPECT_EQ(m_Set.devices[1].wDeviceID, 0u);  // closed, and its id forgotten
    EXPECT_EQ(m_Set.current, 0);
}

TEST_F(MciSoundTest, WavePreviewStopsTheMidiPreviewFirst) {
    const char* files[] = {"wave\\free.wav", nullptr};
    ASSERT_TRUE(MciOpen(&m_Set, "waveaudio", files));
    char mid[260] = "bgm\\A.mid";
    ASSERT_TRUE(MciPlayFile(nullptr, &m_Set, 0, mid, 0));
    // Starting a MIDI preview writes nothing to the log.
    ASSERT_TRUE(EcLines().empty());
    char wav[260] = "wave\\long.wav";
    ASSERT_TRUE(MciPlayFile(nullptr, &m_Set, 0, wav, 0));
    auto lines = EcLines();
    ASSERT_EQ(lines.size(), 1u);
    // Switching to a wave preview stops the MIDI one first, which logs a single "Stop" line.
    EXPECT_EQ(lines[0].rfind("Stop", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" mr = "), std::string::npos);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 7), "stop =0");
    EXPECT_STREQ(m_Set.devices[0].lpstrDeviceType, "waveaudio");
    EXPECT_EQ(m_Set.current, 0);

    Stop(&m_Set, FALSE);
    lines = EcLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Stop成功！ mr =        0 stop =0");
    EXPECT_EQ(m_Set.current, -1);
    // With current at -1, Stop neither acts nor logs.
    Stop(&m_Set, FALSE);  // nothing plays: nothing to log
    EXPECT_EQ(EcLines().size(), 2u);
}

TEST_F(MciSoundTest, PauseDoesNotLog) {
    const char* files[] = {"wave\\long.wav", nullptr};
    ASSERT_TRUE(MciOpen(&m_Set, "waveaudio", files));
    MciPlay(nullptr, &m_Set, 0, FALSE, FALSE, 0);
    EXPECT_EQ(m_Set.current, 0);
    // A pause also clears current to -1, but unlike a stop it writes no log line.
    Stop(&m_Set, TRUE);
    EXPECT_EQ(m_Set.current, -1);
    EXPECT_TRUE(EcLines().empty());
}

TEST_F(MciSoundTest, RefusesOtherExtensionsAndMissingFiles) {
    const char* files[] = {"wave\\free.wav", nullptr};
    ASSERT_TRUE(MciOpen(&m_Set, "waveaudio", files));
    UINT id = m_Set.devices[0].wDeviceID;
    // The extensions are matched case by case: ".Mid" and ".Wav" are refused, as are a missing
    // extension and ".mp3". Each refusal leaves the name and the device untouched.
    for (const char* f : {"bgm\\A.Mid", "wave\\free.Wav", "wave\\free", "bgm\\a.mp3"}) {
        SCOPED_ROW(f);
        char name[260];
        strcpy(name, f);
        EXPECT_FALSE(MciPlayFile(nullptr, &m_Set, 0, name, 0));
        EXPECT_STREQ(name, f);
        EXPECT_EQ(m_Set.devices[0].wDeviceID, id);
    }
    char none[260] = "wave\\none.wav";
    EXPECT_FALSE(MciPlayFile(nullptr, &m_Set, 0, none, 0));
    // A missing file closes the device, zeroing its id, and logs the name.
    EXPECT_EQ(m_Set.devices[0].wDeviceID, 0u);
    auto lines = EcLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ChangeSound失敗！ wave\\none.wav");
}

TEST_F(MciSoundTest, ReleasedSetDoesNothingAndReportsSuccess) {
    const char* files[] = {"wave\\free.wav", nullptr};
    ASSERT_TRUE(MciOpen(&m_Set, "waveaudio", files));
    // Once released, the set has enabled, count and devices cleared. Play and open then report
    // success but do nothing.
    MciRelease(&m_Set);
    EXPECT_EQ(m_Set.enabled, 0);
    EXPECT_EQ(m_Set.count, 0);
    EXPECT_EQ(m_Set.devices, nullptr);
    char wav[260] = "wave\\free.wav";
    EXPECT_TRUE(MciPlayFile(nullptr, &m_Set, 0, wav, 0));
    EXPECT_TRUE(MciOpen(&m_Set, "waveaudio", files));
    EXPECT_EQ(m_Set.count, 0);
}

}  // namespace
