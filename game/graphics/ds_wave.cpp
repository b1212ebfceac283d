// The chunk walk of WAVE files and its memory reader.
#include "game/graphics/ds_wave.h"

#include <cstring>
#include <new>

namespace {
// Reads a PCM WAVE image through any cRiffReader: it finds the RIFF chunk of form WAVE, reads its
// fmt chunk field by field as little-endian, ascends past it, then finds the data chunk and copies
// the samples into a new buffer that the caller frees with DS_FreeWave. cMemRiffReader makes the
// same walk over a byte image with one current position that Descend, Ascend and Read move. Any
// failed step returns FALSE, and the output is filled only once every step has passed.
constexpr uint32_t kRIFF = FourCC('R', 'I', 'F', 'F'), kLIST = FourCC('L', 'I', 'S', 'T');
constexpr uint32_t kWAVE = FourCC('W', 'A', 'V', 'E'), kFmt = FourCC('f', 'm', 't', ' ');
constexpr uint32_t kData = FourCC('d', 'a', 't', 'a');
// The fixed PCM fields end at byte 16; cbSize and the spare field are read only when the chunk
// holds them.
constexpr uint32_t kPcmFormatBytes = 16;

uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }
}  // namespace

BOOL DS_ReadWaveFrom(cRiffReader& r, WAVEDATA* out) {
    // Cleared first, so a failure leaves a null lpData and size 0.
    memset(out, 0, sizeof *out);
    RIFFCHUNK parent{}, child{};
    parent.fccType = kWAVE;
    if (!r.Descend(&parent, nullptr, true)) return FALSE;
    child.ckid = kFmt;
    if (!r.Descend(&child, &parent, false)) return FALSE;
    // A shorter format leaves fields of the PCM format undefined.
    if (child.cksize < kPcmFormatBytes) return FALSE;
    uint8_t raw[sizeof(WAVEFMT)] = {};
    // At most 20 bytes are read: an 18-byte chunk reads 18 and leaves wSpare 0, and a 40-byte
    // chunk reads 20 and lets Ascend skip the rest.
    long want = child.cksize < sizeof raw ? (long)child.cksize : (long)sizeof raw;
    if (r.Read(raw, want) != want) return FALSE;
    WAVEFMT f{};
    f.wFormatTag = Le16(raw);
    f.nChannels = Le16(raw + 2);
    f.nSamplesPerSec = Le32(raw + 4);
    f.nAvgBytesPerSec = Le32(raw + 8);
    f.nBlockAlign = Le16(raw + 12);
    f.wBitsPerSample = Le16(raw + 14);
    f.cbSize = Le16(raw + 16);
    f.wSpare = Le16(raw + 18);
    if (f.wFormatTag != 1) return FALSE;
    // Ascend moves past the whole chunk and its pad byte, however much Read took.
    if (!r.Ascend(&child)) return FALSE;
    child = RIFFCHUNK{};
    child.ckid = kData;
    if (!r.Descend(&child, &parent, false)) return FALSE;
    // The size is checked against the file before anything is allocated.
    uint64_t size = r.FileSize();
    // The samples must lie inside the file and stay below 2 GiB, so that their size fits Read's
    // long count.
    if (child.dwDataOffset > size || child.cksize > size - child.dwDataOffset || child.cksize > 0x7FFFFFFFu)
        return FALSE;
    // An empty data chunk still gets a one-byte buffer, so lpData is non-null on success.
    uint8_t* data = new (std::nothrow) uint8_t[child.cksize ? child.cksize : 1];
    if (!data) return FALSE;
    if (r.Read(data, (long)child.cksize) != (long)child.cksize) {
        delete[] data;
        return FALSE;
    }
    out->fmt = f;
    out->lpData = data;
    out->dwSize = child.cksize;
    return TRUE;
}

void DS_FreeWave(WAVEDATA* lpWave) {
    delete[] lpWave->lpData;
    lpWave->lpData = nullptr;
    lpWave->dwSize = 0;
}

// Not bounds-checked: Descend calls it only after checking that the four bytes lie before its end.
uint32_t cMemRiffReader::U32(uint64_t at) const { return Le32(m_lpData + at); }

bool cMemRiffReader::Descend(RIFFCHUNK* ck, const RIFFCHUNK* parent, bool bFindRiff) {
    uint64_t end = m_nSize;
    if (parent) {
        // A child search stops at the parent's end, and a parent claiming more than the image is
        // held to the image size.
        uint64_t pend = (uint64_t)parent->dwDataOffset + parent->cksize;
        if (pend < end) end = pend;
    }
    // Each chunk needs its 8-byte header inside the bounds, and a cut-off header ends the search
    // with false.
    for (uint64_t pos = m_nPos; pos + 8 <= end;) {
        uint32_t id = U32(pos), size = U32(pos + 4);
        uint64_t data = pos + 8;
        bool form = id == kRIFF || id == kLIST;
        uint32_t type = 0;
        if (form) {
            if (data + 4 > end) return false;
            type = U32(data);
        }
        bool match = bFindRiff ? id == kRIFF && type == ck->fccType : id == ck->ckid;
        if (match) {
            // A data offset beyond 32 bits cannot go into dwDataOffset, so such a chunk fails.
            if (data > 0xFFFFFFFFu) return false;
            ck->ckid = id;
            ck->cksize = size;
            ck->fccType = type;
            ck->dwDataOffset = (uint32_t)data;
            // For RIFF and LIST the position skips the 4-byte form type, so the next Descend
            // starts at the first child.
            m_nPos = form ? data + 4 : data;
            return true;
        }
        // Chunks are word-aligned: a 5-byte chunk at 12 has its header at 12..19, data at 20..24
        // and a pad byte, so the next one starts at 26.
        pos = data + size + (size & 1);
    }
    return false;
}

bool cMemRiffReader::Ascend(const RIFFCHUNK* ck) {
    // Unchecked: a position past the image then makes Read return 0 and Descend false.
    m_nPos = (uint64_t)ck->dwDataOffset + ck->cksize + (ck->cksize & 1);
    return true;
}

long cMemRiffReader::Read(void* lpBuf, long nBytes) {
    // A request of zero or fewer bytes, or a position at or past the end, reads nothing.
    if (nBytes <= 0 || m_nPos >= m_nSize) return 0;
    uint64_t n = m_nSize - m_nPos;
    if ((uint64_t)nBytes < n) n = (uint64_t)nBytes;
    memcpy(lpBuf, m_lpData + m_nPos, (size_t)n);
    m_nPos += n;
    return (long)n;
}
