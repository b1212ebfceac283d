// MIDI files: variable-length numbers, refusals, track merging and stream-buffer filling.
#include "common/midi_file.h"
#include "tests/common/midi_builder.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class MidiFileTest : public ScratchTest {
protected:
    // Writes bytes as name and reads it back; the image (or null) is left in file.
    void LoadFile(cMidiFile& file, const char* name, const std::vector<uint8_t>& bytes) {
        PutFile(name, bytes);
        file.Load(name);
    }
    static bool HasLine(const std::string& line) {
        auto lines = ReportLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::vector<uint8_t> Events(const cMidiFile& f) {
        // The image is a kMidiHeadSize header followed by one merged track running up to ImageEnd.
        return std::vector<uint8_t>(f.Image() + kMidiHeadSize, f.Image() + f.ImageEnd());
    }
};

// Reads four bytes as a little-endian value, the byte order of the stream buffers.
uint32_t Le32(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

// Seven bits per byte, high bit set on every byte but the last. For example, 0x80 becomes 0x81
// 0x00 and 0x4000 becomes 0x81 0x80 0x00. 0x0FFFFFFF is the largest that fits in four bytes.
TEST(MidiVarLen, WritesAndReadsEveryLength) {
    struct Case {
        unsigned value;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x8000000, {0xC0, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.value);
        uint8_t out[8] = {};
        int n = WriteVarLen(out, c.value);
        ASSERT_EQ((size_t)n, c.bytes.size());
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes);
        unsigned back = 12345;
        EXPECT_EQ(ReadVarLen(out, &back), n);
        EXPECT_EQ(back, c.value);
        // The bounded form needs every byte of the number.
        EXPECT_EQ(ReadVarLen(out, (size_t)n - 1, &back), 0);
    }
}

TEST(MidiVarLen, RefusesWhatDoesNotFitFourBytes) {
    uint8_t out[8] = {0xAA};
    // 0x10000000 needs five bytes, so the write is refused and nothing is written.
    EXPECT_EQ(WriteVarLen(out, 0x10000000), 0);
    EXPECT_EQ(out[0], 0xAA);
    const uint8_t five[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    unsigned v;
    EXPECT_EQ(ReadVarLen(five, &v), 0);
    EXPECT_EQ(ReadVarLen(five, sizeof five, &v), 0);
}

TEST_F(MidiFileTest, RefusesFilesItCannotPlayWithTheirReason) {
    cMidiTrack note;
    note.Ev(0, {0x90, 60, 100}).End(96);
    auto good = MidiFileBytes(1, 96, {note});
    // Bytes 10 and 11 of the file are the header's track count, written big-endian.
    auto withTracks = [&](int declared) {
        auto v = good;
        v[10] = (uint8_t)(declared >> 8);
        v[11] = (uint8_t)declared;
        return v;
    };
    // A header length of 8 with two padding bytes.
    auto headLen8 = MidiHeader(0, 1, 96, 8);
    headLen8.insert(headLen8.end(), {0, 0});
    auto c1 = MidiChunk("MTrk", note.v);
    headLen8.insert(headLen8.end(), c1.begin(), c1.end());
    auto noMTrk = good;
    // Byte 17 is the last letter of the first track's "MTrk" id.
    noMTrk[17] = 'X';
    auto cutTrack = good;
    // Dropping two bytes leaves the chunk length larger than the data after it.
    cutTrack.resize(cutTrack.size() - 2);
    cMidiTrack shortNote, noStatus, longDelta, longMeta;
    // shortNote lacks its velocity byte. noStatus starts with a data byte before any status.
    // longDelta has a five-byte delta. longMeta claims 0x10 text bytes but has only two.
    shortNote.Ev(0, {0x90, 60});
    noStatus.Ev(0, {0x3C, 0x40}).End();
    longDelta.Raw({0x81, 0x81, 0x81, 0x81, 0x00, 0x90, 60, 100}).End();
    longMeta.Ev(0, {0xFF, 0x01, 0x10, 'a', 'b'});

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* line;
    } cases[] = {
        {"riff.mid", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "Midi riff.mid Init 標準MIDIでない(4)"},
        {"empty.mid", {}, "Midi empty.mid Init 標準MIDIでない(4)"},
        {"head8.mid", headLen8, "Midi head8.mid Init 標準MIDIでない(6)"},
        {"shorthead.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, "Midi shorthead.mid Init 標準MIDIでない(6)"},
        {"f2.mid", MidiFileBytes(2, 96, {note}), "Midi f2.mid Init 対応フォーマットが2でない"},
        {"f3.mid", MidiFileBytes(3, 96, {note}), "Midi f3.mid Init 対応フォーマットが0または1でない"},
        {"nomtrk.mid", noMTrk, "Midi nomtrk.mid Init 標準MIDIでない(4)"},
        {"headonly.mid", MidiHeader(0, 1, 96), "Midi headonly.mid Init 標準MIDIでない(4)"},
        {"cut.mid", cutTrack, "Midi cut.mid Init トラック0が途中で切れている"},
        {"missing.mid", withTracks(2), "Midi missing.mid Init トラック1が見つからない"},
        {"shortnote.mid", MidiFileBytes(0, 96, {shortNote}), "Midi shortnote.mid Init トラック0が壊れている"},
        {"nostatus.mid", MidiFileBytes(0, 96, {noStatus}), "Midi nostatus.mid Init トラック0が壊れている"},
        {"delta.mid", MidiFileBytes(0, 96, {longDelta}), "Midi delta.mid Init トラック0が壊れている"},
        {"meta.mid", MidiFileBytes(0, 96, {longMeta}), "Midi meta.mid Init トラック0が壊れている"},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.name);
        cMidiFile f;
        LoadFile(f, c.name, c.bytes);
        EXPECT_EQ(f.Image(), nullptr);
        // Each refusal writes one report line naming the file and its reason.
        EXPECT_TRUE(HasLine(c.line)) << c.line;
    }
}

