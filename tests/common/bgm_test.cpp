// The music front end: slots by extension, playing and not restarting, Ogg-to-MIDI fallback,
// failures, and a start-up without the player library.
#include "common/bgm.h"
#include "common/log.h"
#include "tests/common/midi_builder.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Builds a bgm folder holding a MIDI file, the same MIDI bytes under an .ogg name, and a real Ogg
// copied from the test assets, then clears both name tables.
class BgmTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ASSERT_TRUE(PlatCreateDirectory("bgm"));
        cMidiTrack t;
        t.Ev(0, {0x90, 60, 100}).Ev(96, {0x80, 60, 0}).End(0);
        PutFile("bgm\\song.mid", MidiFileBytes(0, 96, {t}));
        PutFile("bgm\\midi_inside.ogg", MidiFileBytes(0, 96, {t}));
        std::string ogg = AssetPath("tone.ogg");
        ASSERT_FALSE(ogg.empty()) << "B4_ASSET_DIR is not set";
        auto bytes = FileBytes(ogg.c_str());
        ASSERT_FALSE(bytes.empty()) << ogg;
        PutFile("bgm\\tone.ogg", bytes);
        memset(m_szOgg, 0, sizeof m_szOgg);
        memset(m_szMid, 0, sizeof m_szMid);
    }
    void TearDown() override {
        m_Bgm.Release();
        ScratchTest::TearDown();
    }
    // The tables go in as flat pointers together with the slot count; they have four rows, so
    // tests use at most four slots.
    BOOL Init(int channels = 1, int slots = 2) {
        BGMINIT init = {channels, &m_szOgg[0][0], &m_szMid[0][0], slots};
        return m_Bgm.Init(init);
    }
    // Puts texts into the tables directly, as the editor's start-up does.
    void Names(int slot, const char* ogg, const char* mid) {
        snprintf(m_szOgg[slot], sizeof m_szOgg[slot], "%s", ogg);
        snprintf(m_szMid[slot], sizeof m_szMid[slot], "%s", mid);
    }
    cMidiStream* Stream() { return m_Bgm.Midi().Stream(0); }

    char m_szOgg[4][kOggNameSize];
    char m_szMid[4][kMidNameSize];
    cRecordingPlatform m_Plat;
    cBGM m_Bgm;
};

// SetFile picks the slot's kind by extension: .mid in lower or upper case goes to the MIDI table
// with the extension lowered, .ogg in any case goes to the Ogg table as given, and the other table
// keeps its old name. A mixed-case .Mid or another extension fails and is written to both tables;
// no extension or an empty path empties both.
TEST_F(BgmTest, SetFileSortsSlotsByExtension) {
    ASSERT_TRUE(Init());
    struct Case {
        const char* path;
        BOOL result;
        int type;
        const char* ogg;  // names afterwards
        const char* mid;
    } cases[] = {
        {"bgm\\a.mid", TRUE, cBGM::kMidi, "old.ogg", "bgm\\a.mid"},
        {"bgm\\A.MID", TRUE, cBGM::kMidi, "old.ogg", "bgm\\A.mid"},
        {"bgm\\b.ogg", TRUE, cBGM::kOgg, "bgm\\b.ogg", "old.mid"},
        {"bgm\\B.OGG", TRUE, cBGM::kOgg, "bgm\\B.OGG", "old.mid"},
        {"bgm\\c.Mid", FALSE, cBGM::kNone, "bgm\\c.Mid", "bgm\\c.Mid"},
        {"bgm\\d.wav", FALSE, cBGM::kNone, "bgm\\d.wav", "bgm\\d.wav"},
        {"bgm\\noext", FALSE, cBGM::kNone, "", ""},
        {"", FALSE, cBGM::kNone, "", ""},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.path);
        Names(1, "old.ogg", "old.mid");
        EXPECT_EQ(m_Bgm.SetFile(1, c.path), c.result);
        EXPECT_EQ(m_Bgm.SlotType(1), c.type);
        EXPECT_STREQ(m_szOgg[1], c.ogg);
        EXPECT_STREQ(m_szMid[1], c.mid);
    }
    EXPECT_EQ(m_Plat.posts, 0);
}

