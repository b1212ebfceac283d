// DirectSound effects under Wine's null sound device: WAVE files written by the tests, copies
// played in turn, volumes, failures, and a game that stays silent without DirectSound.
#include "game/graphics/ds_sound.h"
#include "common/log.h"
#include "tests/game/graphics/wave_builder.h"
#include "tests/support/test_support.h"
#include "tests/support/win32/process_windows.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>

namespace {
bool ECHas(const char* text) { return FileText("EC_Test.txt").find(text) != std::string::npos; }

// snprintf truncates a path that is too long for szFileName and always ends the name with a null.
SEDEF Def(const char* path, int copies, int volume) {
    SEDEF d{};
    snprintf(d.szFileName, sizeof d.szFileName, "%s", path);
    d.nCopies = copies;
    d.nVolume = volume;
    return d;
}

// s starts at 0, so a failed GetStatus reads as "not playing".
DWORD Status(IDirectSoundBuffer* b) {
    DWORD s = 0;
    b->GetStatus(&s);
    return s;
}
// Returns the play position in bytes; the write cursor is discarded.
DWORD PlayCursor(IDirectSoundBuffer* b) {
    DWORD play = 0, write = 0;
    b->GetCurrentPosition(&play, &write);
    return play;
}
}  // namespace

class SoundWin32Test : public ScratchTest {
protected:
    // Faults are reset before each test so a fault set by one test cannot leak into the next. The
    // window only supplies the handle that DS_Init takes.
    void SetUp() override {
        ScratchTest::SetUp();
        ECLogInit(TRUE, "EC_Test.txt");
        g_DSTestFaults = DSTESTFAULTS{};
        m_hWnd = CreateWindowA("STATIC", "B4SoundTest", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        // Two seconds of samples: a playing copy is still playing when the test looks.
        PutFile("long.wav", PcmWave(1, 22050, Samples(44100)));
        // long.wav holds 44100 8-bit mono samples at 22050 Hz, which is two seconds. short.wav
        // holds 1001 samples, so its buffer is 1001 bytes.
        PutFile("short.wav", PcmWave(1, 11025, Samples(1001)));
    }
    // DirectSound is released while the window it was opened with still exists, and faults are
    // cleared only after that release.
    void TearDown() override {
        DS_Release();
        g_DSTestFaults = DSTESTFAULTS{};
        DestroyWindow(m_hWnd);
        ScratchTest::TearDown();
    }
    // Asks for a 22050 Hz, 8-bit, mono primary buffer, the format the first test reads back. A
    // nonzero result means success.
    bool Init() { return DS_Init(m_hWnd, 22050, 8, 1) != 0; }
    HWND m_hWnd = nullptr;
    // m_SE[i] is loaded from m_Def[i]; the two vectors are indexed in step.
    std::vector<SEDATA> m_SE;
    std::vector<SEDEF> m_Def;
};

TEST_F(SoundWin32Test, OpensWithTheFixedPrimaryFormat) {
    ASSERT_TRUE(Init());
    ASSERT_NE(nullptr, g_lpDS);
    ASSERT_NE(nullptr, g_lpDSPrimary);
    WAVEFORMATEX wf{};
    DWORD n = 0;
    ASSERT_EQ(DS_OK, g_lpDSPrimary->GetFormat(&wf, sizeof wf, &n));
    EXPECT_EQ(WAVE_FORMAT_PCM, wf.wFormatTag);
    EXPECT_EQ(22050u, wf.nSamplesPerSec);
    EXPECT_EQ(8, wf.wBitsPerSample);
    EXPECT_EQ(1, wf.nChannels);
    DSBCAPS caps{};
    caps.dwSize = sizeof caps;
    g_lpDSPrimary->GetCaps(&caps);
    EXPECT_TRUE(caps.dwFlags & DSBCAPS_PRIMARYBUFFER);
    // Releasing sets both globals back to null, so a later DS_Init starts clean.
    DS_Release();
    EXPECT_EQ(nullptr, g_lpDS);
    EXPECT_EQ(nullptr, g_lpDSPrimary);
}

TEST_F(SoundWin32Test, LoadsWaveFilesIntoCopies) {
    ASSERT_TRUE(Init());
    // Rows 0 and 2 share long.wav but get their own copies, three and two.
    m_Def = {Def("long.wav", 3, 0), Def("short.wav", 1, -700), Def("long.wav", 2, 0)};
    m_SE.resize(3);
    // A last argument of 0 leaves each definition's own volume in place.
    EXPECT_EQ(1, DS_LoadAll(m_SE, m_Def, 0));
    const int copies[] = {3, 1, 2};
    for (int i = 0; i < 3; i++) {
        SCOPED_ROW(i);
        EXPECT_EQ(copies[i], m_SE[i].nCount);
        // Every effect starts its round-robin at copy 0.
        EXPECT_EQ(0, m_SE[i].nNext);
        EXPECT_STREQ(m_Def[i].szFileName, m_SE[i].szFileName);
        for (int k = 0; k < copies[i]; k++) EXPECT_NE(nullptr, m_SE[i].lpBuffer[k]);
    }
    // The file's own format and samples, shared by the duplicates.
    auto samples = Samples(1001);
    IDirectSoundBuffer* b = m_SE[1].lpBuffer[0];
    WAVEFORMATEX wf{};
    b->GetFormat(&wf, sizeof wf, nullptr);
    EXPECT_EQ(11025u, wf.nSamplesPerSec);
    DSBCAPS caps{};
    caps.dwSize = sizeof caps;
    b->GetCaps(&caps);
    // 1001 bytes for 1001 8-bit mono samples: one byte each.
    EXPECT_EQ(1001u, caps.dwBufferBytes);
    EXPECT_TRUE(caps.dwFlags & DSBCAPS_STATIC);
    EXPECT_TRUE(caps.dwFlags & DSBCAPS_CTRLVOLUME);
    EXPECT_FALSE(caps.dwFlags & DSBCAPS_GLOBALFOCUS);
    void *p1, *p2;
    DWORD n1, n2;
    // Locking the entire buffer returns all its bytes in the first region, and those bytes must
    // equal the file's samples.
    ASSERT_EQ(DS_OK, b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER));
    EXPECT_EQ(samples, std::vector<uint8_t>((uint8_t*)p1, (uint8_t*)p1 + n1));
    b->Unlock(p1, n1, p2, n2);
    // The definition's own volume, on every copy.
    EXPECT_EQ(-700, DS_GetVolume(&m_SE[1], 0));
    // Copy 2 of effect 0 carries definition 0's volume of 0.
    EXPECT_EQ(0, DS_GetVolume(&m_SE[0], 2));
}

