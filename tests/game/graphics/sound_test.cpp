// Sound-effect arithmetic and the WAVE chunk walk over file images in memory.
#include "game/graphics/ds_sound.h"
#include "tests/game/graphics/wave_builder.h"
#include "tests/support/test_support.h"

namespace {
// DS_ReadWaveFrom reports success as non-zero.
bool ReadImage(const std::vector<uint8_t>& image, WAVEDATA* out) {
    cMemRiffReader r(image.data(), image.size());
    return DS_ReadWaveFrom(r, out) != 0;
}
}  // namespace

TEST(SoundTest, VolumeTableOfTheOptionLevels) {
    const int expect[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
    for (int level = 0; level <= 10; level++) {
        SCOPED_ROW(level);
        EXPECT_EQ(expect[level], g_nSEVolumeTable[level]);
        EXPECT_EQ(expect[level], SEVolumeOfLevel(level));
    }
    // Out-of-range levels take the nearest end of the table: -1 gives -10000 and 11 gives 0.
    EXPECT_EQ(-10000, SEVolumeOfLevel(-1));  // levels from a damaged file stay in the table
    EXPECT_EQ(0, SEVolumeOfLevel(11));
}

// Level 1 adds the volume to the current one. Every result is held within [-10000, 0]: -9800 - 500
// = -10300 becomes -10000.
TEST(SoundTest, VolumesAreClamped) {
    struct Case { int current, volume, relative, expect; };
    const Case cases[] = {
        {-9800, -500, 1, -10000},  // relative below the floor
        {-100, 300, 1, 0},         // a positive result is clamped to 0
        {-2000, 500, 1, -1500},
        {-2000, -500, 0, -500},    // absolute ignores the current volume
        {0, -20000, 0, -10000},
        {0, 1, 0, 0},
        {-5000, -500, 2, -500},    // only 1 means relative
        {-10000, -2147483647 - 1, 1, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.volume);
        EXPECT_EQ(c.expect, DSVolumeResult(c.current, c.volume, c.relative));
    }
}

TEST(SoundTest, CopiesPlayInTurn) {
    int next = 0;
    const int order[] = {1, 2, 0, 1, 2, 0};
    // The next copy is the one after the current, wrapping at the count: 2 goes back to 0 with
    // three copies.
    for (int expect : order) EXPECT_EQ(expect, next = DSNextCopy(next, 3));
    EXPECT_EQ(0, DSNextCopy(0, 1));
    // A count of 0 still gives 0.
    EXPECT_EQ(0, DSNextCopy(0, 0));
}

TEST(SoundTest, CursorSoundFollowsTheModeAxes) {
    struct Case { uint16_t input; int mode, plays; };
    // Mode 1 reacts to bits 0x1 and 0x2, and mode 2 to 0x4 and 0x8. Each axis plays once however
    // many of its bits are set (0x3 plays once). Mode 3 counts both axes, mode 0 neither, and 0x10
    // is ignored.
    const Case cases[] = {
        {0x1, 1, 1}, {0x2, 1, 1}, {0x3, 1, 1}, {0x4, 1, 0}, {0x8, 1, 0},
        {0x4, 2, 1}, {0x8, 2, 1}, {0x1, 2, 0},
        {0x5, 3, 2},  // both axes: the effect plays twice
        {0xA, 3, 2}, {0x2, 3, 1}, {0x10, 3, 0}, {0xF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.input * 10 + c.mode);
        EXPECT_EQ(c.plays, DSCursorPlays(c.input, c.mode));
    }
}

TEST(SoundTest, ReadsPcmWaveImages) {
    // 101 samples give the data chunk an odd size.
    auto samples = Samples(101);
    struct Case { const char* name; std::vector<uint8_t> image; int channels, bits; uint16_t cbSize; };
    const Case cases[] = {
        {"plain", PcmWave(1, 22050, samples), 1, 8, 0},
        {"stereo 16-bit", Riff("WAVE", {Chunk("fmt ", FormatData(1, 2, 44100, 16)), Chunk("data", samples)}), 2, 16, 0},
        // Chunks before and between are skipped, odd sizes padded.
        {"list and fact", Riff("WAVE", {Chunk("LIST", {'I', 'N', 'F', 'O', 1, 2, 3}), Chunk("fmt ", FormatData(1, 1, 11025, 8, 0)),
                                         Chunk("fact", {1, 2, 3}), Chunk("data", samples)}), 1, 8, 0},
        // A longer format keeps its first 20 bytes.
        {"long format", Riff("WAVE", {Chunk("fmt ", Bytes().raw(FormatData(1, 1, 8000, 8, 22)).raw(std::vector<uint8_t>(22, 9))),
                                       Chunk("data", samples)}), 1, 8, 22},
        // A RIFF of another form before the WAVE one.
        {"other riff first", Bytes().raw(Riff("AVI ", {Chunk("junk", {1})})).raw(PcmWave(1, 22050, samples)), 1, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        WAVEDATA w;
        ASSERT_TRUE(ReadImage(c.image, &w));
        EXPECT_EQ(1, w.fmt.wFormatTag);
        EXPECT_EQ(c.channels, w.fmt.nChannels);
        EXPECT_EQ(c.bits, w.fmt.wBitsPerSample);
        // nBlockAlign is derived as channels * bits / 8, for example 2 * 16 / 8 = 4.
        EXPECT_EQ(c.channels * c.bits / 8, w.fmt.nBlockAlign);
        EXPECT_EQ(c.cbSize, w.fmt.cbSize);
        // dwSize is the sample count, without the pad byte.
        ASSERT_EQ(samples.size(), w.dwSize);
        EXPECT_EQ(samples, std::vector<uint8_t>(w.lpData, w.lpData + w.dwSize));
        // Freeing clears lpData, so a second free finds nothing.
        DS_FreeWave(&w);
        EXPECT_EQ(nullptr, w.lpData);
    }
}

TEST(SoundTest, MalformedWaveImagesFail) {
    auto samples = Samples(64);
    auto fmt = Chunk("fmt ", FormatData(1, 1, 22050, 8));
    auto data = Chunk("data", samples);
    std::vector<uint8_t> whole = PcmWave(1, 22050, samples);
    struct Case { const char* name; std::vector<uint8_t> image; };
    const Case cases[] = {
        {"empty", {}},
        {"not riff", Bytes().raw({'R', 'I', 'F', 'X'}).raw(std::vector<uint8_t>(whole.begin() + 4, whole.end()))},
        {"not wave", Riff("WAVX", {fmt, data})},
        {"float samples", Riff("WAVE", {Chunk("fmt ", FormatData(3, 1, 22050, 32)), data})},
        {"extensible", Riff("WAVE", {Chunk("fmt ", FormatData(0xFFFE, 1, 22050, 8, 22)), data})},
        {"no format", Riff("WAVE", {data})},
        {"short format", Riff("WAVE", {Chunk("fmt ", {1, 0, 1, 0, 0x22, 0x56, 0, 0}), data})},
        {"no data", Riff("WAVE", {fmt})},
        {"data before format", Riff("WAVE", {data, fmt})},
        {"data past the end", Riff("WAVE", {fmt, Chunk("data", samples, 100000)})},
        {"data size 4 GiB", Riff("WAVE", {fmt, Chunk("data", samples, 0xFFFFFFFF)})},
        {"truncated samples", std::vector<uint8_t>(whole.begin(), whole.end() - 10)},
        {"truncated header", std::vector<uint8_t>(whole.begin(), whole.begin() + 10)},
        {"format outside the riff", Bytes().raw(Chunk("RIFF", {'W', 'A', 'V', 'E'})).raw(fmt).raw(data)},
    };
    for (const Case& c : cases) {
        SCOPED_ROW(c.name);
        // w is left uninitialised on purpose. Every failed read must still set lpData to null.
        WAVEDATA w;
        EXPECT_FALSE(ReadImage(c.image, &w));
        EXPECT_EQ(nullptr, w.lpData);  // nothing allocated
    }
}
