// Null back end of the sound effects: a silent device whose copies keep their volumes and
// record each play. WAVE files are read from memory images.
#include "common/platform.h"
#include "game/graphics/ds_device.h"
#include "game/graphics/native/null_renderer.h"

#include <cstdio>

// One silent copy of an effect.
struct IDirectSoundBuffer {
    // The volume is the only state a silent copy keeps: DSDevSetVolume writes it, DSDevGetVolume
    // reads it back and DSDevDuplicate passes it on to the new copy.
    int nVolume;
};
struct IDirectSound {};

// DSDevCreate makes both objects only when they are absent, so a second call keeps the existing
// ones. DSDevRelease deletes both and sets them back to null.
IDirectSound* g_lpDS;
IDirectSoundBuffer* g_lpDSPrimary;

// Loads the whole file into memory in 64 KiB chunks and parses that image with the memory RIFF
// reader. A null or empty path, or a missing file, gives FALSE before any open is tried.
BOOL DS_ReadWave(const char* szPath, WAVEDATA* out) {
    if (!szPath || !szPath[0] || !PlatFileExists(szPath)) return FALSE;
    FILE* fp = PlatFileOpen(szPath, "rb");
    if (!fp) return FALSE;
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) data.insert(data.end(), buf, buf + n);
    fclose(fp);
    cMemRiffReader r(data.data(), data.size());
    return DS_ReadWaveFrom(r, out);
}

BOOL DSDevCreate(WndHandle hwnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
    if (!g_lpDS) g_lpDS = new IDirectSound{};
    if (!g_lpDSPrimary) g_lpDSPrimary = new IDirectSoundBuffer{};
    return TRUE;
}

BOOL DSDevCreateBuffer(IDirectSoundBuffer** lplpDSB, const WAVEDATA& wave) {
    *lplpDSB = new IDirectSoundBuffer{};
    return TRUE;
}

// A copy starts with its source's volume, or with 0 when there is no source.
BOOL DSDevDuplicate(IDirectSoundBuffer** lplpDSB, IDirectSoundBuffer* lpSrc) {
    *lplpDSB = new IDirectSoundBuffer{lpSrc ? lpSrc->nVolume : 0};
    return TRUE;
}

// Nothing sounds. The play is recorded as "DS_Play", with the copy number in x, the flags in
// nValue and the effect's file in text. lpSE must not be null.
void DSDevPlay(SEDATA* lpSE, int nCopy, uint32_t dwFlags) {
    NULLCALL c;
    c.name = "DS_Play";
    c.x = nCopy;
    c.nValue = (int)dwFlags;
    c.text = lpSE->szFileName;
    NullRecord(std::move(c));
}

BOOL DSDevGetVolume(IDirectSoundBuffer* lpDSB, int* pVolume) {
    *pVolume = lpDSB->nVolume;
    return TRUE;
}

void DSDevSetVolume(IDirectSoundBuffer* lpDSB, int nVolume) { lpDSB->nVolume = nVolume; }

// Setting the caller's pointer to null makes a second release delete a null pointer, which does
// nothing.
void DSDevReleaseBuffer(IDirectSoundBuffer*& lpDSB) {
    delete lpDSB;
    lpDSB = nullptr;
}

void DSDevRelease() {
    delete g_lpDSPrimary;
    g_lpDSPrimary = nullptr;
    delete g_lpDS;
    g_lpDS = nullptr;
}
