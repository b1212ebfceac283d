// DirectSound: the primary buffer in a fixed format, effects in static buffers and their
// duplicates.
#include "game/graphics/ds_device.h"
#include "common/log.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>

// Opens DirectSound on a window at priority level and gives the primary buffer the requested PCM
// format. Each effect wave gets a static buffer with its samples copied in once, and duplicates
// that share those samples. DSDevCreate must succeed before any buffer call, since they all go
// through g_lpDS. On failure the globals are left null, and DSDevRelease drops the primary buffer
// before the device.
IDirectSound* g_lpDS;
IDirectSoundBuffer* g_lpDSPrimary;

namespace {
template <class T> void ReleaseCom(T*& p) {
    if (p) p->Release();
    p = nullptr;
}
}  // namespace

BOOL DSDevCreate(WndHandle hwnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
    if (FAILED(DirectSoundCreate(nullptr, &g_lpDS, nullptr))) {
        g_lpDS = nullptr;
        ReportLogEC("DIRECTSOUNDCREATE_ERR!");
        return FALSE;
    }
    // Priority level is what lets SetFormat change the primary buffer's format below.
    if (FAILED(g_lpDS->SetCooperativeLevel((HWND)hwnd, DSSCL_PRIORITY))) {
        ReleaseCom(g_lpDS);
        ReportLogEC("SETCOOPERATIVELEVEL_ERR!");
        return FALSE;
    }
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    if (FAILED(g_lpDS->CreateSoundBuffer(&desc, &g_lpDSPrimary, nullptr))) {
        g_lpDSPrimary = nullptr;
        ReleaseCom(g_lpDS);
        ReportLogEC("CREATESOUNDBUFFER_ERR!");
        return FALSE;
    }
    WAVEFORMATEX wf{};
    wf.wFormatTag = WAVE_FORMAT_PCM;
    wf.nChannels = (WORD)nChannels;
    wf.nSamplesPerSec = (DWORD)nSamplesPerSec;
    // Block align is the bytes of one frame of all channels, so nBitsPerSample should be a
    // multiple of 8; e.g. 2 channels of 16 bits give 4 bytes, and at 22050 Hz 88200 bytes per
    // second.
    wf.nBlockAlign = (WORD)(nChannels * nBitsPerSample / 8);
    wf.nAvgBytesPerSec = (DWORD)nSamplesPerSec * wf.nBlockAlign;
    wf.wBitsPerSample = (WORD)nBitsPerSample;
    wf.cbSize = 18;  // ignored for PCM
    // The result is not checked, so DSDevCreate returns TRUE even when the primary buffer keeps
    // another format.
    g_lpDSPrimary->SetFormat(&wf);
    return TRUE;
}

BOOL DSDevCreateBuffer(IDirectSoundBuffer** lplpDSB, const WAVEDATA& wave) {
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    // No focus flag: the effects are heard only while the game window has the focus.
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = wave.dwSize;
    desc.lpwfxFormat = (WAVEFORMATEX*)&wave.fmt;
    if (FAILED(g_lpDS->CreateSoundBuffer(&desc, lplpDSB, nullptr))) {
        *lplpDSB = nullptr;
        return FALSE;
    }
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    // DSBLOCK_ENTIREBUFFER ignores offset and size; the copy is capped at the smaller of the
    // locked length and the wave size, and only the first region is filled. A failed lock leaves
    // the buffer silent but still returns TRUE.
    if (SUCCEEDED((*lplpDSB)->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER))) {
        memcpy(p1, wave.lpData, n1 < wave.dwSize ? n1 : wave.dwSize);
        (*lplpDSB)->Unlock(p1, n1, p2, n2);
    }
    return TRUE;
}

BOOL DSDevDuplicate(IDirectSoundBuffer** lplpDSB, IDirectSoundBuffer* lpSrc) {
    if (FAILED(g_lpDS->DuplicateSoundBuffer(lpSrc, lplpDSB))) {
        *lplpDSB = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Stopping and rewinding first makes a copy that is still sounding restart from its beginning;
// dwFlags go to Play unchanged.
void DSDevPlay(SEDATA* lpSE, int nCopy, uint32_t dwFlags) {
    IDirectSoundBuffer* b = lpSE->lpBuffer[nCopy];
    b->Stop();
    b->SetCurrentPosition(0);
    b->Play(0, 0, dwFlags);
}

BOOL DSDevGetVolume(IDirectSoundBuffer* lpDSB, int* pVolume) {
    LONG v = 0;
    // On failure *pVolume is left untouched.
    if (FAILED(lpDSB->GetVolume(&v))) return FALSE;
    *pVolume = (int)v;
    return TRUE;
}

void DSDevSetVolume(IDirectSoundBuffer* lpDSB, int nVolume) { lpDSB->SetVolume(nVolume); }

void DSDevReleaseBuffer(IDirectSoundBuffer*& lpDSB) { ReleaseCom(lpDSB); }

void DSDevRelease() {
    ReleaseCom(g_lpDSPrimary);
    ReleaseCom(g_lpDS);
}