TEST_F(BgmTest, PlaysOggAndMidiSlotsOnTheChannel) {
    ASSERT_TRUE(Init(1, 2));
    ASSERT_TRUE(m_Bgm.SetFile(0, "bgm\\tone.ogg"));
    ASSERT_TRUE(m_Bgm.SetFile(1, "bgm\\song.mid"));

    EXPECT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_Bgm.ChannelKind(0), cBGM::kOgg);
    EXPECT_EQ(m_Bgm.CurSlot(), 0);
    EXPECT_EQ(m_Bgm.Vox().Current(), 0);
    EXPECT_TRUE(m_Bgm.Vox().Object(0)->IsPlaying());

    // Switching the channel to MIDI stops the Ogg player and loads a MIDI image.
    EXPECT_TRUE(m_Bgm.Play(0, 1, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_Bgm.ChannelKind(0), cBGM::kMidi);
    EXPECT_EQ(m_Bgm.CurSlot(), 1);
    EXPECT_EQ(m_Bgm.Vox().Current(), -1);  // the Ogg player was stopped
    EXPECT_FALSE(m_Bgm.Vox().Object(0)->IsPlaying());
    ASSERT_NE(Stream(), nullptr);
    EXPECT_NE(Stream()->Image(), nullptr);

    // Back to Ogg: the MIDI stream is stopped (not paused).
    EXPECT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_Bgm.ChannelKind(0), cBGM::kOgg);
    m_Bgm.Stop();
    EXPECT_FALSE(m_Bgm.Vox().Object(0)->IsPlaying());
}

TEST_F(BgmTest, PlayingTheSameSlotAgainRestartsOnlyWhenForced) {
    ASSERT_TRUE(Init());
    ASSERT_TRUE(m_Bgm.SetFile(0, "bgm\\song.mid"));
    ASSERT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
    cMidiStream* first = Stream();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->State(), cMidiStream::kPlaying);
    first->Stop(TRUE);
    EXPECT_EQ(first->State(), cMidiStream::kPaused);

    // Without the force flag (the last argument), playing the slot already on the channel leaves
    // its stream alone, even when paused; with it, the slot plays again.
    EXPECT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(Stream(), first);  // untouched, still paused
    EXPECT_EQ(first->State(), cMidiStream::kPaused);

    EXPECT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, TRUE));
    ASSERT_NE(Stream(), nullptr);
    EXPECT_EQ(Stream()->State(), cMidiStream::kPlaying);
}

TEST_F(BgmTest, SlotOfUnknownKindFallsBackFromOggToMidi) {
    ASSERT_TRUE(Init());
    // The start-up texts of the tables: the slot's kind is not known.
    Names(0, "bgm\\midi_inside.ogg", "bgm\\song.mid");
    EXPECT_EQ(m_Bgm.SlotType(0), cBGM::kNone);
    // A slot of unknown kind tries its Ogg name first; midi_inside.ogg holds MIDI bytes, so
    // playback falls back to MIDI and the Ogg player stays stopped.
    EXPECT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_Bgm.ChannelKind(0), cBGM::kMidi);
    EXPECT_EQ(m_Bgm.Vox().Current(), -1);
    ASSERT_NE(Stream(), nullptr);
    EXPECT_EQ(Stream()->State(), cMidiStream::kPlaying);

    // And a real Ogg file in such a slot plays as Ogg, pausing the MIDI streams.
    Names(1, "bgm\\tone.ogg", "bgm\\song.mid");
    EXPECT_TRUE(m_Bgm.Play(0, 1, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_Bgm.ChannelKind(0), cBGM::kOgg);
}

TEST_F(BgmTest, FailedPlayLeavesTheChannelSilentAndIsTriedAgain) {
    ASSERT_TRUE(Init());
    struct Case {
        const char* ogg;
        const char* mid;
        const char* setFile;  // or null: the kind stays unknown
    } cases[] = {
        {"bgm\\none.ogg", "bgm\\none.mid", nullptr},
        {"", "", nullptr},
        {"bgm\\song.mid", "bgm\\tone.ogg", nullptr},  // each name holds the other kind
        {"", "", "bgm\\none.ogg"},
        {"", "", "bgm\\none.mid"},
        {"", "", "bgm\\midi_inside.ogg"},
    };
    // Each row first plays the real Ogg in slot 1, then makes slot 0 unplayable: missing files,
    // empty names, names holding the other kind, or a set kind whose file is missing or not Ogg.
    for (auto& c : cases) {
        SCOPED_ROW(c.ogg + std::string("|") + c.mid + "|" + (c.setFile ? c.setFile : "-"));
        ASSERT_TRUE(m_Bgm.SetFile(1, "bgm\\tone.ogg"));
        ASSERT_TRUE(m_Bgm.Play(0, 1, TRUE, FALSE, TRUE));
        Names(0, c.ogg, c.mid);
        if (c.setFile) {
            m_Bgm.SetFile(0, c.setFile);
        } else {
            // SetFile of a name without an extension empties both tables, so the names are written
            // again after it.
            m_Bgm.SetFile(0, "bgm\\noext");  // kind unknown
            Names(0, c.ogg, c.mid);
        }
        // A failed play leaves nothing playing on the channel and no current slot.
        EXPECT_FALSE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
        EXPECT_EQ(m_Bgm.ChannelKind(0), cBGM::kNone);
        EXPECT_EQ(m_Bgm.CurSlot(), -1);
        EXPECT_EQ(m_Bgm.Vox().Current(), -1);
        EXPECT_FALSE(m_Bgm.Vox().Object(0)->IsPlaying());
        // Not the slot that plays: the next call tries again.
        EXPECT_FALSE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
    }
    EXPECT_EQ(m_Plat.posts, 0);
}

