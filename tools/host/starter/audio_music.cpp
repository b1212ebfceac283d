// Music: a small composer that turns a chord progression into melody, bass, chords and drums,
// the Standard MIDI File writer, and a synthesizer whose output is encoded as Ogg Vorbis.
#include "audio.h"

#include "vorbis_encode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {
constexpr uint32_t kQuarter = 480, kBar = 4 * kQuarter, kEighth = kQuarter / 2;
constexpr uint8_t kMelody = 0, kBass = 1, kChords = 2, kDrums = 9;

// A linear congruential generator; Next drops the low 8 bits, the least random ones in such a
// generator, and returns 24-bit values. Each Spec seeds its own copy, so a tune comes out the same
// on every run.
struct cRng {
    uint32_t s;
    uint32_t Next() { s = s * 1664525u + 1013904223u; return s >> 8; }
    // Picks by modulo, so n must be positive.
    int Below(int n) { return (int)(Next() % (uint32_t)n); }
};

// The recipe of one tune. The chord list is played `repeats` times, so a tune lasts chords.size()
// × repeats bars.
struct Spec {
    const char* name;
    int bpm, root;     // tonic as a MIDI key
    bool minor;
    std::vector<int> chords;  // scale degrees 0-6, one per bar
    int repeats;
    uint8_t melodyProgram, bassProgram, chordProgram;
    uint32_t seed;
    int drums;         // 0 none, 1 march, 2 drive
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Floor division lets negative degrees reach lower octaves. For example, degree -3 gives oct -1
// and d 4, which is 60 - 12 + 7 = 55 with root 60 in major. Degree 9 gives 60 + 12 + 4 = 76.
int ScaleKey(const Spec& s, int degree) {  // degree may run past an octave either way
    int oct = (int)std::floor(degree / 7.0);
    int d = degree - 7 * oct;
    return s.root + 12 * oct + (s.minor ? kMinor : kMajor)[d];
}

cTune Compose(const Spec& s) {
    cTune t;
    t.name = s.name;
    // A tempo of 112 bpm gives 535714 microseconds per quarter note.
    t.tempo = 60000000u / (uint32_t)s.bpm;
    for (auto& p : t.programs) p = 0;
    t.programs[kMelody] = s.melodyProgram;
    t.programs[kBass] = s.bassProgram;
    t.programs[kChords] = s.chordProgram;
    cRng rng{s.seed};
    // Each pattern covers the eight eighth-note slots of a bar. An 'x' starts a melody note and
    // each following '.' lengthens it.
    const char* rhythms[] = {"x.x.xxx.", "x..xx.x.", "xxx.x...", "x.xxx.x.", "x...x.xx", "x.x.x.x."};
    // Degree 7 is the tonic one octave above the root, where every tune starts and ends.
    int degree = 7;  // melody position in scale steps above the tonic's lower octave
    uint32_t bar = 0;
    for (int rep = 0; rep < s.repeats; rep++)
        for (size_t c = 0; c < s.chords.size(); c++, bar++) {
            uint32_t at = bar * kBar;
            int chord = s.chords[c];
            // Only the final bar of the final repeat is the last one. It gets a single whole-bar
            // tonic instead of a random rhythm.
            bool last = rep == s.repeats - 1 && c + 1 == s.chords.size();
            // chords: the triad held over the bar, two hits
            for (int h = 0; h < 2; h++)
                for (int k = 0; k < 3; k++)
                    t.notes.push_back({at + h * 2 * kQuarter, 2 * kQuarter - 20, kChords, (uint8_t)(ScaleKey(s, chord + 2 * k) + 0), 58});
            // bass: root and fifth in eighths or quarters
            for (int q = 0; q < 4; q++) {
                // The bass plays the chord root an octave down (-7 degrees) on beats 1 and 3 and
                // the fifth (+4) on beats 2 and 4. For chord 4 with root 60 in major, that gives
                // keys 55 and 62. Each note is cut 40 ticks short.
                int deg = chord - 7 + ((q % 2) ? 4 : 0);
                t.notes.push_back({at + q * kQuarter, kQuarter - 40, kBass, (uint8_t)ScaleKey(s, deg), 90});
            }
            // melody: a rhythm, chord tones on the strong beats, steps between them
            const char* r = last ? "x......." : rhythms[rng.Below(6)];
            for (int e = 0; e < 8; e++) {
                if (r[e] != 'x') continue;
                // For example, "x.x.xxx." gives notes two eighths long at slots 0, 2 and 6, and
                // one eighth long at slots 4 and 5.
                int len = 1;
                while (e + len < 8 && r[e + len] == '.') len++;
                // Even slots fall on a beat and take a chord tone. Odd slots move one scale step.
                if (e % 2 == 0) {
                    // nearest chord tone to where the tune is
                    int best = degree, bestD = 99;
                    for (int k = -7; k <= 14; k++) {
                        // Each k gives the chord's root, third or fifth (0, 2 or 4 degrees up)
                        // shifted by k/3 octaves.
                        int cand = chord + 2 * (k % 3 == 0 ? 0 : k % 3 == 1 ? 1 : 2) + 7 * (k / 3);
                        // A random extra 1 on the distance sometimes prefers a tone one step
                        // farther away. The rng is drawn once per candidate, so changing the loop
                        // bounds changes every later random choice of the tune.
                        int d = std::abs(cand - degree) + (rng.Below(3) == 0 ? 1 : 0);
                        // Only degrees 5 to 16 are accepted, which is keys 69 to 88 with root 60
                        // in major. The strict < keeps the first candidate found among equal
                        // distances.
                        if (d < bestD && cand >= 5 && cand <= 16) { bestD = d; best = cand; }
                    }
                    degree = best;
                } else {
                    // The step is applied first and clamped after, so at an edge the melody holds
                    // its degree for that note.
                    degree += rng.Below(2) ? 1 : -1;
                    degree = std::clamp(degree, 5, 16);
                }
                // This forces the closing note onto the tonic whatever the chord search chose.
                if (last) degree = 7;
                // Each note is shortened by 30 ticks so repeated keys are heard apart.
                t.notes.push_back({at + e * kEighth, len * kEighth - 30, kMelody, (uint8_t)ScaleKey(s, degree), 100});
            }
            // drums
            if (s.drums)
                for (int e = 0; e < 8; e++) {
                    uint32_t tk = at + e * kEighth;
                    // The closed hi-hat plays on every eighth, louder on the beats.
                    t.notes.push_back({tk, 60, kDrums, 42, (uint8_t)(e % 2 ? 50 : 70)});  // closed hi-hat
                    // Key 36 plays on beats 1 and 3. Drums style 2 adds one more on slot 5.
                    if (e == 0 || e == 4 || (s.drums == 2 && e == 5)) t.notes.push_back({tk, 100, kDrums, 36, 100});
                    // Key 38 plays on beats 2 and 4.
                    if (e == 2 || e == 6) t.notes.push_back({tk, 100, kDrums, 38, 90});
                }
        }
    // Title has 8 chords × 2 repeats, which is 16 bars or 30720 ticks.
    t.lengthTicks = bar * kBar;
    // The stable sort keeps generation order (chords, bass, melody, drums) among notes on the same
    // tick.
    std::stable_sort(t.notes.begin(), t.notes.end(), [](const cNote& a, const cNote& b) { return a.tick < b.tick; });
    return t;
}

// Writes a MIDI variable-length number, 7 bits per byte, most significant first, with the top bit
// set on all but the last byte. For example, 480 becomes 0x83 0x60.
void PutVar(std::vector<uint8_t>& v, uint32_t x) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = x & 0x7F;
    while (x >>= 7) buf[n++] = (uint8_t)(0x80 | (x & 0x7F));
    while (n) v.push_back(buf[--n]);
}
// Writes the low n bytes of x, most significant first.
void PutBE(std::vector<uint8_t>& v, uint32_t x, int n) {
    for (int i = n - 1; i >= 0; i--) v.push_back((uint8_t)(x >> (8 * i)));
}
}  // namespace

