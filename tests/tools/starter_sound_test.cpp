// Sounds, music and settings of the starter project: the WAVE, MIDI and Ogg headers and
// System.ini.
#include "common/midi_file.h"
#include "data/system_tables.h"
#include "tests/tools/starter_files.h"

#include <cstring>

namespace {
// Reads four bytes little-endian, the byte order of every RIFF field and of the Ogg header fields
// read below; U16 does the same for two bytes.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
// Reads four bytes big-endian, as MIDI stores its chunk lengths.
uint32_t B32(const uint8_t* p) { return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The sound effects, the seventeen system sounds first.
const char* const kWaves[] = {
    "cursor.wav", "decide.wav", "cancel.wav", "error.wav", "menu.wav", "save.wav", "page.wav",
    "damage.wav", "death.wav", "enemy_death.wav", "block_jump.wav", "message.wav",
    "message_next.wav", "warning.wav", "clear.wav", "oneup.wav", "ranking.wav",
    "jump.wav", "shot.wav", "coin.wav", "item.wav", "hit.wav", "explosion.wav", "enemy_shot.wav",
    "free.wav",
};
// Base names only: MidiFiles looks each up as bgm/<name>.mid, so "Stage1" becomes bgm/Stage1.mid.
const char* const kTunes[] = {"Title", "Free", "World", "Stage1", "Stage2", "Castle", "Clear"};
}  // namespace

TEST(StarterSounds, WaveHeaders) {
    for (const char* w : kWaves) {
        SCOPED_ROW(w);
        std::vector<uint8_t> f = FileBytes(StarterFile(std::string("wave/") + w).c_str());
        ASSERT_GE(f.size(), 44u);
        EXPECT_EQ(0, memcmp(f.data(), "RIFF", 4));
        // The RIFF size counts everything after its own 8-byte header, so a 1000-byte file must
        // hold 992 here.
        EXPECT_EQ(U32(&f[4]), f.size() - 8);
        EXPECT_EQ(0, memcmp(&f[8], "WAVEfmt ", 8));
        // A 16-byte fmt chunk is plain PCM with no extension, which puts the data chunk header at
        // byte 36 and the first sample at 44.
        EXPECT_EQ(U32(&f[16]), 16u);
        EXPECT_EQ(U16(&f[20]), 1);        // PCM
        EXPECT_EQ(U16(&f[22]), 1);        // mono
        EXPECT_EQ(U32(&f[24]), 22050u);   // the game's sound format
        // The byte rate equals the sample rate, and the block align below is 1, because one
        // channel of one 8-bit sample makes one byte per frame.
        EXPECT_EQ(U32(&f[28]), 22050u);
        EXPECT_EQ(U16(&f[32]), 1);
        EXPECT_EQ(U16(&f[34]), 8);
        EXPECT_EQ(0, memcmp(&f[36], "data", 4));
        uint32_t n = U32(&f[40]);
        ASSERT_LE(44 + n, f.size());
        EXPECT_GT(n, 500u);
        // 8-bit PCM samples are unsigned and centred near 128, so a spread of more than 60 between
        // the lowest and highest sample shows an audible wave.
        int lo = 255, hi = 0;  // not silence
        for (uint32_t i = 0; i < n; i++) {
            lo = std::min<int>(lo, f[44 + i]);
            hi = std::max<int>(hi, f[44 + i]);
        }
        EXPECT_GT(hi - lo, 60);
    }
}

TEST(StarterSounds, MidiFiles) {
    for (const char* t : kTunes) {
        SCOPED_ROW(t);
        std::vector<uint8_t> f = FileBytes(StarterFile(std::string("bgm/") + t + ".mid").c_str());
        ASSERT_GE(f.size(), 22u);
        EXPECT_EQ(0, memcmp(f.data(), "MThd", 4));
        EXPECT_EQ(B32(&f[4]), 6u);
        EXPECT_EQ(f[8] << 8 | f[9], 1);  // format 1
        int tracks = f[10] << 8 | f[11];
        // Division 480 has its top bit clear, so it counts ticks per quarter note rather than
        // SMPTE frames.
        EXPECT_EQ(f[12] << 8 | f[13], 480);
        // every track chunk lies inside the file and ends with End-of-Track
        size_t at = 14;
        for (int k = 0; k < tracks; k++) {
            ASSERT_LE(at + 8, f.size());
            EXPECT_EQ(0, memcmp(&f[at], "MTrk", 4));
            uint32_t len = B32(&f[at + 4]);
            ASSERT_LE(at + 8 + len, f.size());
            EXPECT_EQ(0, memcmp(&f[at + 8 + len - 3], "\xFF\x2F\x00", 3));
            at += 8 + len;
        }
        // Nothing may follow the last track chunk.
        EXPECT_EQ(at, f.size());
        EXPECT_GE(tracks, 3);
        // the programs' MIDI reader merges it into one track
        cMidiFile m;
        m.LoadBytes(t, f.data(), f.size());
        ASSERT_NE(m.Image(), nullptr);
        // 22 is a 14-byte header plus one 8-byte track chunk header, so the merged image must run
        // more than 300 bytes past that.
        EXPECT_GT(m.ImageEnd(), 22 + 300);
    }
}

TEST(StarterSounds, OggVorbisTitle) {
    std::vector<uint8_t> f = FileBytes(StarterFile("bgm/Title.ogg").c_str());
    ASSERT_GE(f.size(), 10000u);
    // first page: capture pattern, beginning of stream, the Vorbis identification header
    EXPECT_EQ(0, memcmp(f.data(), "OggS", 4));
    // Byte 4 is the stream structure version, which must be 0; in byte 5, flag 2 marks the first
    // page of a stream.
    EXPECT_EQ(f[4], 0);
    EXPECT_EQ(f[5] & 2, 2);
    // Byte 26 holds the number of segment table entries, and the first packet starts right after
    // that table.
    size_t segs = f[26], body = 27 + segs;
    ASSERT_GT(f.size(), body + 30);
    EXPECT_EQ(f[body], 1);
    EXPECT_EQ(0, memcmp(&f[body + 1], "vorbis", 6));
    // Past the packet type, "vorbis" and the 4-byte version, the channel count sits at offset 11
    // and the sample rate at 12.
    EXPECT_EQ(f[body + 11], 2);                 // channels
    EXPECT_EQ(U32(&f[body + 12]), 22050u);      // sample rate
    // the last page ends the stream
    size_t last = 0;
    // Keeps the offset of the last capture pattern in the file, taken as the start of the final
    // page.
    for (size_t i = 0; i + 4 <= f.size(); i++)
        if (!memcmp(&f[i], "OggS", 4)) last = i;
    // Flag 4 in the header type marks the end of the stream.
    EXPECT_EQ(f[last + 5] & 4, 4);
}

TEST(StarterSettings, SystemIni) {
    std::string text = FileText(StarterFile("System.ini").c_str());
    ASSERT_FALSE(text.empty());
    // key=value lines with the identifiers of a new project's key list, then Exit
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        // Splits on LF and drops CR, so both CRLF and LF files parse; text after the last newline
        // stays in cur, which must be empty, so the file has to end with a newline.
        if (c == '\n') { lines.push_back(cur); cur.clear(); }
        else if (c != '\r') cur += c;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Exit");
    EXPECT_TRUE(cur.empty());
    int windowMode = -1;
    // Every line but the final Exit must be key=value.
    for (size_t i = 0; i + 1 < lines.size(); i++) {
        size_t eq = lines[i].find('=');
        ASSERT_NE(eq, std::string::npos) << lines[i];
        std::string key = lines[i].substr(0, eq), value = lines[i].substr(eq + 1);
        bool known = false;
        for (const auto& k : g_SysIniKeyDef) known |= key == k.key;
        EXPECT_TRUE(known) << key;
        EXPECT_FALSE(value.empty()) << key;
        EXPECT_EQ(value.find_first_of(" \t/"), std::string::npos) << key;  // would end the value early
        // atoi yields 0 for a value that is not a number, so that fails the check below as well.
        if (key == "WindowMode") windowMode = atoi(value.c_str());
    }
    EXPECT_EQ(windowMode, 1);
}