TEST_F(MidiFileTest, MissingFileIsReported) {
    // The constructor that takes a name loads it at once, and a missing file gets its own report
    // line.
    cMidiFile f("none.mid");
    EXPECT_EQ(f.Image(), nullptr);
    EXPECT_TRUE(HasLine("Midi none.mid Create ファイルが開けません"));
}

TEST_F(MidiFileTest, MergesTracksInTimeOrderKeepingTrackOrderOnTies) {
    cMidiTrack t0, t1, t2;
    t0.Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}).End(96);
    t1.Ev(0, {0xC0, 0x05}).Ev(0, {0x90, 0x3C, 0x64}).Ev(48, {0x3C, 0x00}).Ev(48, {0x90, 0x40, 0x64}).End(0);
    t2.Ev(48, {0x91, 0x43, 0x64}).Ev(48, {0x81, 0x43, 0x00}).End(48);
    cMidiFile f;
    // Three tracks of format 1 at a division of 0x01E0 (480).
    LoadFile(f, "three.mid", MidiFileBytes(1, 0x01E0, {t0, t1, t2}));
    ASSERT_NE(f.Image(), nullptr);

    // At equal times the lower track goes first. t1's running-status note is written with 0x90,
    // and only one end is kept: t0 and t1 end at 96, while t2 ends at 48+48+48 = 144, so that end
    // comes 0x30 after 96.
    const std::vector<uint8_t> events = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // t0 at 0
        0x00, 0xC0, 0x05,                          // t1 at 0
        0x00, 0x90, 0x3C, 0x64,                    // t1 at 0
        0x30, 0x90, 0x3C, 0x00,                    // t1 at 48, status written out
        0x00, 0x91, 0x43, 0x64,                    // t2 at 48
        0x30, 0x90, 0x40, 0x64,                    // t1 at 96
        0x00, 0x81, 0x43, 0x00,                    // t2 at 96
        0x30, 0xFF, 0x2F, 0x00,                    // one end, at the latest end (144)
    };
    // The merged image is always format 0 with one track. It keeps the division and is followed by
    // the "MTrk" id and the events' length.
    std::vector<uint8_t> head = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    PutBe(head, (uint32_t)events.size(), 4);
    EXPECT_EQ(std::vector<uint8_t>(f.Image(), f.Image() + kMidiHeadSize), head);
    EXPECT_EQ(Events(f), events);
    EXPECT_EQ(f.ImageEnd(), kMidiHeadSize + (int)events.size());
}

