// Sound effects: a few voices (square, triangle, noise) with pitch sweeps and envelopes.
#include "audio.h"

#include <cmath>
#include <functional>

namespace {
// Every effect is rendered at this rate, the same one assets.cpp passes to EncodeWave.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

// Defaults let Tone and Sweep set only what they change.
struct Voice {
    enum Wave { Square, Triangle, Sine, Noise } wave = Square;
    double start = 0, length = 0.1;  // seconds
    double f0 = 440, f1 = 440;       // frequency at start and end (exponential sweep)
    double volume = 0.5, attack = 0.005, release = 0.05;
    double duty = 0.5, vibrato = 0;  // vibrato depth in semitones at 8 Hz
};

// Mixes the voices into one buffer and returns unsigned 8-bit mono samples.
std::vector<uint8_t> Render(const std::vector<Voice>& voices) {
    double total = 0;
    for (auto& v : voices) total = std::max(total, v.start + v.length);
    // 64 spare samples follow the end of the longest voice.
    size_t n = (size_t)(total * kRate) + 64;
    std::vector<double> mix(n, 0.0);
    // One noise register is shared by all noise voices of an effect.
    uint32_t lfsr = 0xACE1u;
    for (auto& v : voices) {
        double phase = 0;
        size_t s0 = (size_t)(v.start * kRate), len = (size_t)(v.length * kRate);
        double noiseHold = 0;
        for (size_t i = 0; i < len && s0 + i < n; i++) {
            // t runs from 0 to 1 across the voice and drives the sweep. A zero length renders
            // nothing.
            double t = (double)i / len;
            // For example, jump's 300 to 900 Hz sweep is at 300 × √3 ≈ 520 Hz halfway through. f0
            // must not be zero.
            double f = v.f0 * std::pow(v.f1 / v.f0, t);
            // Vibrato swings the pitch by up to vibrato semitones either way, eight times a
            // second.
            if (v.vibrato) f *= std::pow(2.0, v.vibrato * std::sin(2 * kPi * 8 * i / kRate) / 12);
            double prev = phase;
            phase += f / kRate;
            phase -= std::floor(phase);
            double s;
            switch (v.wave) {
            case Voice::Square: s = phase < v.duty ? 1 : -1; break;
            case Voice::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
            case Voice::Sine: s = std::sin(2 * kPi * phase); break;
            default:
                // A wrap of the phase starts a new period, so a higher swept frequency makes the
                // noise change value more often and sound brighter.
                if (phase < prev) {  // new noise value once per period
                    lfsr = (lfsr >> 1) ^ (-(int32_t)(lfsr & 1u) & 0xB400u);
                    noiseHold = (lfsr & 1) ? 1 : -1;
                }
                s = noiseHold;
                break;
            }
            double sec = (double)i / kRate, rest = v.length - sec;
            // Release is capped at a third of the length, so short voices still reach full level.
            // The cursor's 0.035 s gets about 0.012 s.
            double release = std::min(v.release, v.length / 3);
            // The linear attack and release ramps are multiplied together.
            double env = std::min(1.0, sec / v.attack) * std::min(1.0, rest / release);
            mix[s0 + i] += s * v.volume * env;
        }
    }
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; i++) {
        // tanh with drive 1.2 soft-clips the mix. Mapping to 128 ± 110 keeps every sample within
        // 18 to 238.
        double s = std::tanh(mix[i] * 1.2);
        out[i] = (uint8_t)std::lround(128 + 110 * s);
    }
    return out;
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Voice Tone(double start, double len, int midi, double vol = 0.4, double duty = 0.5) {
    Voice v;
    v.start = start; v.length = len; v.f0 = v.f1 = Note(midi); v.volume = vol; v.duty = duty;
    return v;
}
Voice Sweep(Voice::Wave w, double start, double len, double f0, double f1, double vol) {
    Voice v;
    v.wave = w; v.start = start; v.length = len; v.f0 = f0; v.f1 = f1; v.volume = vol;
    return v;
}
// Starts each key step seconds after the previous one. A len above step makes the notes overlap.
std::vector<Voice> Arp(const std::vector<int>& keys, double step, double len, double vol, double duty = 0.5) {
    std::vector<Voice> v;
    for (size_t i = 0; i < keys.size(); i++) v.push_back(Tone(i * step, len, keys[i], vol, duty));
    return v;
}
}  // namespace