TEST_F(SoundWin32Test, VolumeOverrideReplacesTheDefinitions) {
    ASSERT_TRUE(Init());
    m_Def = {Def("short.wav", 2, -700), Def("short.wav", 1, 0)};
    m_SE.resize(2);
    // The level-4 override gives -800 to every copy of every effect, replacing both -700 and 0.
    DS_LoadAll(m_SE, m_Def, SEVolumeOfLevel(4));
    EXPECT_EQ(-800, DS_GetVolume(&m_SE[0], 0));
    EXPECT_EQ(-800, DS_GetVolume(&m_SE[0], 1));
    EXPECT_EQ(-800, DS_GetVolume(&m_SE[1], 0));
    // Loading again fills only the effects that have no copies.
    DS_ReleaseSE(&m_SE[1]);
    EXPECT_EQ(0, m_SE[1].nCount);
    IDirectSoundBuffer* kept = m_SE[0].lpBuffer[0];
    // Effect 0 still has copies, so it keeps its buffer and its -800. Only effect 1 is loaded,
    // with the level-10 value.
    DS_LoadAll(m_SE, m_Def, SEVolumeOfLevel(10));
    EXPECT_EQ(kept, m_SE[0].lpBuffer[0]);
    EXPECT_EQ(-800, DS_GetVolume(&m_SE[0], 0));
    EXPECT_EQ(1, m_SE[1].nCount);
    EXPECT_EQ(0, DS_GetVolume(&m_SE[1], 0));  // level 10 keeps the definition's own
}

