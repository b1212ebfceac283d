// WAVE files of the sound effects: the RIFF chunk walk that finds the PCM format and the
// samples. The walk runs over a chunk reader: the system's multimedia file reader on
// Windows, a memory image in the native builds and the fuzz target.
#pragma once
#include "common/types.h"

#include <cstddef>
#include <cstdint>

// The stored part of the "fmt " chunk: a PCM wave format (18 bytes) and two spare bytes.
struct WAVEFMT {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
    uint16_t wSpare;
};
static_assert(sizeof(WAVEFMT) == 20, "at most 20 bytes of the format are kept");

// A loaded WAVE file; the samples are owned until DS_FreeWave.
struct WAVEDATA {
    WAVEFMT fmt;
    uint8_t* lpData;
    uint32_t dwSize;
};

constexpr uint32_t FourCC(char a, char b, char c, char d) {
    return (uint32_t)(uint8_t)a | (uint32_t)(uint8_t)b << 8 | (uint32_t)(uint8_t)c << 16 | (uint32_t)(uint8_t)d << 24;
}

// A chunk as the multimedia file reader describes it: its data starts at dwDataOffset and,
// for "RIFF" and "LIST", begins with the form type.
struct RIFFCHUNK {
    uint32_t ckid;
    uint32_t cksize;
    uint32_t fccType;
    uint32_t dwDataOffset;
};

class cRiffReader {
public:
    virtual ~cRiffReader() {}
    // bFindRiff: the next "RIFF" chunk of form type ck->fccType from the current position;
    // else the next chunk ck->ckid inside parent. Leaves the position at the chunk's data
    // (after the form type of a "RIFF" chunk).
    virtual bool Descend(RIFFCHUNK* ck, const RIFFCHUNK* parent, bool bFindRiff) = 0;
    // To the end of the chunk (and its pad byte).
    virtual bool Ascend(const RIFFCHUNK* ck) = 0;
    // Bytes read, fewer at the end of the file.
    virtual long Read(void* lpBuf, long nBytes) = 0;
    virtual uint64_t FileSize() = 0;
};

// Reads the format and the samples: "RIFF" of form "WAVE", its "fmt " chunk (PCM only, at
// least the 16 bytes of a PCM format), then its "data" chunk. False on any failure, with
// nothing allocated.
BOOL DS_ReadWaveFrom(cRiffReader& r, WAVEDATA* out);
void DS_FreeWave(WAVEDATA* lpWave);
// The multimedia file reader on Windows.
BOOL DS_ReadWave(const char* szPath, WAVEDATA* out);

// A file image in memory, walked the way the multimedia file reader walks files.
class cMemRiffReader : public cRiffReader {
public:
    cMemRiffReader(const uint8_t* lpData, size_t nSize) : m_lpData(lpData), m_nSize(nSize) {}
    bool Descend(RIFFCHUNK* ck, const RIFFCHUNK* parent, bool bFindRiff) override;
    bool Ascend(const RIFFCHUNK* ck) override;
    long Read(void* lpBuf, long nBytes) override;
    uint64_t FileSize() override { return m_nSize; }

private:
    const uint8_t* m_lpData;
    size_t m_nSize;
    uint64_t m_nPos = 0;
    uint32_t U32(uint64_t at) const;
};