std::vector<cSoundEffect> SoundEffects() {
    // List order is the output order. Each name is the file written below wave\.
    std::vector<std::pair<std::string, std::vector<Voice>>> list = {
        // the system sounds, in the order of the system data's sound list
        {"cursor.wav", {Tone(0, 0.035, 84, 0.35, 0.25)}},
        {"decide.wav", Arp({81, 88}, 0.06, 0.08, 0.4)},
        {"cancel.wav", Arp({76, 69}, 0.06, 0.08, 0.4)},
        {"error.wav", {Tone(0, 0.22, 40, 0.5, 0.3), Tone(0, 0.22, 41, 0.3, 0.5)}},
        {"menu.wav", Arp({72, 76, 79}, 0.04, 0.06, 0.35)},
        {"save.wav", Arp({72, 76, 79, 84, 88}, 0.06, 0.12, 0.35)},
        {"page.wav", {Sweep(Voice::Noise, 0, 0.15, 4000, 800, 0.3)}},
        {"damage.wav", {Sweep(Voice::Square, 0, 0.18, 600, 150, 0.45), Sweep(Voice::Noise, 0, 0.1, 3000, 1000, 0.25)}},
        {"death.wav", {Sweep(Voice::Square, 0, 0.9, 800, 80, 0.45), Sweep(Voice::Triangle, 0.1, 0.8, 400, 50, 0.3)}},
        {"enemy_death.wav", {Sweep(Voice::Noise, 0, 0.25, 2500, 200, 0.5), Sweep(Voice::Square, 0, 0.12, 900, 300, 0.3)}},
        {"block_jump.wav", {[] { Voice v = Sweep(Voice::Square, 0, 0.35, 200, 900, 0.4); v.vibrato = 1.5; v.duty = 0.3; return v; }()}},
        {"message.wav", {Tone(0, 0.25, 88, 0.35), Tone(0.02, 0.3, 95, 0.2)}},
        {"message_next.wav", {Tone(0, 0.03, 91, 0.3, 0.25)}},
        {"warning.wav", {Tone(0, 0.1, 86, 0.45), Tone(0.12, 0.1, 86, 0.45)}},
        {"clear.wav", [] {
             std::vector<Voice> v = Arp({72, 76, 79, 84}, 0.12, 0.12, 0.35);
             // The closing chord starts at 0.48 s, right after the four arpeggio steps of 0.12 s.
             v.push_back(Tone(0.48, 0.6, 88, 0.4));
             v.push_back(Tone(0.48, 0.6, 79, 0.25, 0.25));
             v.push_back(Tone(0.48, 0.6, 72, 0.25, 0.125));
             return v;
         }()},
        {"oneup.wav", Arp({76, 79, 88, 84, 86, 91}, 0.07, 0.09, 0.35)},
        {"ranking.wav", Arp({84, 88, 91, 96}, 0.09, 0.3, 0.3)},
        // sounds of the player's and the enemies' actions
        {"jump.wav", {[] { Voice v = Sweep(Voice::Square, 0, 0.16, 300, 900, 0.4); v.duty = 0.25; return v; }()}},
        {"shot.wav", {Sweep(Voice::Square, 0, 0.12, 1400, 300, 0.35), Sweep(Voice::Noise, 0, 0.05, 6000, 2000, 0.15)}},
        {"coin.wav", {Tone(0, 0.07, 83, 0.4, 0.25), Tone(0.07, 0.3, 88, 0.4, 0.25)}},
        {"item.wav", Arp({67, 71, 74, 79, 83, 86}, 0.05, 0.08, 0.35)},
        {"hit.wav", {Sweep(Voice::Triangle, 0, 0.1, 300, 60, 0.6), Sweep(Voice::Noise, 0, 0.06, 1500, 400, 0.3)}},
        {"explosion.wav", {Sweep(Voice::Noise, 0, 0.7, 1500, 60, 0.6)}},
        {"enemy_shot.wav", {Sweep(Voice::Square, 0, 0.15, 500, 200, 0.35)}},
        // the editor's preview device is opened on this one at start-up
        {"free.wav", {Tone(0, 0.3, 81, 0.3, 0.5)}},
    };
    std::vector<cSoundEffect> out;
    for (auto& e : list) out.push_back({e.first, Render(e.second)});
    return out;
}

std::vector<uint8_t> EncodeWave(const std::vector<uint8_t>& samples, uint32_t rate) {
    std::vector<uint8_t> v;
    v.reserve(44 + samples.size() + 1);
    auto put = [&](uint32_t x, int n) { for (int i = 0; i < n; i++) v.push_back((uint8_t)(x >> (8 * i))); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; i++) v.push_back((uint8_t)t[i]); };
    uint32_t data = (uint32_t)samples.size();
    tag("RIFF");
    // The RIFF size is the file length minus 8: "WAVE", the fmt chunk (8 + 16), the data header
    // (8), the data and any pad byte.
    put(4 + 8 + 16 + 8 + data + (data & 1), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);     // PCM
    put(1, 2);     // mono
    put(rate, 4);
    // 8-bit mono uses one byte per sample, so the byte rate equals the sample rate.
    put(rate, 4);  // bytes per second
    put(1, 2);     // block align
    put(8, 2);     // bits per sample
    tag("data");
    put(data, 4);
    v.insert(v.end(), samples.begin(), samples.end());
    // The pad byte 0x80 is silence in unsigned 8-bit. The data size written above still excludes
    // it.
    if (data & 1) v.push_back(0x80);  // chunks are word-aligned
    return v;
}
