// Sound effects on every back end: the effect table, copies played round robin, volumes and the
// cursor sound. Only the device calls (ds_device.h) differ between the back ends.
#include "common/checked.h"
#include "common/log.h"
#include "game/graphics/ds_device.h"

#include <cstdio>
#include <cstring>
#include <new>

// Holds each sound effect as an array of device buffers: copy 0 is loaded from its WAVE file, the
// rest are duplicated from it, and DS_Play plays them in turn. DS_LoadAll remembers the caller's
// effect vector so that DS_PlayCursorSE and DS_Release can reach it later, so that vector must
// outlive those calls. With g_lpDS null every call returns at once, and the creating calls report
// success.
DSTESTFAULTS g_DSTestFaults;

namespace {
std::vector<SEDATA>* s_lpSETable;

// Null for a missing effect, a missing buffer array or an index outside 0 .. nCount - 1; playing
// and both volume calls go through it.
IDirectSoundBuffer* CopyOf(SEDATA* lpSE, int nIndex) {
    if (!lpSE || !lpSE->lpBuffer || nIndex < 0 || nIndex >= lpSE->nCount) return nullptr;
    return lpSE->lpBuffer[nIndex];
}

// Drops whatever copies an effect holds; it then stays silent.
void ClearSE(SEDATA* lpSE, int nAllocated) {
    if (lpSE->lpBuffer) {
        // The array was zero-initialised, so slots not yet filled are still null here.
        for (int i = nAllocated - 1; i >= 0; i--) DSDevReleaseBuffer(lpSE->lpBuffer[i]);
        delete[] lpSE->lpBuffer;
    }
    lpSE->lpBuffer = nullptr;
    lpSE->nCount = 0;
    lpSE->nNext = 0;
}
}  // namespace

BOOL DS_Init(WndHandle hwnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
    // The injected fault clears g_lpDS and fails before any device call.
    if (g_DSTestFaults.bFailCreate) {
        g_lpDS = nullptr;
        ReportLogEC("DIRECTSOUNDCREATE_ERR!");
        return FALSE;
    }
    if (!DSDevCreate(hwnd, nSamplesPerSec, nBitsPerSample, nChannels)) return FALSE;
    // A new device forgets any effect table from before.
    s_lpSETable = nullptr;
    return TRUE;
}

int DS_LoadAll(std::vector<SEDATA>& vSE, std::vector<SEDEF>& vDef, int nVolume) {
    if (!g_lpDS) return 1;
    s_lpSETable = &vSE;
    for (int i = 0; i < (int)vSE.size(); i++) {
        // Effects that already have copies are skipped, so a second call loads only the new or
        // failed ones; a failure is not reported.
        if (vSE[i].nCount) continue;
        const SEDEF& d = CheckedAt(vDef, i);
        // A non-zero nVolume overrides every row's own volume.
        DS_CreateSE(&vSE[i], d.szFileName, d.nCopies, nVolume ? nVolume : d.nVolume);
    }
    return 1;
}

BOOL DS_CreateSE(SEDATA* lpSE, const char* szPath, int nCopies, int nVolume) {
    if (!g_lpDS) return TRUE;
    // The old record is wiped without being released, so a loaded effect must be released first.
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
            // One failed duplicate drops the whole effect, copy 0 included.
            ClearSE(lpSE, nCopies);
            return FALSE;
        }
    }
    // nCount is set only once every copy exists, so a failed create leaves the effect with 0
    // copies.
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
    BOOL ok = DSDevCreateBuffer(lplpDSB, wave);
    DS_FreeWave(&wave);
    if (!ok) ReportLogEC("%s生成失敗！", szPath);
    return ok;
}

BOOL DS_Duplicate(IDirectSoundBuffer** lplpDSB, IDirectSoundBuffer* lpSrc) {
    if (!g_lpDS) return TRUE;
    return DSDevDuplicate(lplpDSB, lpSrc);
}

void DS_Play(SEDATA* lpSE, uint32_t dwFlags) {
    if (!g_lpDS || !lpSE || !CopyOf(lpSE, lpSE->nNext)) return;
    DSDevPlay(lpSE, lpSE->nNext, dwFlags);
    // With 3 copies nNext goes 0, 1, 2, 0.
    lpSE->nNext = DSNextCopy(lpSE->nNext, lpSE->nCount);
}

int DS_SetVolume(SEDATA* lpSE, int nIndex, int nVolume, int bRelative) {
    if (!g_lpDS) return 0;
    IDirectSoundBuffer* b = CopyOf(lpSE, nIndex);
    if (!b) return 0;
    int current = 0;
    // Only bRelative 1 reads the current volume; a failed read leaves it 0, so the change counts
    // from full volume.
    if (bRelative == 1) DSDevGetVolume(b, &current);
    int v = DSVolumeResult(current, nVolume, bRelative);
    DSDevSetVolume(b, v);
    return v;
}

int DS_GetVolume(SEDATA* lpSE, int nIndex) {
    if (!g_lpDS) return 0;
    IDirectSoundBuffer* b = CopyOf(lpSE, nIndex);
    int v = 0;
    // 0 also stands for no such copy or a failed read.
    if (!b || !DSDevGetVolume(b, &v)) return 0;
    return v;
}

void DS_PlayCursorSE(const short* lpInput, int nMode, int nIndex) {
    if (!g_lpDS || !lpInput || !s_lpSETable) return;
    // The effect at nIndex plays once for each listened axis with a pressed edge, so at most twice
    // per call.
    for (int n = DSCursorPlays((uint16_t)*lpInput, nMode); n > 0; n--) DS_Play(&CheckedAt(*s_lpSETable, nIndex), 0);
}

void DS_ReleaseSE(SEDATA* lpSE) {
    if (!g_lpDS || !lpSE || !lpSE->lpBuffer) return;
    // Duplicates go before the copy 0 they were made from.
    for (int i = 1; i < lpSE->nCount; i++) DSDevReleaseBuffer(lpSE->lpBuffer[i]);
    if (lpSE->nCount > 0) DSDevReleaseBuffer(lpSE->lpBuffer[0]);
    delete[] lpSE->lpBuffer;
    lpSE->lpBuffer = nullptr;
    lpSE->nCount = 0;
    lpSE->nNext = 0;
}

void DS_Release() {
    if (!g_lpDS) return;
    if (s_lpSETable)
        for (SEDATA& se : *s_lpSETable) DS_ReleaseSE(&se);
    DSDevRelease();
    // From here DS_PlayCursorSE does nothing until DS_LoadAll names a table again.
    s_lpSETable = nullptr;
}
