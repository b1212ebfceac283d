// The editor's sound and music previews through MCI devices ("waveaudio", "sequencer").
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

struct MCISOUND {
    uint8_t enabled;             // set by MciInit; while 0 every operation does nothing
    MCI_OPEN_PARMSA* devices;    // one opened device per slot; a slot that failed is all zero
    int32_t current;             // slot that plays, -1 none
    int32_t count;
};

void MciInit(MCISOUND* set);
void MciRelease(MCISOUND* set);
// Opens one device of type per name of the null-terminated list files (names stay the caller's).
BOOL MciOpen(MCISOUND* set, const char* type, const char** files);
BOOL ChangeSound(MCISOUND* set, int slot, const char* type, const char* file);
void MciPlay(HWND notify, MCISOUND* set, int slot, BOOL withNotify, BOOL resume, DWORD from);
void Stop(MCISOUND* set, BOOL pause);
void MciCloseAll(MCISOUND* set);
// Previews a .mid (or .MID, rewritten in file as .mid) or .wav/.WAV file on slot.
BOOL MciPlayFile(HWND notify, MCISOUND* set, int slot, char* file, DWORD from);
