// WAVE files read through the system's multimedia file reader.
#include "game/graphics/ds_wave.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
// Adapts cRiffReader to an mmio handle the caller owns, copying chunk fields into MMCKINFO and
// back so DS_ReadWaveFrom can parse through it.
class cMmioRiffReader : public cRiffReader {
public:
    explicit cMmioRiffReader(HMMIO h) : m_h(h) {}
    bool Descend(RIFFCHUNK* ck, const RIFFCHUNK* parent, bool bFindRiff) override {
        MMCKINFO c{}, p{};
        c.ckid = ck->ckid;
        c.fccType = ck->fccType;
        if (parent) {
            p.ckid = parent->ckid;
            p.cksize = parent->cksize;
            p.fccType = parent->fccType;
            p.dwDataOffset = parent->dwDataOffset;
        }
        // With a parent the search stays inside that chunk; bFindRiff looks for a RIFF form type,
        // otherwise for a chunk id. ck is written only on success.
        if (mmioDescend(m_h, &c, parent ? &p : nullptr, bFindRiff ? MMIO_FINDRIFF : MMIO_FINDCHUNK) !=
            MMSYSERR_NOERROR)
            return false;
        *ck = {c.ckid, c.cksize, c.fccType, c.dwDataOffset};
        return true;
    }
    bool Ascend(const RIFFCHUNK* ck) override {
        MMCKINFO c{};
        c.ckid = ck->ckid;
        c.cksize = ck->cksize;
        c.fccType = ck->fccType;
        c.dwDataOffset = ck->dwDataOffset;
        return mmioAscend(m_h, &c, 0) == MMSYSERR_NOERROR;
    }
    long Read(void* lpBuf, long nBytes) override { return mmioRead(m_h, (HPSTR)lpBuf, nBytes); }
    uint64_t FileSize() override {
        // Seeks to the end and back so the read position is unchanged; a failed seek reports 0.
        LONG at = mmioSeek(m_h, 0, SEEK_CUR);
        LONG end = mmioSeek(m_h, 0, SEEK_END);
        mmioSeek(m_h, at, SEEK_SET);
        return end < 0 ? 0 : (uint64_t)end;
    }

private:
    HMMIO m_h;
};
}  // namespace

BOOL DS_ReadWave(const char* szPath, WAVEDATA* out) {
    HMMIO h = mmioOpenA((LPSTR)szPath, nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (!h) return FALSE;
    cMmioRiffReader r(h);
    BOOL ok = DS_ReadWaveFrom(r, out);
    // The handle is closed whether parsing succeeded or not.
    mmioClose(h, 0);
    return ok;
}