TEST_F(SoundWin32Test, EffectWithoutADefinitionRowIsACheckedAccess) {
    // The recording platform counts the posts made on checked-access errors.
    cRecordingPlatform plat;
    ASSERT_TRUE(Init());
    m_Def = {Def("short.wav", 1, 0)};
    m_SE.resize(2);
    DS_LoadAll(m_SE, m_Def, 0);
    // m_Def has one row but m_SE has two, so row 1 is an out-of-range access. It is logged and
    // posted once.
    EXPECT_TRUE(ECHas("err V[1] ( 1 , 272 )"));
    EXPECT_EQ(1, plat.posts);
    EXPECT_EQ(1, m_SE[1].nCount);  // row 0 stands in, as every checked access of the game does
    // The cursor sound of an effect index past the table plays effect 0.
    short input = 0x1;
    // Effect index 5 is past the two-entry table: a second post is made and effect 0 plays
    // instead.
    DS_PlayCursorSE(&input, 1, 5);
    EXPECT_EQ(2, plat.posts);
    EXPECT_TRUE(Status(m_SE[0].lpBuffer[0]) & DSBSTATUS_PLAYING);
}

TEST_F(SoundWin32Test, FourthPlayOfThreeCopiesRestartsCopyZero) {
    ASSERT_TRUE(Init());
    m_Def = {Def("long.wav", 3, 0)};
    m_SE.resize(1);
    DS_LoadAll(m_SE, m_Def, 0);
    ASSERT_EQ(3, m_SE[0].nCount);
    IDirectSoundBuffer** c = m_SE[0].lpBuffer;
    for (int k = 0; k < 3; k++) EXPECT_FALSE(Status(c[k]) & DSBSTATUS_PLAYING);
    // After the first, second and third plays nNext is 1, 2 and 0; the third play wraps.
    const int next[] = {1, 2, 0};
    for (int k = 0; k < 3; k++) {
        DS_Play(&m_SE[0], 0);
        EXPECT_EQ(next[k], m_SE[0].nNext);
        EXPECT_TRUE(Status(c[k]) & DSBSTATUS_PLAYING) << k;
    }
    // Copy 0 has moved on by now; the fourth play rewinds it.
    DWORD before = 0;
    // Waits up to 5000 ms for copy 0 to pass byte 8000 of its 44100, so a rewind can be seen while
    // it still plays.
    ASSERT_TRUE(WaitFor([&] { return (before = PlayCursor(c[0])) >= 8000; }, 5000)) << before;
    // nNext is 0, so copy 0 is restarted from the start and nNext moves on to 1.
    DS_Play(&m_SE[0], 0);
    EXPECT_EQ(1, m_SE[0].nNext);
    EXPECT_TRUE(Status(c[0]) & DSBSTATUS_PLAYING);
    EXPECT_LT(PlayCursor(c[0]), before);
    EXPECT_TRUE(Status(c[1]) & DSBSTATUS_PLAYING);  // the others play on
    EXPECT_TRUE(Status(c[2]) & DSBSTATUS_PLAYING);
    EXPECT_FALSE(Status(c[0]) & DSBSTATUS_LOOPING);
    // This play uses copy 1, the next in turn, and the looping flag reaches that buffer.
    DS_Play(&m_SE[0], DSBPLAY_LOOPING);  // the flags go to the buffer
    EXPECT_TRUE(Status(c[1]) & DSBSTATUS_LOOPING);
}

TEST_F(SoundWin32Test, CursorSoundPlaysOncePerAxis) {
    ASSERT_TRUE(Init());
    m_Def = {Def("long.wav", 3, 0), Def("long.wav", 1, 0)};
    m_SE.resize(2);
    DS_LoadAll(m_SE, m_Def, 0);
    struct Case { short input; int mode, index, next0; };
    // Trace of nNext for effect 0: 0, 0 (no play), 1, 0 (two plays: 1+2 wraps to 0), 1, 1 (0x8
    // plays nothing in mode 1), 1 (effect 1 plays instead).
    const Case cases[] = {
        {0x1, 2, 0, 0},  // left/right ignored by mode 2
        {0x4, 2, 0, 1},
        {0x5, 3, 0, 0},  // both axes: two copies
        {0x2, 1, 0, 1},
        {0x8, 1, 0, 1},
        {0x1, 1, 1, 1},  // another effect
    };
    for (const Case& c : cases) {
        // input*10+mode labels each row, so for example 0x5 in mode 3 is row 53.
        SCOPED_ROW(c.input * 10 + c.mode);
        DS_PlayCursorSE(&c.input, c.mode, c.index);
        EXPECT_EQ(c.next0, m_SE[0].nNext);
    }
    EXPECT_TRUE(Status(m_SE[1].lpBuffer[0]) & DSBSTATUS_PLAYING);
}

