// WAVE file images for the sound tests: chunks of any id and size, a plain PCM file.
#pragma once
#include "tests/support/bytes.h"

#include <string>
#include <vector>

// A chunk: id, the size written in its header (-1: the real size), the data, a pad byte
// after odd sizes.
inline std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& data, int64_t size = -1) {
    Bytes b;
    for (int i = 0; i < 4; i++) b.u8((uint8_t)id[i]);
    b.i32((int32_t)(size < 0 ? (int64_t)data.size() : size));
    b.raw(data);
    if (data.size() & 1) b.u8(0);
    return b;
}

// The format chunk's data: tag, channels, rate, bits; block align and bytes per second follow.
inline std::vector<uint8_t> FormatData(int tag, int channels, int rate, int bits, int extra = -1) {
    Bytes b;
    int align = channels * bits / 8;
    b.i16((int16_t)tag).i16((int16_t)channels).i32(rate).i32(rate * align).i16((int16_t)align).i16((int16_t)bits);
    if (extra >= 0) b.i16((int16_t)extra);
    return b;
}

// "RIFF" of a form type around the given chunks.
inline std::vector<uint8_t> Riff(const char* form, const std::vector<std::vector<uint8_t>>& chunks) {
    Bytes body;
    for (int i = 0; i < 4; i++) body.u8((uint8_t)form[i]);
    for (auto& c : chunks) body.raw(c);
    return Chunk("RIFF", body);
}

// n samples of an 8-bit ramp.
inline std::vector<uint8_t> Samples(size_t n) {
    std::vector<uint8_t> s(n);
    for (size_t i = 0; i < n; i++) s[i] = (uint8_t)(i * 7 + 3);
    return s;
}

// A plain 8-bit PCM file.
inline std::vector<uint8_t> PcmWave(int channels, int rate, const std::vector<uint8_t>& samples) {
    return Riff("WAVE", {Chunk("fmt ", FormatData(1, channels, rate, 8)), Chunk("data", samples)});
}
