// The device calls under the sound effects: DirectSound on Windows, a silent stand-in in the
// native builds. Everything above them (copies, turns, volumes, the effect table) is shared.
#pragma once
#include "game/graphics/ds_sound.h"

// Makes g_lpDS and g_lpDSPrimary in the given format; logs its own failures.
BOOL DSDevCreate(WndHandle hwnd, int nSamplesPerSec, int nBitsPerSample, int nChannels);
// A static buffer holding the samples; false (and *lplpDSB null) when it cannot be made.
BOOL DSDevCreateBuffer(IDirectSoundBuffer** lplpDSB, const WAVEDATA& wave);
BOOL DSDevDuplicate(IDirectSoundBuffer** lplpDSB, IDirectSoundBuffer* lpSrc);
// Plays copy nCopy of the effect from its start.
void DSDevPlay(SEDATA* lpSE, int nCopy, uint32_t dwFlags);
BOOL DSDevGetVolume(IDirectSoundBuffer* lpDSB, int* pVolume);
void DSDevSetVolume(IDirectSoundBuffer* lpDSB, int nVolume);
void DSDevReleaseBuffer(IDirectSoundBuffer*& lpDSB);
// Releases the primary buffer and the device.
void DSDevRelease();