TEST_F(SoundWin32Test, VolumesClampAndFollowTheCopy) {
    ASSERT_TRUE(Init());
    m_Def = {Def("short.wav", 2, 0)};
    m_SE.resize(1);
    DS_LoadAll(m_SE, m_Def, 0);
    SEDATA* se = &m_SE[0];
    // A last argument of 0 sets the volume outright. 1 adds to the current one, so -9800-500 =
    // -10300, which is clamped to -10000.
    EXPECT_EQ(-9800, DS_SetVolume(se, 1, -9800, 0));
    EXPECT_EQ(-10000, DS_SetVolume(se, 1, -500, 1));
    EXPECT_EQ(-10000, DS_GetVolume(se, 1));
    EXPECT_EQ(0, DS_GetVolume(se, 0));  // each copy has its own
    // Relative again: -10000+1000 = -9000. The next absolute 500 is clamped to the upper bound of
    // 0.
    EXPECT_EQ(-9000, DS_SetVolume(se, 1, 1000, 1));
    EXPECT_EQ(0, DS_SetVolume(se, 1, 500, 0));
    EXPECT_EQ(0, DS_GetVolume(se, 1));
    // No such copy: nothing happens.
    EXPECT_EQ(0, DS_SetVolume(se, 2, -100, 0));
    EXPECT_EQ(0, DS_SetVolume(se, -1, -100, 0));
    EXPECT_EQ(0, DS_GetVolume(se, 5));
}

TEST_F(SoundWin32Test, BadFilesLeaveTheEffectSilent) {
    ASSERT_TRUE(Init());
    auto samples = Samples(100);
    // Format tag 3 is not PCM. cut.wav loses its last 30 bytes, nodata.wav has no data chunk, and
    // text.wav is not a RIFF file.
    PutFile("float.wav", Riff("WAVE", {Chunk("fmt ", FormatData(3, 1, 22050, 32)), Chunk("data", samples)}));
    auto whole = PcmWave(1, 22050, samples);
    PutFile("cut.wav", std::vector<uint8_t>(whole.begin(), whole.end() - 30));
    PutFile("nodata.wav", Riff("WAVE", {Chunk("fmt ", FormatData(1, 1, 22050, 8))}));
    PutFile("text.wav", {'h', 'e', 'l', 'l', 'o'});
    // empty.wav reads correctly but has no samples, so only the buffer creation fails. short.wav
    // with 0 copies fails at allocation.
    PutFile("empty.wav", Riff("WAVE", {Chunk("fmt ", FormatData(1, 1, 22050, 8)), Chunk("data", {})}));
    struct Case { const char* file; int copies; const char* line; };
    const Case cases[] = {
        {"float.wav", 1, "float.wav読み込み失敗！"},
        {"cut.wav", 2, "cut.wav読み込み失敗！"},
        {"nodata.wav", 1, "nodata.wav読み込み失敗！"},
        {"text.wav", 1, "text.wav読み込み失敗！"},
        {"missing.wav", 3, "missing.wav読み込み失敗！"},
        {"empty.wav", 1, "empty.wav生成失敗！"},  // DirectSound makes no empty buffer
        {"short.wav", 0, "short.wavのメモリ確保失敗！"},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.file);
        SEDATA se{};
        // Every failure leaves the effect with no copies and a null buffer array, so the later
        // calls are no-ops.
        EXPECT_FALSE(DS_CreateSE(&se, c.file, c.copies, 0));
        EXPECT_TRUE(ECHas(c.line));
        EXPECT_EQ(0, se.nCount);
        EXPECT_EQ(nullptr, se.lpBuffer);
        DS_Play(&se, 0);  // silent, no crash
        EXPECT_EQ(0, DS_GetVolume(&se, 0));
    }
    // A missing file is also written to the report file, not only to the log.
    EXPECT_NE(std::string::npos, FileText("Report_Test.txt").find("missing.wav読み込み失敗！"));
}

