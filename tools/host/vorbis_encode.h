// Ogg Vorbis encoding of the host tools (libvorbis), shared by the test tones and the starter's
// music.
#pragma once
#include <cstdint>
#include <vector>

// Interleaved samples (-1..1) of 1 or 2 channels as an Ogg Vorbis file of quality 0.3. The
// stream's serial number is given, so that every build writes the same bytes; title, when
// given, goes into the comment header. Empty when the encoder cannot be set up.
std::vector<uint8_t> EncodeVorbis(const std::vector<float>& pcm, int channels, long rate, int serial,
                                  const char* title = nullptr);
