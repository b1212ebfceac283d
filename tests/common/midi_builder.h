// Writes Standard MIDI Files for the music tests: tracks of raw events, chunks with their
// lengths, and a header whose fields can be set to anything.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

struct cMidiTrack {
    std::vector<uint8_t> v;
    // A delta time as a variable-length number, then the bytes of the event as given.
    cMidiTrack& Ev(unsigned delta, std::initializer_list<int> bytes) {
        Delta(delta);
        for (int b : bytes) v.push_back((uint8_t)b);
        return *this;
    }
    cMidiTrack& Delta(unsigned d) {
        uint8_t tmp[5];
        int n = 0;
        do {
            tmp[n++] = (uint8_t)(d & 0x7F);
            d >>= 7;
        } while (d);
        for (int i = n - 1; i >= 0; i--) v.push_back((uint8_t)(tmp[i] | (i ? 0x80 : 0)));
        return *this;
    }
    cMidiTrack& Raw(std::initializer_list<int> bytes) {
        for (int b : bytes) v.push_back((uint8_t)b);
        return *this;
    }
    // A system-exclusive event of n data bytes (the last one F7).
    cMidiTrack& Sysex(unsigned delta, unsigned n) {
        Delta(delta);
        v.push_back(0xF0);
        Delta(n);
        for (unsigned i = 0; i + 1 < n; i++) v.push_back((uint8_t)(i & 0x7F));
        if (n) v.push_back(0xF7);
        return *this;
    }
    cMidiTrack& End(unsigned delta = 0) { return Ev(delta, {0xFF, 0x2F, 0x00}); }
};

inline void PutBe(std::vector<uint8_t>& v, uint32_t x, int bytes) {
    for (int i = bytes - 1; i >= 0; i--) v.push_back((uint8_t)(x >> (8 * i)));
}

inline std::vector<uint8_t> MidiChunk(const char* id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> v(id, id + 4);
    PutBe(v, (uint32_t)body.size(), 4);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

inline std::vector<uint8_t> MidiHeader(int format, int tracks, int division, uint32_t headLen = 6) {
    std::vector<uint8_t> v = {'M', 'T', 'h', 'd'};
    PutBe(v, headLen, 4);
    PutBe(v, (uint32_t)format, 2);
    PutBe(v, (uint32_t)tracks, 2);
    PutBe(v, (uint32_t)division, 2);
    return v;
}

inline std::vector<uint8_t> MidiFileBytes(int format, int division, const std::vector<cMidiTrack>& tracks) {
    std::vector<uint8_t> v = MidiHeader(format, (int)tracks.size(), division);
    for (auto& t : tracks) {
        auto c = MidiChunk("MTrk", t.v);
        v.insert(v.end(), c.begin(), c.end());
    }
    return v;
}

// A format-0 piece of n notes (note on, then off 24 ticks later), for buffer tests.
inline std::vector<uint8_t> MidiNotes(int n, int division = 96) {
    cMidiTrack t;
    t.Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    for (int i = 0; i < n; i++) {
        if (i % 2 == 0) t.Ev(24, {0x90, 60 + i % 12, 100});
        else t.Ev(24, {0x80, 60 + (i - 1) % 12, 0});
    }
    t.End(0);
    return MidiFileBytes(0, division, {t});
}