// If DirectSound cannot be created, every later call returns at once without touching a buffer,
// and no read is attempted.
TEST_F(SoundWin32Test, SilentWhenDirectSoundCannotStart) {
    g_DSTestFaults.bFailCreate = 1;
    EXPECT_FALSE(Init());
    EXPECT_EQ(nullptr, g_lpDS);
    EXPECT_TRUE(ECHas("DIRECTSOUNDCREATE_ERR!"));
    m_Def = {Def("long.wav", 3, 0)};
    m_SE.resize(1);
    // DS_LoadAll still returns 1 but loads no copies.
    EXPECT_EQ(1, DS_LoadAll(m_SE, m_Def, 0));
    EXPECT_EQ(0, m_SE[0].nCount);
    EXPECT_EQ(nullptr, m_SE[0].lpBuffer);
    DS_Play(&m_SE[0], 0);
    short input = 0xF;
    DS_PlayCursorSE(&input, 3, 0);
    EXPECT_EQ(0, DS_SetVolume(&m_SE[0], 0, -100, 0));
    EXPECT_EQ(0, DS_GetVolume(&m_SE[0], 0));
    EXPECT_TRUE(DS_CreateSE(&m_SE[0], "long.wav", 3, 0));  // returns at once
    EXPECT_EQ(0, m_SE[0].nCount);
    DS_ReleaseSE(&m_SE[0]);
    DS_Release();
    // No file was read, so no read-failure line appears.
    EXPECT_EQ(std::string::npos, FileText("EC_Test.txt").find("読み込み失敗"));
}

// For each image, the memory reader and the file reader must agree on success. When both succeed
// they must agree on format bytes and samples.
TEST_F(SoundWin32Test, MultimediaReaderAgreesWithTheChunkWalk) {
    auto samples = Samples(77);
    struct Case { const char* name; std::vector<uint8_t> image; };
    // The cases cover a LIST chunk before a 16-bit stereo 8000 Hz format, data before the format,
    // a non-WAVE form, and a data chunk that claims 5000 bytes past the end.
    const Case cases[] = {
        {"plain", PcmWave(1, 22050, samples)},
        {"list first", Riff("WAVE", {Chunk("LIST", {'I', 'N', 'F', 'O', 7}), Chunk("fmt ", FormatData(1, 2, 8000, 16, 0)),
                                      Chunk("data", samples)})},
        {"float", Riff("WAVE", {Chunk("fmt ", FormatData(3, 1, 22050, 32)), Chunk("data", samples)})},
        {"no data", Riff("WAVE", {Chunk("fmt ", FormatData(1, 1, 22050, 8))})},
        {"data before format", Riff("WAVE", {Chunk("data", samples), Chunk("fmt ", FormatData(1, 1, 22050, 8))})},
        {"not wave", Riff("AVI ", {Chunk("fmt ", FormatData(1, 1, 22050, 8)), Chunk("data", samples)})},
        {"data past the end", Riff("WAVE", {Chunk("fmt ", FormatData(1, 1, 22050, 8)), Chunk("data", samples, 5000)})},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        PutFile("x.wav", c.image);
        WAVEDATA a, b;
        cMemRiffReader r(c.image.data(), c.image.size());
        BOOL mem = DS_ReadWaveFrom(r, &a);
        BOOL file = DS_ReadWave("x.wav", &b);
        EXPECT_EQ(mem, file);
        // Waves are freed only when both reads succeeded, since the failing cases have nothing to
        // free.
        if (mem && file) {
            EXPECT_EQ(0, memcmp(&a.fmt, &b.fmt, sizeof a.fmt));
            ASSERT_EQ(a.dwSize, b.dwSize);
            EXPECT_EQ(0, memcmp(a.lpData, b.lpData, a.dwSize));
            DS_FreeWave(&a);
            DS_FreeWave(&b);
        }
    }
}