TEST_F(MidiFileTest, RunningStatusGivesTheSameImageAsExplicitStatus) {
    cMidiTrack running, explicitStatus;
    // The meta event in the middle does not cancel running status: 64 after it still means a 0x90
    // note. Program change 0xC1 takes one data byte.
    running.Ev(0, {0x90, 60, 100}).Ev(10, {62, 100}).Ev(10, {0xFF, 0x01, 0x01, 'x'}).Ev(0, {64, 100})
        .Ev(10, {0xC1, 3}).Ev(0, {4}).End(5);
    explicitStatus.Ev(0, {0x90, 60, 100}).Ev(10, {0x90, 62, 100}).Ev(10, {0xFF, 0x01, 0x01, 'x'})
        .Ev(0, {0x90, 64, 100}).Ev(10, {0xC1, 3}).Ev(0, {0xC1, 4}).End(5);
    cMidiFile a, b;
    LoadFile(a, "a.mid", MidiFileBytes(0, 96, {running}));
    LoadFile(b, "b.mid", MidiFileBytes(0, 96, {explicitStatus}));
    ASSERT_NE(a.Image(), nullptr);
    ASSERT_NE(b.Image(), nullptr);
    EXPECT_EQ(Events(a), Events(b));
}

// The chunk length, not the End-of-Track event, decides where the next track starts.
TEST_F(MidiFileTest, ChunkLengthsDecideWhereTracksAre) {
    cMidiTrack t0, t1;
    t0.Ev(0, {0x90, 60, 100}).End(10);
    t1.Ev(5, {0x91, 62, 100}).End(10);
    cMidiFile plain;
    LoadFile(plain, "plain.mid", MidiFileBytes(1, 96, {t0, t1}));
    ASSERT_NE(plain.Image(), nullptr);

    // Bytes after an End-of-Track inside its chunk, and a chunk of another kind between tracks.
    cMidiTrack t0junk = t0;
    t0junk.Raw({0x00, 0x90, 0x3C});
    auto v = MidiHeader(1, 2, 96);
    // The junk after t0's end and the whole XFIL chunk are skipped, so the image matches the plain
    // file.
    for (auto& c : {MidiChunk("MTrk", t0junk.v), MidiChunk("XFIL", {1, 2, 3, 4, 5}), MidiChunk("MTrk", t1.v)})
        v.insert(v.end(), c.begin(), c.end());
    cMidiFile odd;
    LoadFile(odd, "odd.mid", v);
    ASSERT_NE(odd.Image(), nullptr);
    EXPECT_EQ(Events(odd), Events(plain));

    // A track that ends with its chunk, without End-of-Track, ends at its last event.
    cMidiTrack open;
    open.Ev(0, {0x90, 60, 100}).Ev(30, {0x80, 60, 0});
    cMidiFile noEnd;
    LoadFile(noEnd, "noend.mid", MidiFileBytes(0, 96, {open}));
    ASSERT_NE(noEnd.Image(), nullptr);
    // The missing end is added after the last event with delta 0.
    EXPECT_EQ(Events(noEnd), (std::vector<uint8_t>{0x00, 0x90, 60, 100, 30, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}));
}

TEST_F(MidiFileTest, SysexTooLargeForABufferIsLeftOutKeepingTime) {
    struct Case {
        unsigned n;  // data bytes of the message
        bool kept;
    } cases[] = {{5, true}, {23987, true}, {23988, false}, {70000, false}};
    for (auto& c : cases) {
        SCOPED_ROW(c.n);
        cMidiTrack t;
        t.Ev(0, {0x90, 60, 100}).Sysex(10, c.n).Ev(10, {0x80, 60, 0}).End(0);
        cMidiFile f;
        LoadFile(f, "sx.mid", MidiFileBytes(0, 96, {t}));
        ASSERT_NE(f.Image(), nullptr);
        auto ev = Events(f);
        if (c.kept) {
            EXPECT_GT(ev.size(), c.n);
            EXPECT_EQ(ev[4], 10);
            EXPECT_EQ(ev[5], 0xF0);
        } else {
            // The left-out message's delta of 10 is added to the note-off's 10, giving 20.
            EXPECT_EQ(ev, (std::vector<uint8_t>{0x00, 0x90, 60, 100, 20, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}));
            // The report names the size of each left-out message.
            EXPECT_TRUE(HasLine("Midi sx.mid Init 大きすぎるエクスクルーシブを省略(" + std::to_string(c.n) + ")"));
        }
    }
}

