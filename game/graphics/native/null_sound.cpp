// Null back end of the sound effects: a silent device whose effects load their WAVE files,
// keep their copies, volumes and turn, and record each play.
#include "common/checked.h"
#include "common/log.h"
#include "common/platform.h"
#include "game/graphics/ds_sound.h"
#include "game/graphics/native/null_renderer.h"

#include <cstdio>
#include <cstring>
#include <new>

// One silent copy of an effect.
struct IDirectSoundBuffer {
    int nVolume;
};
struct IDirectSound {};

IDirectSound* g_lpDS;
IDirectSoundBuffer* g_lpDSPrimary;
DSTESTFAULTS g_DSTestFaults;

namespace {
std::vector<SEDATA>* s_lpSETable;

IDirectSoundBuffer* CopyOf(SEDATA* lpSE, int nIndex) {
    if (!lpSE || !lpSE->lpBuffer || nIndex < 0 || nIndex >= lpSE->nCount) return nullptr;
    return lpSE->lpBuffer[nIndex];
}

void ClearSE(SEDATA* lpSE, int nAllocated) {
    if (lpSE->lpBuffer) {
        for (int i = 0; i < nAllocated; i++) delete lpSE->lpBuffer[i];
        delete[] lpSE->lpBuffer;
    }
    lpSE->lpBuffer = nullptr;
    lpSE->nCount = 0;
    lpSE->nNext = 0;
}
}  // namespace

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

BOOL DS_Init(WndHandle hwnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
    if (g_DSTestFaults.bFailCreate) {
        ReportLogEC("DIRECTSOUNDCREATE_ERR!");
        return FALSE;
    }
    if (!g_lpDS) g_lpDS = new IDirectSound{};
    if (!g_lpDSPrimary) g_lpDSPrimary = new IDirectSoundBuffer{};
    s_lpSETable = nullptr;
    return TRUE;
}

int DS_LoadAll(std::vector<SEDATA>& vSE, std::vector<SEDEF>& vDef, int nVolume) {
    if (!g_lpDS) return 1;
    s_lpSETable = &vSE;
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
    lpSE->lpBuffer = nCopies >= 1 ? new (std::nothrow) IDirectSoundBuffer*[nCopies]() : nullptr;
    if (!lpSE->lpBuffer) {
        ReportLogEC("%sのメモリ確保失敗！", szPath);
        return FALSE;
    }
    if (!DS_LoadBuffer(&lpSE->lpBuffer[0], szPath)) {
        ClearSE(lpSE, nCopies);
        return FALSE;
    }
    for (int i = 1; i < nCopies; i++) DS_Duplicate(&lpSE->lpBuffer[i], lpSE->lpBuffer[0]);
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
    DS_FreeWave(&wave);
    *lplpDSB = new IDirectSoundBuffer{};
    return TRUE;
}

BOOL DS_Duplicate(IDirectSoundBuffer** lplpDSB, IDirectSoundBuffer* lpSrc) {
    if (!g_lpDS) return TRUE;
    *lplpDSB = new IDirectSoundBuffer{lpSrc ? lpSrc->nVolume : 0};
    return TRUE;
}

void DS_Play(SEDATA* lpSE, uint32_t dwFlags) {
    if (!g_lpDS || !lpSE || !CopyOf(lpSE, lpSE->nNext)) return;
    NULLCALL c;
    c.name = "DS_Play";
    c.x = lpSE->nNext;
    c.nValue = (int)dwFlags;
    c.text = lpSE->szFileName;
    NullRecord(std::move(c));
    lpSE->nNext = DSNextCopy(lpSE->nNext, lpSE->nCount);
}

int DS_SetVolume(SEDATA* lpSE, int nIndex, int nVolume, int bRelative) {
    if (!g_lpDS) return 0;
    IDirectSoundBuffer* b = CopyOf(lpSE, nIndex);
    if (!b) return 0;
    b->nVolume = DSVolumeResult(b->nVolume, nVolume, bRelative);
    return b->nVolume;
}

int DS_GetVolume(SEDATA* lpSE, int nIndex) {
    if (!g_lpDS) return 0;
    IDirectSoundBuffer* b = CopyOf(lpSE, nIndex);
    return b ? b->nVolume : 0;
}

void DS_PlayCursorSE(const short* lpInput, int nMode, int nIndex) {
    if (!g_lpDS || !lpInput || !s_lpSETable) return;
    for (int n = DSCursorPlays((uint16_t)*lpInput, nMode); n > 0; n--) DS_Play(&CheckedAt(*s_lpSETable, nIndex), 0);
}

void DS_ReleaseSE(SEDATA* lpSE) {
    if (!g_lpDS || !lpSE || !lpSE->lpBuffer) return;
    ClearSE(lpSE, lpSE->nCount);
}

void DS_Release() {
    if (!g_lpDS) return;
    if (s_lpSETable)
        for (SEDATA& se : *s_lpSETable) DS_ReleaseSE(&se);
    delete g_lpDSPrimary;
    g_lpDSPrimary = nullptr;
    delete g_lpDS;
    g_lpDS = nullptr;
    s_lpSETable = nullptr;
}
