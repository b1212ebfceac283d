// Sound effects through DirectSound: each WAVE file in a static buffer with duplicates that
// play in turn. Without DirectSound every call does nothing and the game stays silent.
#pragma once
#include "common/platform.h"
#include "common/types.h"
#include "game/graphics/ds_wave.h"

#include <vector>

struct IDirectSound;
struct IDirectSoundBuffer;

// One sound effect.
struct SEDATA {
    char szFileName[260];
    IDirectSoundBuffer** lpBuffer;  // copy 0 loaded, 1 ... nCount - 1 its duplicates
    int32_t nCount;
    int32_t nNext;  // the copy that plays next
    int32_t nReserved[3];
};

// One row of the sound-effect definition table, at the index of its effect.
struct SEDEF {
    char szFileName[260];
    int32_t nCopies;
    int32_t nVolume;  // hundredths of a decibel, 0 = full
    int32_t nReserved;
};

// Attenuations in hundredths of a decibel.
constexpr int kDSVolumeMin = -10000, kDSVolumeMax = 0;
// The effect volume of the options' levels 0-10 (level 10: each definition's own volume).
extern const int g_nSEVolumeTable[11];
int SEVolumeOfLevel(int nLevel);
// The volume DS_SetVolume sets: relative adds the current one; clamped to -10000 ... 0.
int DSVolumeResult(int nCurrent, int nVolume, int bRelative);
// The copy after nNext, round robin over nCount copies.
int DSNextCopy(int nNext, int nCount);
// How often the menu cursor sound plays for the pressed edges (bits 1/2 one axis, 4/8 the
// other) and the axes the mode listens to (bit 1, bit 2).
int DSCursorPlays(uint16_t wInput, int nMode);

extern IDirectSound* g_lpDS;
extern IDirectSoundBuffer* g_lpDSPrimary;

// Faults the tests inject where the machine cannot be made to show them; 0 in a run.
struct DSTESTFAULTS {
    int bFailCreate;  // DirectSoundCreate finds no device
};
extern DSTESTFAULTS g_DSTestFaults;

BOOL DS_Init(WndHandle hwnd, int nSamplesPerSec, int nBitsPerSample, int nChannels);
int DS_LoadAll(std::vector<SEDATA>& vSE, std::vector<SEDEF>& vDef, int nVolume);
BOOL DS_CreateSE(SEDATA* lpSE, const char* szPath, int nCopies, int nVolume);
BOOL DS_LoadBuffer(IDirectSoundBuffer** lplpDSB, const char* szPath);
BOOL DS_Duplicate(IDirectSoundBuffer** lplpDSB, IDirectSoundBuffer* lpSrc);
void DS_Play(SEDATA* lpSE, uint32_t dwFlags);
int DS_SetVolume(SEDATA* lpSE, int nIndex, int nVolume, int bRelative);
int DS_GetVolume(SEDATA* lpSE, int nIndex);
void DS_PlayCursorSE(const short* lpInput, int nMode, int nIndex);
void DS_ReleaseSE(SEDATA* lpSE);
void DS_Release();