// ---- stream buffers

struct StreamEvent {
    uint32_t delta, event;
    std::vector<uint8_t> data;
};

// Each event is 12 bytes: a delta, a stream id that must be 0, and the event word. A long message
// is followed by its data, padded to a multiple of 4, so 6 bytes take 8.
std::vector<StreamEvent> Decode(const uint8_t* buf, int bytes) {
    std::vector<StreamEvent> out;
    for (int p = 0; p + 12 <= bytes;) {
        StreamEvent e{Le32(buf + p), Le32(buf + p + 8), {}};
        EXPECT_EQ(Le32(buf + p + 4), 0u);
        p += 12;
        if (e.event & mevt::LongMsg) {
            uint32_t n = e.event & mevt::ParmMask;
            e.data.assign(buf + p, buf + p + ((n + 3) & ~3u));
            p += (int)((n + 3) & ~3u);
        }
        out.push_back(e);
    }
    return out;
}

TEST_F(MidiFileTest, StreamEventsOfEachKind) {
    cMidiTrack t;
    // Tempo 0x07A120 goes into the event word. A short message packs status, then data, from the
    // low byte up, as in 0x10C2. A name at time 0 gives no event, and a later marker becomes a Nop
    // so its delta is kept. The end becomes a Nop with Callback and EndOfTrack.
    t.Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20})  // tempo
        .Ev(0, {0xFF, 0x03, 0x02, 'h', 'i'})        // name at 0: nothing
        .Ev(0, {0xC2, 0x10})                        // program change, one data byte
        .Ev(5, {0x92, 0x40, 0x7F})
        .Ev(7, {0xFF, 0x06, 0x01, 'm'})             // marker later on: keeps its time
        .Ev(3, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .Ev(4, {0xE2, 0x00, 0x40})
        .End(8);
    cMidiFile f;
    LoadFile(f, "kinds.mid", MidiFileBytes(0, 96, {t}));
    ASSERT_NE(f.Image(), nullptr);
    std::vector<uint8_t> buf(kMidiBufSize);
    int pos = kMidiHeadSize;
    int bytes = FillStreamBuffer(f.Image(), f.ImageEnd(), &pos, buf.data(), kMidiBufSize);
    EXPECT_EQ(pos, f.ImageEnd());

    std::vector<StreamEvent> expected = {
        {0, mevt::Tempo | 0x07A120, {}},
        {0, mevt::ShortMsg | 0x10C2, {}},
        {5, mevt::ShortMsg | 0x7F4092, {}},
        {7, mevt::Nop, {}},
        {3, mevt::LongMsg | 6, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x00, 0x00}},
        {4, mevt::ShortMsg | 0x4000E2, {}},
        {8, mevt::Nop | mevt::Callback | mevt::EndOfTrack, {}},
    };
    auto got = Decode(buf.data(), bytes);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(got[i].delta, expected[i].delta);
        EXPECT_EQ(got[i].event, expected[i].event);
        EXPECT_EQ(got[i].data, expected[i].data);
    }
    // Nothing is filled past the end.
    EXPECT_EQ(FillStreamBuffer(f.Image(), f.ImageEnd(), &pos, buf.data(), kMidiBufSize), 0);
}

