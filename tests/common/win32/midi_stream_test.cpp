// MIDI streams on WinMM: the stream thread's refills and loop restarts, pausing against
// stopping, and the end of the thread before the stream is freed.
#include "common/midi_stream.h"
#include "tests/common/midi_builder.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstring>

namespace {

// Opens the stream's insides to the tests: its headers, thread and position.
class cTestStream : public cMidiStream {
public:
    using cMidiStream::cMidiStream;
    MIDIHDR* Hdr(int i) { return &m_pHdr[i]; }
    DWORD ThreadId() const { return m_dwThreadId; }
    HANDLE Thread() const { return m_hThread; }
    int Next() const { return m_nNext; }
    // Offset in buffer i of its last event (the one that carries the callback).
    DWORD LastEventOffset(int i) {
        MIDIHDR& h = *Hdr(i);
        DWORD off = 0, last = 0;
        while (off + 12 <= h.dwBytesRecorded) {
            DWORD ev;
            memcpy(&ev, h.lpData + off + 8, 4);
            last = off;
            off += 12 + ((ev & mevt::LongMsg) ? (((ev & mevt::ParmMask) + 3) & ~3u) : 0);
        }
        return last;
    }
    // Sends the stream's thread the callback of the event at offset in buffer i.
    void Callback(int i, DWORD offset) {
        Hdr(i)->dwOffset = offset;
        ASSERT_TRUE(PostThreadMessageA(m_dwThreadId, MM_MOM_POSITIONCB, 0, (LPARAM)Hdr(i)));
    }
};

// These tests play the part of the system: they send the stream thread its callbacks. With a
// MIDI output present the real stream would send its own as well.
class MidiStreamTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        if (midiOutGetNumDevs() != 0) GTEST_SKIP() << "a MIDI output plays here";
        PutFile("short.mid", MidiNotes(10));
        PutFile("long.mid", MidiNotes(5000));  // three buffers' worth
    }
};

TEST_F(MidiStreamTest, OpenQueuesTheFirstBufferAndStaysStopped) {
    cTestStream s("long.mid");
    ASSERT_NE(s.Image(), nullptr);
    EXPECT_NE(s.Thread(), nullptr);
    EXPECT_EQ(s.State(), cMidiStream::kStopped);
    EXPECT_EQ(s.Pos(), kMidiHeadSize + 7 + 4 * 1999);  // tempo (7 bytes), then 1999 notes of 4
    EXPECT_EQ(s.Hdr(0)->dwBytesRecorded, (DWORD)kMidiBufSize);
    EXPECT_EQ(s.Next(), 1);
    auto lines = ReportLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Midi long.mid Open ", 0), 0u) << lines[0];
}

TEST_F(MidiStreamTest, CallbackOfABufferRefillsTheNextOne) {
    cTestStream s("long.mid");
    int before = s.Pos();
    s.Callback(0, 0);
    ASSERT_TRUE(WaitFor([&] { return s.Pos() > before && s.Next() == 0; }, 5000));  // buffer 1 went out
    // Another header than the stream's own is not read.
    MIDIHDR stranger = {};
    int pos = s.Pos();
    ASSERT_TRUE(PostThreadMessageA(s.ThreadId(), MM_MOM_POSITIONCB, 0, (LPARAM)&stranger));
    // The thread takes its messages in order: once a quit posted after it has ended the thread,
    // the stranger has been seen.
    ASSERT_TRUE(PostThreadMessageA(s.ThreadId(), WM_QUIT, 0, 0));
    EXPECT_EQ(WaitForSingleObject(s.Thread(), 5000), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(s.Pos(), pos);
}

TEST_F(MidiStreamTest, EndEventStopsAndRewindsAndRestartsOnlyWhenLooping) {
    for (BOOL loop : {FALSE, TRUE}) {
        SCOPED_ROW(loop);
        cTestStream s("short.mid");
        ASSERT_EQ(s.Pos(), s.ImageEnd());  // the whole piece is in buffer 0
        s.Restart(loop);
        s.Stop(TRUE);
        ASSERT_EQ(s.State(), cMidiStream::kPaused);
        s.Callback(0, s.LastEventOffset(0));
        int want = loop ? cMidiStream::kPlaying : cMidiStream::kStopped;
        EXPECT_TRUE(WaitFor([&] { return s.State() == want; }, 5000)) << s.State();
        EXPECT_EQ(s.Looping(), loop);
    }
}

TEST_F(MidiStreamTest, PauseKeepsThePlaceStopGoesBackToTheStart) {
    cTestStream s("long.mid");
    s.Restart(FALSE);
    EXPECT_EQ(s.State(), cMidiStream::kPlaying);
    int playing = s.Pos();  // the second buffer was queued at the start
    EXPECT_GT(playing, kMidiHeadSize + kMidiBufSize / 12 * 4);

    s.Stop(TRUE);
    EXPECT_EQ(s.State(), cMidiStream::kPaused);
    s.Restart(FALSE);
    EXPECT_EQ(s.State(), cMidiStream::kPlaying);
    EXPECT_EQ(s.Pos(), playing);  // nothing queued again: it goes on where it was

    s.Stop(TRUE);  // a pause only while playing
    s.Stop(TRUE);
    EXPECT_EQ(s.State(), cMidiStream::kPaused);
    s.Stop(FALSE);
    EXPECT_EQ(s.State(), cMidiStream::kStopped);
    EXPECT_LT(s.Pos(), playing);  // rewound, and the first buffer queued again
}

TEST_F(MidiStreamTest, StreamThreadHasEndedWhenTheStreamIsGone) {
    for (int i = 0; i < 20; i++) {
        SCOPED_ROW(i);
        auto* s = new cTestStream("long.mid");
        s->Restart(TRUE);
        HANDLE dup = nullptr;
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), s->Thread(), GetCurrentProcess(), &dup, SYNCHRONIZE, FALSE, 0));
        if (i % 2) s->Callback(0, 0);  // a refill may still be on its way
        delete s;
        EXPECT_EQ(WaitForSingleObject(dup, 0), WAIT_OBJECT_0);
        CloseHandle(dup);
    }
}

TEST_F(MidiStreamTest, StreamWithoutImageHasNoThread) {
    PutFile("bad.mid", {'M', 'T', 'h', 'd'});
    cTestStream s("bad.mid");
    EXPECT_EQ(s.Image(), nullptr);
    EXPECT_EQ(s.Thread(), nullptr);
    s.Restart(TRUE);
    s.Stop(FALSE);
    EXPECT_EQ(s.State(), cMidiStream::kStopped);
}

TEST(MidiStreamErrorText, IsAlwaysAText) {
    for (unsigned code : {(unsigned)MMSYSERR_INVALHANDLE, (unsigned)MIDIERR_NODEVICE, 0xFFFFu, 0x7FFFFFFFu}) {
        SCOPED_ROW(code);
        const char* t = cMidiStream::ErrorText(code);
        ASSERT_NE(t, nullptr);
        size_t n = strnlen(t, 512);
        EXPECT_GT(n, 0u);
        EXPECT_LT(n, 512u);
    }
}

}  // namespace
