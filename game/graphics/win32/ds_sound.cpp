// DirectSound: the primary buffer in a fixed format, effects in static buffers with
// duplicates played round robin, volumes.
#include "game/graphics/ds_sound.h"
#include "common/checked.h"
#include "common/log.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstdio>
#include <cstring>
#include <new>

IDirectSound* g_lpDS;
IDirectSoundBuffer* g_lpDSPrimary;
DSTESTFAULTS g_DSTestFaults;

namespace {
HWND s_hDSWnd;
std::vector<SEDATA>* s_lpSETable;
std::vector<SEDEF>* s_lpSEDefTable;

template <class T> void ReleaseCom(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

IDirectSoundBuffer* CopyOf(SEDATA* lpSE, int nIndex) {
    if (!lpSE || !lpSE->lpBuffer || nIndex < 0 || nIndex >= lpSE->nCount) return nullptr;
    return lpSE->lpBuffer[nIndex];
}

// Drops whatever copies an effect holds; it then stays silent.
void ClearSE(SEDATA* lpSE, int nAllocated) {
    if (lpSE->lpBuffer) {
        for (int i = nAllocated - 1; i >= 0; i--) ReleaseCom(lpSE->lpBuffer[i]);
        delete[] lpSE->lpBuffer;
    }
    lpSE->lpBuffer = nullptr;
    lpSE->nCount = 0;
    lpSE->nNext = 0;
}
}  // namespace

BOOL DS_Init(WndHandle hwnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
    HRESULT hr = g_DSTestFaults.bFailCreate ? DSERR_NODRIVER : DirectSoundCreate(nullptr, &g_lpDS, nullptr);
    if (FAILED(hr)) {
        g_lpDS = nullptr;
        ReportLogEC("DIRECTSOUNDCREATE_ERR!");
        return FALSE;
    }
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
    wf.nBlockAlign = (WORD)(nChannels * nBitsPerSample / 8);
    wf.nAvgBytesPerSec = (DWORD)nSamplesPerSec * wf.nBlockAlign;
    wf.wBitsPerSample = (WORD)nBitsPerSample;
    wf.cbSize = 18;  // ignored for PCM
    g_lpDSPrimary->SetFormat(&wf);
    s_hDSWnd = (HWND)hwnd;
    s_lpSETable = nullptr;
    s_lpSEDefTable = nullptr;
    return TRUE;
}

int DS_LoadAll(std::vector<SEDATA>& vSE, std::vector<SEDEF>& vDef, int nVolume) {
    if (!g_lpDS) return 1;
    s_lpSETable = &vSE;
    s_lpSEDefTable = &vDef;
    for (int i = 0; i < (int)vSE.size(); i++) {
        if (vSE[i].nCount) continue;
        const SEDEF& d = CheckedAt(vDef, i);
        DS_CreateSE(&vSE[i], d.szFileName, d.nCopies, nVolume ? nVolume : d.nVolume);
    }
    return 1;
}

BOOL DS_CreateSE(SEDATA* lpSE, const char* szPath, int nCopies, int nVolume) {
    if (!g_lpDS) return TRUE;
    memset(lpSE, 0, sizeof *lpSE);
    // Copy 0 needs a slot: a count below 1 is refused like a failed allocation.
    lpSE->lpBuffer = nCopies >= 1 ? new (std::nothrow) IDirectSoundBuffer*[nCopies]() : nullptr;
    if (!lpSE->lpBuffer) {
        ReportLogEC("%sのメモリ確保失敗！", szPath);
        return FALSE;
    }
    if (!DS_LoadBuffer(&lpSE->lpBuffer[0], szPath)) {
        ClearSE(lpSE, nCopies);
        return FALSE;
    }
    for (int i = 1; i < nCopies; i++) {
        if (!DS_Duplicate(&lpSE->lpBuffer[i], lpSE->lpBuffer[0])) {
            ReportLogEC("%sのメモリ共用バッファの生成失敗！", szPath);
            ClearSE(lpSE, nCopies);
            return FALSE;
        }
    }
    lpSE->nCount = nCopies;
    snprintf(lpSE->szFileName, sizeof lpSE->szFileName, "%s", szPath);
    if (nVolume)
        for (int i = 0; i < nCopies; i++) DS_SetVolume(lpSE, i, nVolume, 0);
    return TRUE;
}

BOOL DS_LoadBuffer(IDirectSoundBuffer** lplpDSB, const char* szPath) {
    if (!g_lpDS) return TRUE;
    WAVEDATA wave;
    if (!DS_ReadWave(szPath, &wave)) {
        ReportLogEC("%s読み込み失敗！", szPath);
        return FALSE;
    }
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    // No focus flag: the effects are heard only while the game window has the focus.
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = wave.dwSize;
    desc.lpwfxFormat = (WAVEFORMATEX*)&wave.fmt;
    if (FAILED(g_lpDS->CreateSoundBuffer(&desc, lplpDSB, nullptr))) {
        *lplpDSB = nullptr;
        DS_FreeWave(&wave);
        ReportLogEC("%s生成失敗！", szPath);
        return FALSE;
    }
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (SUCCEEDED((*lplpDSB)->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER))) {
        memcpy(p1, wave.lpData, n1 < wave.dwSize ? n1 : wave.dwSize);
        (*lplpDSB)->Unlock(p1, n1, p2, n2);
    }
    DS_FreeWave(&wave);
    return TRUE;
}

