// Sound effects and music of the starter project, all synthesized here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The sound effects: file name below wave\ and the samples (22050 Hz, 8 bits, mono, unsigned).
struct cSoundEffect {
    std::string file;
    std::vector<uint8_t> samples;
};
std::vector<cSoundEffect> SoundEffects();
// A PCM WAVE file of 8-bit mono samples.
std::vector<uint8_t> EncodeWave(const std::vector<uint8_t>& samples, uint32_t rate);

// One piece of music: its file name below bgm\ (without extension) and its notes.
struct cNote {
    uint32_t tick, length;  // in ticks of 480 per quarter note
    uint8_t channel, key, velocity;
};
struct cTune {
    std::string name;
    uint32_t tempo;  // microseconds per quarter note
    uint8_t programs[16];
    std::vector<cNote> notes;
    uint32_t lengthTicks;
};
std::vector<cTune> Tunes();
// A Standard MIDI File of format 1: a tempo track and one track per channel used.
std::vector<uint8_t> EncodeMidi(const cTune& t);
// The tune played by a small synthesizer and encoded as Ogg Vorbis (libvorbis).
std::vector<uint8_t> EncodeOgg(const cTune& t, int rate);