// Slot 2 of two, slot 5, and channel 3 of one are each refused with one post to the platform.
TEST_F(BgmTest, BadSlotOrChannelIsLoggedAndRefused) {
    ASSERT_TRUE(Init(1, 2));
    EXPECT_FALSE(m_Bgm.SetFile(2, "bgm\\tone.ogg"));
    EXPECT_FALSE(m_Bgm.Play(0, 5, TRUE, FALSE, FALSE));
    EXPECT_FALSE(m_Bgm.Play(3, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_Plat.posts, 3);
    auto lines = ReportLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "err V[2] ( 2 , 4 )"), lines.end());
}

TEST_F(BgmTest, DisabledMusicDoesNothingAndReportsSuccess) {
    // Without Init the music is disabled: every call reports success and does nothing, and
    // ChannelKind gives -1.
    EXPECT_FALSE(m_Bgm.Enabled());
    EXPECT_TRUE(m_Bgm.SetFile(0, "bgm\\tone.ogg"));
    EXPECT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, TRUE));
    m_Bgm.Stop();
    EXPECT_EQ(m_Bgm.ChannelKind(0), -1);
    EXPECT_EQ(m_Plat.posts, 0);
}

TEST_F(BgmTest, ReleaseEndsEverything) {
    ASSERT_TRUE(Init());
    ASSERT_TRUE(m_Bgm.SetFile(0, "bgm\\song.mid"));
    ASSERT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, FALSE));
    // Release frees the MIDI channels and Ogg objects and returns to the disabled state of the
    // test above.
    m_Bgm.Release();
    EXPECT_FALSE(m_Bgm.Enabled());
    EXPECT_EQ(m_Bgm.Midi().Channels(), 0);
    EXPECT_EQ(m_Bgm.Vox().Count(), 0);
    EXPECT_TRUE(m_Bgm.Play(0, 0, TRUE, FALSE, TRUE));  // disabled again
}

TEST_F(BgmTest, MidiPlayerTakesOnlyLowerCaseMid) {
    // Without cBGM, only a lower-case .mid is played: UP.MID fails although it holds the same
    // bytes as song.mid.
    cMidiPlayer player;
    player.SetChannels(2);
    PutFile("bgm\\UP.MID", FileBytes("bgm\\song.mid"));
    EXPECT_FALSE(player.Play(0, "bgm\\UP.MID", FALSE));
    EXPECT_FALSE(player.Play(0, "bgm\\song.Mid", FALSE));
    EXPECT_FALSE(player.Play(0, "bgm\\none.mid", FALSE));
    ASSERT_NE(player.Stream(0), nullptr);  // the stream without image stays in its entry
    EXPECT_EQ(player.Stream(0)->Image(), nullptr);
    EXPECT_TRUE(player.Play(1, "bgm\\song.mid", FALSE));
    EXPECT_EQ(player.Stream(0), nullptr);  // every other channel's stream went
    EXPECT_NE(player.Stream(1), nullptr);
}

#ifndef _WIN32
// The player library is made unavailable only while Init runs. Init fails with one message box and
// one log line but leaves the music enabled, so later calls fail instead of reporting success, and
// no second box appears.
TEST_F(BgmTest, WithoutThePlayerLibraryMusicStaysSilent) {
    ECLogInit(TRUE, "EC_Test.txt");
    VoxSetNativeAvailable(false);
    BOOL ok = Init();
    VoxSetNativeAvailable(true);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m_Bgm.Enabled());
    ASSERT_EQ(m_Plat.boxes.size(), 1u);
    EXPECT_EQ(m_Plat.boxes[0].text, "oggの初期化に失敗！");
    EXPECT_EQ(m_Plat.boxes[0].caption, "エラー");
    EXPECT_EQ(FileText("EC_Test.txt"), "m_Vox.Init失敗！\n");
    EXPECT_FALSE(m_Bgm.SetFile(0, "bgm\\song.mid"));
    EXPECT_FALSE(m_Bgm.Play(0, 0, TRUE, FALSE, TRUE));
    m_Bgm.Stop();
    EXPECT_EQ(m_Plat.posts, 0);
    EXPECT_EQ(m_Plat.boxes.size(), 1u);
}
#endif

}  // namespace