BOOL DS_Duplicate(IDirectSoundBuffer** lplpDSB, IDirectSoundBuffer* lpSrc) {
    if (!g_lpDS) return TRUE;
    if (FAILED(g_lpDS->DuplicateSoundBuffer(lpSrc, lplpDSB))) {
        *lplpDSB = nullptr;
        return FALSE;
    }
    return TRUE;
}

void DS_Play(SEDATA* lpSE, uint32_t dwFlags) {
    if (!g_lpDS || !lpSE) return;
    IDirectSoundBuffer* b = CopyOf(lpSE, lpSE->nNext);
    if (!b) return;
    b->Stop();
    b->SetCurrentPosition(0);
    b->Play(0, 0, dwFlags);
    lpSE->nNext = DSNextCopy(lpSE->nNext, lpSE->nCount);
}

int DS_SetVolume(SEDATA* lpSE, int nIndex, int nVolume, int bRelative) {
    if (!g_lpDS) return 0;
    IDirectSoundBuffer* b = CopyOf(lpSE, nIndex);
    if (!b) return 0;
    LONG current = 0;
    if (bRelative == 1) b->GetVolume(&current);
    int v = DSVolumeResult((int)current, nVolume, bRelative);
    b->SetVolume(v);
    return v;
}

int DS_GetVolume(SEDATA* lpSE, int nIndex) {
    if (!g_lpDS) return 0;
    IDirectSoundBuffer* b = CopyOf(lpSE, nIndex);
    LONG v = 0;
    if (!b || FAILED(b->GetVolume(&v))) return 0;
    return (int)v;
}

void DS_PlayCursorSE(const short* lpInput, int nMode, int nIndex) {
    if (!g_lpDS || !lpInput || !s_lpSETable) return;
    for (int n = DSCursorPlays((uint16_t)*lpInput, nMode); n > 0; n--) DS_Play(&CheckedAt(*s_lpSETable, nIndex), 0);
}

void DS_ReleaseSE(SEDATA* lpSE) {
    if (!g_lpDS || !lpSE || !lpSE->lpBuffer) return;
    for (int i = 1; i < lpSE->nCount; i++) ReleaseCom(lpSE->lpBuffer[i]);
    if (lpSE->nCount > 0) ReleaseCom(lpSE->lpBuffer[0]);
    delete[] lpSE->lpBuffer;
    lpSE->lpBuffer = nullptr;
    lpSE->nCount = 0;
    lpSE->nNext = 0;
}

void DS_Release() {
    if (!g_lpDS) return;
    if (s_lpSETable)
        for (SEDATA& se : *s_lpSETable) DS_ReleaseSE(&se);
    ReleaseCom(g_lpDSPrimary);
    ReleaseCom(g_lpDS);
    s_lpSETable = nullptr;
    s_lpSEDefTable = nullptr;
}
