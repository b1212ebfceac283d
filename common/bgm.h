// The music object of each program: numbered slots of music files played on channels, Ogg
// Vorbis through Vox.dll and Standard MIDI Files through MIDI streams.
#pragma once
#include "common/midi_stream.h"
#include "common/types.h"
#include "common/vox.h"

#include <cstdint>
#include <vector>

constexpr int kOggNameSize = 260;  // bytes of one row of the Ogg name table
constexpr int kMidNameSize = 264;  // bytes of one row of the MIDI name table

// The Ogg players: one Vox object per channel.
class cVoxPlayer {
public:
    ~cVoxPlayer() { Release(); }
    BOOL Init();
    BOOL Create(int n);
    BOOL Play(int channel, const char* path, BOOL loop);
    void Stop();
    BOOL Release();

    int Count() const { return m_nCount; }
    int Current() const { return m_nCur; }
    cVox* Object(int channel) const { return channel >= 0 && channel < m_nCount ? m_ppVox[channel] : nullptr; }

private:
    void DeleteObjects();

    cVox** m_ppVox = nullptr;
    int32_t m_nCount = 0;
    int32_t m_nCur = -1;
    void* m_hDll = nullptr;  // HMODULE
    VOXCREATE m_pfnCreateVox = nullptr;
};

struct BGMINIT {
    int32_t channels;
    char* oggNames;  // slots rows of 260 bytes, kept by the caller
    char* midNames;  // slots rows of 264 bytes, kept by the caller
    int32_t slots;
};

class cBGM {
public:
    enum { kNone = 0, kOgg = 1, kMidi = 2 };  // slot kinds and what a channel plays

    ~cBGM() { Release(); }
    BOOL Init(const BGMINIT& init);
    BOOL SetChannels(int n);
    BOOL SetFile(int slot, const char* path);
    BOOL Play(int channel, int slot, BOOL loop, BOOL pause, BOOL force);
    void Stop();
    void Release();

    BOOL Enabled() const { return m_bEnable; }
    int CurSlot() const { return m_nCurSlot; }
    int SlotType(int slot) const { return slot >= 0 && slot < (int)m_vType.size() ? m_vType[(size_t)slot] : -1; }
    int ChannelKind(int ch) const { return ch >= 0 && ch < (int)m_vChannel.size() ? m_vChannel[(size_t)ch] : -1; }
    cVoxPlayer& Vox() { return m_Vox; }
    cMidiPlayer& Midi() { return m_Midi; }

private:
    char* OggName(int slot) { return m_pOggName + (size_t)slot * kOggNameSize; }
    char* MidName(int slot) { return m_pMidName + (size_t)slot * kMidNameSize; }

    BOOL m_bEnable = FALSE;
    cVoxPlayer m_Vox;
    char* m_pOggName = nullptr;
    cMidiPlayer m_Midi;
    char* m_pMidName = nullptr;
    int32_t m_nCurSlot = -1;
    std::vector<int32_t> m_vType;
    std::vector<int32_t> m_vChannel;
};
