// Vox.dll: plays Ogg Vorbis files through the system's wave output. One player object per
// music channel; a thread of its own decodes ahead into a few short buffers while one plays.
#include "common/vox.h"

#include <windows.h>
#include <mmsystem.h>

#include <climits>
#include <new>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace {

constexpr int kBufs = 4;
constexpr int kBufMs = 100;  // each buffer holds this much sound

class cVoxPlayerObj final : public cVox {
public:
    // The event is auto-reset: the wave device signals it as each written buffer finishes, and
    // Stop signals it so the feeding thread wakes at once instead of after its 50 ms wait.
    cVoxPlayerObj() { m_hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr); }

    // Close runs first, so loading into a used player first stops playback and frees the earlier
    // device, decoder and file bytes; the whole file is kept in m_File because the decoder reads
    // from that memory.
    uint8_t Load(const char* path) override {
        Close();
        if (!path || !m_hEvent || !ReadFile(path)) return 0;
        int err = 0;
        m_pDec = stb_vorbis_open_memory(m_File.data(), (int)m_File.size(), &err, nullptr);
        if (!m_pDec) {
            m_File.clear();
            return 0;
        }
        stb_vorbis_info info = stb_vorbis_get_info(m_pDec);
        // Files with more than two channels are still opened as stereo, since Decode asks the
        // decoder for m_nChannels channels.
        m_nChannels = info.channels >= 2 ? 2 : 1;
        m_nRate = info.sample_rate;
        m_nLength = stb_vorbis_stream_length_in_samples(m_pDec);
        WAVEFORMATEX wf = {};
        wf.wFormatTag = WAVE_FORMAT_PCM;
        wf.nChannels = (WORD)m_nChannels;
        wf.nSamplesPerSec = m_nRate;
        wf.wBitsPerSample = 16;
        wf.nBlockAlign = (WORD)(m_nChannels * 2);
        wf.nAvgBytesPerSec = m_nRate * wf.nBlockAlign;
        // A zero rate is refused here, and the later rate divisions also check for zero.
        if (m_nRate == 0 ||
            waveOutOpen(&m_hWave, WAVE_MAPPER, &wf, (DWORD_PTR)m_hEvent, 0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            m_hWave = nullptr;
            CloseDecoder();
            return 0;
        }
        // For example, 44100 Hz gives 4410 frames per buffer and 8000 Hz gives 800; a rate below
        // 10 would give 0, so at least one frame is kept.
        m_nBufFrames = m_nRate * kBufMs / 1000;
        if (m_nBufFrames == 0) m_nBufFrames = 1;
        for (int i = 0; i < kBufs; i++) {
            m_Buf[i].assign((size_t)m_nBufFrames * m_nChannels, 0);
            WAVEHDR& h = m_Hdr[i];
            h = WAVEHDR();
            h.lpData = (LPSTR)m_Buf[i].data();
            h.dwBufferLength = (DWORD)(m_Buf[i].size() * sizeof(short));
            // Headers are prepared once at full size; Run only shortens dwBufferLength for a
            // partly filled last buffer.
            waveOutPrepareHeader(m_hWave, &h, sizeof h);
        }
        return 1;
    }

    void Play() override {
        if (!m_hWave) return;
        // Stop joins any running thread before the decoder is rewound, so the decoder is never
        // used by two threads at once.
        Stop();
        stb_vorbis_seek_start(m_pDec);
        m_nLoopsLeft = m_nLoop;
        m_nPlayed = 0;
        m_bStop = 0;
        for (auto& used : m_bQueued) used = false;
        m_bPlaying = 1;
        m_hThread = CreateThread(nullptr, 0, ThreadEntry, this, 0, nullptr);
        // If the thread cannot start, IsPlaying reports false at once.
        if (!m_hThread) m_bPlaying = 0;
    }

    void Stop() override {
        if (m_hThread) {
            InterlockedExchange(&m_bStop, 1);
            SetEvent(m_hEvent);
            WaitForSingleObject(m_hThread, INFINITE);
            CloseHandle(m_hThread);
            m_hThread = nullptr;
        }
        m_bPlaying = 0;
    }

    void Close() override {
        Stop();
        if (m_hWave) {
            // Reset hands back every queued buffer, which must happen before headers can be
            // unprepared.
            waveOutReset(m_hWave);
            for (auto& h : m_Hdr) waveOutUnprepareHeader(m_hWave, &h, sizeof h);
            waveOutClose(m_hWave);
            m_hWave = nullptr;
        }
        CloseDecoder();
    }

    // The count is extra repeats after the first pass: 2 plays the file three times, and negative
    // counts play it once.
    void SetLoop(int32_t count) override { m_nLoop = count < 0 ? 0 : count; }
    uint8_t IsPlaying() override { return m_bPlaying != 0; }
    uint32_t GetPosition() override {
        // Only frames of finished buffers are counted, so the position moves in 100 ms steps;
        // 88200 frames at 44100 Hz gives 2000 ms. The compare-exchange with equal operands is an
        // atomic 64-bit read.
        return m_nRate ? (uint32_t)((unsigned long long)InterlockedCompareExchange64(&m_nPlayed, 0, 0) * 1000 / m_nRate) : 0;
    }
    uint32_t GetLength() override { return m_nRate ? (uint32_t)((unsigned long long)m_nLength * 1000 / m_nRate) : 0; }
    uint32_t GetSampleRate() override { return m_nRate; }

    // The destructor is private, so this is the way an object is destroyed.
    void Delete() override {
        Close();
        if (m_hEvent) CloseHandle(m_hEvent);
        delete this;
    }

private:
    ~cVoxPlayerObj() {}

    bool ReadFile(const char* path) {
        HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return false;
        LARGE_INTEGER size;
        // The size must fit the int length the decoder takes and the single DWORD read.
        bool ok = GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < INT_MAX;
        if (ok) {
            m_File.resize((size_t)size.QuadPart);
            DWORD got = 0;
            ok = ::ReadFile(f, m_File.data(), (DWORD)m_File.size(), &got, nullptr) && got == m_File.size();
        }
        CloseHandle(f);
        if (!ok) m_File.clear();
        return ok;
    }

    void CloseDecoder() {
        if (m_pDec) stb_vorbis_close(m_pDec);
        m_pDec = nullptr;
        m_File.clear();
        m_File.shrink_to_fit();
        m_nRate = 0;
        m_nLength = 0;
    }

    // Decodes up to one buffer, going back to the start while repeats are left; the frames.
    int Decode(short* out) {
        int got = 0;
        bool emptyPass = false;
        // n counts frames, not samples. With one repeat left, a pass ending after 1000 of 4410
        // frames rewinds and fills the other 3410 from the start.
        while (got < m_nBufFrames) {
            int n = stb_vorbis_get_samples_short_interleaved(m_pDec, m_nChannels, out + (size_t)got * m_nChannels,
                                                             (m_nBufFrames - got) * m_nChannels);
            if (n > 0) {
                got += n;
                emptyPass = false;
                continue;
            }
            // The end of a pass; a file that gives no sound at all is not repeated.
            if (m_nLoopsLeft <= 0 || emptyPass) break;
            if (m_nLoopsLeft != kVoxLoopEndless) m_nLoopsLeft--;
            stb_vorbis_seek_start(m_pDec);
            emptyPass = true;
        }
        return got;
    }

    static DWORD WINAPI ThreadEntry(void* arg) {
        static_cast<cVoxPlayerObj*>(arg)->Run();
        return 0;
    }

    // Each round takes back finished buffers, adds their frames to the played count and refills
    // free buffers until decoding ends. The loop exits when nothing is left queued or Stop asks it
    // to.
    void Run() {
        bool ended = false;
        while (!m_bStop) {
            int queued = 0;
            for (int i = 0; i < kBufs; i++) {
                WAVEHDR& h = m_Hdr[i];
                if (m_bQueued[i] && (h.dwFlags & WHDR_DONE)) {
                    m_bQueued[i] = false;
                    InterlockedExchangeAdd64(&m_nPlayed, m_nFrames[i]);
                }
                if (!m_bQueued[i] && !ended) {
                    int frames = Decode(m_Buf[i].data());
                    if (frames == 0) {
                        ended = true;
                    } else {
                        m_nFrames[i] = frames;
                        h.dwBufferLength = (DWORD)(frames * m_nChannels * sizeof(short));
                        // Clearing the flag means the check above only sees the completion of this
                        // write.
                        h.dwFlags &= ~WHDR_DONE;
                        if (waveOutWrite(m_hWave, &h, sizeof h) == MMSYSERR_NOERROR) m_bQueued[i] = true;
                        else ended = true;
                    }
                }
                if (m_bQueued[i]) queued++;
            }
            if (ended && queued == 0) break;
            WaitForSingleObject(m_hEvent, 50);
        }
        // Stopped or finished: nothing may stay queued on the device.
        waveOutReset(m_hWave);
        for (int i = 0; i < kBufs; i++) m_bQueued[i] = false;
        // Clearing this here makes IsPlaying turn false when the music ends by itself.
        m_bPlaying = 0;
    }

    std::vector<unsigned char> m_File;
    stb_vorbis* m_pDec = nullptr;
    HWAVEOUT m_hWave = nullptr;
    HANDLE m_hEvent = nullptr;
    HANDLE m_hThread = nullptr;
    WAVEHDR m_Hdr[kBufs] = {};
    std::vector<short> m_Buf[kBufs];
    bool m_bQueued[kBufs] = {};
    int m_nFrames[kBufs] = {};
    int m_nChannels = 0, m_nBufFrames = 0;
    unsigned m_nRate = 0, m_nLength = 0;
    int32_t m_nLoop = 0, m_nLoopsLeft = 0;
    volatile LONG m_bStop = 0;
    volatile LONG m_bPlaying = 0;
    // The thread adds to this count and callers read it, both through interlocked calls.
    volatile LONG64 m_nPlayed = 0;
};

}  // namespace

// The nothrow form returns null on allocation failure; if the event cannot be made, Load returns
// 0.
extern "C" __declspec(dllexport) cVox* CreateVox() { return new (std::nothrow) cVoxPlayerObj; }