std::vector<cTune> Tunes() {
    // Fields in order: name, bpm, tonic key, minor, chord degrees, repeats, melody/bass/chord
    // programs, seed, drum style.
    std::vector<Spec> specs = {
        // the title and the editor's preview tune; both players of the programs start with them
        {"Title", 112, 60, false, {0, 5, 3, 4, 0, 5, 1, 4}, 2, 80, 33, 48, 11, 1},
        {"Free", 100, 62, false, {0, 3, 4, 0, 5, 3, 4, 4}, 2, 73, 32, 0, 23, 0},
        {"World", 96, 65, false, {0, 3, 0, 4, 5, 3, 4, 0}, 2, 72, 32, 46, 37, 1},
        {"Stage1", 140, 60, false, {0, 0, 3, 4, 5, 3, 1, 4}, 2, 81, 38, 29, 41, 2},
        {"Stage2", 126, 57, true, {0, 5, 6, 4, 0, 3, 4, 4}, 2, 84, 38, 50, 53, 2},
        {"Castle", 118, 52, true, {0, 0, 5, 4, 0, 3, 6, 4}, 2, 19, 43, 48, 61, 1},
        {"Clear", 150, 60, false, {0, 3, 4, 0}, 1, 56, 33, 61, 71, 1},
    };
    std::vector<cTune> out;
    for (auto& s : specs) out.push_back(Compose(s));
    return out;
}