// The time of a left-out message is added to the next event's: two long deltas together pass
// what one variable-length number holds, and the note-off and the end must still be played.
TEST_F(MidiFileTest, LeftOutSysexBetweenLongDeltasKeepsTheNoteOffAndTheEnd) {
    struct Case {
        unsigned sysexDelta, offDelta;
    } cases[] = {{0x0FFFFFFF, 0x0FFFFFFF}, {0x0FFFFFFF, 1}, {1, 0x0FFFFFFF}, {0x08000000, 0x08000000}};
    for (auto& c : cases) {
        SCOPED_ROW(std::to_string(c.sysexDelta) + "+" + std::to_string(c.offDelta));
        cMidiTrack t;
        t.Ev(0, {0x90, 60, 100}).Sysex(c.sysexDelta, 24500).Ev(c.offDelta, {0x80, 60, 0}).End(0);
        cMidiFile f;
        LoadFile(f, "sx.mid", MidiFileBytes(0, 96, {t}));
        ASSERT_NE(f.Image(), nullptr);
        // 0x0FFFFFFF + 0x0FFFFFFF does not fit one number, so the image writes the longest delta,
        // then an empty meta event (FF 01 00), then the rest of the delta before the note-off.
        if (c.sysexDelta == 0x0FFFFFFF && c.offDelta == 0x0FFFFFFF) {
            // The longest delta, then a meta that plays nothing for the rest.
            EXPECT_EQ(Events(f), (std::vector<uint8_t>{0x00, 0x90, 60, 100, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00,
                                                       0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}));
        }
        std::vector<uint8_t> buf(kMidiBufSize);
        int pos = kMidiHeadSize;
        const int bytes = FillStreamBuffer(f.Image(), f.ImageEnd(), &pos, buf.data(), kMidiBufSize);
        EXPECT_EQ(pos, f.ImageEnd());
        // Times add up in 64 bits, so sums past 0x0FFFFFFF can be compared exactly.
        uint64_t time = 0, offAt = 0;
        bool ended = false;
        for (const StreamEvent& e : Decode(buf.data(), bytes)) {
            time += e.delta;
            if (e.event == (mevt::ShortMsg | 0x80 | 60 << 8)) offAt = time;
            if (e.event == (mevt::Nop | mevt::Callback | mevt::EndOfTrack)) ended = true;
        }
        EXPECT_EQ(offAt, (uint64_t)c.sysexDelta + c.offDelta);
        EXPECT_TRUE(ended);
    }
}

TEST_F(MidiFileTest, BuffersEndWithACallbackAndTogetherHoldThePiece) {
    struct Case {
        int notes, bufSize;
        // MidiNotes(n) gives n+2 events (tempo, notes, end), and each event here is a 12-byte
        // short event. 2999 notes make 3001 events: 2000 + 1001. 1999 notes make 2001 events: 2000
        // + 1. 1998 notes make 2000, which fit in one buffer. A 36-byte buffer holds 3 events, so
        // 11 events split 3, 3, 3, 2.
        std::vector<int> eventsPerBuffer;  // tempo and end event included
    } cases[] = {
        {10, kMidiBufSize, {12}},
        {2999, kMidiBufSize, {2000, 1001}},
        {1999, kMidiBufSize, {2000, 1}},  // the end event does not fit behind the last note
        {1998, kMidiBufSize, {2000}},
        {9, 36, {3, 3, 3, 2}},
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.notes);
        cMidiFile f;
        LoadFile(f, "n.mid", MidiNotes(c.notes));
        ASSERT_NE(f.Image(), nullptr);
        std::vector<uint8_t> buf((size_t)c.bufSize);
        int pos = kMidiHeadSize;
        uint64_t time = 0;
        std::vector<int> counts;
        bool ended = false;
        // The 100-buffer limit stops the loop if pos ever fails to move forward.
        while (pos < f.ImageEnd() && counts.size() < 100) {
            int bytes = FillStreamBuffer(f.Image(), f.ImageEnd(), &pos, buf.data(), c.bufSize);
            auto ev = Decode(buf.data(), bytes);
            ASSERT_FALSE(ev.empty());
            for (size_t i = 0; i < ev.size(); i++) {
                time += ev[i].delta;
                // Only the last event of each buffer carries Callback.
                EXPECT_EQ((ev[i].event & mevt::Callback) != 0, i + 1 == ev.size()) << i;
                ended = (ev[i].event & mevt::ParmMask) == mevt::EndOfTrack && (ev[i].event & mevt::Nop);
            }
            counts.push_back((int)ev.size());
        }
        EXPECT_EQ(counts, c.eventsPerBuffer);
        EXPECT_TRUE(ended);
        // Each note is 24 ticks after the one before, and tempo and end add 0, so the whole piece
        // lasts 24 × notes.
        EXPECT_EQ(time, 24u * (unsigned)c.notes);
    }
}

}  // namespace
