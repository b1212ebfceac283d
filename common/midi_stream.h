// MIDI music: a merged MIDI file played on a MIDI stream of the system, refilled by a thread
// of its own, and the per-channel table of streams that the music front end drives.
#pragma once
#include "common/checked.h"
#include "common/midi_file.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct midihdr_tag;  // the system's stream buffer header (MIDIHDR)

class cMidiStream : public cMidiFile {
public:
    explicit cMidiStream(const char* path);
    ~cMidiStream() override;

    void Open();
    void Restart(BOOL loop);
    void Stop(BOOL pause);
    void Out();
    static const char* ErrorText(unsigned code);

    enum { kStopped = 0, kPlaying = 1, kPaused = 2 };
    int State() const { return m_nState; }
    int Pos() const { return m_nPos; }
    BOOL Looping() const { return m_bLoop; }

    // The stream's thread: takes the position callbacks, refills and loops.
    static unsigned ThreadProc(cMidiStream* s);

protected:
    void OnPositionCallback(midihdr_tag* hdr);

    int32_t m_nNext = 0;
    void* m_hStream = nullptr;  // HMIDISTRM
    midihdr_tag* m_pHdr = nullptr;
    uint8_t m_nBuf = kMidiBufCount;
    int32_t m_nBufSize = kMidiBufSize;
    int32_t m_nPos = kMidiHeadSize;
    int32_t m_nState = kStopped;
    void* m_hThread = nullptr;  // HANDLE
    BOOL m_bLoop = FALSE;
    unsigned long m_dwThreadId = 0;
    std::atomic<int> m_bClosing{0};  // set while the stream is being torn down
    uint8_t* m_pBufMem = nullptr;
};

class cMidiPlayer {
public:
    ~cMidiPlayer() { Clear(); }
    // Sizes the table to n channels (new entries empty).
    void SetChannels(int n);
    // Deletes every stream; the table keeps its size.
    void DeleteAll();
    // Deletes every stream and empties the table.
    void Clear();
    void Stop(BOOL pause);
    BOOL Play(int channel, const char* path, BOOL loop);
    int Channels() const { return (int)m_vStream.size(); }
    cMidiStream* Stream(int channel) const {
        return channel >= 0 && channel < (int)m_vStream.size() ? m_vStream[(size_t)channel] : nullptr;
    }

private:
    std::vector<cMidiStream*> m_vStream;
};