std::vector<uint8_t> EncodeMidi(const cTune& t) {
    // The ordered map gives one track per channel that has notes, in ascending channel order.
    std::map<uint8_t, std::vector<const cNote*>> byChannel;
    for (auto& n : t.notes) byChannel[n.channel].push_back(&n);
    std::vector<uint8_t> f;
    f.reserve(16384);
    f.insert(f.end(), {'M', 'T', 'h', 'd'});
    PutBE(f, 6, 4);
    PutBE(f, 1, 2);  // format 1
    // The track count is the tempo track plus one per channel.
    PutBE(f, 1 + (uint32_t)byChannel.size(), 2);
    PutBE(f, kQuarter, 2);
    auto track = [&](const std::vector<uint8_t>& body) {
        f.insert(f.end(), {'M', 'T', 'r', 'k'});
        PutBE(f, (uint32_t)body.size(), 4);
        f.insert(f.end(), body.begin(), body.end());
    };
    // tempo track: name, tempo, 4/4, end at the tune's length
    {
        std::vector<uint8_t> b;
        PutVar(b, 0);
        // The name length is written as a single byte, which is a valid length only below 128.
        b.insert(b.end(), {0xFF, 0x03, (uint8_t)t.name.size()});
        b.insert(b.end(), t.name.begin(), t.name.end());
        PutVar(b, 0);
        b.insert(b.end(), {0xFF, 0x51, 0x03});
        PutBE(b, t.tempo, 3);
        PutVar(b, 0);
        // Time signature 4/4: numerator 4, denominator 2^2, 24 clocks per click, 8 thirty-seconds
        // per quarter.
        b.insert(b.end(), {0xFF, 0x58, 0x04, 4, 2, 24, 8});
        // Every earlier event sits at tick 0, so this delta is the whole tune length.
        PutVar(b, t.lengthTicks);
        b.insert(b.end(), {0xFF, 0x2F, 0x00});
        track(b);
    }
    for (auto& [ch, notes] : byChannel) {
        // Order 0 marks a note-off and 1 a note-on, so on a shared tick the off comes first. This
        // way a key that ends where the same key starts is not silenced.
        struct Ev { uint32_t tick; int order; uint8_t a, b, c; };
        std::vector<Ev> ev;
        for (auto* n : notes) {
            ev.push_back({n->tick, 1, (uint8_t)(0x90 | ch), n->key, n->velocity});
            ev.push_back({n->tick + n->length, 0, (uint8_t)(0x80 | ch), n->key, 64});
        }
        std::stable_sort(ev.begin(), ev.end(), [](const Ev& x, const Ev& y) { return x.tick != y.tick ? x.tick < y.tick : x.order < y.order; });
        std::vector<uint8_t> b;
        uint32_t now = 0;
        PutVar(b, 0);
        b.insert(b.end(), {(uint8_t)(0xB0 | ch), 7, 100});  // volume
        if (ch != kDrums) {
            PutVar(b, 0);
            b.insert(b.end(), {(uint8_t)(0xC0 | ch), t.programs[ch]});
        }
        for (auto& e : ev) {
            // The events are sorted, so the delta is never negative.
            PutVar(b, e.tick - now);
            now = e.tick;
            b.insert(b.end(), {e.a, e.b, e.c});
        }
        // Pads the track to the tune length, or adds nothing when the last note-off already runs
        // past it.
        PutVar(b, t.lengthTicks > now ? t.lengthTicks - now : 0);
        b.insert(b.end(), {0xFF, 0x2F, 0x00});
        track(b);
    }
    return f;
}

