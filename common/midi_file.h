// Standard MIDI Files of format 0 and 1, merged into one track in memory (a format-0 file
// image with an explicit status byte on every event), and the conversion of that track into
// the stream events of the system's MIDI stream interface, one buffer at a time.
#pragma once
#include "common/types.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kMidiHeadSize = 22;    // "MThd" chunk and "MTrk" chunk header of the merged image
constexpr int kMidiBufSize = 24000;  // bytes of one stream buffer
constexpr int kMidiBufCount = 2;

// Words of a stream event (delta time, stream id, event), with the system's values.
namespace mevt {
constexpr uint32_t ShortMsg = 0x00000000;
constexpr uint32_t Tempo = 0x01000000;
constexpr uint32_t Nop = 0x02000000;
constexpr uint32_t LongMsg = 0x80000000;
constexpr uint32_t Callback = 0x40000000;
constexpr uint32_t TypeMask = 0xBF000000;  // event type without the callback flag
constexpr uint32_t ParmMask = 0x00FFFFFF;
constexpr uint32_t EndOfTrack = 0x002FFF;  // parameter of the end event: FF 2F 00
}  // namespace mevt

// A MIDI variable-length number: 1 to 4 bytes; 0 (nothing written) above 0x0FFFFFFF.
int WriteVarLen(uint8_t* out, unsigned value);
// Reads at most 4 bytes; 0 when the fourth byte still has bit 7 set.
int ReadVarLen(const uint8_t* in, unsigned* value);
// The same, reading no more than left bytes; 0 also when the number runs past them.
int ReadVarLen(const uint8_t* in, size_t left, unsigned* value);

class cMidiFile {
public:
    cMidiFile() {}
    explicit cMidiFile(const char* path);
    virtual ~cMidiFile();
    cMidiFile(const cMidiFile&) = delete;
    cMidiFile& operator=(const cMidiFile&) = delete;

    // Reads the whole file and builds the merged image (null when the file is not usable).
    void Load(const char* path);
    // Builds the image from a file's bytes already in memory; name is used in the log lines.
    void LoadBytes(const char* name, const uint8_t* bytes, size_t size);
    // The merged image of bytes (new[]), or null with a report line naming the fault.
    uint8_t* Parse(const uint8_t* bytes, size_t size);
    uint8_t* MergeTracks(const uint8_t* bytes, size_t size);

    const uint8_t* Image() const { return m_pImage; }
    // Offset just past the last event of the image: 22 + track length.
    int ImageEnd() const;
    const std::string& Name() const { return m_strName; }

protected:
    uint8_t* m_pImage = nullptr;
    std::string m_strName;
};

// Converts events of the merged image from *pos into stream events in buf (size bytes, cleared
// first) until one does not fit or the end event has been written. The last event written
// carries the callback flag. Advances *pos past the events taken; returns the bytes written.
int FillStreamBuffer(const uint8_t* image, int end, int* pos, uint8_t* buf, int size);