namespace {
// A plain synthesizer for the Ogg rendition: pulse lead, triangle bass, soft chords, noise drums.
std::vector<float> Synth(const cTune& t, int rate, int channel2) {
    // For Title, this is 0.535714 / 480 ≈ 0.00112 s per tick.
    double secPerTick = t.tempo / 1e6 / kQuarter;
    // One extra second of tail keeps decays after the last bar. The buffer holds n interleaved
    // stereo frames.
    size_t n = (size_t)((t.lengthTicks * secPerTick + 1.0) * rate);
    std::vector<float> out(n * 2, 0.f);
    // One noise register serves all drum notes, so the noise heard depends on the order of the
    // notes.
    uint32_t lfsr = 0x1234u;
    for (const cNote& note : t.notes) {
        double start = note.tick * secPerTick, len = note.length * secPerTick;
        // Drums ring 0.15 s past their length and other parts 0.05 s, the span of the release
        // ramp.
        size_t s0 = (size_t)(start * rate), cnt = (size_t)((len + (note.channel == kDrums ? 0.15 : 0.05)) * rate);
        double f = 440.0 * std::pow(2.0, (note.key - 69) / 12.0), phase = 0;
        double vol = note.velocity / 127.0;
        // Pan is the right-channel share: 0.5 is centre, the melody leans left and the chords
        // right.
        double pan = note.channel == kMelody ? 0.45 : note.channel == kChords ? 0.6 : 0.5;
        (void)channel2;
        for (size_t i = 0; i < cnt && s0 + i < n; i++) {
            double sec = (double)i / rate, s = 0;
            phase += f / rate;
            phase -= std::floor(phase);
            // The level stays 1 through the note and falls linearly to 0 over the 0.05 s after it.
            double rel = std::min(1.0, std::max(0.0, (len + 0.05 - sec) / 0.05));
            switch (note.channel) {
            // The melody is a 30%-duty pulse with a 10 ms attack that settles from full level to
            // 0.7.
            case kMelody: s = (phase < 0.3 ? 0.22 : -0.22) * std::min(1.0, sec / 0.01) * (0.7 + 0.3 * std::exp(-sec * 4)) * rel; break;
            case kBass: s = 0.3 * (4 * std::fabs(phase - 0.5) - 1) * rel; break;
            case kChords: s = 0.07 * std::sin(2 * 3.14159265358979 * phase) * std::min(1.0, sec / 0.03) * rel; break;
            default: {
                // A 16-bit Galois shift register with taps 0xB400, stepped once per sample of a
                // drum note.
                lfsr = (lfsr >> 1) ^ (-(int32_t)(lfsr & 1u) & 0xB400u);
                double noise = (lfsr & 1) ? 1 : -1;
                // Key 36 is a sine sweeping from about 120 Hz down to 60 Hz. Key 38 is decaying
                // noise, and any other key a shorter noise tick.
                if (note.key == 36) s = 0.5 * std::sin(2 * 3.14159265358979 * 60 * sec * (1 + std::exp(-sec * 30))) * std::exp(-sec * 18);
                else if (note.key == 38) s = 0.25 * noise * std::exp(-sec * 20);
                else s = 0.08 * noise * std::exp(-sec * 60);
                break;
            }
            }
            s *= vol;
            // The gains are doubled so a centred note keeps unit gain on both sides.
            out[2 * (s0 + i)] += (float)(s * (1 - pan) * 2);
            out[2 * (s0 + i) + 1] += (float)(s * pan * 2);
        }
    }
    // tanh soft-clips overlapping notes into the range -1 to 1.
    for (auto& x : out) x = std::tanh(x);
    return out;
}
}  // namespace

std::vector<uint8_t> EncodeOgg(const cTune& t, int rate) {
    std::vector<uint8_t> out = EncodeVorbis(Synth(t, rate, 2), 2, rate, 4004, t.name.c_str());
    // An empty result means the encoder could not be set up, and the tool stops with status 1, as
    // WriteFile does on failure.
    if (out.empty()) {
        fprintf(stderr, "make_starter: Vorbis encoder set-up failed\n");
        exit(1);
    }
    return out;
}
